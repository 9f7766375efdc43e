// The analysis after the size report, the same for every equation solver: assembly, supports,
// factorization once, then every load case and its reports. Inside the driver only.
#pragma once

#include <span>
#include <string_view>

#include "driver/driver.hpp"
#include "input/input.hpp"
#include "model/load_case.hpp"

class EquationSolver;
class ResultListener;

// What the phases after the input need: the decoded flags and the input's record.
struct AnalysisRun {
  RunOptions options;
  StructureInput input;
  bool unbounded = false;              // the large mode: the phases shown on standard error
  ResultListener* listener = nullptr;  // told every load case's results, when there is one
  ReportSelection report;              // the lines the load cases' tables print
};

// A phase's console word; in the large mode the phase is shown after it on standard error,
// done and total counting the load cases. (The legacy mode never shows a progress line.)
void phase_word(const AnalysisRun& run, std::string_view word, std::string_view phase);

// The load cases whose loads and reactions do not balance: the first, its residual, how many.
struct Imbalance {
  int first_LF = 0;
  double residual = 0.0;
  int cases = 0;
  bool found() const { return cases > 0; }
};

// GESAMT, RAND1 and CHOLBA on the solver, in the large mode the factor's memory below the size
// report, then every load case; a failed phase ends the run (stop_for_outcome), a complete one
// returns with the solver's work files still there and the load cases out of balance.
Imbalance run_analysis(const AnalysisRun& run, EquationSolver& solver);

// Every load case from the first load record's to the highest, the solver's block of them at a
// time: the right-hand sides (BELA1), the solve (VORRUE), then each one's banner, console words
// and reports (AUSVER, AUSSPA, AUFLAG), the equilibrium check and the listener's results.
Imbalance run_load_cases(const AnalysisRun& run, EquationSolver& solver);

// After the reports of load case LF: its loads and reactions in balance, or the warning on the
// report and the load case added to the imbalance.
void check_equilibrium(const LoadCase& lc, std::span<const double> reactions, Imbalance& found);
