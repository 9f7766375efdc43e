// plane_stress_field, plane_stress_at: the stresses of a 6-node triangle or a 4- or 8-node
// quadrilateral at any point (r, s) of it, from its nodal displacements: D times the strains of
// its shape functions there (and of its bending modes for the 4-node element).
// Reads   XE rows 1..nodes columns 1, 2; E, nu; ue (u1 v1 u2 v2 ..., element node order).
// Holds   the field keeps what every point needs once: D, the 4-node element's mode amplitudes
//         and the centre's Jacobian, by which QM6 takes the modes' gradients.
#include "elements/plane_stiffness.hpp"

PlaneStressField plane_stress_field(PlaneShape shape, const ElementCoordinates& XE, double E,
                                    double nu, const std::array<double, 2 * MAX_SHAPE_NODES>& ue) {
  PlaneStressField f{shape, XE, plane_elasticity(E, nu), ue, {}, {}};
  if (shape == PlaneShape::Quad4) f.modes = qm6_modes(XE, E, nu, ue);
  const auto c = centre_natural(shape);
  f.J0 = plane_jacobian(shape, shape_at(shape, c[0], c[1]), XE);
  return f;
}

PlaneStress plane_stress_at(const PlaneStressField& f, double r, double s) {
  const ShapeAt at = shape_at(f.shape, r, s);
  const PlaneJacobian J = plane_jacobian(f.shape, at, f.XE);
  const ShapeGradient g = shape_gradient(f.shape, at, J);
  double exx = 0.0, eyy = 0.0, gxy = 0.0;
  for (std::size_t a = 0; a < static_cast<std::size_t>(shape_nodes(f.shape)); ++a) {
    const double u = f.ue[2 * a], v = f.ue[2 * a + 1];
    exx += g.Nx[a] * u;
    eyy += g.Ny[a] * v;
    gxy += g.Ny[a] * u + g.Nx[a] * v;
  }
  if (f.shape == PlaneShape::Quad4) {
    const ModeGradient mg = qm6_mode_gradient(f.J0, J, r, s);
    for (std::size_t m = 0; m < 2; ++m) {
      const double u = f.modes[2 * m], v = f.modes[2 * m + 1];
      exx += mg.Nx[m] * u;
      eyy += mg.Ny[m] * v;
      gxy += mg.Ny[m] * u + mg.Nx[m] * v;
    }
  }
  return plane_stress_of(f.D, exx, eyy, gxy);
}
