// The isoparametric plane elements seen through the program's own shape functions: their shape,
// their nodes' coordinates in its table and the map of a natural point into the plane.
#pragma once

#include "elements/plane_shapes.hpp"
#include "plot/plane_elements.hpp"
#include "plot/plot.hpp"

namespace plot {

inline PlaneShape plane_shape_of(ElementShape s) {
  return s == ElementShape::Triangle6 ? PlaneShape::Triangle6
         : s == ElementShape::Quad4   ? PlaneShape::Quad4
                                      : PlaneShape::Quad8;
}

// XE(i, 1..2): node i of the element.
inline ElementCoordinates coordinates_of(const Structure& s, const Element& e) {
  ElementCoordinates XE;
  for (std::size_t i = 0; i < e.nodes.size(); ++i) {
    const Vec3& x = s.nodes[static_cast<std::size_t>(e.nodes[i] - 1)];
    XE(static_cast<int>(i) + 1, 1) = x[0];
    XE(static_cast<int>(i) + 1, 2) = x[1];
  }
  return XE;
}

// The sum of N_a(r, s) times value(a) over the element's nodes a (0-based).
template <typename Value>
double interpolated(PlaneShape shape, const ShapeAt& at, const Value& value) {
  double v = 0.0;
  for (std::size_t a = 0; a < static_cast<std::size_t>(shape_nodes(shape)); ++a)
    v += at.N[a] * value(a);
  return v;
}

inline Planar mapped(const Structure& s, const Element& e, const ShapeAt& at) {
  const PlaneShape shape = plane_shape_of(e.shape);
  const auto coordinate = [&](std::size_t k) {
    return [&, k](std::size_t a) { return s.nodes[static_cast<std::size_t>(e.nodes[a] - 1)][k]; };
  };
  return {interpolated(shape, at, coordinate(0)), interpolated(shape, at, coordinate(1))};
}

}  // namespace plot
