// The geometry of the two-node elements, shared by their stiffness and their results so that
// both see the same length and axes to the last bit.
// Reads   XE rows 1 and 2 (the ends); NFG for the bar.
// Holds   L is the power 0.5 of dz*dz + (dy*dy + dx*dx) (the sum of three squares in any order
//         of the two first, since a sum of two rounds the same either way round). A zero
//         length gives cosines that are not numbers: the assembly refuses such elements first.
#include "elements/elements.hpp"

BarGeometry bar_geometry(const ElementCoordinates& XE) {
  const bool with_z = M.NFG == 3 || M.NFG == 6;
  const double dx = XE(2, 1) - XE(1, 1);
  const double dy = XE(2, 2) - XE(1, 2);
  const double dz = with_z ? XE(2, 3) - XE(1, 3) : 0.0;
  const double L = power_half(dz * dz + (dy * dy + dx * dx));
  return {.with_z = with_z, .L = L, .cx = dx / L, .cy = dy / L, .cz = with_z ? dz / L : 0.0};
}

SpaceBeamAxes space_beam_axes(const ElementCoordinates& XE) {
  // Length and the local x axis.
  const double dx = XE(2, 1) - XE(1, 1);
  const double dy = XE(2, 2) - XE(1, 2);
  const double dz = XE(2, 3) - XE(1, 3);
  const double L = power_half(dz * dz + (dy * dy + dx * dx));
  const double cx = dx / L;
  const double cy = dy / L;
  const double cz = dz / L;

  // Local y horizontal (global Y for a beam parallel to Z), local z = x cross y.
  const double Q = power_half(cy * cy + cx * cx);
  double ey1 = 0.0, ey2 = 1.0;
  const double ey3 = 0.0;
  if (Q != 0.0) {
    ey1 = -cy / Q;
    ey2 = cx / Q;
  }
  SpaceBeamAxes axes;
  axes.L = L;
  auto& lambda = axes.lambda;
  // clang-format off
  lambda(1, 1) = cx;   lambda(1, 2) = cy;   lambda(1, 3) = cz;
  lambda(2, 1) = ey1;  lambda(2, 2) = ey2;  lambda(2, 3) = ey3;
  // clang-format on
  lambda(3, 1) = ey3 * cy - ey2 * cz;
  lambda(3, 2) = ey1 * cz - cx * ey3;
  lambda(3, 3) = ey2 * cx - ey1 * cy;
  return axes;
}
