// MAIN: the run driver. Asks for the command file, reads the *DRU and *TYP records, calls the
// structure input, prints the size of the equation system, and runs the phases in their order.
// Reads   the command file (unit 5): run flags and problem type.
// Writes  NDIM, NFG, NTYP, ETYP, FGNAME, LBLOCK, NGLMAX, LAX; the console progress words; the
//         size report and the load-case banners on the report.
// Stops   always through STOP(): after a command-file fault, after the size report (limits,
//         input errors, check only), or at the normal end with E, G and R deleted.
#include <cmath>
#include <string>

#include "control/driver.hpp"
#include "control/formats.hpp"
#include "control/model.hpp"
#include "control/stop.hpp"
#include "control/units.hpp"
#include "elements/elements.hpp"
#include "input/input.hpp"
#include "results/results.hpp"
#include "solver/solver.hpp"

namespace {

// Asks for a file name on the console: the first 12 characters of the typed line, without the
// trailing blanks. A run cannot go on without it.
std::string ask_file_name(std::string_view prompt) {
  WRITE_TEXT(UNIT_CONSOLE, prompt);
  char typed[12];
  switch (READ(UNIT_CONSOLE, F_FILE_NAME, {InItem(typed, 12)})) {
    case ReadResult::Ok: break;
    case ReadResult::End: file_failure("READ", UNIT_CONSOLE, "Eingabe endet vor dem Dateinamen");
    case ReadResult::Error: file_failure("READ", UNIT_CONSOLE, "Dateiname nicht lesbar");
  }
  std::string name(typed, 12);
  name.erase(name.find_last_not_of(' ') + 1);
  if (name.empty()) file_failure("READ", UNIT_CONSOLE, "kein Dateiname eingegeben");
  return name;
}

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
  if (fault) STOP();
}

void load_case(int LF, RunFlags& FLAGS, int NBEL, int IVORG, int LFMAX, bool print_displacements,
               bool print_element_results, bool print_reactions) {
  WRITE(UNIT_REPORT, F_LOAD_CASE_BANNER, {LF});
  WRITE(UNIT_CONSOLE, F_WORD_BELA);   BELA1(LF, NBEL, IVORG);
  WRITE(UNIT_CONSOLE, F_WORD_VORRUE); VORRUE();
  if (LF == LFMAX) CLOSE(UNIT_G, CloseStatus::Delete);  // the factor is not needed any more
  if (print_displacements) AUSVER(LF, FLAGS(6));
  if (print_element_results) AUSSPA(LF);
  if (print_reactions) AUFLAG(LF);
}

}  // namespace

void MAIN() {
  // The command file and the report.
  OPEN(UNIT_CONSOLE, "CON");
  const std::string commands = ask_file_name("Bitte Namen der Befehlsdatei eingeben:");
  OPEN(UNIT_COMMANDS, commands);
  OPEN(UNIT_REPORT, "LPT1");

  M.LBLOCK = LBLOCK_SIZE;
  M.LAX = XKN_SIZE;
  M.NGLMAX = RS_SIZE;

  // *DRU: the six run flags.
  RunFlags FLAGS;
  char keyword[4];
  if (READ(UNIT_COMMANDS, F_DRU_RECORD,
           {InItem(keyword, 4), FLAGS(1), FLAGS(2), FLAGS(3), FLAGS(4), FLAGS(5), FLAGS(6)}) ==
      ReadResult::End) {
    WRITE(UNIT_REPORT, F_COMMANDS_MISSING);
    STOP();
  }
  if (std::string_view(keyword, 4) != "*DRU") {
    WRITE(UNIT_REPORT, F_DRU_WRONG);
    STOP();
  }

  // *TYP: the problem type. All six names are read; only the first NFG are kept.
  Table<Name2, MAX_FG> names;
  switch (READ(UNIT_COMMANDS, F_TYP_RECORD,
               {InItem(keyword, 4), M.NDIM, M.NFG, M.NTYP, M.ETYP(1), M.ETYP(2), names(1),
                names(2), names(3), names(4), names(5), names(6)})) {
    case ReadResult::Ok: break;
    case ReadResult::End:
      WRITE(UNIT_REPORT, F_COMMANDS_MISSING);
      STOP();
    case ReadResult::Error:
      file_failure("READ", UNIT_COMMANDS, "*TYP-Satz: Feld nicht lesbar (falscher Zahltyp?)");
  }
  if (std::string_view(keyword, 4) != "*TYP") {
    WRITE(UNIT_REPORT, F_TYP_WRONG);
    STOP();
  }
  check_problem_type();
  for (int k = 1; k <= M.NFG; ++k) M.FGNAME(k) = names(k);
  CLOSE(UNIT_COMMANDS);

  // Structure input.
  int IFEHL = 0, LFMAX = 0, NBEL = 0, IVORG = 0, LF1 = 0;
  WRITE(UNIT_CONSOLE, F_WORD_EINGAB); EINGAB(IFEHL, FLAGS(2), LFMAX, NBEL, IVORG, LF1);
  CLOSE(UNIT_STRUCTURE);

  // Size of the equation system against the limits.
  int NBMAX = static_cast<int>(std::pow(2.0 * M.LBLOCK + 0.25, 0.5) - 0.5);
  WRITE(UNIT_REPORT, F_SIZE_REPORT, {M.NBAND, M.NGL, NBMAX, M.NGLMAX});
  if (M.NGL > M.NGLMAX || M.NBAND > NBMAX) {
    WRITE(UNIT_REPORT, F_TOO_LARGE);
    STOP();
  }
  if (FLAGS(1) == 'T' || IFEHL == 1) STOP();

  // Assembly, supports, decomposition: once.
  WRITE(UNIT_CONSOLE, F_WORD_GESAMT); GESAMT();
  WRITE(UNIT_CONSOLE, F_WORD_RAND);   RAND1(FLAGS(5));
  WRITE(UNIT_CONSOLE, F_WORD_CHOLBA); CHOLBA();

  // Every load case from the first load record's to the highest.
  const bool print_displacements = FLAGS(3) == 'J';
  const bool print_element_results = FLAGS(4) == 'J';
  const bool print_reactions = FLAGS(5) == 'J';
  for (int LF = LF1; LF <= LFMAX; ++LF)
    load_case(LF, FLAGS, NBEL, IVORG, LFMAX, print_displacements, print_element_results,
              print_reactions);

  CLOSE(UNIT_R, CloseStatus::Delete);
  CLOSE(UNIT_E, CloseStatus::Delete);
  STOP();
}
