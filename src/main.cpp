// tragwerk: linear-static analysis of trusses, plane triangles and beams.
#include "control/driver.hpp"
#include "control/stop.hpp"

int main() {
  try {
    MAIN();
  } catch (const ProgramStop& stop) {
    return stop.status;
  }
}
