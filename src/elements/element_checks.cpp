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
//           a beam whose shear ratio phi = 12EI/(GA_Q L^2) is no finite number or so large
//           that 1 + phi rounds to phi: its shear area leaves the bending only rounding, and
//           its end forces would overflow;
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

bool usable_shear_ratio(double phi) { return std::isfinite(phi) && 1.0 + phi != phi; }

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
  const double EI = M.REF(n, 2) * M.REF(n, 4);
  return usable_size(L) && M.REF(n, 4) != 0.0 &&
         usable_shear_ratio(
             beam_shear_ratio(EI, beam_shear_stiffness(ElementKind::PlaneBeam, n, 2), L));
}

bool space_beam_sizes_usable(const ElementCoordinates& XE, int n) {
  const double L = space_beam_axes(XE).L;
  if (!usable_size(L) || 1.0 + M.REF(n, 4) == 0.0) return false;
  const double E = M.REF(n, 2), Iz = M.REF(n, 5), Iy = M.REF(n, 6);
  return usable_shear_ratio(
             beam_shear_ratio(E * Iz, beam_shear_stiffness(ElementKind::SpaceBeam, n, 2), L)) &&
         usable_shear_ratio(
             beam_shear_ratio(E * Iy, beam_shear_stiffness(ElementKind::SpaceBeam, n, 3), L));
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
