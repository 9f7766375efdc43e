// DREI: stiffness of a three-node constant-strain triangle in plane stress, in the X-Y plane.
// Reads   XE rows 1..3 columns 1, 2 (the corners, in the order of the element record), the
//         thickness t, E and nu.
// Writes  ElementStiffness, the 21 entries r <= c of the leading 6 x 6 square; element index
//         2p-1 is u of corner p, 2p is v of corner p. Nothing else is written.
// Holds   t*A*B'*D*B; the area is taken without sign, so the corners may run either way round.
// Stops   never; a triangle of zero area or nu = +-1 is refused before this routine is called.
#include <cmath>

#include "elements/elements.hpp"

void DREI(const ElementCoordinates& XE, double t, double E, double nu) {
  auto& K = M.ElementStiffness;
  const double g = (1.0 - nu) / 2.0;

  // Coordinate differences of each corner p with (p, q, s) cyclic: bp = yq - ys, cp = xs - xq.
  Table<double, 3> b;
  Table<double, 3> c;
  for (int p = 1; p <= 3; ++p) {
    const int q = p % 3 + 1;
    const int s = q % 3 + 1;
    b(p) = XE(q, 2) - XE(s, 2);
    c(p) = XE(s, 1) - XE(q, 1);
  }

  // Area and the common factor.
  const double area = std::abs((XE(2, 1) - XE(1, 1)) * (XE(3, 2) - XE(2, 2)) -
                               (XE(2, 2) - XE(1, 2)) * (XE(3, 1) - XE(2, 1))) *
                      0.5;
  const double f = (t * E) / ((area * 4.0) * (1.0 - nu * nu));

  // The four entries that couple corners p and q, those on or above the diagonal.
  for (int p = 1; p <= 3; ++p) {
    for (int q = p; q <= 3; ++q) {
      const int up = 2 * p - 1, vp = 2 * p;
      const int uq = 2 * q - 1, vq = 2 * q;
      K(up, uq) = f * (b(p) * b(q) + g * c(p) * c(q));
      K(vp, vq) = f * (c(p) * c(q) + g * b(p) * b(q));
      K(up, vq) = f * (nu * b(p) * c(q) + g * c(p) * b(q));
      if (p != q) K(vp, uq) = f * (nu * c(p) * b(q) + g * b(p) * c(q));
    }
  }
}
