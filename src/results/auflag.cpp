// AUFLAG: the support reactions of a load case on the report and to the listener.
// Reads   the reactions, one per prescribed value of the load case's record (the solver's
//         reactions of the load case, each constrained slot in the order of file R); FGNAME.
// Writes  when print, the heading and one line per constrained degree of freedom of a node the
//         selection shows: the label, then the node and the reaction overprinted on the same
//         line; each reaction to the listener when there is one. Then the spring supports of
//         FEDE: for each spring its force on the node, -k*u, under a label that marks it as a
//         spring, and to the listener. Last, when asked for, the extremes of all of them by
//         degree of freedom.
// Stops   never.
#include <cassert>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "results/results.hpp"
#include "units/units.hpp"

void AUFLAG(const LoadCase& lc, std::span<const double> reactions, bool print,
            ResultListener* listener, const ReportSelection& shown) {
  assert(reactions.size() == lc.prescribed.size());
  if (print) WRITE(UNIT_REPORT, F_REACTION_HEADING);
  ExtremeValues extremes;  // by degree of freedom
  std::size_t s = 0;
  for (const PrescribedValue& slot : lc.prescribed) {
    const double reaction = reactions[s++];
    if (print && shown.shows_node(slot.node)) {
      WRITE(UNIT_REPORT, F_REACTION_LABEL, {M.FGNAME(slot.dof)});
      WRITE(UNIT_REPORT, F_REACTION_VALUE, {slot.node, reaction});
    }
    if (print && shown.extremes)
      extremes.take(extremes.slot(std::string_view(M.FGNAME(slot.dof).c, 2)), reaction, slot.node);
    if (listener) listener->reaction(slot.node, slot.dof, reaction);
  }
  for (const SpringSupport& f : M.FEDE) {
    for (int k = 1; k <= M.NFG; ++k) {
      const double stiffness = f.stiffness[static_cast<std::size_t>(k - 1)];
      if (stiffness == 0.0) continue;
      const double force = spring_force(stiffness, lc, f.KN, k);
      if (print && shown.extremes)
        extremes.take(extremes.slot(std::string_view(M.FGNAME(k).c, 2)), force, f.KN);
      if (print && shown.shows_node(f.KN)) {
        WRITE(UNIT_REPORT, F_SPRING_REACTION_LABEL, {M.FGNAME(k)});
        WRITE(UNIT_REPORT, F_REACTION_VALUE, {f.KN, force});
      }
      if (listener) listener->spring(f.KN, k, force);
    }
  }
  if (print && shown.extremes) extremes.print(F_EXTREME_AT_NODE);
}
