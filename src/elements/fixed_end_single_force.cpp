// fixed_end_single_force: the fixed-end forces of a single force F at a on a beam of length L
// (fixed_end_forces.hpp): along the axis (axial; a torque about the axis likewise) and across it
// (bending, plane x-y).
#include "elements/fixed_end_forces.hpp"

EndForces fixed_end_single_force(double L, double F, double a, double phi) {
  const ShapeValues s = shape_values(L, a, phi);
  EndForces f;
  f.axial = {-F * s.linear[0], -F * s.linear[1]};
  f.bending = {-F * s.N[0], -F * s.N[1], -F * s.N[2], -F * s.N[3]};
  return f;
}
