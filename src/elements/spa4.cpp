// SPA4: normal force and normal stress of a truss bar from its end displacements, on one line.
// Reads   the element's nodes KNE(1), KNE(2), XE rows 1 and 2, E = REF(n,2) and A = REF(n,3) of
//         its reference n; the load case's displacements and NFG.
// Writes  one report line when print: element number, F (tension positive) and SIGMA = F / A;
//         returns F and SIGMA.
// Holds   the z components enter when NFG is 3 (a space truss; in a plane frame the third
//         coordinates are zero, so the rotations do not enter) and when NFG is 6: a bar in a
//         space frame is a space bar, as its stiffness is. With NFG = 2 the bar lies in X-Y.
// Stops   never; a value too wide for its field prints as asterisks.
#include "format/formats.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "elements/elements.hpp"

ElementResult SPA4(const ElementRecord& e, const ElementCoordinates& XE, int p, const LoadCase& lc,
                   bool print) {
  const int IEL = e.IEL;
  const ElementNodes& KNE = e.KNE;
  const double E = M.REF(e.IREF, 2), A = M.REF(e.IREF, 3);
  // Length and direction cosines: those of the stiffness.
  const BarGeometry bar = bar_geometry(XE);
  const bool with_z = bar.with_z;
  const double L = bar.L, cx = bar.cx, cy = bar.cy, cz = bar.cz;

  // Elongation along the bar.
  const int i1 = equation_of(KNE(1), 1);
  const int i2 = equation_of(KNE(2), 1);
  double dL = (lc.u(i2) - lc.u(i1)) * cx + (lc.u(i2 + 1) - lc.u(i1 + 1)) * cy;
  if (with_z) dL = dL + (lc.u(i2 + 2) - lc.u(i1 + 2)) * cz;

  double F = A * dL * E / L;
  // A temperature on the bar: the force its ends take when held, at the second end.
  if (const FixedEndForces* f = lc.fixed_end_forces_of(p)) F = F + f->local[1];
  const double sigma = F / A;
  if (print) WRITE(UNIT_REPORT, F_TRUSS_FORCE, {IEL, F, sigma});
  return element_result(IEL, ElementKind::Truss, KNE, 2, {F, sigma});
}
