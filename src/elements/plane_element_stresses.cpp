// plane_element_stresses: the stresses of a 6-node triangle or a 4- or 8-node quadrilateral at
// its centre and at its corners, from its nodal displacements.
// Reads   XE rows 1..nodes columns 1, 2; E, nu; ue (u1 v1 u2 v2 ..., element node order).
// Holds   the centre's stresses are the element's own there. The corners' are extrapolated from
//         the stress points (plane_shapes.hpp) by the field that interpolates them: linear
//         through the triangle's 3 inner points (exact: its stresses are linear), bilinear
//         through the 4-node quadrilateral's 2x2 Gauss points (+-1/sqrt 3, so that a corner lies
//         at +-sqrt 3 in the coordinates of that field), biquadratic through the 8-node one's
//         3x3 points (Lagrange's polynomials through -g, 0, g, g = sqrt 0.6). The components
//         are extrapolated, the equivalent stress formed from them. The 4-node element's strains
//         include its bending modes (qm6_modes).
#include <cmath>

#include "elements/plane_stiffness.hpp"

namespace {

// Weight of stress point j at corner i: the triangle's 5/3 on its own point, -1/3 on the others;
// the quadrilateral's bilinear function of point j at the corner's (+-sqrt 3, +-sqrt 3).
// The 8-node one's: the product of the 1-D Lagrange polynomials of the points' coordinates
// at the corner's.
double lagrange3(double x, double at) {
  const double g = std::sqrt(0.6);
  if (at < 0.0) return x * (x - g) / (2.0 * g * g);
  if (at > 0.0) return x * (x + g) / (2.0 * g * g);
  return (g * g - x * x) / (g * g);
}

double extrapolation_weight(PlaneShape shape, int i, int j) {
  if (shape == PlaneShape::Triangle6) return i == j ? 5.0 / 3.0 : -1.0 / 3.0;
  const auto ci = node_natural(shape, i + 1);
  if (shape == PlaneShape::Quad8) {
    const GaussPoint& p = stress_points(shape)[static_cast<std::size_t>(j)];
    return lagrange3(ci[0], p.r) * lagrange3(ci[1], p.s);
  }
  const auto cj = node_natural(shape, j + 1);
  const double root3 = std::sqrt(3.0);
  return 0.25 * (1.0 + root3 * ci[0] * cj[0]) * (1.0 + root3 * ci[1] * cj[1]);
}

}  // namespace

PlaneElementStresses plane_element_stresses(PlaneShape shape, const ElementCoordinates& XE,
                                            double E, double nu,
                                            const std::array<double, 2 * MAX_SHAPE_NODES>& ue) {
  const PlaneStressField field = plane_stress_field(shape, XE, E, nu, ue);
  const auto c = centre_natural(shape);
  const auto stress = [&](double r, double s) { return plane_stress_at(field, r, s); };

  PlaneElementStresses out;
  out.centre = stress(c[0], c[1]);
  // The stress points: the triangle's and the 4-node quadrilateral's one per corner, in the
  // corners' order; the 8-node one's nine.
  const std::span<const GaussPoint> points = stress_points(shape);
  std::array<PlaneStress, 9> at_point{};
  for (std::size_t j = 0; j < points.size(); ++j) at_point[j] = stress(points[j].r, points[j].s);
  out.corner_count = shape_corners(shape);
  for (int i = 0; i < out.corner_count; ++i) {
    double sxx = 0.0, syy = 0.0, txy = 0.0;
    for (int j = 0; j < static_cast<int>(points.size()); ++j) {
      const double w = extrapolation_weight(shape, i, j);
      const PlaneStress& p = at_point[static_cast<std::size_t>(j)];
      sxx += w * p.sxx;
      syy += w * p.syy;
      txy += w * p.txy;
    }
    out.corners[static_cast<std::size_t>(i)] = PlaneStress{
        sxx, syy, txy, std::sqrt(sxx * sxx + syy * syy - sxx * syy + 3.0 * (txy * txy))};
  }
  return out;
}
