// plane_shape_sound and plane_sizes_usable: the checks of a 6-node triangle or a 4- or 8-node
// quadrilateral before its stiffness is formed.
// Reads   XE rows 1..nodes columns 1, 2; nu = REF(n,4) of its reference n.
// Holds   sizes usable: the polygon of the corners has an area, not zero and finite, and
//         1 - nu^2 is not zero (the triangle's conditions).
//         shape sound: det J has one sign, that of the centre, at every point of the stiffness
//         and stress rules (zero there counts as distorted), is not of the other sign at a
//         corner (zero is allowed at a corner: the quarter-point elements of a crack tip), and
//         every midside node lies within a quarter of its edge's length from the edge's middle.
//         An element whose corners run all clockwise is sound: the sign is its own throughout.
#include <cmath>

#include "elements/elements.hpp"
#include "elements/plane_shapes.hpp"

namespace {

double det_at(PlaneShape shape, const ElementCoordinates& XE, double r, double s) {
  return plane_jacobian(shape, shape_at(shape, r, s), XE).det;
}

bool midside_nodes_near_edges(PlaneShape shape, const ElementCoordinates& XE) {
  const int corners = shape_corners(shape);
  for (int m = corners + 1; m <= shape_nodes(shape); ++m) {
    const int a = m - corners, b = a % corners + 1;
    const double dx = XE(b, 1) - XE(a, 1), dy = XE(b, 2) - XE(a, 2);
    const double ox = XE(m, 1) - 0.5 * (XE(a, 1) + XE(b, 1));
    const double oy = XE(m, 2) - 0.5 * (XE(a, 2) + XE(b, 2));
    // |offset| <= |edge| / 4, squared.
    if (!(16.0 * (ox * ox + oy * oy) <= dx * dx + dy * dy)) return false;
  }
  return true;
}

}  // namespace

bool plane_sizes_usable(PlaneShape shape, const ElementCoordinates& XE, int n) {
  const int corners = shape_corners(shape);
  double twice_area = 0.0;
  for (int i = 1; i <= corners; ++i) {
    const int j = i % corners + 1;
    twice_area += XE(i, 1) * XE(j, 2) - XE(j, 1) * XE(i, 2);
  }
  const double area = std::abs(twice_area) * 0.5;
  const double nu = M.REF(n, 4);
  return area > 0.0 && std::isfinite(area) && 1.0 - nu * nu != 0.0;
}

bool plane_shape_sound(PlaneShape shape, const ElementCoordinates& XE) {
  const auto c = centre_natural(shape);
  const double centre = det_at(shape, XE, c[0], c[1]);
  if (!(centre != 0.0 && std::isfinite(centre))) return false;
  const double sign = centre > 0.0 ? 1.0 : -1.0;
  for (const ShapeAt& at : stiffness_shapes(shape))
    if (!(sign * plane_jacobian(shape, at, XE).det > 0.0)) return false;
  // The stress rule is the stiffness rule for every shape now; another would be checked too.
  const std::span<const GaussPoint> stress = stress_points(shape);
  if (stress.data() != stiffness_points(shape).data())
    for (const GaussPoint& p : stress)
      if (!(sign * det_at(shape, XE, p.r, p.s) > 0.0)) return false;
  for (int i = 1; i <= shape_corners(shape); ++i) {
    const auto rs = node_natural(shape, i);
    if (!(sign * det_at(shape, XE, rs[0], rs[1]) >= 0.0)) return false;
  }
  return midside_nodes_near_edges(shape, XE);
}
