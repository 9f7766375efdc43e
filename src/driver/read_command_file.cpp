// read_command_file: the start of a run. Asks for the command file on the console, connects the
// report and reads the *DRU and *TYP records from the command file (read_commands).
// Writes  FLAGS (the six run flags), NDIM, NFG, NTYP, ETYP, FGNAME(1..NFG).
// Stops   as read_commands; a file the run would create that exists already, or another run
//         holding the report, is a failure of the file layer. A run that replaces (REPLACE,
//         --ueberschreiben) removes instead, once it holds the report, the work files E, G, R an
//         earlier run left and P when it writes P; what is no regular file there still stops it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/driver.hpp"
#include "units/line_source.hpp"
#include "units/units.hpp"

namespace {

// The files the run will create must not exist yet: a run refused for one of them leaves every
// file as it was, the report included. A check-only run creates E only; P comes with printed
// displacements unless flag 6 says no. A run that replaces clears the work files whatever it
// creates (they belong to no finished result), and P only when it writes a new one.
void check_new_files(const RunOptions& run, bool replace) {
  std::vector<std::pair<int, std::string_view>> files{{UNIT_E, "E"}};
  if (!run.check_only || replace) files.insert(files.end(), {{UNIT_G, "G"}, {UNIT_R, "R"}});
  if (!run.check_only && run.print_displacements && run.write_p) files.emplace_back(UNIT_P, "P");
  if (replace) remove_earlier_files(files);
  else
    for (const auto& [unit, name] : files) check_absent(unit, name);
}

}  // namespace

void read_command_file(RunFlags& FLAGS, bool replace) {
  // The command file and the report.
  OPEN(UNIT_CONSOLE, "CON");
  const std::string commands = ask_file_name("Bitte Namen der Befehlsdatei eingeben:");
  OPEN(UNIT_COMMANDS, commands);
  // The report claims the folder: a second run in it is refused before it changes anything.
  OPEN(UNIT_REPORT, "LPT1", OpenStatus::Replace);
  UnitLines lines(UNIT_COMMANDS);
  read_commands(lines, FLAGS);
  CLOSE(UNIT_COMMANDS);
  check_new_files(decode_run_flags(FLAGS), replace);
}
