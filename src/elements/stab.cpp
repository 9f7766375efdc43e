// STAB: stiffness of a two-node bar that carries axial force only, in global axes.
// Reads   XE rows 1 and 2 (the bar's ends), E and A, NFG.
// Writes  ElementStiffness, the upper triangle (r <= c) of the square the assembly reads:
//         NFG = 2  4 x 4, u v of each end;
//         NFG = 3  6 x 6, u v w of each end (in a plane frame w is the rotation; its zero third
//                  coordinates give it no stiffness);
//         NFG = 6  12 x 12, u v w and three rotations of each end: a bar in a space frame is a
//                  space bar, so its translations take the three-component bar and every entry
//                  on a rotation is written as 0.0.
//         Nothing else is written.
// Holds   k * [[c*c', -c*c'], [-c*c', c*c']] with c the direction cosines, k = E*A/L.
// Stops   never; a bar of zero length is refused before this routine is called.
#include "elements/elements.hpp"

void STAB(const ElementCoordinates& XE, double E, double A) {
  auto& K = M.ElementStiffness;

  // Length and direction cosines.
  const BarGeometry bar = bar_geometry(XE);
  const double L = bar.L, cx = bar.cx, cy = bar.cy, cz = bar.cz;

  // Axial stiffness and the symmetric block S = k * c*c' (1 = X, 2 = Y, 3 = Z).
  const double k = (E * A) / L;
  Table<double, 3, 3> S;
  S(1, 1) = cx * cx * k;
  S(1, 2) = (k * cx) * cy;
  S(2, 2) = cy * cy * k;
  S(1, 3) = cz * (k * cx);
  S(2, 3) = cy * k * cz;
  S(3, 3) = cz * cz * k;
  S(2, 1) = S(1, 2);
  S(3, 1) = S(1, 3);
  S(3, 2) = S(2, 3);

  // Components per end (nc) and the element index just before the second end's u (o).
  const int nc = M.NFG == 2 ? 2 : 3;
  const int o = M.NFG == 6 ? 6 : nc;

  // The space frame's square also holds the rotations: all of them zero.
  if (M.NFG == 6) {
    for (int c = 1; c <= 12; ++c) {
      for (int r = 1; r <= c; ++r) K(r, c) = 0.0;
    }
  }

  // The two diagonal blocks +S, the coupling block -S.
  for (int r = 1; r <= nc; ++r) {
    for (int c = r; c <= nc; ++c) {
      K(r, c) = S(r, c);
      K(r + o, c + o) = S(r, c);
    }
    for (int c = 1; c <= nc; ++c) K(r, c + o) = -S(r, c);
  }
}
