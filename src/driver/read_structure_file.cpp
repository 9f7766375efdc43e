// read_structure_file: the structure input of a run. Asks for the structure file on the console,
// connects it (unit 50) and a new element file E (unit 52), and hands the file's lines to EINGAB.
// Writes  what EINGAB writes; E stays connected, the structure file is closed again.
// Stops   no name on the console, a name that names no readable file, or an existing E: a
//         failure of the file layer before a line is read; otherwise as EINGAB.
#include "driver/driver.hpp"
#include "input/input.hpp"
#include "units/line_source.hpp"
#include "units/units.hpp"

StructureInput read_structure_file(bool echo, bool extended) {
  OPEN(UNIT_CONSOLE, "CON");
  OPEN(UNIT_STRUCTURE, ask_file_name("Bitte Namen der Strukturdatei eingeben:"));
  OPEN(UNIT_E, "E", OpenStatus::New, Access::Sequential, Form::Unformatted);
  UnitLines lines(UNIT_STRUCTURE);
  const StructureInput input = EINGAB(lines, echo, extended);
  CLOSE(UNIT_STRUCTURE);
  return input;
}
