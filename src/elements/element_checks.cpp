// element_is_degenerate: whether the element routine's arithmetic is undefined for an element,
// so that the assembly can refuse it with a message instead of adding infinities or NaN to the
// GS-MATRIX (and the results printing them later).
// Reads   XE rows 1..3 (the element's node coordinates), REF(n,2..7) of its reference n, NFG.
// Writes  nothing: ElementStiffness serves as scratch for one trial of the element routine and
//         holds its earlier values again on return.
// Holds   true for
//           a bar or a beam of zero length, or one whose length overflows;
//           a bar with A = 0 (its stress is the force divided by A);
//           a triangle of zero area, or one whose area overflows, or nu = 1 or -1;
//           a plane beam with I = 0 (its axial term divides by I);
//           a space beam with nu = -1 (its shear modulus divides by 1 + nu);
//           any element whose matrix would hold a value that is not finite.
//         Lengths and areas are formed as the element routines form them, so an underflow to
//         zero counts as zero.
// Stops   never. The kind must be one of the four element kinds and n a reference number.
#include <cassert>
#include <cmath>

#include "elements/elements.hpp"

namespace {

bool usable_size(double size) { return size > 0.0 && std::isfinite(size); }

// Runs the element routine on copies of its arguments and tests the square the assembly reads.
bool matrix_is_finite(ElementKind kind, const ElementCoordinates& XE, int n) {
  ElementCoordinates X = XE;
  const Table<double, 12, 12> saved = M.ElementStiffness;
  element_stiffness(kind, X, n);
  const int width = kind == ElementKind::Truss ? 2 * M.NFG : kind == ElementKind::SpaceBeam ? 12 : 6;
  bool finite = true;
  for (int c = 1; c <= width; ++c) {
    for (int r = 1; r <= c; ++r) finite = finite && std::isfinite(M.ElementStiffness(r, c));
  }
  M.ElementStiffness = saved;
  return finite;
}

}  // namespace

bool element_is_degenerate(ElementKind kind, const ElementCoordinates& XE, int n) {
  assert(kind != ElementKind::Unsupported);
  assert(1 <= n && n <= MAX_REF);
  const double dx = XE(2, 1) - XE(1, 1);
  const double dy = XE(2, 2) - XE(1, 2);

  // The conditions each element's formulas divide by.
  switch (kind) {
    case ElementKind::Truss: {
      const double dz = (M.NFG == 3 || M.NFG == 6) ? XE(2, 3) - XE(1, 3) : 0.0;
      const double L = std::pow(dz * dz + (dy * dy + dx * dx), 0.5);
      if (!usable_size(L) || M.REF(n, 3) == 0.0) return true;
      break;
    }
    case ElementKind::Triangle: {
      const double twice_area = (XE(2, 1) - XE(1, 1)) * (XE(3, 2) - XE(2, 2)) -
                                (XE(2, 2) - XE(1, 2)) * (XE(3, 1) - XE(2, 1));
      const double nu = M.REF(n, 4);
      if (!usable_size(std::abs(twice_area) * 0.5) || 1.0 - nu * nu == 0.0) return true;
      break;
    }
    case ElementKind::PlaneBeam: {
      const double L = std::pow(dy * dy + dx * dx, 0.5);
      if (!usable_size(L) || M.REF(n, 4) == 0.0) return true;
      break;
    }
    case ElementKind::SpaceBeam: {
      const double dz = XE(2, 3) - XE(1, 3);
      const double L = std::pow(dz * dz + (dy * dy + dx * dx), 0.5);
      if (!usable_size(L) || 1.0 + M.REF(n, 4) == 0.0) return true;
      break;
    }
    case ElementKind::Unsupported: break;
  }

  // Whatever else overflows shows in the matrix itself.
  return !matrix_is_finite(kind, XE, n);
}
