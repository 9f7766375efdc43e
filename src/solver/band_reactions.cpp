// band_reactions: the support reactions of a load case: for every constrained degree of freedom
// the assembled matrix row saved on file R times the displacements, less the load acting there.
// Reads   file R (rewound; one record per constrained slot, in the order entry i, slot j,
//         name k), the load case's prescribed values (one per record, in that order) with their
//         loads and its displacements; NFG, NBAND, NGL.
// Writes  GSB holds the record read.
// Holds   the products are summed from the record's first column on, then the load subtracted.
// Stops   a missing or short record of R is a failure of the file layer.
#include <algorithm>
#include <span>

#include "model/model.hpp"
#include "solver/solver.hpp"
#include "units/units.hpp"

std::vector<double> band_reactions(const LoadCase& lc) {
  REWIND(UNIT_R);
  std::vector<double> reactions;
  const int record_values = 2 * M.NBAND - 1;
  const std::span<double> W(M.GSB.at(1), static_cast<std::size_t>(record_values));
  for (const PrescribedValue& s : lc.prescribed) {
    const int q = equation_of(s.node, s.dof);
    READ_UNF(UNIT_R, W);

    // Row q of the assembled matrix from column JA on, times the displacements.
    const int JA = std::max(1, q - M.NBAND + 1);
    const int JE = std::min(M.NGL, q + M.NBAND - 1);
    double reaction = 0.0;
    for (int m = JA; m <= JE; ++m) reaction = reaction + lc.u(m) * M.GSB(m - JA + 1);
    reactions.push_back(reaction - s.load);
  }
  return reactions;
}
