// BALK2: stiffness of a straight two-node Bernoulli beam in the X-Y plane (axial force, shear,
// bending), in global axes.
// Reads   XE rows 1 and 2 columns 1, 2 (the ends), E, A and I.
// Writes  ElementStiffness, the 21 entries r <= c of the leading 6 x 6 square, element degrees
//         of freedom u, v, rotation (counter-clockwise) of the first end, then of the second.
//         Nothing else is written.
// Holds   T'*k*T, k the local beam matrix, T the rotation [[c, s, 0], [-s, c, 0], [0, 0, 1]] at
//         each end. The axial term EA/L is formed through EI/L^3 and a division by I.
// Stops   never; a beam of zero length or with I = 0 is refused before this routine is called.
#include "elements/elements.hpp"

void BALK2(const ElementCoordinates& XE, double E, double A, double I) {
  auto& K = M.ElementStiffness;

  // Length and direction.
  const double dx = XE(2, 1) - XE(1, 1);
  const double dy = XE(2, 2) - XE(1, 2);
  const double L = power_half(dy * dy + dx * dx);
  const double c = dx / L;
  const double s = dy / L;

  // Bending base EI/L^3, axial EA/L, and the bending terms.
  const double L2 = L * L;
  const double b = (I * E) / (L2 * L);
  const double a = ((b * A) * L2) / I;
  const double k12 = 12.0 * b;
  const double k6 = (6.0 * b) * L;
  const double k4 = (4.0 * b) * L2;

  // Translation with translation.
  const double uu = s * s * k12 + c * c * a;
  const double uv = (c * s) * (a - k12);
  const double vv = k12 * (c * c) + a * (s * s);
  // clang-format off
  K(1, 1) = uu;   K(4, 4) = uu;   K(1, 4) = -uu;
  K(1, 2) = uv;   K(4, 5) = uv;   K(1, 5) = -uv;   K(2, 4) = -uv;
  K(2, 2) = vv;   K(5, 5) = vv;   K(2, 5) = -vv;
  // clang-format on

  // Translation with rotation.
  // clang-format off
  K(1, 3) = -k6 * s;   K(1, 6) = -k6 * s;
  K(3, 4) = k6 * s;    K(4, 6) = k6 * s;
  K(2, 3) = c * k6;    K(2, 6) = c * k6;
  K(3, 5) = -c * k6;   K(5, 6) = -c * k6;
  // clang-format on

  // Rotation with rotation.
  // clang-format off
  K(3, 3) = k4;   K(6, 6) = k4;   K(3, 6) = k4 / 2.0;
  // clang-format on
}
