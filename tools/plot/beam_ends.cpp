// The translations and rotations of a beam's two ends, from which its bending line is drawn.
// Reads   the nodes' translations u and rotations r (structure axes), the beam's local axes and
//         the export's relative motions of its released ends.
// Holds   a released end moves against its node along the released direction: NX, QY, QZ
//         along the local axes x, y, z, MX, MY, MZ about them, by the value the report prints
//         in its GELENK line (the program recovers the end as the node plus that value times
//         the direction). A plane beam's local z is the structure's Z, so its DMZ adds to RZ.
//         A beam without an entry gets its nodes' values unchanged.
#include <cmath>

#include "plot/bending_lines.hpp"
#include "plot/plot.hpp"

namespace plot {

BeamEnds beam_ends(const Structure& s, const Element& e, const Translations& u,
                   const std::vector<Vec3>& r, const ReleasedEnds& released) {
  const auto at = [](const std::vector<Vec3>& v, int n) {
    return v[static_cast<std::size_t>(n - 1)];
  };
  BeamEnds ends{at(u, e.nodes[0]), at(r, e.nodes[0]), at(u, e.nodes[1]), at(r, e.nodes[1])};
  const auto moved = released.find(e.number);
  if (moved == released.end()) return ends;
  const Vec3 a = at(s.nodes, e.nodes[0]), b = at(s.nodes, e.nodes[1]);
  const double L = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
  if (!(L > 0.0)) return ends;
  const std::array<Vec3, 3> axes{Vec3{(b[0] - a[0]) / L, (b[1] - a[1]) / L, (b[2] - a[2]) / L},
                                 e.local_y, e.local_z};
  const std::array<Vec3*, 2> us{&ends.u1, &ends.u2}, rs{&ends.r1, &ends.r2};
  for (std::size_t end = 0; end < 2; ++end)
    for (std::size_t j = 0; j < 3; ++j)
      for (std::size_t k = 0; k < 3; ++k) {
        (*us[end])[k] += moved->second[end][j] * axes[j][k];
        (*rs[end])[k] += moved->second[end][3 + j] * axes[j][k];
      }
  return ends;
}

}  // namespace plot
