// fixed_end_single_moment: the fixed-end forces of a single moment M0 at a (about local z,
// counter-clockwise) on a beam of length L (fixed_end_forces.hpp): the moment does work on the
// slope v', so its consistent loads are M0 times the shape functions' slopes at a.
#include "elements/fixed_end_forces.hpp"

BendingEnds fixed_end_single_moment(double L, double M0, double a, double phi) {
  const ShapeValues s = shape_values(L, a, phi);
  return {-M0 * s.slope[0], -M0 * s.slope[1], -M0 * s.slope[2], -M0 * s.slope[3]};
}
