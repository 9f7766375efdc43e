// PetscSolver: the large mode's equations in memory, solved by PETSc for every load case from one
// preconditioner.
// Reads   NGL, NBAND; NRB, RBKN, RBNAME, RBWERT, FGNAME, NFG for the supports; the nodes for the
//         rigid-body modes; RS of each load case as BELA1 leaves it.
// Writes  RS := the displacements of a load case; the report's lines of the method (below the
//         size report) and of each load case's solve (below its banner).
// Holds   the stiffness is assembled and given RAND1's penalty diagonals as for CHOLMOD, so that
//         the band solver's order of factorization can be replayed to judge a mechanism and the
//         reactions come from the unreduced rows. PETSc gets the constrained equations out of
//         the coupling (decoupled_system): a constrained displacement is its right-hand side
//         over the penalty, RS(q)/1.0E30, the prescribed value where the case applies it (and
//         twice it for a slot given twice, as the penalty gives it) and nought else.
// Stops   never for the structure: a pivot that the band order refuses is PivotNotPositive or
//         PivotVanishes as on the other solvers (checked before PETSc where the replay takes at
//         most some seconds, else when PETSc's method breaks down or misses its tolerance, by
//         the leading blocks); a solve that does not reach its tolerance is SolveNotConverged. A failure of PETSc itself ends the run with
//         status 2 and PETSc's words.
#include "sparse/petsc/petsc_solver.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "solver/solver.hpp"
#include "sparse/large_mode/cholmod_solver.hpp"
#include "units/program_stop.hpp"
#include "units/units.hpp"

namespace {

// Load cases taken together: right-hand sides kept for the reports.
constexpr int SOLVE_BLOCK = 32;

// Multiply-subtracts the replay of the band factorization may spend before PETSc (as CHOLMOD's).
constexpr double BAND_REPLAY_WORK = 2e9;

std::string& run_options() {
  static std::string options;
  return options;
}

[[noreturn]] void petsc_failed(const std::string& words) {
  close_all_units();
  throw ProgramStop{2, "Abbruch: Loeser PETSc: " + words};
}

std::size_t column(int c) { return static_cast<std::size_t>(c) * static_cast<std::size_t>(M.NGL); }

// A name of PETSc's in upper case in the 12 columns of its field, from the left; "-" for none.
OutItem name_item(std::string_view name) {
  std::string upper(name.empty() ? "-" : name.substr(0, 12));
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  upper.resize(12, ' ');
  return {upper.c_str(), 12};
}

}  // namespace

void set_petsc_options(std::string options) { run_options() = std::move(options); }

// The row at which the band order refuses a pivot, by the replay or the leading blocks; else
// the outcome given.
Outcome PetscSolver::mechanism_or(const Outcome& otherwise) const {
  if (const std::optional<Outcome> band = band_order_failure(K_, M.NBAND, BAND_REPLAY_WORK))
    return *band;
  const sparse::Result first = sparse::failure_in_equation_order(K_);
  if (first.outcome == sparse::Outcome::NotPositiveDefinite)
    return {.fault = Fault::PivotNotPositive, .index = static_cast<int>(first.equation)};
  if (first.outcome == sparse::Outcome::PivotVanishes)
    return {.fault = Fault::PivotVanishes, .index = static_cast<int>(first.equation)};
  return otherwise;
}

Outcome PetscSolver::factor() {
  // A mechanism is judged by the band order's pivots before PETSc, where that takes seconds.
  if (const std::optional<Outcome> band = band_order_failure(K_, M.NBAND, BAND_REPLAY_WORK))
    return *band;
  DecoupledSystem d = decoupled_system(K_, slots_, diagonal_);
  couplings_ = std::move(d.couplings);
  own_diagonal_ = std::move(d.own_diagonal);
  d.system.block = std::max(1, M.NFG);
  rigid_body_modes(own_diagonal_, d.system);

  std::string failure;
  backend_ = load_petsc_backend(failure);
  if (!backend_) petsc_failed(failure);
  backend_->watch_iterations(&iterations_);
  setup_ = backend_->setup(std::move(d.system), run_options());
  // A factorization that met a zero pivot, or a setup that failed (a multigrid on rows without
  // stiffness): a structure that can move is named as the band order has it.
  if (setup_.pivot_failed || !setup_.ok) {
    const Outcome moves = mechanism_or({});
    if (!moves.ok()) return moves;
  }
  if (setup_.pivot_failed) return {.fault = Fault::PivotVanishes, .index = 1};
  if (!setup_.ok) petsc_failed(setup_.failure);
  return {};
}

