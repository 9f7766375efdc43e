// SPA1: the constant stresses of a plane triangle from its corner displacements, on one line.
// Reads   KNE(1..3), XE rows 1..3 columns 1, 2, E, nu; RS and NFG (u and v are the first two
//         degrees of freedom of each node).
// Writes  one report line: element number, SIGMAXX, SIGMAYY, TAUXY and the equivalent stress
//         SIGV. Tension is positive.
// Holds   the signed area and the coordinate differences change sign together, so the corners
//         may run either way round; no thickness enters the stresses.
// Stops   never; a value too wide for its field prints as asterisks.
#include <cmath>

#include "format/formats.hpp"
#include "units/units.hpp"
#include "results/results.hpp"

void SPA1(int IEL, const ElementNodes& KNE, const ElementCoordinates& XE, double E, double nu) {
  double s1 = 0.0, s2 = 0.0, s3 = 0.0;

  // Coordinate differences, signed area.
  const double x1 = XE(1, 1), x2 = XE(2, 1), x3 = XE(3, 1);
  const double y1 = XE(1, 2), y2 = XE(2, 2), y3 = XE(3, 2);
  Table<double, 3> b;
  Table<double, 3> c;
  b(1) = y2 - y3;   b(2) = y3 - y1;   b(3) = y1 - y2;
  c(1) = x3 - x2;   c(2) = x1 - x3;   c(3) = x2 - x1;
  const double A = ((x2 - x1) * (y3 - y2) - (y2 - y1) * (x3 - x2)) / 2.0;

  // Stress matrix, columns ux1 uy1 ux2 uy2 ux3 uy3, and its factor.
  const double g = (1.0 - nu) / 2.0;
  Table<double, 3, 6> SM;
  for (int j = 1; j <= 3; ++j) {
    const int ux = 2 * j - 1, uy = 2 * j;
    SM(1, ux) = b(j);        SM(1, uy) = nu * c(j);
    SM(2, ux) = nu * b(j);   SM(2, uy) = c(j);
    SM(3, ux) = g * c(j);    SM(3, uy) = g * b(j);
  }
  const double f = E / (2.0 * A * (1.0 - nu * nu));

  // The stress matrix times the corner displacements.
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 3; ++j) {
      const double u = M.RS(equation_of(KNE(j), i));
      const int col = 2 * (j - 1) + i;
      s1 = s1 + SM(1, col) * u;
      s2 = s2 + SM(2, col) * u;
      s3 = s3 + SM(3, col) * u;
    }
  }
  const double sxx = f * s1;
  const double syy = f * s2;
  const double txy = f * s3;
  const double sv = std::pow(sxx * sxx + syy * syy - sxx * syy + 3.0 * (txy * txy), 0.5);

  WRITE(UNIT_REPORT, F_TRIANGLE_STRESS, {IEL, sxx, syy, txy, sv});
}
