// element_axes: the length and local axes of a beam or bar for its loads (fixed_end_forces.hpp),
// formed as its stiffness forms them: a space beam's by space_beam_axes, a plane beam's and a
// bar's from the direction cosines (local y the axis turned +90 degrees in the plane X-Y; for a
// bar only the x axis is used).
#include "elements/elements.hpp"
#include "elements/fixed_end_forces.hpp"

ElementAxes element_axes(ElementKind kind, const ElementCoordinates& XE) {
  ElementAxes axes;
  if (kind == ElementKind::SpaceBeam) {
    const SpaceBeamAxes s = space_beam_axes(XE);
    axes.L = s.L;
    axes.lambda = s.lambda;
    return axes;
  }
  const BarGeometry g = bar_geometry(XE);
  axes.L = g.L;
  auto& l = axes.lambda;
  // clang-format off
  l(1, 1) = g.cx;   l(1, 2) = g.cy;   l(1, 3) = g.cz;
  l(2, 1) = -g.cy;  l(2, 2) = g.cx;   l(2, 3) = 0.0;
  l(3, 1) = 0.0;    l(3, 2) = 0.0;    l(3, 3) = 1.0;
  // clang-format on
  return axes;
}
