// read_command_file: the start of a run. Asks for the command file on the console, connects the
// report and reads the *DRU and *TYP records from the command file (read_commands).
// Writes  FLAGS (the six run flags), NDIM, NFG, NTYP, ETYP, FGNAME(1..NFG).
// Stops   as read_commands; a file the run would create that exists already, or another run
//         holding the report, is a failure of the file layer.
#include <string>

#include "driver/driver.hpp"
#include "units/line_source.hpp"
#include "units/units.hpp"

namespace {

// The files the run will create must not exist yet: a run refused for one of them leaves every
// file as it was, the report included. A check-only run creates E only; P comes with printed
// displacements unless flag 6 says no.
void check_new_files(const RunOptions& run) {
  check_absent(UNIT_E, "E");
  if (run.check_only) return;
  check_absent(UNIT_G, "G");
  check_absent(UNIT_R, "R");
  if (run.print_displacements && run.write_p) check_absent(UNIT_P, "P");
}

}  // namespace

void read_command_file(RunFlags& FLAGS) {
  // The command file and the report.
  OPEN(UNIT_CONSOLE, "CON");
  const std::string commands = ask_file_name("Bitte Namen der Befehlsdatei eingeben:");
  OPEN(UNIT_COMMANDS, commands);
  // The report claims the folder: a second run in it is refused before it changes anything.
  OPEN(UNIT_REPORT, "LPT1", OpenStatus::Replace);
  UnitLines lines(UNIT_COMMANDS);
  read_commands(lines, FLAGS);
  CLOSE(UNIT_COMMANDS);
  check_new_files(decode_run_flags(FLAGS));
}
