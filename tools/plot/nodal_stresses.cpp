// The stresses of a picture of isoparametric elements at their nodes, from the translations:
// each element's stresses by the program's own routines (the corners' as the report prints
// them), summed component by component at its nodes and divided by the number of elements
// there, so that the colours run smoothly across the sides.
// Holds   an element whose stresses are not finite (nu = +-1) adds nothing.
#include <cmath>

#include "elements/plane_stiffness.hpp"
#include "plot/plane_elements.hpp"
#include "plot/plane_shape_map.hpp"

namespace plot {

std::vector<NodalStress> nodal_stresses(const Structure& s, const Translations& u) {
  std::vector<NodalStress> at(s.nodes.size());
  for (const Element& e : s.elements) {
    if (!is_isoparametric(e.shape)) continue;
    const PlaneShape shape = plane_shape_of(e.shape);
    const ElementCoordinates XE = coordinates_of(s, e);
    std::array<double, 2 * MAX_SHAPE_NODES> ue{};
    for (std::size_t a = 0; a < e.nodes.size(); ++a) {
      const Vec3& d = u[static_cast<std::size_t>(e.nodes[a] - 1)];
      ue[2 * a] = d[0];
      ue[2 * a + 1] = d[1];
    }
    const PlaneElementStresses report = plane_element_stresses(shape, XE, e.E, e.nu, ue);
    const PlaneStressField field = plane_stress_field(shape, XE, e.E, e.nu, ue);
    std::array<PlaneStress, MAX_SHAPE_NODES> own{};
    bool finite = true;
    for (int i = 1; i <= shape_nodes(shape); ++i) {
      const auto k = static_cast<std::size_t>(i - 1);
      if (i <= report.corner_count) {
        own[k] = report.corners[k];
      } else {
        const auto rs = node_natural(shape, i);
        own[k] = plane_stress_at(field, rs[0], rs[1]);
      }
      finite &= std::isfinite(own[k].sxx) && std::isfinite(own[k].syy) && std::isfinite(own[k].txy);
    }
    if (!finite) continue;
    for (std::size_t a = 0; a < e.nodes.size(); ++a) {
      NodalStress& n = at[static_cast<std::size_t>(e.nodes[a] - 1)];
      n.sxx += own[a].sxx;
      n.syy += own[a].syy;
      n.txy += own[a].txy;
      ++n.elements;
    }
  }
  for (NodalStress& n : at) {
    if (n.elements == 0) continue;
    const double count = n.elements;
    n.sxx /= count;
    n.syy /= count;
    n.txy /= count;
  }
  return at;
}

double stress_value(const NodalStress& n, const std::string& component) {
  if (component == "SIGMAXX") return n.sxx;
  if (component == "SIGMAYY") return n.syy;
  if (component == "TAUXY") return n.txy;
  return std::sqrt(n.sxx * n.sxx + n.syy * n.syy - n.sxx * n.syy + 3.0 * (n.txy * n.txy));
}

}  // namespace plot
