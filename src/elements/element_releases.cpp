// element_releases: the released directions of a beam's GELE entries, in its degrees of freedom.
// Reads   RELEASES_AT and GELE for the element at position p; NFG; XE (the beam's axes).
// Holds   a plane beam's end degrees of freedom are u, v, rotation: NX along (c, s, 0), QY along
//         (-s, c, 0), MZ the rotation. A space beam's are u, v, w and the rotations about X, Y, Z:
//         NX, QY, QZ along the local axes x, y, z in the translations, MX, MY, MZ along them in
//         the rotations (space_beam_axes, the axes of BALK3). The kinds are checked by the input.
#include <algorithm>

#include "elements/elements.hpp"
#include "elements/end_releases.hpp"

namespace {

// Row `axis` (1..3) of the beam's rotation: the local axis in global components.
std::array<double, 3> local_axis(ElementKind kind, const ElementCoordinates& XE, int axis) {
  if (kind == ElementKind::PlaneBeam) {
    const double dx = XE(2, 1) - XE(1, 1);
    const double dy = XE(2, 2) - XE(1, 2);
    const double L = power_half(dy * dy + dx * dx);
    const double c = dx / L, s = dy / L;
    return axis == 1 ? std::array<double, 3>{c, s, 0.0} : std::array<double, 3>{-s, c, 0.0};
  }
  const SpaceBeamAxes axes = space_beam_axes(XE);
  return {axes.lambda(axis, 1), axes.lambda(axis, 2), axes.lambda(axis, 3)};
}

}  // namespace

ElementReleases element_releases(ElementKind kind, const ElementCoordinates& XE, int p) {
  ElementReleases r;
  r.size = 2 * M.NFG;
  const bool plane = kind == ElementKind::PlaneBeam;
  for (int END = 1; END <= 2; ++END) {
    const EndRelease* entry = release_of(p, END);
    if (entry == nullptr) continue;
    const int first = (END - 1) * M.NFG;  // the end's first degree of freedom, 0-based
    for (int release = 1; release <= RELEASE_KINDS; ++release) {
      const auto at = static_cast<std::size_t>(release - 1);
      if (!entry->released[at]) continue;
      ReleaseStep& s = r.steps[static_cast<std::size_t>(r.count++)];
      std::fill_n(s.d.begin(), r.size, 0.0);
      s.END = END;
      s.release = release;
      s.k = entry->stiffness[at];
      if (plane && release == 6) {
        s.d[static_cast<std::size_t>(first + 2)] = 1.0;  // the rotation
        continue;
      }
      // A force along local axis 1..3, or a moment about it (4..6) in the space beam.
      const int axis = release <= 3 ? release : release - 3;
      const int offset = release <= 3 ? 0 : 3;
      const std::array<double, 3> a = local_axis(kind, XE, axis);
      const int components = plane ? 2 : 3;
      for (int j = 0; j < components; ++j)
        s.d[static_cast<std::size_t>(first + offset + j)] = a[static_cast<std::size_t>(j)];
    }
  }
  return r;
}
