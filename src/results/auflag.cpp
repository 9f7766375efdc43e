// AUFLAG: the support reactions of a load case: for every constrained degree of freedom the
// assembled matrix row saved on file R times the displacements, less the load acting there.
// Reads   file R (rewound; one record per constrained slot, in the order entry i, slot j,
//         name k), NRB, RBKN, RBNAME, RBLAST, FGNAME, NFG, NBAND, NGL, RS.
// Writes  when print, the heading and one line per constrained degree of freedom: the label,
//         then the node and the reaction overprinted on the same line; each reaction to the
//         listener when there is one. GSB holds the record read.
// Stops   a missing or short record of R is a failure of the file layer.
#include <algorithm>
#include <span>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/units.hpp"
#include "results/results.hpp"
#include "solver/solver.hpp"

void AUFLAG(bool print, ResultListener* listener) {
  REWIND(UNIT_R);
  if (print) WRITE(UNIT_REPORT, F_REACTION_HEADING);

  const int record_values = 2 * M.NBAND - 1;
  const std::span<double> W(M.GSB.at(1), static_cast<std::size_t>(record_values));
  for_each_constrained_slot([&W, print, listener](const ConstrainedSlot& s) {
    const int q = equation_of(M.RBKN(s.i), s.k);
    READ_UNF(UNIT_R, W);

    // Row q of the assembled matrix from column JA on, times the displacements.
    const int JA = std::max(1, q - M.NBAND + 1);
    const int JE = std::min(M.NGL, q + M.NBAND - 1);
    double reaction = 0.0;
    for (int m = JA; m <= JE; ++m) reaction = reaction + M.RS(m) * M.GSB(m - JA + 1);
    reaction = reaction - M.RBLAST(s.i, s.j);

    if (print) {
      WRITE(UNIT_REPORT, F_REACTION_LABEL, {M.FGNAME(s.k)});
      WRITE(UNIT_REPORT, F_REACTION_VALUE, {M.RBKN(s.i), reaction});
    }
    if (listener) listener->reaction(M.RBKN(s.i), s.k, reaction);
  });
}
