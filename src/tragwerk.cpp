// tragwerk: linear-static analysis of trusses, plane triangles and beams.
#include "driver/driver.hpp"
#include "driver/stop.hpp"

int main() {
  try {
    MAIN();
  } catch (const ProgramStop& stop) {
    return stop.status;
  }
}
