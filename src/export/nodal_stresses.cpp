// The stresses of the plane elements averaged at the nodes, for the CSV table
// STAMM-knotenspannungen.csv and the VTK point data SIGMAXX_KNOTEN ... SIGV_KNOTEN.
// Reads   M.ELEMENTS, REF (t, E, nu), XKN; the load case's displacements and element results.
// Holds   each element of a plane kind gives its stresses at its nodes: the constant-strain
//         triangle its one constant stress (the report's), the 6-node triangle and the 4- and
//         8-node quadrilaterals plane_node_stresses (the report's corners, the midside nodes'
//         own). A node's stresses are the sums of its elements' components divided by their
//         number; the equivalent stress is formed from the averaged components. An element whose
//         stresses are not finite (nu = +-1 cannot get here: the assembly refuses it) adds nothing.
#include <cmath>

#include "elements/plane_shapes.hpp"
#include "elements/plane_stiffness.hpp"
#include "export/export_files.hpp"

namespace export_detail {
namespace {

bool is_plane(ElementKind kind) {
  return kind == ElementKind::Triangle || kind == ElementKind::Triangle6 ||
         kind == ElementKind::Quad4 || kind == ElementKind::Quad8;
}

PlaneShape shape_of(ElementKind kind) {
  return kind == ElementKind::Triangle6 ? PlaneShape::Triangle6
         : kind == ElementKind::Quad4   ? PlaneShape::Quad4
                                        : PlaneShape::Quad8;
}

// The stresses of element p (of a plane kind) at its nodes, in its node order.
std::array<PlaneStress, MAX_SHAPE_NODES> element_node_stresses(const LoadCaseResults& r, int p) {
  const ElementResult& result = r.elements[static_cast<std::size_t>(p - 1)];
  std::array<PlaneStress, MAX_SHAPE_NODES> at{};
  if (result.kind == ElementKind::Triangle) {
    const PlaneStress own{result.values[0], result.values[1], result.values[2], result.values[3]};
    for (std::size_t i = 0; i < 3; ++i) at[i] = own;
    return at;
  }
  const ElementRecord& e = M.ELEMENTS[static_cast<std::size_t>(p - 1)];
  std::array<double, 2 * MAX_SHAPE_NODES> ue{};
  for (int j = 1; j <= e.NKE; ++j) {
    const auto a = static_cast<std::size_t>(j - 1);
    ue[2 * a] = r.u[static_cast<std::size_t>(equation_of(e.KNE(j), 1) - 1)];
    ue[2 * a + 1] = r.u[static_cast<std::size_t>(equation_of(e.KNE(j), 2) - 1)];
  }
  return plane_node_stresses(shape_of(result.kind), element_coordinates(p), M.REF(e.IREF, 3),
                             M.REF(e.IREF, 4), ue);
}

}  // namespace

bool structure_has_plane_elements() {
  for (const ElementRecord& e : M.ELEMENTS)
    if (is_plane(element_kind(reference_type_code(e.IREF)))) return true;
  return false;
}

std::vector<NodalStress> nodal_plane_stresses(const LoadCaseResults& r) {
  std::vector<NodalStress> at(static_cast<std::size_t>(M.NKN));
  for (std::size_t i = 0; i < r.elements.size() && i < M.ELEMENTS.size(); ++i) {
    if (!is_plane(r.elements[i].kind)) continue;
    const int p = static_cast<int>(i) + 1;
    const std::array<PlaneStress, MAX_SHAPE_NODES> own = element_node_stresses(r, p);
    const ElementRecord& e = M.ELEMENTS[i];
    bool finite = true;
    for (int j = 1; j <= e.NKE; ++j) {
      const PlaneStress& s = own[static_cast<std::size_t>(j - 1)];
      finite = finite && std::isfinite(s.sxx) && std::isfinite(s.syy) && std::isfinite(s.txy);
    }
    if (!finite) continue;
    for (int j = 1; j <= e.NKE; ++j) {
      const PlaneStress& s = own[static_cast<std::size_t>(j - 1)];
      NodalStress& n = at[static_cast<std::size_t>(e.KNE(j) - 1)];
      n.sxx += s.sxx;
      n.syy += s.syy;
      n.txy += s.txy;
      ++n.elements;
    }
  }
  for (NodalStress& n : at) {
    if (n.elements == 0) continue;
    const double count = n.elements;
    n.sxx /= count;
    n.syy /= count;
    n.txy /= count;
    n.sv = std::sqrt(n.sxx * n.sxx + n.syy * n.syy - n.sxx * n.syy + 3.0 * (n.txy * n.txy));
  }
  return at;
}

ElementCoordinates element_coordinates(int p) {
  const ElementRecord& e = M.ELEMENTS[static_cast<std::size_t>(p - 1)];
  ElementCoordinates XE;
  for (int i = 1; i <= MAX_ELEMENT_NODES; ++i)
    for (int j = 1; j <= 3; ++j)
      XE(i, j) = i <= e.NKE && j <= M.NDIM ? M.XKN(coordinate_index(e.KNE(i), j)) : 0.0;
  return XE;
}

}  // namespace export_detail
