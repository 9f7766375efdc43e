// VIER8: stiffness of an 8-node (serendipity) quadrilateral in plane stress, in the X-Y plane.
// Reads   XE rows 1..8 columns 1, 2 (corners counter-clockwise or all clockwise, then the
//         midside nodes 1-2, 2-3, 3-4, 4-1), the thickness t, E and nu.
// Writes  ElementStiffness, the entries r <= c of the leading 16 x 16 square; element index
//         2p-1 is u of node p, 2p is v of node p. Nothing else is written.
// Holds   serendipity displacements, 3x3 Gauss points (full integration: no spurious modes).
// Stops   never; a distorted element or nu = +-1 is refused before this routine is called.
#include "elements/elements.hpp"
#include "elements/plane_stiffness.hpp"

void VIER8(const ElementCoordinates& XE, double t, double E, double nu) {
  isoparametric_stiffness(PlaneShape::Quad8, XE, t, E, nu);
}
