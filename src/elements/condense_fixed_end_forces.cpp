// condense_fixed_end_forces: the fixed-end forces of a released beam's loads condensed with the
// steps of its matrix's condensation (end_releases.hpp), so that the right-hand side takes the
// forces the released beam puts on its nodes.
// Reads   the steps' d, g, p (condense_releases has made them); f, the forces of the beam held
//         fixed at both ends (global axes, the element's degrees of freedom, r.size of them).
// Writes  f := f - g (d'f) / p step by step in their order; along(s) := d'f of step s before
//         its own update (the force along the released direction that the recovery of the
//         ends' displacements takes).
// Holds   each g = K d of a matrix without rigid-body stiffness is a set of forces in balance,
//         so that the condensed forces have the resultant of the loads.
#include <cassert>

#include "elements/end_releases.hpp"

void condense_fixed_end_forces(const ElementReleases& r, std::span<double> f,
                               std::span<double> along) {
  assert(static_cast<int>(along.size()) >= r.count && static_cast<int>(f.size()) >= r.size);
  for (int s = 0; s < r.count; ++s) {
    const ReleaseStep& step = r.steps[static_cast<std::size_t>(s)];
    double df = 0.0;
    for (int i = 0; i < r.size; ++i)
      df += step.d[static_cast<std::size_t>(i)] * f[static_cast<std::size_t>(i)];
    along[static_cast<std::size_t>(s)] = df;
    for (int i = 0; i < r.size; ++i)
      f[static_cast<std::size_t>(i)] -= step.g[static_cast<std::size_t>(i)] * df / step.p;
  }
}