bool PetscSolver::report_method() const {
  WRITE(UNIT_REPORT, F_PETSC_METHOD,
        {name_item(setup_.method), name_item(setup_.preconditioner), name_item(setup_.package),
         setup_.ranks, setup_.tolerance});
  return true;
}

int PetscSolver::block() const { return SOLVE_BLOCK; }

void PetscSolver::take_loads(int c) {
  if (B_.size() < column(c + 1)) B_.resize(column(c + 1));
  std::copy_n(M.RS.at(1), M.NGL, B_.begin() + static_cast<std::ptrdiff_t>(column(c)));
}

Outcome PetscSolver::solve(int count) {
  solves_.assign(static_cast<std::size_t>(count), {});
  const auto n = static_cast<std::size_t>(M.NGL);
  std::vector<double> b(n), x(n);
  for (int c = 0; c < count; ++c) {
    double* rs = B_.data() + column(c);
    // The constrained displacements, and the right-hand side without their couplings.
    for (std::size_t q = 0; q < n; ++q) {
      if (own_diagonal_[q] != 0.0) {
        rs[q] = rs[q] / PENALTY;
        b[q] = own_diagonal_[q] * rs[q];
      } else {
        b[q] = rs[q];
      }
    }
    for (const Coupling& k : couplings_)
      b[static_cast<std::size_t>(k.free)] -= k.value * rs[static_cast<std::size_t>(k.constrained)];
    petsc_backend::Solve& s = solves_[static_cast<std::size_t>(c)];
    s = backend_->solve(b, x);
    if (!s.failure.empty()) {  // PETSc's error (a zero diagonal): first whether the structure moves
      const Outcome moves = mechanism_or({});
      if (!moves.ok()) return moves;
      petsc_failed(s.failure);
    }
    const Outcome not_converged{
        .fault = Fault::SolveNotConverged, .index = c, .count = s.iterations, .code = s.residual};
    // A method that broke down or missed its tolerance: a structure that can move is named as
    // the other solvers name it, else the solve did not converge.
    if (s.breakdown || !s.converged) return mechanism_or(not_converged);
    for (std::size_t q = 0; q < n; ++q)
      if (own_diagonal_[q] == 0.0) rs[q] = x[q];
  }
  return {};
}

std::function<std::string()> PetscSolver::solve_note() {
  return [this] { return std::to_string(iterations_.load()) + " Iterationen"; };
}

void PetscSolver::report_solve(int c) const {
  const petsc_backend::Solve& s = solves_.at(static_cast<std::size_t>(c));
  WRITE(UNIT_REPORT, F_PETSC_SOLVE, {s.iterations, s.residual});
}

void PetscSolver::give_displacements(int c) {
  const auto u = B_.begin() + static_cast<std::ptrdiff_t>(column(c));
  std::copy(u, u + M.NGL, M.RS.at(1));
}

std::vector<double> PetscSolver::reactions(int c, const LoadCase& lc) {
  const std::span<const double> u(B_.data() + column(c), static_cast<std::size_t>(M.NGL));
  std::vector<double> load_before;
  load_before.reserve(lc.prescribed.size());
  for (const PrescribedValue& s : lc.prescribed) load_before.push_back(s.load);
  return sparse::support_reactions(K_, slots_, diagonal_, load_before, u);
}

std::unique_ptr<EquationSolver> petsc_solver() { return std::make_unique<PetscSolver>(); }
