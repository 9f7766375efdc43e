// BALK2: stiffness of a straight two-node beam in the X-Y plane (axial force, shear, bending),
// in global axes: the Bernoulli beam, or with shear deformation the Timoshenko beam.
// Reads   XE rows 1 and 2 columns 1, 2 (the ends), E, A, I and the shear stiffness GA (0: none).
// Writes  ElementStiffness, the 21 entries r <= c of the leading 6 x 6 square, element degrees
//         of freedom u, v, rotation (counter-clockwise) of the first end, then of the second.
//         Nothing else is written.
// Holds   T'*k*T, k the local beam matrix, T the rotation [[c, s, 0], [-s, c, 0], [0, 0, 1]] at
//         each end. The axial term EA/L is formed through EI/L^3 and a division by I. With
//         phi = 12EI/(GA L^2) the bending terms are 12, 6L, (4 + phi)L^2 and (2 - phi)L^2 times
//         EI/(L^3 (1 + phi)); phi = 0 divides by 1.0 and adds 0.0, exact, and keeps the far
//         rotation term k4/2 of the Bernoulli beam.
// Stops   never; a beam of zero length or with I = 0 is refused before this routine is called.
#include "elements/elements.hpp"

void BALK2(const ElementCoordinates& XE, double E, double A, double I, double GA) {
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
  const double phi = beam_shear_ratio(E * I, GA, L);
  const double bs = b / (1.0 + phi);
  const double k12 = 12.0 * bs;
  const double k6 = (6.0 * bs) * L;
  const double k4 = ((4.0 + phi) * bs) * L2;
  const double k2 = phi == 0.0 ? k4 / 2.0 : ((2.0 - phi) * bs) * L2;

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
  K(3, 3) = k4;   K(6, 6) = k4;   K(3, 6) = k2;
  // clang-format on
}
