// The rim of a plane element and its cut into small triangles: points of its natural
// coordinates mapped into the plane by its shape functions, so that a side through a midside
// node off the chord is drawn as the curve the element has.
// Holds   a constant-strain triangle's rim is its three corners; the pieces of a 6-node triangle
//         or a quadrilateral cover it without gaps (neighbouring cells share their points).
#include "plot/plane_elements.hpp"
#include "plot/plane_shape_map.hpp"

namespace plot {

std::vector<Planar> plane_outline(const Structure& s, const Element& e, int per_side) {
  std::vector<Planar> rim;
  const int corners = corner_count(e.shape);
  if (!is_isoparametric(e.shape)) {
    for (int j = 0; j < corners; ++j) {
      const Vec3& x = s.nodes[static_cast<std::size_t>(e.nodes[static_cast<std::size_t>(j)] - 1)];
      rim.push_back({x[0], x[1]});
    }
    return rim;
  }
  const PlaneShape shape = plane_shape_of(e.shape);
  const int steps = shape == PlaneShape::Quad4 ? 1 : std::max(1, per_side);
  for (int j = 0; j < corners; ++j) {
    const auto a = node_natural(shape, j + 1), b = node_natural(shape, (j + 1) % corners + 1);
    for (int k = 0; k < steps; ++k) {
      const double t = static_cast<double>(k) / steps;
      rim.push_back(
          mapped(s, e, shape_at(shape, a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))));
    }
  }
  return rim;
}

std::vector<ValuedTriangle> subdivided(const Structure& s, const Element& e,
                                       const std::vector<double>& node_values, int n) {
  const PlaneShape shape = plane_shape_of(e.shape);
  n = std::max(1, n);
  const auto value = [&](std::size_t a) {
    return node_values[static_cast<std::size_t>(e.nodes[a] - 1)];
  };
  const auto corner = [&](double r, double t, Planar& xy, double& v) {
    const ShapeAt at = shape_at(shape, r, t);
    xy = mapped(s, e, at);
    v = interpolated(shape, at, value);
  };
  const auto piece = [&](const std::array<std::array<double, 2>, 3>& natural) {
    ValuedTriangle t;
    for (std::size_t k = 0; k < 3; ++k) corner(natural[k][0], natural[k][1], t.xy[k], t.v[k]);
    return t;
  };
  std::vector<ValuedTriangle> pieces;
  const double h = (shape == PlaneShape::Triangle6 ? 1.0 : 2.0) / n;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      if (shape == PlaneShape::Triangle6) {
        // Natural (r, s) >= 0 with r + s <= 1: one upright triangle a cell, one turned where
        // the cell lies wholly inside.
        if (i + j >= n) continue;
        const double r = i * h, t = j * h;
        pieces.push_back(piece({{{r, t}, {r + h, t}, {r, t + h}}}));
        if (i + j + 1 < n) pieces.push_back(piece({{{r + h, t}, {r + h, t + h}, {r, t + h}}}));
        continue;
      }
      const double r = -1.0 + i * h, t = -1.0 + j * h;
      pieces.push_back(piece({{{r, t}, {r + h, t}, {r + h, t + h}}}));
      pieces.push_back(piece({{{r, t}, {r + h, t + h}, {r, t + h}}}));
    }
  return pieces;
}

}  // namespace plot
