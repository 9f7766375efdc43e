// The bending line of a shear-deformable beam without loads between its nodes: what its own
// shape functions give for the end translations and the sections' rotations, so that a
// cantilever under a tip force is drawn as Timoshenko's line, P (L x^2 / 2 - x^3 / 6) / EI plus
// P x / (G A_Q), and not as the cubic of a beam rigid in shear.
// Holds   along the axis the displacement is linear; across local y (with phi_y = 12 EIz /
//         (G A_Qy L^2), the slope from the rotation about z) and across local z (phi_z, the slope
//         minus the rotation about y) the interdependent cubics
//           N1 = (2 xi^3 - 3 xi^2 - phi xi + 1 + phi) / (1 + phi)
//           N2 = L (xi^3 - (2 + phi/2) xi^2 + (1 + phi/2) xi) / (1 + phi)
//           N3 = (-2 xi^3 + 3 xi^2 + phi xi) / (1 + phi)
//           N4 = L (xi^3 - (1 - phi/2) xi^2 - (phi/2) xi) / (1 + phi),
//         exact for a beam carrying only end forces; phi = 0 is bending_line's Hermite cubic.
//         Stations xi = 0, 1/(points-1), ..., 1.
#include <cmath>

#include "plot/bending_lines.hpp"
#include "plot/plot.hpp"

namespace plot {

namespace {

double dot3(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The deflection at xi across one plane from the end values w and the sections' rotations s.
double across(double xi, double phi, double L, double w1, double s1, double w2, double s2) {
  const double x2 = xi * xi, x3 = x2 * xi, f = 1.0 / (1.0 + phi);
  const double N1 = f * (2.0 * x3 - 3.0 * x2 - phi * xi + 1.0 + phi);
  const double N2 = f * L * (x3 - (2.0 + phi / 2.0) * x2 + (1.0 + phi / 2.0) * xi);
  const double N3 = f * (-2.0 * x3 + 3.0 * x2 + phi * xi);
  const double N4 = f * L * (x3 - (1.0 - phi / 2.0) * x2 - (phi / 2.0) * xi);
  return N1 * w1 + N2 * s1 + N3 * w2 + N4 * s2;
}

}  // namespace

std::vector<Vec3> shear_bending_line(const Vec3& a, const Vec3& b, const Vec3& u1, const Vec3& r1,
                                     const Vec3& u2, const Vec3& r2, double scale,
                                     const Vec3& local_y, const Vec3& local_z, double phi_y,
                                     double phi_z, int points) {
  const Vec3 d{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double L = std::sqrt(dot3(d, d));
  if (!(L > 0.0) || points < 2) return bending_line(a, b, u1, r1, u2, r2, scale, points);
  const Vec3 ex{d[0] / L, d[1] / L, d[2] / L};
  std::vector<Vec3> line;
  line.reserve(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i) {
    const double xi = static_cast<double>(i) / (points - 1);
    const double s = (1.0 - xi) * dot3(u1, ex) + xi * dot3(u2, ex);
    const double v = across(xi, phi_y, L, dot3(u1, local_y), dot3(r1, local_z), dot3(u2, local_y),
                            dot3(r2, local_z));
    const double w = across(xi, phi_z, L, dot3(u1, local_z), -dot3(r1, local_y), dot3(u2, local_z),
                            -dot3(r2, local_y));
    Vec3 p{};
    for (std::size_t k = 0; k < 3; ++k)
      p[k] = a[k] + xi * d[k] + scale * (s * ex[k] + v * local_y[k] + w * local_z[k]);
    line.push_back(p);
  }
  return line;
}

}  // namespace plot
