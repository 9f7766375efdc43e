// run_analysis: the phases after the size report on the run's equation solver.
// Reads   the run's options; the model through the phases.
// Writes  the console words GESAMT, RAND, CHOLBA; in the large mode the factor's memory on the
//         report and the phases on standard error (the factorization's with its flop count); then the load cases (run_load_cases).
// Stops   a phase's fault through stop_for_outcome: the catalogue's message and STOP.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "driver/analysis.hpp"
#include "driver/progress.hpp"
#include "driver/stop.hpp"
#include "format/formats.hpp"
#include "solver/equation_solver.hpp"
#include "units/units.hpp"

namespace {

void show_phase(std::string_view phase) { show_progress(phase); }

// "4.1e+11 Flops", nothing before the count is known.
std::string flops_note(double flops) {
  if (!(flops > 0.0)) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%.1e Flops", flops);
  return text;
}

void check(const Outcome& outcome) {
  if (!outcome.ok()) stop_for_outcome(outcome);
}

}  // namespace

void phase_word(const AnalysisRun& run, std::string_view word, std::string_view phase) {
  console_word(word);
  if (run.unbounded) show_progress(phase);
}

Imbalance run_analysis(const AnalysisRun& run, EquationSolver& solver) {
  // Assembly, supports, decomposition: once.
  console_word(F_WORD_GESAMT);
  check(GESAMT(solver, run.unbounded ? show_phase : nullptr));
  phase_word(run, F_WORD_RAND, "RAND (Lager)");
  // The rows for the reactions always: the equilibrium check of every load case needs them.
  check(solver.impose_supports(true));
  phase_word(run, F_WORD_CHOLBA, solver.phase_names().factor);
  Outcome factored;
  if (run.unbounded) {
    // A factorization inside a library gives no sign of its own: the line tells its size.
    const ProgressNote note([&solver] { return flops_note(solver.factor_work()); });
    factored = solver.factor();
  } else {
    factored = solver.factor();
  }
  check(factored);
  // The large mode's size report ends with the factor's memory, or the solver's own method.
  if (run.unbounded && !solver.report_method()) {
    const long long kbytes = (solver.factor_bytes() + 1023) / 1024;
    WRITE(UNIT_REPORT, F_FACTOR_MEMORY, {static_cast<int>(std::min<long long>(kbytes, INT_MAX))});
  }
  return run_load_cases(run, solver);
}
