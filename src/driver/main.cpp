// MAIN: the run driver. Sizes the model by the limits of the run, asks for the command file,
// reads the *DRU and *TYP records, calls the structure input, prints the size of the equation
// system against the limits, and runs the phases in their order.
// Reads   the command file (unit 5): run flags and problem type. In the large mode also the
//         structure file once before the reader, to size the tables (measure_structure_file).
// Writes  the whole model, sized by LEGACY_LIMITS, or in the large mode by unbounded_limits of
//         what the structure file needs; NDIM, NFG, NTYP, ETYP, FGNAME; the console progress
//         words; the size report and the load-case banners on the report; the results of every
//         load case to the listener, when there is one.
// Stops   always through STOP(): after a command-file fault, after the size report (limits,
//         input errors, check only), or at the normal end with E, G and R deleted. The large
//         mode runs the band solver's phases here, with the phase shown on standard error in a
//         long run, or hands the run to the sparse phases.
#include <algorithm>
#include <cassert>
#include <climits>
#include <string>
#include <string_view>

#include "driver/ask_file_name.hpp"
#include "driver/driver.hpp"
#include "driver/progress.hpp"
#include "format/format.hpp"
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
  bool unbounded = false;  // the large mode: the phases shown on standard error
};

// A phase's console word; in the large mode the phase is shown after it on standard error,
// done and total counting the load cases. (The legacy mode never shows a progress line.)
void console_word(const Run& run, std::string_view word, std::string_view phase, long long done = 0,
                  long long total = 0) {
  ::console_word(word);
  if (run.unbounded) show_progress(phase, done, total);
}

void load_case(const Run& run, int LF, ResultListener* listener) {
  WRITE(UNIT_REPORT, F_LOAD_CASE_BANNER, {LF});
  const long long done = LF - run.input.LF1, total = run.input.LFMAX - run.input.LF1 + 1;
  // The phases with their console words beside them, as a table.
  // clang-format off
  console_word(run, F_WORD_BELA, "BELA (Lastfall)", done, total);     BELA1(LF, run.input.NBEL, run.input.IVORG);
  console_word(run, F_WORD_VORRUE, "VORRUE (Lastfall)", done, total); VORRUE();
  // clang-format on
  if (LF == run.input.LFMAX) CLOSE(UNIT_G, CloseStatus::Delete);  // the factor is done with
  if (run.unbounded) show_progress("Bericht (Lastfall)", done, total);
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

// The large mode sizes the tables from the structure file: the name is asked for here (the same
// prompt, in the same place of the dialog), the file measured, the model sized again with the
// command file's values kept, and the name handed on to the reader. A bound on the load cases
// given by the call replaces the mode's own.
void size_model_for_structure_file(int load_cases) {
  OPEN(UNIT_CONSOLE, "CON");
  const std::string name = ask_file_name("Bitte Namen der Strukturdatei eingeben:");
  const InputNeeds need = measure_structure_file(name);

  const int NDIM = M.NDIM, NFG = M.NFG, NTYP = M.NTYP;
  const auto ETYP = M.ETYP;
  const auto FGNAME = M.FGNAME;
  reset_model(unbounded_limits(need, NDIM, NFG));
  if (load_cases > 0) M.limits.load_cases = load_cases;
  M.NDIM = NDIM;
  M.NFG = NFG;
  M.NTYP = NTYP;
  M.ETYP = ETYP;
  M.FGNAME = FGNAME;
  give_next_file_name(name);
}

}  // namespace

void MAIN(const RunMode& mode) {
  // The limits of this run: the tables take their capacities from them.
  const bool unbounded = mode.unbounded != nullptr;
  reset_model(LEGACY_LIMITS);
  // A number beyond its field: asterisks as always, or in the large mode the number whole.
  set_integer_overflow(unbounded ? IntegerOverflow::Widen : IntegerOverflow::Stars);
  ResultListener* const listener = mode.listener;
  if (listener) listener->refuse_existing_files();
  RunFlags FLAGS;
  read_command_file(FLAGS);
  Run run;
  run.options = decode_run_flags(FLAGS);

  // Structure input.
  WRITE(UNIT_CONSOLE, F_WORD_EINGAB);
  if (unbounded) size_model_for_structure_file(mode.load_cases);
  run.input = read_structure_file(run.options.echo_input, unbounded);

  // Size of the equation system: against the limits, or in the large mode the mode itself.
  const Limits& limits = M.limits;
  const bool sparse = unbounded && mode.solver != LargeSolver::Band &&
                      (mode.solver == LargeSolver::Sparse || M.NGL > LEGACY_LIMITS.equations ||
                       M.NBAND > LEGACY_LIMITS.band);
  if (unbounded) {
    WRITE(UNIT_REPORT,
          sparse ? std::string_view(F_SIZE_REPORT_UNBOUNDED) : F_SIZE_REPORT_UNBOUNDED_BAND,
          {M.NBAND, M.NGL});
  } else {
    WRITE(UNIT_REPORT, F_SIZE_REPORT, {M.NBAND, M.NGL, limits.band, limits.equations});
    if (M.NGL > limits.equations || M.NBAND > limits.band) {
      WRITE(UNIT_REPORT, F_TOO_LARGE);
      STOP(RunEnd::TooLarge);
    }
  }
  if (run.options.check_only || run.input.IFEHL == 1)
    STOP(run.input.IFEHL == 1 ? RunEnd::InputErrors : RunEnd::Complete);
  // Without an input fault the tables held every node: the equations fit RS.
  assert(M.NGL <= limits.equations);
  if (sparse) {
    mode.unbounded(run.options, run.input, listener);  // assembly to the last report, in memory
    if (listener) listener->run_done();
    CLOSE(UNIT_E, CloseStatus::Delete);
    STOP(RunEnd::Complete);
  }
  if (unbounded) size_band_solver(M.NBAND);
  run.unbounded = unbounded;

  // Assembly, supports, decomposition: once.
  // clang-format off
  console_word(run, F_WORD_GESAMT, "GESAMT (Steifigkeit)"); GESAMT();
  console_word(run, F_WORD_RAND, "RAND (Lager)");           RAND1(run.options.keep_reaction_rows);
  console_word(run, F_WORD_CHOLBA, "CHOLBA (Zerlegung)");   CHOLBA();
  // clang-format on
  // The large mode's size report ends with the factor's memory: file G, a band row an equation.
  if (unbounded) {
    const long long kbytes = (8LL * M.NBAND * M.NGL + 1023) / 1024;
    WRITE(UNIT_REPORT, F_FACTOR_MEMORY, {static_cast<int>(std::min<long long>(kbytes, INT_MAX))});
  }

  // Every load case from the first load record's to the highest.
  for (int LF = run.input.LF1; LF <= run.input.LFMAX; ++LF) load_case(run, LF, listener);
  if (listener) listener->run_done();

  CLOSE(UNIT_R, CloseStatus::Delete);
  CLOSE(UNIT_E, CloseStatus::Delete);
  STOP(RunEnd::Complete);
}
