// isoparametric_stiffness: the stiffness of a 6-node triangle or an 8-node quadrilateral (and
// the compatible part of the 4-node one) in plane stress, t * sum over the rule's points of
// w |det J| B' D B.
// Reads   XE rows 1..nodes columns 1, 2; t, E, nu.
// Writes  ElementStiffness, the entries r <= c of the leading 2*nodes square. Nothing else.
// Holds   det J is not zero at a point of the rule (the shape check refuses such an element).
#include <cmath>

#include "elements/plane_stiffness.hpp"

PlaneElasticity plane_elasticity(double E, double nu) {
  const double f = E / (1.0 - nu * nu);
  return {f, f * nu, f * (1.0 - nu) / 2.0};
}

PlaneStress plane_stress_of(const PlaneElasticity& D, double exx, double eyy, double gxy) {
  PlaneStress s;
  s.sxx = D.d11 * exx + D.d12 * eyy;
  s.syy = D.d12 * exx + D.d11 * eyy;
  s.txy = D.d33 * gxy;
  s.sv = std::sqrt(s.sxx * s.sxx + s.syy * s.syy - s.sxx * s.syy + 3.0 * (s.txy * s.txy));
  return s;
}

void isoparametric_stiffness(PlaneShape shape, const ElementCoordinates& XE, double t, double E,
                             double nu) {
  auto& K = M.ElementStiffness;
  const int n = shape_nodes(shape);
  for (int c = 1; c <= 2 * n; ++c)
    for (int r = 1; r <= c; ++r) K(r, c) = 0.0;
  const PlaneElasticity D = plane_elasticity(E, nu);

  const std::span<const GaussPoint> rule = stiffness_points(shape);
  const std::span<const ShapeAt> shapes = stiffness_shapes(shape);
  for (std::size_t q = 0; q < rule.size(); ++q) {
    const GaussPoint& p = rule[q];
    const ShapeAt& at = shapes[q];
    const PlaneJacobian J = plane_jacobian(shape, at, XE);
    const ShapeGradient g = shape_gradient(shape, at, J);
    const double w = t * p.w * std::abs(J.det);
    // The block of nodes a <= b, those entries on or above the diagonal.
    for (int a = 1; a <= n; ++a) {
      const auto ka = static_cast<std::size_t>(a - 1);
      for (int b = a; b <= n; ++b) {
        const auto kb = static_cast<std::size_t>(b - 1);
        const PairBlock k = pair_block(D, w, g.Nx[ka], g.Ny[ka], g.Nx[kb], g.Ny[kb]);
        K(2 * a - 1, 2 * b - 1) += k.uu;
        K(2 * a - 1, 2 * b) += k.uv;
        K(2 * a, 2 * b) += k.vv;
        if (a != b) K(2 * a, 2 * b - 1) += k.vu;
      }
    }
  }
}
