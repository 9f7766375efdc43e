// plane_weight_shares: the consistent nodal loads of a load spread evenly over an isoparametric
// plane element (its self-weight): each node's share is the integral of its shape function over
// the element, by the stiffness rule (exact for straight edges; the 6-node triangle's corners get
// nothing, the 8-node quadrilateral's a negative share, as the shape functions give them).
// Reads   XE, the element's nodes in its kind's order.
// Writes  share(i-1) := integral of N_i dA for the shape's nodes; their sum is the element's area
//         as plane_element_area forms it.
#include <cmath>

#include "elements/fixed_end_forces.hpp"

std::array<double, MAX_SHAPE_NODES> plane_weight_shares(PlaneShape shape,
                                                        const ElementCoordinates& XE) {
  std::array<double, MAX_SHAPE_NODES> share{};
  const int nodes = shape_nodes(shape);
  for (const GaussPoint& p : stiffness_points(shape)) {
    const ShapeAt at = shape_at(shape, p.r, p.s);
    const double dA = p.w * std::abs(plane_jacobian(shape, at, XE).det);
    for (int i = 0; i < nodes; ++i)
      share[static_cast<std::size_t>(i)] += at.N[static_cast<std::size_t>(i)] * dA;
  }
  return share;
}
