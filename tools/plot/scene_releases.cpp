// The scene's end releases and spring supports: an open circle on a released beam end, just
// inside the element (grey for a partial fixity), and a zigzag from the node in the direction of
// a spring support with its ground line (a spiral for a rotation's spring). Page points.
// Holds   a spring goes to the side where no element lies, as a support triangle does.
#include "plot/scene_builder.hpp"

namespace plot::builder {

namespace {

constexpr double HINGE_RADIUS = 4.0;
constexpr double HINGE_INSET = 7.0;  // the circle's centre from the end node
constexpr double SPRING_LENGTH = 24.0;
constexpr double SPRING_HALF = 4.0;  // half the zigzag's width
constexpr int SPRING_TEETH = 4;

// The zigzag from the node along side, with a straight piece at each end, then the ground line.
std::vector<Point> zigzag(Point node, Point side) {
  const Point across = perpendicular(side);
  std::vector<Point> p{node + 3.0 * side};
  const double from = 6.0, to = SPRING_LENGTH - 4.0;
  for (int k = 0; k <= 2 * SPRING_TEETH; ++k) {
    const double t = from + (to - from) * k / (2.0 * SPRING_TEETH);
    const double off = k == 0 || k == 2 * SPRING_TEETH ? 0.0 : (k % 2 == 1 ? 1.0 : -1.0);
    p.push_back(node + t * side + (off * SPRING_HALF) * across);
  }
  p.push_back(node + SPRING_LENGTH * side);
  p.push_back(node + SPRING_LENGTH * side + GROUND_HALF * across);
  p.push_back(node + SPRING_LENGTH * side - GROUND_HALF * across);
  return p;
}

// A spiral of one and a half turns round the node, growing outwards.
std::vector<Point> spiral(Point node) {
  std::vector<Point> p;
  for (int k = 0; k <= 36; ++k) {
    const double a = 3.0 * std::numbers::pi * k / 36.0;
    const double r = 4.0 + 7.0 * k / 36.0;
    p.push_back(node + r * Point{std::cos(a), -std::sin(a)});
  }
  return p;
}

}  // namespace

// 6b. Releases at beam ends, springs at nodes.
void Builder::releases_and_springs() {
  std::map<int, const Element*> by_number;
  for (const Element& e : s_.elements) by_number[e.number] = &e;
  for (const Release& r : s_.releases) {
    const auto e = by_number.find(r.element);
    if (e == by_number.end() || e->second->nodes.size() != 2) continue;
    const int here = e->second->nodes[static_cast<std::size_t>(r.end - 1)];
    const int there = e->second->nodes[static_cast<std::size_t>(2 - r.end)];
    const Point a = node_at(here), b = node_at(there);
    const double l = length(b - a);
    if (!(l > 0.0)) continue;
    Primitive p;
    p.kind = Kind::Hinge;
    p.element = r.element;
    p.node = here;
    p.points = {a + std::min(HINGE_INSET, 0.4 * l) * unit(b - a)};
    p.size = HINGE_RADIUS;
    for (std::size_t k = 0; k < 6; ++k) {
      if (!r.released[k]) continue;
      if (p.dof == 0) p.dof = static_cast<int>(k) + 1;
      p.prescribed |= r.stiffness[k] > 0.0;
    }
    scene_.items.push_back(p);
  }
  for (const Spring& f : s_.springs) {
    const Dof d = dof_of(s_.NDIM, f.dof);
    const Point at = node_at(f.node);
    Primitive p;
    p.node = f.node;
    p.dof = f.dof;
    p.value = f.stiffness;
    std::vector<Point>& taken = taken_[static_cast<std::size_t>(f.node - 1)];
    if (d.what == Dof::Rotation && !view_.space) {
      p.kind = Kind::RotationSpring;
      p.points = spiral(at);
      scene_.items.push_back(p);
      continue;
    }
    if (d.what == Dof::Other) continue;
    Point axis = page_axis(d.axis);
    if (length(axis) == 0.0) axis = unit(Point{1.0, 1.0});
    const double room_below = room(taken, -1.0 * axis), room_above = room(taken, axis);
    const Point side = room_below < SUPPORT_ROOM && room_above > room_below ? axis : -1.0 * axis;
    p.kind = Kind::Spring;
    p.points = zigzag(at, side);
    taken.push_back(side);
    scene_.items.push_back(p);
  }
}

}  // namespace plot::builder
