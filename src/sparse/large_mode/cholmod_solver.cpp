// CholmodSolver: the large mode's equations in memory, factored once by CHOLMOD.
// Reads   NGL; NRB, RBKN, RBNAME, RBWERT, FGNAME, NFG for the supports; RS of each load case as
//         BELA1 leaves it, the loads on its prescribed values from its record.
// Writes  RS := the displacements of a load case; its memory is one block of right-hand sides.
// Holds   the pattern from every element's equations first, then the values, as the band
//         assembly adds them; the supports take the penalty diagonal of RAND1 (checked as RAND1
//         checks them, in its order) and the right-hand sides are those of BELA1, so that the
//         displacements are the band solver's. A block of load cases is solved from the one
//         factor at once.
// Stops   never for the structure: a pivot that is not positive or vanishes (pivot_rule.hpp)
//         is the fault PivotNotPositive or PivotVanishes, naming the equation at which the band
//         solver's order stops (band_order_failure, failure_in_equation_order). A failure of CHOLMOD
//         that is no property of the structure ends the run as a failure of the program itself
//         (status 2, CHOLMOD's words); memory running out ends it as it ends any other run,
//         also where CHOLMOD or its BLAS cannot report it (library_call.hpp).
#include "sparse/large_mode/cholmod_solver.hpp"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

#include "model/model.hpp"
#include "solver/solver.hpp"
#include "sparse/library_call.hpp"
#include "units/program_stop.hpp"
#include "units/units.hpp"

namespace {

// Load cases solved together: one block of right-hand sides for CHOLMOD.
constexpr sparse::Index SOLVE_BLOCK = 32;

// Multiply-subtracts a refused factorization may spend to replay the band solver's (a few
// seconds): NGL*NBAND^2/2, e.g. 100,000 equations of a band of 200.
constexpr double BAND_REPLAY_WORK = 2e9;

// A failure of the solver that is no property of the structure: the files left as they are and
// CHOLMOD's words on standard error, status 2 as for any other failure of the program itself.
[[noreturn]] void solver_failed(const sparse::Result& r) {
  if (r.outcome == sparse::Outcome::OutOfMemory) throw std::bad_alloc();
  close_all_units();
  throw ProgramStop{2, "Abbruch: Loeser CHOLMOD: " + r.message};
}

std::size_t column(int c) { return static_cast<std::size_t>(c) * static_cast<std::size_t>(M.NGL); }

}  // namespace

Outcome CholmodSolver::factor() {
  F_.set_ordering(ordering_for_structure());
  const sparse::Result r = F_.factor(K_);
  if (r.outcome == sparse::Outcome::NotFinite)
    return {.fault = Fault::PivotNotPositive, .index = static_cast<int>(r.equation)};
  if (r.outcome == sparse::Outcome::NotPositiveDefinite ||
      r.outcome == sparse::Outcome::PivotVanishes) {
    // CHOLMOD's order met it first: the row at which the band solver's order stops, and its
    // verdict, by the band solver's own arithmetic where that takes at most some seconds,
    // else by the leading blocks (the verdict then follows the rounding of CHOLMOD's solve).
    if (const std::optional<Outcome> band = band_order_failure(K_, M.NBAND, BAND_REPLAY_WORK))
      return *band;
    const sparse::Result first = sparse::failure_in_equation_order(K_);
    if (first.outcome == sparse::Outcome::NotPositiveDefinite)
      return {.fault = Fault::PivotNotPositive, .index = static_cast<int>(first.equation)};
    if (first.outcome == sparse::Outcome::PivotVanishes)
      return {.fault = Fault::PivotVanishes, .index = static_cast<int>(first.equation)};
    solver_failed(first.ok() ? r : first);
  }
  if (!r.ok()) solver_failed(r);
  return {};
}

long long CholmodSolver::factor_bytes() const { return static_cast<long long>(F_.factor_bytes()); }

int CholmodSolver::block() const { return static_cast<int>(SOLVE_BLOCK); }

void CholmodSolver::take_loads(int c) {
  if (B_.size() < column(c + 1)) B_.resize(column(c + 1));
  std::copy_n(M.RS.at(1), M.NGL, B_.begin() + static_cast<std::ptrdiff_t>(column(c)));
}

Outcome CholmodSolver::solve(int count) {
  const sparse::Result r =
      F_.solve(std::span<double>(B_.data(), column(count)), count, SOLVE_BLOCK);
  if (!r.ok()) solver_failed(r);
  return {};
}

void CholmodSolver::give_displacements(int c) {
  const auto u = B_.begin() + static_cast<std::ptrdiff_t>(column(c));
  std::copy(u, u + M.NGL, M.RS.at(1));
}

std::vector<double> CholmodSolver::reactions(int c, const LoadCase& lc) {
  const std::span<const double> u(B_.data() + column(c), static_cast<std::size_t>(M.NGL));
  std::vector<double> load_before;
  load_before.reserve(lc.prescribed.size());
  for (const PrescribedValue& s : lc.prescribed) load_before.push_back(s.load);
  return sparse::support_reactions(K_, slots_, diagonal_, load_before, u);
}

std::unique_ptr<EquationSolver> cholmod_solver() {
  // A failure inside CHOLMOD or its BLAS ends the process at once: the report as far as written.
  sparse::set_before_library_call(flush_unit_streams);
  return std::make_unique<CholmodSolver>();
}
