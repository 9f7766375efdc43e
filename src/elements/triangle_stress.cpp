// triangle_stress: the stress matrix of the constant-strain triangle times its corner
// translations.
// Holds   the signed area and the coordinate differences change sign together, so the corners
//         may run either way round; no thickness enters the stresses. The sums run over the u
//         of corners 1..3, then their v: the report's last digits depend on this order.
#include "elements/triangle_stress.hpp"

#include "elements/elements.hpp"
#include "model/table.hpp"

TriangleStress triangle_stress(const std::array<double, 3>& x, const std::array<double, 3>& y,
                               const std::array<double, 3>& u, const std::array<double, 3>& v,
                               double E, double nu) {
  // Coordinate differences, signed area.
  const double x1 = x[0], x2 = x[1], x3 = x[2];
  const double y1 = y[0], y2 = y[1], y3 = y[2];
  Table<double, 3> b;
  Table<double, 3> c;
  // clang-format off
  b(1) = y2 - y3;   b(2) = y3 - y1;   b(3) = y1 - y2;
  c(1) = x3 - x2;   c(2) = x1 - x3;   c(3) = x2 - x1;
  // clang-format on
  const double A = ((x2 - x1) * (y3 - y2) - (y2 - y1) * (x3 - x2)) / 2.0;

  // Stress matrix, columns ux1 uy1 ux2 uy2 ux3 uy3, and its factor.
  const double g = (1.0 - nu) / 2.0;
  Table<double, 3, 6> SM;
  for (int j = 1; j <= 3; ++j) {
    const int ux = 2 * j - 1, uy = 2 * j;
    // clang-format off
    SM(1, ux) = b(j);        SM(1, uy) = nu * c(j);
    SM(2, ux) = nu * b(j);   SM(2, uy) = c(j);
    SM(3, ux) = g * c(j);    SM(3, uy) = g * b(j);
    // clang-format on
  }
  const double f = E / (2.0 * A * (1.0 - nu * nu));

  // The stress matrix times the corner translations.
  double s1 = 0.0, s2 = 0.0, s3 = 0.0;
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 3; ++j) {
      const double t = (i == 1 ? u : v)[static_cast<std::size_t>(j - 1)];
      const int col = 2 * (j - 1) + i;
      s1 = s1 + SM(1, col) * t;
      s2 = s2 + SM(2, col) * t;
      s3 = s3 + SM(3, col) * t;
    }
  }
  TriangleStress s;
  s.sxx = f * s1;
  s.syy = f * s2;
  s.txy = f * s3;
  s.sv = power_half(s.sxx * s.sxx + s.syy * s.syy - s.sxx * s.syy + 3.0 * (s.txy * s.txy));
  return s;
}
