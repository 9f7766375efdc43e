// fixed_end_line_load: the fixed-end forces of a line load from q1 at a to q2 at b on a beam of
// length L (fixed_end_forces.hpp): along the axis (axial) and across it (bending, plane x-y).
// Holds   the consistent loads are integrated by three-point Gauss on [a, b]: a linear load times
//         a cubic shape function is of degree four, which the rule takes exactly. a = b: none.
#include <cmath>

#include "elements/fixed_end_forces.hpp"

EndForces fixed_end_line_load(double L, double q1, double q2, double a, double b, double phi) {
  EndForces f;
  if (!(b > a)) return f;
  const double half = 0.5 * (b - a), mid = 0.5 * (a + b);
  const double offset = std::sqrt(0.6) * half;
  const double points[3] = {mid - offset, mid, mid + offset};
  const double weights[3] = {5.0 / 9.0 * half, 8.0 / 9.0 * half, 5.0 / 9.0 * half};
  for (int g = 0; g < 3; ++g) {
    const double x = points[g];
    const double q = q1 + (q2 - q1) * (x - a) / (b - a);
    const ShapeValues s = shape_values(L, x, phi);
    const double wq = weights[g] * q;
    f.axial.N1 -= wq * s.linear[0];
    f.axial.N2 -= wq * s.linear[1];
    f.bending.V1 -= wq * s.N[0];
    f.bending.M1 -= wq * s.N[1];
    f.bending.V2 -= wq * s.N[2];
    f.bending.M2 -= wq * s.N[3];
  }
  return f;
}
