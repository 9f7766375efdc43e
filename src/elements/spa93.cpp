// SPA93: end forces, moments and rotations of a space beam in its own axes, from the
// displacements of its ends; before the first record of the element file also the heading.
// Reads   the element's nodes KNE(1), KNE(2), XE rows 1 and 2, the position p in the element
//         file, E, A, nu, Iz, Iy, J = REF(n,2..7) of its reference n and its shear
//         stiffnesses; the load case's
//         displacements and NFG (= 6: u, v, w and the rotations about X, Y, Z of each node).
// Writes  the heading when p = 1; then nine report records: for each end its node, FLAENGS,
//         FQUERY, FQUERZ, then MTORS, MBY, MBZ, then the rotations WX, WY, WZ, then an empty
//         line; a closing blank line; all when print. Returns the eighteen values as printed.
//         With loads on the element in the load case its fixed-end forces are added, and below
//         the end forces the moments along the span (print_span_extremes) are printed.
// Holds   the local axes of the stiffness: x from the first end to the second, y horizontal
//         (global Y for a beam parallel to Z), z = x cross y. The forces act on the element at
//         each end along the local axes, moments by the right-hand rule: F = k * U.
// Stops   never; a value too wide for its field prints as asterisks.
#include <cassert>

#include "format/formats.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "elements/elements.hpp"
#include "elements/fixed_end_forces.hpp"

ElementResult SPA93(const ElementRecord& element, const ElementCoordinates& XE, int p,
                    const LoadCase& lc, bool print) {
  const int IEL = element.IEL;
  const ElementNodes& KNE = element.KNE;
  const auto& R = M.REF;
  const int n = element.IREF;
  const double E = R(n, 2), A = R(n, 3), nu = R(n, 4), Iz = R(n, 5), Iy = R(n, 6), J = R(n, 7);
  assert(M.NFG == 6);
  Table<double, 12> U;     // local displacements: translations, rotations of the first end,
                           // then of the second
  Table<double, 12> F;     // local end forces in the same order
  Table<double, 6, 12> S;  // first six rows of the local stiffness matrix

  // Length and the local axes, rows of lambda: those of the stiffness.
  const SpaceBeamAxes axes = space_beam_axes(XE);
  const double L = axes.L;
  const Table<double, 3, 3>& lambda = axes.lambda;

  // Local displacements, block b = translations 1, rotations 1, translations 2, rotations 2;
  // the three global values of a block taken once.
  for (int b = 1; b <= 4; ++b) {
    const int node = KNE((b + 1) / 2);
    const int first = b % 2 == 1 ? 1 : 4;
    const double* global = lc.u_from(equation_of(node, first));
    for (int k = 1; k <= 3; ++k) {
      const int e = 3 * (b - 1) + k;
      for (int l = 1; l <= 3; ++l) U(e) = U(e) + lambda(k, l) * global[l - 1];
    }
  }

  // The stiffness terms.
  const double G = E / (2.0 * (1.0 + nu));
  const double axial = E * A / L;
  const double torsion = G * J / L;
  // With shear deformation the Timoshenko terms of each plane (py: shear along y, bending about
  // z; pz: along z, about y); phi = 0 divides by 1.0, exact. k4 - k2 is 2EI/L for every phi.
  const double py = beam_shear_ratio(E * Iz, beam_shear_stiffness(ElementKind::SpaceBeam, n, 2), L);
  const double pz = beam_shear_ratio(E * Iy, beam_shear_stiffness(ElementKind::SpaceBeam, n, 3), L);
  const double sy = 1.0 + py, sz = 1.0 + pz;
  const double z12 = 12.0 * E * Iz / (L * L * L) / sy, y12 = 12.0 * E * Iy / (L * L * L) / sz;
  // clang-format off
  const double z6 = 6.0 * E * Iz / (L * L) / sy,          y6 = 6.0 * E * Iy / (L * L) / sz;
  const double z4 = (4.0 + py) * E * Iz / L / sy,         y4 = (4.0 + pz) * E * Iy / L / sz;
  const double z2 = (2.0 - py) * E * Iz / L / sy,         y2 = (2.0 - pz) * E * Iy / L / sz;
  const double z4_z2 = 2.0 * E * Iz / L,                  y4_y2 = 2.0 * E * Iy / L;
  // clang-format on

  // Rows 1..6 of the local stiffness matrix.
  // clang-format off
  S(1, 1) = axial;  S(1, 7) = -axial;
  S(2, 2) = z12;    S(2, 6) = z6;    S(2, 8) = -z12;  S(2, 12) = z6;
  S(3, 3) = y12;    S(3, 5) = -y6;   S(3, 9) = -y12;  S(3, 11) = -y6;
  S(4, 4) = torsion;                 S(4, 10) = -torsion;
  S(5, 3) = -y6;    S(5, 5) = y4;    S(5, 9) = y6;    S(5, 11) = y2;
  S(6, 2) = z6;     S(6, 6) = z4;    S(6, 8) = -z6;   S(6, 12) = z2;
  // clang-format on

  // End forces: the first end from the six rows, the second by equilibrium.
  for (int r = 1; r <= 6; ++r) {
    for (int c = 1; c <= 12; ++c) F(r) = F(r) + S(r, c) * U(c);
  }
  for (int r = 1; r <= 4; ++r) F(r + 6) = -F(r);
  F(11) = F(5) + y4_y2 * (U(11) - U(5));
  F(12) = F(6) + z4_z2 * (U(12) - U(6));

  // The element's own loads: their fixed-end forces on top, and the moments along the span.
  const FixedEndForces* f = lc.fixed_end_forces_of(p);
  if (f != nullptr)
    for (int r = 1; r <= 12; ++r) F(r) = F(r) + f->local[static_cast<std::size_t>(r - 1)];

  if (print) {
    if (p == 1) WRITE(UNIT_REPORT, F_BEAM3_HEADING);
    WRITE(UNIT_REPORT, F_BEAM3_FORCES,
          {IEL,    KNE(1), F(1), F(2), F(3),  F(4),  F(5),  F(6),  U(4),  U(5), U(6),
           KNE(2), F(7),   F(8), F(9), F(10), F(11), F(12), U(10), U(11), U(12)});
    if (f != nullptr)
      print_span_extremes(ElementKind::SpaceBeam, XE, std::span<const double>(F.at(1), 12), *f);
  }
  return element_result(IEL, ElementKind::SpaceBeam, KNE, 2,
                        {F(1), F(2), F(3), F(4), F(5), F(6), U(4), U(5), U(6), F(7), F(8), F(9),
                         F(10), F(11), F(12), U(10), U(11), U(12)});
}
