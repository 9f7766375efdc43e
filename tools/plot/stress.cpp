// The equivalent stress of a constant-strain triangle from its corner translations, with the
// same arithmetic as the program's triangle stress report, so that colours and printed values
// agree (up to the four digits file P keeps).
#include <cmath>
#include <limits>

#include "plot/plot.hpp"

namespace plot {

double equivalent_stress(const std::array<std::array<double, 2>, 3>& xy,
                         const std::array<std::array<double, 2>, 3>& u, double E, double nu) {
  const double x1 = xy[0][0], y1 = xy[0][1];
  const double x2 = xy[1][0], y2 = xy[1][1];
  const double x3 = xy[2][0], y3 = xy[2][1];

  // Coordinate differences and the signed area (positive counter-clockwise).
  const double b[3] = {y2 - y3, y3 - y1, y1 - y2};
  const double c[3] = {x3 - x2, x1 - x3, x2 - x1};
  const double A = ((x2 - x1) * (y3 - y2) - (y2 - y1) * (x3 - x2)) / 2.0;
  if (A == 0.0 || nu * nu == 1.0) return std::numeric_limits<double>::quiet_NaN();
  const double g = (1.0 - nu) / 2.0;
  const double f = E / (2.0 * A * (1.0 - nu * nu));

  // Rows of the stress matrix times the translations, x translations first, then y.
  double s1 = 0.0, s2 = 0.0, s3 = 0.0;
  for (int j = 0; j < 3; ++j) {
    const double ux = u[static_cast<std::size_t>(j)][0];
    s1 += b[j] * ux;
    s2 += nu * b[j] * ux;
    s3 += g * c[j] * ux;
  }
  for (int j = 0; j < 3; ++j) {
    const double uy = u[static_cast<std::size_t>(j)][1];
    s1 += nu * c[j] * uy;
    s2 += c[j] * uy;
    s3 += g * b[j] * uy;
  }
  const double sxx = f * s1, syy = f * s2, txy = f * s3;
  return std::pow(sxx * sxx + syy * syy - sxx * syy + 3.0 * (txy * txy), 0.5);
}

}  // namespace plot
