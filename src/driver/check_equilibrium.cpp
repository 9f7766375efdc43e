// check_equilibrium: a load case whose loads and support reactions do not balance is said out
// loud: a result that looks like one but is not.
// Reads   the load case's loads and its reactions (equilibrium_residual).
// Writes  when out of balance, F_NOT_IN_EQUILIBRIUM after the load case's reports: the load
//         case and the residual as a fraction of the loads and reactions; found takes it.
// Holds   EQUILIBRIUM_TOLERANCE: a solved structure balances to rounding. The reactions are the
//         assembled rows of the supports times the displacements, so that the residual is what
//         the solve leaves in the equations of the free degrees of freedom, and the penalty of
//         the supports (fixed or moved by a prescribed value) costs nothing: it acts only on
//         the diagonal of the supported equations, which the rows leave out. What is left is the
//         rounding of the solve, some units of the last place of the largest products in a row
//         times the displacements: the bundled decks balance to 1e-13 and better, members 1e8
//         times stiffer than their neighbours to 1e-8, a cantilever of 1,000 slender beams
//         (its tip moving 1e3 times its beams' length) to 2e-5. A mechanism that slipped past
//         the pivot rule leaves a residual of the order of the loads (1.0 for a chain of 400
//         beams on one pin). 1e-3, a tenth of a percent, lies between.
// Stops   never: the run goes on, and ends with status 1 once all load cases are reported.
#include "driver/analysis.hpp"
#include "format/formats.hpp"
#include "results/results.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"

namespace {

constexpr double EQUILIBRIUM_TOLERANCE = 1e-3;

}  // namespace

void check_equilibrium(const LoadCase& lc, std::span<const double> reactions, Imbalance& found) {
  const double residual = equilibrium_residual(lc, reactions);
  if (!(residual > EQUILIBRIUM_TOLERANCE)) return;
  WRITE(UNIT_REPORT, F_NOT_IN_EQUILIBRIUM, {lc.LF, residual});
  if (!found.found()) {
    found.first_LF = lc.LF;
    found.residual = residual;
  }
  ++found.cases;
}
