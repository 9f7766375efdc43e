// checked_element_stiffness: the element's stiffness by the routine of its kind, computed once,
// unless the element's arithmetic is undefined, so that the assembly can refuse it with a
// message instead of adding infinities or NaN to the GS-MATRIX (and the results printing them).
// And the size checks of the kinds' rows, the conditions each element's formulas divide by.
// Reads   XE rows 1..NKE (the element's node coordinates), REF(n,2..7) of its reference n, NFG.
// Writes  ElementStiffness, by the element routine, unless a size rules the element out first.
// Holds   false (degenerate) for
//           a bar or a beam of zero length, or one whose length overflows;
//           a bar with A = 0 (its stress is the force divided by A);
//           a triangle of zero area, or one whose area overflows, or nu = 1 or -1;
//           a plane beam with I = 0 (its axial term divides by I);
//           a space beam with nu = -1 (its shear modulus divides by 1 + nu);
//           a 6-node triangle or 4- or 8-node quadrilateral whose corners enclose no area, or
//           with nu = 1 or -1, or distorted (plane_shape_check.cpp);
//           any element whose matrix holds a value that is not finite (ElementStiffness then
//           holds that matrix).
//         Lengths and areas are formed as the element routines form them, so an underflow to
//         zero counts as zero.
// Stops   never. The kind must be one of the element kinds and n a reference number.
#include <cassert>
#include <cmath>

#include "elements/elements.hpp"

namespace {

bool usable_size(double size) { return size > 0.0 && std::isfinite(size); }

// Whether the square of ElementStiffness that the assembly reads, width values wide, is finite.
bool matrix_is_finite(int width) {
  bool finite = true;
  for (int c = 1; c <= width; ++c) {
    for (int r = 1; r <= c; ++r) finite = finite && std::isfinite(M.ElementStiffness(r, c));
  }
  return finite;
}

}  // namespace

bool truss_sizes_usable(const ElementCoordinates& XE, int n) {
  return usable_size(bar_geometry(XE).L) && M.REF(n, 3) != 0.0;
}

bool triangle_sizes_usable(const ElementCoordinates& XE, int n) {
  const double twice_area =
      (XE(2, 1) - XE(1, 1)) * (XE(3, 2) - XE(2, 2)) - (XE(2, 2) - XE(1, 2)) * (XE(3, 1) - XE(2, 1));
  const double nu = M.REF(n, 4);
  return usable_size(std::abs(twice_area) * 0.5) && 1.0 - nu * nu != 0.0;
}

bool plane_beam_sizes_usable(const ElementCoordinates& XE, int n) {
  const double dx = XE(2, 1) - XE(1, 1);
  const double dy = XE(2, 2) - XE(1, 2);
  const double L = power_half(dy * dy + dx * dx);
  return usable_size(L) && M.REF(n, 4) != 0.0;
}

bool space_beam_sizes_usable(const ElementCoordinates& XE, int n) {
  return usable_size(space_beam_axes(XE).L) && 1.0 + M.REF(n, 4) != 0.0;
}

ElementVerdict checked_element(ElementKind kind, const ElementCoordinates& XE, int n) {
  assert(kind != ElementKind::Unsupported);
  assert(1 <= n && n <= M.limits.references);
  const ElementKindRow& row = kind_row(kind);

  // The conditions the element's formulas divide by; whatever else overflows shows in the
  // matrix itself.
  if (!row.usable(XE, n)) return ElementVerdict::Degenerate;
  if (row.sound != nullptr && !row.sound(XE)) return ElementVerdict::Distorted;
  row.stiffness(XE, n);
  return matrix_is_finite(row.nodes * M.NFG) ? ElementVerdict::Sound : ElementVerdict::Degenerate;
}

bool checked_element_stiffness(ElementKind kind, const ElementCoordinates& XE, int n) {
  return checked_element(kind, XE, n) == ElementVerdict::Sound;
}

bool element_distorted(ElementKind kind, const ElementCoordinates& XE, int n) {
  assert(kind != ElementKind::Unsupported);
  const ElementKindRow& row = kind_row(kind);
  return row.sound != nullptr && row.usable(XE, n) && !row.sound(XE);
}
