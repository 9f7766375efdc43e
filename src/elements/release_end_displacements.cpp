// release_end_displacements: the displacements of a released beam's ends from its nodes', by the
// steps of its condensation taken back from the last (end_releases.hpp).
// Reads   the steps' d, g, p; u(1..size), the nodes' displacements in the element's order.
// Writes  u := the ends' displacements; delta(s) := step s's end relative to its node (along d,
//         in the element's axes: the relative displacement or rotation across the release).
#include "elements/end_releases.hpp"

void release_end_displacements(const ElementReleases& r, std::span<double> u,
                               std::span<double> delta) {
  for (int s = r.count - 1; s >= 0; --s) {
    const ReleaseStep& step = r.steps[static_cast<std::size_t>(s)];
    double gw = 0.0;
    for (int i = 0; i < r.size; ++i)
      gw += step.g[static_cast<std::size_t>(i)] * u[static_cast<std::size_t>(i)];
    const double moved = -gw / step.p;
    delta[static_cast<std::size_t>(s)] = moved;
    for (int i = 0; i < r.size; ++i)
      u[static_cast<std::size_t>(i)] += step.d[static_cast<std::size_t>(i)] * moved;
  }
}
