// BALK3: stiffness of a straight two-node beam in space (axial force, uniform torsion, bending
// in two planes), in global axes: the Bernoulli beam, or with shear deformation in either plane
// the Timoshenko beam.
// Reads   XE rows 1 and 2 (the ends), E, A, nu, Iz, Iy, J; the shear stiffnesses GAy (shear
//         along local y, bending about z) and GAz (along z, about y), 0: none.
// Writes  ElementStiffness, all 144 entries: cleared, then the ten 3 x 3 blocks on and above the
//         block diagonal in full. Element degrees of freedom u, v, w, rotations about X, Y, Z of
//         the first end, then of the second.
// Holds   T'*k*T with T = diag(lambda, lambda, lambda, lambda); the rows of lambda are the local
//         axes: x from the first end to the second, y horizontal and perpendicular to the beam
//         (global Y for a beam parallel to Z), z = x cross y. With phi = 12EI/(GA L^2) of a
//         plane the bending terms of the Bernoulli beam are divided by 1 + phi, and its 4EI/L
//         and 2EI/L become (4 + phi) and (2 - phi) EI/(L (1 + phi)); phi = 0 divides by 1.0 and
//         adds 0.0, exact, and keeps the far rotation terms d/2 of the Bernoulli beam.
// Stops   never; a beam of zero length or nu = -1 is refused before this routine is called.
#include "elements/elements.hpp"

namespace {

using Rotation = Table<double, 3, 3>;  // lambda(k,j) component j of local axis k

// lambda' * diag(d1, d2, d3) * lambda, entry by entry summed over the local axes from 0.0.
Table<double, 3, 3> axis_block(const Rotation& lambda, double d1, double d2, double d3) {
  const double d[3] = {d1, d2, d3};
  Table<double, 3, 3> S;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      double sum = 0.0;
      for (int k = 1; k <= 3; ++k) sum = sum + lambda(k, i) * lambda(k, j) * d[k - 1];
      S(i, j) = sum;
    }
  }
  return S;
}

}  // namespace

void BALK3(const ElementCoordinates& XE, double E, double A, double nu, double Iz, double Iy,
           double J, double GAy, double GAz) {
  auto& K = M.ElementStiffness;

  // Length and the local axes.
  const SpaceBeamAxes axes = space_beam_axes(XE);
  const double L = axes.L;
  const Rotation& lambda = axes.lambda;

  for (int c = 1; c <= 12; ++c) {
    for (int r = 1; r <= 12; ++r) K(r, c) = 0.0;
  }

  // Translations: EA/L, 12EIz/L^3, 12EIy/L^3 (over 1 + phi of shear along y and along z).
  const double e2 = E / (L * L);
  const double py = beam_shear_ratio(E * Iz, GAy, L), pz = beam_shear_ratio(E * Iy, GAz, L);
  const double sy = 1.0 + py, sz = 1.0 + pz;
  const Table<double, 3, 3> ST =
      axis_block(lambda, (E * A) / L, ((e2 * 12.0) * Iz) / L / sy, (Iy * (e2 * 12.0)) / L / sz);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      K(i, j) = ST(i, j);
      K(i + 6, j + 6) = ST(i, j);
      K(i, j + 6) = -ST(i, j);
    }
  }

  // Rotations at the same end: GJ/L, 4EIy/L, 4EIz/L; at the far end: -GJ/L, 2EIy/L, 2EIz/L.
  const double G = E / ((1.0 + nu) * 2.0);
  const double d1 = (G * J) / L;
  const double d2 = ((e2 * (4.0 + pz)) * Iy) * L / sz;
  const double d3 = (Iz * (e2 * (4.0 + py))) * L / sy;
  const double f2 = pz == 0.0 ? d2 / 2.0 : ((e2 * (2.0 - pz)) * Iy) * L / sz;
  const double f3 = py == 0.0 ? d3 / 2.0 : (Iz * (e2 * (2.0 - py))) * L / sy;
  const Table<double, 3, 3> SR = axis_block(lambda, d1, d2, d3);
  const Table<double, 3, 3> SF = axis_block(lambda, -d1, f2, f3);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      K(i + 3, j + 3) = SR(i, j);
      K(i + 9, j + 9) = SR(i, j);
      K(i + 3, j + 9) = SF(i, j);
    }
  }

  // Translations with rotations: -6EIy/L^2 and 6EIz/L^2.
  const double p = (e2 * -6.0) * Iy / sz;
  const double q = (e2 * 6.0) * Iz / sy;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      double C = 0.0;
      C = C + (lambda(2, j) * lambda(3, i)) * p;
      C = C + (lambda(3, j) * lambda(2, i)) * q;
      K(i, j + 3) = C;
      K(i, j + 9) = C;
      K(j + 3, i + 6) = -C;
      K(i + 6, j + 9) = -C;
    }
  }
}
