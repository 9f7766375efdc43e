// SPA4: normal force and normal stress of a truss bar from its end displacements, on one line.
// Reads   KNE(1), KNE(2), XE rows 1 and 2, E, A; RS and NFG.
// Writes  one report line: element number, F (tension positive) and SIGMA = F / A.
// Holds   the z components enter when NFG is 3 (a space truss; in a plane frame the third
//         coordinates are zero, so the rotations do not enter) and when NFG is 6: a bar in a
//         space frame is a space bar, as its stiffness is. With NFG = 2 the bar lies in X-Y.
// Stops   never; a value too wide for its field prints as asterisks.
#include <cmath>

#include "format/formats.hpp"
#include "units/units.hpp"
#include "results/results.hpp"

void SPA4(int IEL, const ElementNodes& KNE, const ElementCoordinates& XE, double E, double A) {
  const bool with_z = M.NFG == 3 || M.NFG == 6;

  // Length and direction cosines.
  const double dx = XE(2, 1) - XE(1, 1);
  const double dy = XE(2, 2) - XE(1, 2);
  const double dz = with_z ? XE(2, 3) - XE(1, 3) : 0.0;
  const double L = std::pow(dx * dx + dy * dy + dz * dz, 0.5);
  const double cx = dx / L;
  const double cy = dy / L;
  const double cz = dz / L;

  // Elongation along the bar.
  const int i1 = equation_of(KNE(1), 1);
  const int i2 = equation_of(KNE(2), 1);
  double dL = (M.RS(i2) - M.RS(i1)) * cx + (M.RS(i2 + 1) - M.RS(i1 + 1)) * cy;
  if (with_z) dL = dL + (M.RS(i2 + 2) - M.RS(i1 + 2)) * cz;

  const double F = A * dL * E / L;
  const double sigma = F / A;
  WRITE(UNIT_REPORT, F_TRUSS_FORCE, {IEL, F, sigma});
}
