// SPA1: the constant stresses of a plane triangle from its corner displacements, on one line.
// Reads   the element's nodes KNE(1..3), XE rows 1..3 columns 1, 2, E = REF(n,3) and
//         nu = REF(n,4) of its reference n; the load case's displacements and NFG (u and v are
//         the first two degrees of freedom of each node).
// Writes  one report line: element number, SIGMAXX, SIGMAYY, TAUXY and the equivalent stress
//         SIGV, when print; returns the four. Tension is positive.
// Holds   the stresses are triangle_stress's, the one formula the tools share.
// Stops   never; a value too wide for its field prints as asterisks.
#include <array>

#include "format/formats.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "elements/elements.hpp"
#include "elements/triangle_stress.hpp"

ElementResult SPA1(const ElementRecord& e, const ElementCoordinates& XE, int /*p*/,
                   const LoadCase& lc, bool print) {
  const int IEL = e.IEL;
  const ElementNodes& KNE = e.KNE;
  const double E = M.REF(e.IREF, 3), nu = M.REF(e.IREF, 4);
  std::array<double, 3> x, y, u, v;
  for (int j = 1; j <= 3; ++j) {
    const auto p = static_cast<std::size_t>(j - 1);
    x[p] = XE(j, 1);
    y[p] = XE(j, 2);
    u[p] = lc.u(equation_of(KNE(j), 1));
    v[p] = lc.u(equation_of(KNE(j), 2));
  }
  const TriangleStress s = triangle_stress(x, y, u, v, E, nu);
  if (print) WRITE(UNIT_REPORT, F_TRIANGLE_STRESS, {IEL, s.sxx, s.syy, s.txy, s.sv});
  return element_result(IEL, ElementKind::Triangle, KNE, 3, {s.sxx, s.syy, s.txy, s.sv});
}
