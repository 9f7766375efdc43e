// read_command_file: the start of a run. Asks for the command file on the console, connects the
// report and reads the *DRU and *TYP records.
// Writes  FLAGS (the six run flags), NDIM, NFG, NTYP, ETYP, FGNAME(1..NFG).
// Stops   with its message after one empty line when the command file ends early, when a
//         keyword is wrong, or when the problem type is one no element provides for (status 1);
//         a number that cannot be read, another run holding the report, or a file the run
//         would create that exists already is a failure of the file layer.
#include <string>

#include "driver/driver.hpp"
#include "format/formats.hpp"
#include "model/model.hpp"
#include "driver/stop.hpp"
#include "input/input.hpp"
#include "results/results.hpp"
#include "solver/solver.hpp"
#include "units/units.hpp"

namespace {

// Command-file values that no element provides for would overrun the fixed-column tables.
void check_problem_type() {
  bool fault = false;
  if (M.NDIM != 2 && M.NDIM != 3) {
    WRITE(UNIT_REPORT, F_TYP_NDIM_WRONG, {M.NDIM});
    fault = true;
  }
  if (M.NFG < 1 || M.NFG > MAX_FG) {
    WRITE(UNIT_REPORT, F_TYP_NFG_WRONG, {M.NFG});
    fault = true;
  }
  if (M.NTYP != 1 && M.NTYP != 2) {
    WRITE(UNIT_REPORT, F_TYP_NTYP_WRONG, {M.NTYP});
    fault = true;
  }
  if (fault) STOP(RunEnd::CommandFileFaulty);
}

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

  // *DRU: the six run flags.
  char keyword[4];
  if (READ(UNIT_COMMANDS, F_DRU_RECORD,
           {InItem(keyword, 4), FLAGS(1), FLAGS(2), FLAGS(3), FLAGS(4), FLAGS(5), FLAGS(6)}) ==
      ReadResult::End) {
    WRITE(UNIT_REPORT, F_COMMANDS_MISSING);
    STOP(RunEnd::CommandFileFaulty);
  }
  if (std::string_view(keyword, 4) != "*DRU") {
    WRITE(UNIT_REPORT, F_DRU_WRONG);
    STOP(RunEnd::CommandFileFaulty);
  }

  // *TYP: the problem type. All six names are read; only the first NFG are kept.
  Table<Name2, MAX_FG> names;
  switch (READ(UNIT_COMMANDS, F_TYP_RECORD,
               {InItem(keyword, 4), M.NDIM, M.NFG, M.NTYP, M.ETYP(1), M.ETYP(2), names(1), names(2),
                names(3), names(4), names(5), names(6)})) {
    case ReadResult::Ok: break;
    case ReadResult::End: WRITE(UNIT_REPORT, F_COMMANDS_MISSING); STOP(RunEnd::CommandFileFaulty);
    case ReadResult::Error:
      file_failure("READ", UNIT_COMMANDS, "*TYP-Satz: Feld nicht lesbar (falscher Zahltyp?)");
  }
  if (std::string_view(keyword, 4) != "*TYP") {
    WRITE(UNIT_REPORT, F_TYP_WRONG);
    STOP(RunEnd::CommandFileFaulty);
  }
  check_problem_type();
  for (int k = 1; k <= M.NFG; ++k) M.FGNAME(k) = names(k);
  CLOSE(UNIT_COMMANDS);
  check_new_files(decode_run_flags(FLAGS));
}
