// plane_node_stresses: the stresses of a 6-node triangle or a 4- or 8-node quadrilateral at each
// of its nodes, for the nodal stresses averaged over the elements at a node (plane_stiffness.hpp).
// Reads   XE rows 1..nodes columns 1, 2; E, nu; ue (u1 v1 u2 v2 ..., element node order).
// Holds   a corner's stresses are the report's (the same routine, the same arithmetic); a
//         midside node, which no stress point surrounds, takes the element's own stresses there,
//         as tragwerk-plot's contours do. The nodes beyond the shape's stay zero.
#include "elements/plane_stiffness.hpp"

std::array<PlaneStress, MAX_SHAPE_NODES> plane_node_stresses(
    PlaneShape shape, const ElementCoordinates& XE, double E, double nu,
    const std::array<double, 2 * MAX_SHAPE_NODES>& ue) {
  std::array<PlaneStress, MAX_SHAPE_NODES> at{};
  const PlaneElementStresses report = plane_element_stresses(shape, XE, E, nu, ue);
  for (int i = 1; i <= report.corner_count; ++i)
    at[static_cast<std::size_t>(i - 1)] = report.corners[static_cast<std::size_t>(i - 1)];
  if (shape_nodes(shape) == report.corner_count) return at;
  const PlaneStressField field = plane_stress_field(shape, XE, E, nu, ue);
  for (int i = report.corner_count + 1; i <= shape_nodes(shape); ++i) {
    const auto rs = node_natural(shape, i);
    at[static_cast<std::size_t>(i - 1)] = plane_stress_at(field, rs[0], rs[1]);
  }
  return at;
}
