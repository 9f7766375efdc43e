// SPA92: end forces of a plane beam in its own axes, from the displacements of its ends.
// Reads   the element's nodes KNE(1), KNE(2), XE rows 1 and 2 columns 1, 2, E, A, I =
//         REF(n,2..4) of its reference n and its shear stiffness; the load case's displacements and NFG (= 3: u, v and
//         the rotation of each node).
// Writes  three report records: element number, first node, axial force FLAENGS, transverse
//         force FQUER and moment MBZ at the first end; the second node and the same at the
//         second end; an empty line; when print. Returns the six values as printed.
//         With loads on the element in the load case its fixed-end forces are added, and below
//         the end forces the moments along the span (print_span_extremes) are printed.
// Holds   the forces act on the element at each end, along the local axes (local y is the beam
//         axis turned +90 degrees), moments counter-clockwise positive: S3 + S6 = L * S2.
// Stops   never; a value too wide for its field prints as asterisks.
#include <cassert>

#include "format/formats.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "elements/elements.hpp"
#include "elements/fixed_end_forces.hpp"

ElementResult SPA92(const ElementRecord& e, const ElementCoordinates& XE, int p, const LoadCase& lc,
                    bool print) {
  const int IEL = e.IEL;
  const ElementNodes& KNE = e.KNE;
  const double E = M.REF(e.IREF, 2), A = M.REF(e.IREF, 3), I = M.REF(e.IREF, 4);
  assert(M.NFG == 3);
  Table<double, 6> S;  // S(1..3) at the first end, S(4..6) at the second; zero

  // Length, direction and the stiffness terms.
  const double dx = XE(2, 1) - XE(1, 1);
  const double dy = XE(2, 2) - XE(1, 2);
  const double L = power_half(dx * dx + dy * dy);
  const double c = dx / L;
  const double s = dy / L;
  // With shear deformation (phi > 0) the Timoshenko terms; phi = 0 divides by 1.0, exact. The
  // difference k4 - k2 is 2EI/L for every phi.
  const double phi =
      beam_shear_ratio(E * I, beam_shear_stiffness(ElementKind::PlaneBeam, e.IREF, 2), L);
  const double a = E * A / L;
  const double k12 = 12.0 * E * I / (L * L * L) / (1.0 + phi);
  const double k6 = 6.0 * E * I / (L * L) / (1.0 + phi);
  const double k4 = (4.0 + phi) * E * I / L / (1.0 + phi);
  const double k2 = (2.0 - phi) * E * I / L / (1.0 + phi);
  const double k4_k2 = 2.0 * E * I / L;

  // First three rows of the local stiffness matrix, turned to global axes: columns u, v,
  // rotation of the first end, then of the second.
  Table<double, 3, 6> SM;
  // clang-format off
  SM(1, 1) = a * c;       SM(1, 2) = a * s;      SM(1, 3) = 0.0;
  SM(1, 4) = -a * c;      SM(1, 5) = -a * s;     SM(1, 6) = 0.0;
  SM(2, 1) = -k12 * s;    SM(2, 2) = k12 * c;    SM(2, 3) = k6;
  SM(2, 4) = k12 * s;     SM(2, 5) = -k12 * c;   SM(2, 6) = k6;
  SM(3, 1) = -k6 * s;     SM(3, 2) = k6 * c;     SM(3, 3) = k4;
  SM(3, 4) = k6 * s;      SM(3, 5) = -k6 * c;    SM(3, 6) = k2;
  // clang-format on

  // The end displacements in the columns' order, then the end forces at the first end.
  Table<double, 6> U;
  for (int j = 1; j <= 2; ++j) {
    for (int k = 1; k <= 3; ++k) U((j - 1) * M.NFG + k) = lc.u(equation_of(KNE(j), k));
  }
  for (int r = 1; r <= 3; ++r) {
    for (int col = 1; col <= 6; ++col) S(r) = S(r) + SM(r, col) * U(col);
  }

  // At the second end: equilibrium of the forces, the moment from the sixth stiffness row.
  const double rot1 = lc.u(equation_of(KNE(1), 3));
  const double rot2 = lc.u(equation_of(KNE(2), 3));
  S(4) = -S(1);
  S(5) = -S(2);
  S(6) = S(3) + k4_k2 * (rot2 - rot1);

  // The element's own loads: their fixed-end forces on top, and the moments along the span.
  const FixedEndForces* f = lc.fixed_end_forces_of(p);
  if (f != nullptr)
    for (int r = 1; r <= 6; ++r) S(r) = S(r) + f->local[static_cast<std::size_t>(r - 1)];

  if (print)
    WRITE(UNIT_REPORT, F_BEAM2_FORCES, {IEL, KNE(1), S(1), S(2), S(3), KNE(2), S(4), S(5), S(6)});
  if (print && f != nullptr)
    print_span_extremes(ElementKind::PlaneBeam, XE, std::span<const double>(S.at(1), 6), *f);
  return element_result(IEL, ElementKind::PlaneBeam, KNE, 2, {S(1), S(2), S(3), S(4), S(5), S(6)});
}
