// MAIN: the run driver. Sizes the model by the limits of the run, asks for the command file,
// reads the *DRU and *TYP records, calls the structure input, prints the size of the equation
// system against the limits, and runs the phases in their order.
// Reads   the command file (unit 5): run flags and problem type.
// Writes  the whole model, sized by LEGACY_LIMITS; NDIM, NFG, NTYP, ETYP, FGNAME; the console
//         progress words; the size report and the load-case banners on the report; the
//         results of every load case to the listener, when there is one.
// Stops   always through STOP(): after a command-file fault, after the size report (limits,
//         input errors, check only), or at the normal end with E, G and R deleted.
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

// What the phases after the input need: the decoded flags and the input's record.
struct Run {
  RunOptions options;
  StructureInput input;
};

void load_case(const Run& run, int LF, ResultListener* listener) {
  WRITE(UNIT_REPORT, F_LOAD_CASE_BANNER, {LF});
  WRITE(UNIT_CONSOLE, F_WORD_BELA);   BELA1(LF, run.input.NBEL, run.input.IVORG);
  WRITE(UNIT_CONSOLE, F_WORD_VORRUE); VORRUE();
  if (LF == run.input.LFMAX) CLOSE(UNIT_G, CloseStatus::Delete);  // the factor is done with
  if (listener) listener->load_case_solved(LF, run.input.NBEL);
  if (run.options.print_displacements) AUSVER(run.options.write_p);
  // A listener takes every result: unprinted ones are computed all the same (reactions need
  // the rows of R).
  const bool print_elements = run.options.print_element_results;
  if (print_elements || listener) AUSSPA(print_elements, listener);
  const bool print_reactions = run.options.print_reactions;
  if (print_reactions || (listener && run.options.keep_reaction_rows))
    AUFLAG(print_reactions, listener);
  if (listener) listener->load_case_done(LF);
}

}  // namespace

void MAIN(ResultListener* listener) {
  // The limits of this run: the tables take their capacities from them.
  reset_model(LEGACY_LIMITS);
  if (listener) listener->refuse_existing_files();
  RunFlags FLAGS;
  read_command_file(FLAGS);
  Run run;
  run.options = decode_run_flags(FLAGS);

  // Structure input.
  WRITE(UNIT_CONSOLE, F_WORD_EINGAB); run.input = EINGAB(run.options.echo_input);
  CLOSE(UNIT_STRUCTURE);

  // Size of the equation system against the limits.
  const Limits& limits = M.limits;
  WRITE(UNIT_REPORT, F_SIZE_REPORT, {M.NBAND, M.NGL, limits.band, limits.equations});
  if (M.NGL > limits.equations || M.NBAND > limits.band) {
    WRITE(UNIT_REPORT, F_TOO_LARGE);
    STOP(RunEnd::TooLarge);
  }
  if (run.options.check_only || run.input.IFEHL == 1)
    STOP(run.input.IFEHL == 1 ? RunEnd::InputErrors : RunEnd::Complete);

  // Assembly, supports, decomposition: once.
  WRITE(UNIT_CONSOLE, F_WORD_GESAMT); GESAMT();
  WRITE(UNIT_CONSOLE, F_WORD_RAND);   RAND1(run.options.keep_reaction_rows);
  WRITE(UNIT_CONSOLE, F_WORD_CHOLBA); CHOLBA();

  // Every load case from the first load record's to the highest.
  for (int LF = run.input.LF1; LF <= run.input.LFMAX; ++LF) load_case(run, LF, listener);
  if (listener) listener->run_done();

  CLOSE(UNIT_R, CloseStatus::Delete);
  CLOSE(UNIT_E, CloseStatus::Delete);
  STOP(RunEnd::Complete);
}
