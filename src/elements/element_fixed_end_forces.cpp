// element_fixed_end_forces: the fixed-end forces of one element for its loads of a load case
// (fixed_end_forces.hpp), in its local axes and turned to the global ones on its degrees of
// freedom.
// Reads   ELEMENTS[p-1], its nodes' XKN, its reference's REF; STLA through ELEMENT_LOAD_ORDER.
// Writes  ElementStiffness (scratch) for a beam with end releases.
// Holds   a bar's and a triangle's self-weight (EG) goes to their nodes directly, half or a
//         third each; an isoparametric plane element's by the integrals of its shape functions. global = lambda' * local, three values at a time (a plane beam: X, Y of the forces,
//         the moment about Z as it is; a bar: its axis times the force at each end). The loads
//         are summed in the block's order. The input check has made sure that the element is a
//         beam or bar (or, for self-weight, a plane element) with nodes of the structure.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

#include "elements/elements.hpp"
#include "elements/end_releases.hpp"
#include "elements/fixed_end_forces.hpp"

namespace {

void turn_to_global(ElementKind kind, const ElementAxes& axes, FixedEndForces& f) {
  const auto& l = axes.lambda;
  const auto& local = f.local;
  auto& global = f.values;
  const auto at = [](int i) { return static_cast<std::size_t>(i); };
  if (kind == ElementKind::Truss) {
    const int nfg = M.NFG;
    for (int end = 0; end < 2; ++end)
      for (int k = 0; k < nfg && k < 3; ++k)
        global[at(end * nfg + k)] = l(1, k + 1) * local[at(end)];
    return;
  }
  if (kind == ElementKind::PlaneBeam) {
    for (int end = 0; end < 2; ++end) {
      const double x = local[at(3 * end)], y = local[at(3 * end + 1)];
      global[at(3 * end)] = l(1, 1) * x + l(2, 1) * y;
      global[at(3 * end + 1)] = l(1, 2) * x + l(2, 2) * y;
      global[at(3 * end + 2)] = local[at(3 * end + 2)];
    }
    return;
  }
  for (int block = 0; block < 4; ++block)
    for (int j = 1; j <= 3; ++j) {
      double sum = 0.0;
      for (int k = 1; k <= 3; ++k) sum += l(k, j) * local[at(3 * block + k - 1)];
      global[at(3 * block + j - 1)] = sum;
    }
}

// The shape of an isoparametric plane element kind; nullopt for the others.
std::optional<PlaneShape> plane_shape_of(ElementKind kind) {
  switch (kind) {
    case ElementKind::Triangle6: return PlaneShape::Triangle6;
    case ElementKind::Quad4: return PlaneShape::Quad4;
    case ElementKind::Quad8: return PlaneShape::Quad8;
    default: return std::nullopt;
  }
}

// The self-weight of an isoparametric plane element (gamma*t per area) by its consistent shares.
void add_plane_weight(PlaneShape shape, const ElementRecord& e, const ElementCoordinates& XE,
                      const ElementLoad& load, FixedEndForces& f) {
  const std::array<double, MAX_SHAPE_NODES> share = plane_weight_shares(shape, XE);
  for (int i = 0; i < e.NKE; ++i)
    for (int k = 0; k < 2; ++k)
      f.values[static_cast<std::size_t>(i * M.NFG + k)] -=
          load.values[0] * share[static_cast<std::size_t>(i)] *
          load.values[static_cast<std::size_t>(k + 1)];
}

// The self-weight of a bar (gamma*A*L) or triangle (gamma*t*area), shared alike by its nodes: the
// fixed-end forces are those shares turned round, along the unit direction g.
void add_weight(ElementKind kind, const ElementRecord& e, const ElementCoordinates& XE, double L,
                const ElementLoad& load, FixedEndForces& f) {
  if (const std::optional<PlaneShape> shape = plane_shape_of(kind)) {
    add_plane_weight(*shape, e, XE, load, f);
    return;
  }
  double size = L;
  if (kind == ElementKind::Triangle)
    size = 0.5 * std::fabs((XE(2, 1) - XE(1, 1)) * (XE(3, 2) - XE(1, 2)) -
                           (XE(3, 1) - XE(1, 1)) * (XE(2, 2) - XE(1, 2)));
  const double share = load.values[0] * size / e.NKE;
  const int translations = std::min(M.NFG, M.NDIM);
  for (int i = 0; i < e.NKE; ++i)
    for (int k = 0; k < translations; ++k)
      f.values[static_cast<std::size_t>(i * M.NFG + k)] -=
          share * load.values[static_cast<std::size_t>(k + 1)];
}

// The global forces of a released beam condensed as its matrix is (the assembly has found the
// condensation sound).
void condense_for_releases(ElementKind kind, const ElementRecord& e, const ElementCoordinates& XE,
                           int p, FixedEndForces& f) {
  element_stiffness(kind, XE, e.IREF);
  ElementReleases r = element_releases(kind, XE, p);
  (void)condense_releases(r);
  condense_fixed_end_forces(r, f.values, f.along);
}

}  // namespace

FixedEndForces element_fixed_end_forces(int p, int first, int count) {
  const ElementRecord& e = M.ELEMENTS[static_cast<std::size_t>(p - 1)];
  ElementCoordinates XE;
  for (int i = 1; i <= e.NKE; ++i)
    for (int j = 1; j <= M.NDIM; ++j) XE(i, j) = M.XKN(coordinate_index(e.KNE(i), j));
  const ElementKind kind = element_kind(reference_type_code(e.IREF));
  assert(kind != ElementKind::Unsupported);
  const bool plane = kind == ElementKind::Triangle || plane_shape_of(kind).has_value();
  const ElementAxes axes = plane ? ElementAxes{} : element_axes(kind, XE);

  FixedEndForces f;
  f.element = p;
  f.first = first;
  f.count = count;
  for (int i = first; i < first + count; ++i) {
    const ElementLoad& load =
        M.STLA[static_cast<std::size_t>(M.ELEMENT_LOAD_ORDER[static_cast<std::size_t>(i)])];
    if (load_kind(load.kind) != LoadKind::Weight)
      add_load_fixed_end_forces(kind, axes, e.IREF, load, f.local);
  }
  if (!plane) turn_to_global(kind, axes, f);
  for (int i = first; i < first + count; ++i) {
    const ElementLoad& load =
        M.STLA[static_cast<std::size_t>(M.ELEMENT_LOAD_ORDER[static_cast<std::size_t>(i)])];
    if (load_kind(load.kind) == LoadKind::Weight) add_weight(kind, e, XE, axes.L, load, f);
  }
  if (release_of(p, 1) != nullptr || release_of(p, 2) != nullptr)
    condense_for_releases(kind, e, XE, p, f);
  return f;
}
