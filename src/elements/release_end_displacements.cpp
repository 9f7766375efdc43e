// release_end_displacements: the displacements of a released beam's ends from its nodes', by the
// steps of its condensation taken back from the last (end_releases.hpp).
// Reads   the steps' d, g, p; u(1..size), the nodes' displacements in the element's order;
//         along(s), the fixed-end forces' d'f of each step when the beam carries loads.
// Writes  u := the ends' displacements; delta(s) := step s's end relative to its node (along d,
//         in the element's axes: the relative displacement or rotation across the release).
#include "elements/end_releases.hpp"

void release_end_displacements(const ElementReleases& r, std::span<double> u,
                               std::span<double> delta, std::span<const double> along) {
  for (int s = r.count - 1; s >= 0; --s) {
    const ReleaseStep& step = r.steps[static_cast<std::size_t>(s)];
    double gw = 0.0;
    for (int i = 0; i < r.size; ++i)
      gw += step.g[static_cast<std::size_t>(i)] * u[static_cast<std::size_t>(i)];
    // Without loads -g'w / p as it stands (a zero's sign kept: no d'f of 0.0 added).
    const double moved =
        along.empty() ? -gw / step.p : -(gw + along[static_cast<std::size_t>(s)]) / step.p;
    delta[static_cast<std::size_t>(s)] = moved;
    for (int i = 0; i < r.size; ++i)
      u[static_cast<std::size_t>(i)] += step.d[static_cast<std::size_t>(i)] * moved;
  }
}
