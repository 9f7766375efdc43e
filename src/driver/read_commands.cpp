// read_commands: the *DRU and *TYP records of the command file, from its lines.
// Writes  FLAGS (the six run flags), NDIM, NFG, NTYP, ETYP, FGNAME(1..NFG); the messages on the
//         report (connected by the caller).
// Stops   with its message after one empty line when the command file ends early, when a
//         keyword is wrong, or when the problem type is one no element provides for (status 1);
//         or when a record holds a tab; a number that cannot be read is a failure of the lines
//         (status 2). Hints on standard error: the files swapped, a flag in lower case.
#include <string_view>

#include "driver/command_file_notes.hpp"
#include "driver/driver.hpp"
#include "driver/stop.hpp"
#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/line_source.hpp"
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

}  // namespace

void read_commands(LineSource& lines, RunFlags& FLAGS) {
  // *DRU: the six run flags.
  char keyword[4];
  if (lines.read(F_DRU_RECORD, {InItem(keyword, 4), FLAGS(1), FLAGS(2), FLAGS(3), FLAGS(4),
                                FLAGS(5), FLAGS(6)}) == ReadResult::End) {
    WRITE(UNIT_REPORT, F_COMMANDS_MISSING);
    STOP(RunEnd::CommandFileFaulty);
  }
  if (refuse_command_tab(lines, 1)) STOP(RunEnd::CommandFileFaulty);
  if (std::string_view(keyword, 4) != "*DRU") {
    WRITE(UNIT_REPORT, F_DRU_WRONG);
    hint_swapped_files(lines);
    STOP(RunEnd::CommandFileFaulty);
  }

  // *TYP: the problem type. All six names are read; only the first NFG are kept.
  Table<Name2, MAX_FG> names;
  const ReadResult typ =
      lines.read(F_TYP_RECORD, {InItem(keyword, 4), M.NDIM, M.NFG, M.NTYP, M.ETYP(1), M.ETYP(2),
                                names(1), names(2), names(3), names(4), names(5), names(6)});
  if (typ == ReadResult::End) {
    WRITE(UNIT_REPORT, F_COMMANDS_MISSING);
    STOP(RunEnd::CommandFileFaulty);
  }
  if (refuse_command_tab(lines, 2)) STOP(RunEnd::CommandFileFaulty);
  if (typ == ReadResult::Error)
    lines.fail("READ", "*TYP-Satz: Feld nicht lesbar (falscher Zahltyp?)");
  if (std::string_view(keyword, 4) != "*TYP") {
    WRITE(UNIT_REPORT, F_TYP_WRONG);
    STOP(RunEnd::CommandFileFaulty);
  }
  check_problem_type();
  for (int k = 1; k <= M.NFG; ++k) M.FGNAME(k) = names(k);
  hint_lower_case_flags(lines, FLAGS);
}
