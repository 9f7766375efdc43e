// The seam between the analysis and its equation solver: the stiffness assembled from element
// matrices and their equation numbers, the supports imposed, one factorization, blocks of
// right-hand sides solved from it, and the support reactions of each load case. GESAMT and the
// driver's load-case loop speak to a solver only through this; the band solver on files G and
// R (band_solver) and the large mode's sparse solver are its implementations.
//
// Equations are numbered 1..NGL. The right-hand side of a load case is built by BELA1 in RS from
// the case's record (LoadCase), its displacements are handed back in RS, and the record is
// given them there.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "model/load_case.hpp"
#include "model/outcome.hpp"

// An element matrix as the element routines leave it: square, size values wide, column-major
// with the given leading dimension (12 for ElementStiffness); only its upper triangle is read.
struct ElementMatrix {
  const double* values = nullptr;
  int leading = 0;
  int size = 0;
  // Value (r, c), 1-based, r <= c.
  double upper(int r, int c) const { return values[(c - 1) * leading + (r - 1)]; }
};

class EquationSolver {
 public:
  EquationSolver() = default;
  EquationSolver(const EquationSolver&) = delete;
  EquationSolver& operator=(const EquationSolver&) = delete;
  virtual ~EquationSolver() = default;

  // Assembly, in this order: start; when needs_pattern, the equations of every element and
  // then equations_done; the element matrices with their equations; finish.
  virtual bool needs_pattern() const { return false; }
  virtual void start_assembly() = 0;
  virtual void add_equations(std::span<const int> equations) { (void)equations; }
  virtual void equations_done() {}
  virtual void add_element(const ElementMatrix& k, std::span<const int> equations) = 0;
  virtual void finish_assembly() = 0;

  // The supports of the model (NRB, RBKN, RBNAME) on the assembled matrix; with
  // keep_reaction_rows what reactions() needs is kept. Fault: SupportNodeWrong.
  virtual Outcome impose_supports(bool keep_reaction_rows) = 0;
  // The factorization. Fault: PivotNotPositive or PivotVanishes (pivot_rule.hpp), index the
  // equation at which a factorization in the equations' own order stops, whatever order the
  // solver itself factors in, so that every solver names the same row for a deck.
  virtual Outcome factor() = 0;
  // Bytes the factor holds, for the large mode's size report.
  virtual long long factor_bytes() const = 0;
  // The large mode's line of a solver that says its method itself below the size report
  // (instead of the factor's memory): written, true; false when it has none.
  virtual bool report_method() const { return false; }
  // Floating-point operations of the factorization under way, where the solver knows them
  // (0 otherwise): asked by the progress line from another thread while factor() runs.
  virtual double factor_work() const { return 0.0; }

  // Load cases solved together.
  virtual int block() const = 0;
  // RS holds the right-hand side of case c of the block (0-based) as BELA1 left it: the solver
  // takes it.
  virtual void take_loads(int c) = 0;
  // Solves the first count cases of the block taken. Fault: a solver whose method may miss
  // its tolerance says so as SolveNotConverged, index the case in the block; a mechanism found
  // only then as PivotNotPositive or PivotVanishes, as factor() names it.
  virtual Outcome solve(int count) = 0;
  // The last block is solved: what only the solves need may go.
  virtual void solves_done() = 0;
  // The large mode's names of the factorization and of the solves, for the progress line and
  // --zeiten; a solver that factors nothing names what it does instead.
  struct PhaseNames {
    std::string_view factor = "CHOLBA (Zerlegung)";
    std::string_view solve = "VORRUE (Lastfall)";
  };
  virtual PhaseNames phase_names() const { return {}; }
  // A note for the progress line while a block is solved ("12 Iterationen"), safe to call
  // from another thread; none (an empty function) by default.
  virtual std::function<std::string()> solve_note() { return {}; }
  // The line on the report below the banner of case c of the block solved, for a solver
  // whose solve is worth reporting (iterations, residual); none by default.
  virtual void report_solve(int c) const { (void)c; }
  // RS := the displacements of case c of the block solved.
  virtual void give_displacements(int c) = 0;
  // The support reactions of case c, lc its record with its displacements: one per prescribed
  // value of the record (each constrained slot, in the order of file R), the assembled row
  // times the displacements less the slot's load.
  virtual std::vector<double> reactions(int c, const LoadCase& lc) = 0;
  // The run is complete: the solver's work files go.
  virtual void finish() = 0;
};

// The band solver: GESAMT's band rows on G, RAND1, CHOLBA, VORRUE, the reactions from R.
std::unique_ptr<EquationSolver> band_solver();

// GESAMT: every element of file E checked as element_for_assembly checks it and assembled by
// the solver, in file order; show, when given, is told the phase (for a progress line).
Outcome GESAMT(EquationSolver& solver, void (*show)(std::string_view phase) = nullptr);
