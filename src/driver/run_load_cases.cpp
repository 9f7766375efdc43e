// run_load_cases: every load case of the run on the solver's factor, a block at a time.
// Reads   LF1, LFMAX, NBEL, IVORG of the input, the options; the model through the phases.
// Writes  per load case its record (load_case_of, built once: the right-hand side, the reports,
//         the reactions and the listener all read it), the banner, the console words BELA and
//         VORRUE, the reports of AUSVER, AUSSPA and AUFLAG as the flags ask for them (their lines as the
//         report selection does), the
//         listener's results; RS holds the load case's displacements while its reports are
//         made, and the record is handed them there. In the large mode the phases
//         BELA, VORRUE and "Bericht" with the load cases done on standard error.
// Holds   a block's right-hand sides are all built before it is solved (the band solver's
//         block is one load case). A listener takes every result: unprinted ones are computed
//         all the same (reactions need the rows the solver keeps for them).
//         After each load case's reports its loads and reactions are checked for balance.
// Returns the load cases out of balance.
// Stops   AUSSPA's fault and the solve's (a method that missed its tolerance, a mechanism found
//         only by the solve) through stop_for_outcome: a block that failed reports none of
//         its cases. A load case whose displacements are not all finite numbers (overflowed
//         by loads, springs or settlements of absurd size) ends the run after its banner,
//         before its reports and the listener see them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "driver/analysis.hpp"
#include "driver/progress.hpp"
#include "driver/stop.hpp"
#include "format/formats.hpp"
#include "results/results.hpp"
#include "solver/solver.hpp"
#include "units/units.hpp"

namespace {

void shown(const AnalysisRun& run, std::string_view phase, long long done, long long total) {
  if (run.unbounded) show_progress(phase, done, total);
}

// The reports of case c of the block solved, its record lc: the displacements in RS handed to it.
void report_load_case(const AnalysisRun& run, EquationSolver& solver, int c, LoadCase& lc,
                      Imbalance& imbalance) {
  const RunOptions& options = run.options;
  ResultListener* const listener = run.listener;
  WRITE(UNIT_REPORT, F_LOAD_CASE_BANNER, {lc.LF});
  solver.report_solve(c);
  console_word(F_WORD_BELA);
  console_word(F_WORD_VORRUE);
  solver.give_displacements(c);
  lc.displacements = std::span<const double>(M.RS.at(1), static_cast<std::size_t>(M.NGL));
  // Overflowed displacements would print as results: refused before anything reads them.
  if (const auto bad = std::find_if_not(lc.displacements.begin(), lc.displacements.end(),
                                        [](double u) { return std::isfinite(u); });
      bad != lc.displacements.end())
    stop_for_outcome({.fault = Fault::ResultsNotFinite,
                      .index = lc.LF,
                      .count = static_cast<int>(bad - lc.displacements.begin()) + 1});
  if (listener) listener->load_case_solved(lc);
  if (options.print_displacements) AUSVER(lc, options.write_p, run.report);
  if (options.print_element_results || listener) {
    const Outcome o = AUSSPA(lc, options.print_element_results, listener, run.report);
    if (!o.ok()) stop_for_outcome(o);
  }
  const std::vector<double> reactions = solver.reactions(c, lc);
  if (options.print_reactions || (listener && options.keep_reaction_rows))
    AUFLAG(lc, reactions, options.print_reactions, listener, run.report);
  check_equilibrium(lc, reactions, imbalance);
  if (listener) listener->load_case_done(lc.LF);
}

}  // namespace

Imbalance run_load_cases(const AnalysisRun& run, EquationSolver& solver) {
  Imbalance imbalance;
  const StructureInput& input = run.input;
  const int cases = std::max(0, input.LFMAX - input.LF1 + 1);
  const int block = solver.block();
  std::vector<LoadCase> records;  // those of the block
  for (int c0 = 0; c0 < cases; c0 += block) {
    check_interrupt();  // between blocks of load cases: a safe point
    const int count = std::min(block, cases - c0);
    records.clear();
    for (int c = 0; c < count; ++c) {
      shown(run, "BELA (Lastfall)", c0 + c, cases);
      records.push_back(load_case_of(input.LF1 + c0 + c, input.NBEL));
      BELA1(records.back(), input.IVORG);
      solver.take_loads(c);
    }
    shown(run, solver.phase_names().solve, c0, cases);
    std::optional<ProgressNote> note;  // an iterative solver's iterations on the line
    if (run.unbounded) {
      if (std::function<std::string()> text = solver.solve_note()) note.emplace(std::move(text));
    }
    Outcome o = solver.solve(count);
    note.reset();
    if (!o.ok()) {
      // The solver names the case by its place in the block: the message names its number.
      if (o.fault == Fault::SolveNotConverged)
        o.index = records[static_cast<std::size_t>(o.index)].LF;
      stop_for_outcome(o);
    }
    check_interrupt();
    if (c0 + count == cases) solver.solves_done();
    for (int c = 0; c < count; ++c) {
      shown(run, "Bericht (Lastfall)", c0 + c, cases);
      report_load_case(run, solver, c, records[static_cast<std::size_t>(c)], imbalance);
    }
  }
  return imbalance;
}
