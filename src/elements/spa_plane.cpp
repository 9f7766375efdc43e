// plane_element_result: the results of a 6-node triangle or a 4- or 8-node quadrilateral (the
// result routines SPA2, SPA3 and SPA5 of their kinds' rows).
// Reads   the element's nodes KNE(1..nodes), XE rows 1..nodes columns 1, 2, E = REF(n,3) and
//         nu = REF(n,4) of its reference n; the load case's displacements and NFG (u and v are
//         the first two degrees of freedom of each node).
// Writes  when print, a line of the element's number and its centre's SIGMAXX, SIGMAYY, TAUXY
//         and equivalent stress SIGV, then a line for each corner with its node number and the
//         same four, extrapolated from the stress points (plane_element_stresses). Returns the
//         centre's four. Tension is positive.
// Stops   never; a value too wide for its field prints as asterisks.
#include "elements/elements.hpp"
#include "elements/plane_stiffness.hpp"
#include "format/formats.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"

ElementResult plane_element_result(PlaneShape shape, ElementKind kind, const ElementRecord& e,
                                   const ElementCoordinates& XE, const LoadCase& lc, bool print) {
  const int nodes = shape_nodes(shape);
  std::array<double, 2 * MAX_SHAPE_NODES> ue{};
  for (int j = 1; j <= nodes; ++j) {
    const auto p = static_cast<std::size_t>(j - 1);
    ue[2 * p] = lc.u(equation_of(e.KNE(j), 1));
    ue[2 * p + 1] = lc.u(equation_of(e.KNE(j), 2));
  }
  const PlaneElementStresses s =
      plane_element_stresses(shape, XE, M.REF(e.IREF, 3), M.REF(e.IREF, 4), ue);
  if (print) {
    const PlaneStress& m = s.centre;
    WRITE(UNIT_REPORT, F_PLANE_STRESS_CENTRE, {e.IEL, m.sxx, m.syy, m.txy, m.sv});
    for (int i = 1; i <= s.corner_count; ++i) {
      const PlaneStress& k = s.corners[static_cast<std::size_t>(i - 1)];
      WRITE(UNIT_REPORT, F_PLANE_STRESS_CORNER, {e.KNE(i), k.sxx, k.syy, k.txy, k.sv});
    }
  }
  const PlaneStress& m = s.centre;
  return element_result(e.IEL, kind, e.KNE, nodes, {m.sxx, m.syy, m.txy, m.sv});
}
