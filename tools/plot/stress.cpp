// The equivalent stress of a constant-strain triangle from its corner translations: the
// program's own formula (triangle_stress, as the report's SPA1), so that colours and printed
// values agree (up to the four digits file P keeps).
#include <cmath>
#include <limits>

#include "plot/plot.hpp"
#include "elements/triangle_stress.hpp"

namespace plot {

double equivalent_stress(const std::array<std::array<double, 2>, 3>& xy,
                         const std::array<std::array<double, 2>, 3>& u, double E, double nu) {
  const TriangleStress s =
      triangle_stress({xy[0][0], xy[1][0], xy[2][0]}, {xy[0][1], xy[1][1], xy[2][1]},
                      {u[0][0], u[1][0], u[2][0]}, {u[0][1], u[1][1], u[2][1]}, E, nu);
  // A triangle of zero area, or nu = +-1, has no stress to colour.
  return std::isfinite(s.sv) ? s.sv : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace plot
