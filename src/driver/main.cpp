// MAIN: the run driver. Asks for the command file, reads the *DRU and *TYP records, calls the
// structure input, prints the size of the equation system, and runs the phases in their order.
// Reads   the command file (unit 5): run flags and problem type.
// Writes  NDIM, NFG, NTYP, ETYP, FGNAME, LBLOCK, NGLMAX, LAX; the console progress words; the
//         size report and the load-case banners on the report.
// Stops   always through STOP(): after a command-file fault, after the size report (limits,
//         input errors, check only), or at the normal end with E, G and R deleted.
#include <cmath>
#include <string>

#include "driver/driver.hpp"
#include "format/formats.hpp"
#include "model/model.hpp"
#include "driver/stop.hpp"
#include "units/units.hpp"
#include "elements/elements.hpp"
#include "input/input.hpp"
#include "results/results.hpp"
#include "solver/solver.hpp"

namespace {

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
  RunFlags FLAGS;
  read_command_file(FLAGS);

  // Structure input.
  int IFEHL = 0, LFMAX = 0, NBEL = 0, IVORG = 0, LF1 = 0;
  WRITE(UNIT_CONSOLE, F_WORD_EINGAB); EINGAB(IFEHL, FLAGS(2), LFMAX, NBEL, IVORG, LF1);
  CLOSE(UNIT_STRUCTURE);

  // Size of the equation system against the limits.
  int NBMAX = static_cast<int>(std::pow(2.0 * M.LBLOCK + 0.25, 0.5) - 0.5);
  WRITE(UNIT_REPORT, F_SIZE_REPORT, {M.NBAND, M.NGL, NBMAX, M.NGLMAX});
  if (M.NGL > M.NGLMAX || M.NBAND > NBMAX) {
    WRITE(UNIT_REPORT, F_TOO_LARGE);
    STOP(RunEnd::TooLarge);
  }
  if (FLAGS(1) == 'T' || IFEHL == 1) STOP(IFEHL == 1 ? RunEnd::InputErrors : RunEnd::Complete);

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
  STOP(RunEnd::Complete);
}
