// STOP: the closing console line, every unit closed keeping its file, exit status 0.
#include "driver/stop.hpp"

#include "driver/driver.hpp"
#include "format/formats.hpp"
#include "units/units.hpp"

void STOP() {
  // The console line ends the run as the program has always ended it.
  if (!is_connected(UNIT_CONSOLE)) OPEN(UNIT_CONSOLE, "CON");
  WRITE(UNIT_CONSOLE, F_STOP, {0});
  close_all_units();
  throw ProgramStop{0};
}
