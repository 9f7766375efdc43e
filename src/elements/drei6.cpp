// DREI6: stiffness of a 6-node (quadratic) triangle in plane stress, in the X-Y plane.
// Reads   XE rows 1..6 columns 1, 2 (corners counter-clockwise or all clockwise, then the
//         midside nodes 1-2, 2-3, 3-1), the thickness t, E and nu.
// Writes  ElementStiffness, the entries r <= c of the leading 12 x 12 square; element index
//         2p-1 is u of node p, 2p is v of node p. Nothing else is written.
// Holds   quadratic displacements, integrated at the 3 inner points (1/6, 1/6), (2/3, 1/6),
//         (1/6, 2/3): exact for an element with straight edges.
// Stops   never; a distorted element or nu = +-1 is refused before this routine is called.
#include "elements/elements.hpp"
#include "elements/plane_stiffness.hpp"

void DREI6(const ElementCoordinates& XE, double t, double E, double nu) {
  isoparametric_stiffness(PlaneShape::Triangle6, XE, t, E, nu);
}
