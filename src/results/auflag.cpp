// AUFLAG: the support reactions of a load case on the report and to the listener.
// Reads   the reactions, one per constrained slot in the order of for_each_constrained_slot
//         (the solver's reactions of the load case); NRB, RBKN, RBNAME, FGNAME, NFG.
// Writes  when print, the heading and one line per constrained degree of freedom: the label,
//         then the node and the reaction overprinted on the same line; each reaction to the
//         listener when there is one.
// Stops   never.
#include <cassert>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "results/results.hpp"
#include "solver/solver.hpp"
#include "units/units.hpp"

void AUFLAG(std::span<const double> reactions, bool print, ResultListener* listener) {
  if (print) WRITE(UNIT_REPORT, F_REACTION_HEADING);
  std::size_t s = 0;
  for_each_constrained_slot([&](const ConstrainedSlot& slot) {
    assert(s < reactions.size());
    const double reaction = reactions[s++];
    if (print) {
      WRITE(UNIT_REPORT, F_REACTION_LABEL, {M.FGNAME(slot.k)});
      WRITE(UNIT_REPORT, F_REACTION_VALUE, {M.RBKN(slot.i), reaction});
    }
    if (listener) listener->reaction(M.RBKN(slot.i), slot.k, reaction);
  });
}
