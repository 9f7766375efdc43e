// The scene's labels: node numbers, element numbers, load and prescribed values, each where it
// covers least.
#include "plot/scene_builder.hpp"

namespace plot::builder {

// What the labels keep clear of: the lines of the drawing and its symbols.
void Builder::obstacles(LabelPlacer& placer) const {
  for (const Primitive& p : scene_.items) {
    switch (p.kind) {
      case Kind::Bar:
      case Kind::Beam: placer.add_segment(p.points[0], p.points[1], W_LINE, p.element); break;
      case Kind::Triangle:
        for (std::size_t j = 0; j < 3; ++j)
          placer.add_segment(p.points[j], p.points[(j + 1) % 3], W_LINE, p.element);
        break;
      case Kind::PlaneElement:
        for (std::size_t j = 0; j < p.points.size(); ++j)
          placer.add_segment(p.points[j], p.points[(j + 1) % p.points.size()], W_LINE, p.element);
        break;
      case Kind::DeformedPlane:
        for (std::size_t j = 0; j < p.points.size(); ++j)
          placer.add_segment(p.points[j], p.points[(j + 1) % p.points.size()], W_DEFORMED,
                             p.element);
        break;
      case Kind::DeformedBar:
      case Kind::DeformedBeam:
      case Kind::DeformedTriangle: {
        // A triangle closes; a bar is one segment, a bending line a polyline.
        const std::size_t edges = p.kind == Kind::DeformedTriangle ? 3 : p.points.size() - 1;
        for (std::size_t j = 0; j < edges; ++j)
          placer.add_segment(p.points[j], p.points[(j + 1) % p.points.size()], W_DEFORMED,
                             p.element);
        break;
      }
      case Kind::Node: placer.add_box(box_around(p.points[0], 4.0, 4.0), W_NODE); break;
      case Kind::SupportTranslation:
        // The triangle's sides and the ground line: labels may sit between the triangles.
        for (std::size_t j = 0; j < 3; ++j)
          placer.add_segment(p.points[j], p.points[(j + 1) % 3], W_SYMBOL);
        placer.add_segment(p.points[3], p.points[4], W_SYMBOL);
        break;
      case Kind::Hinge: placer.add_box(box_around(p.points[0], p.size, p.size), W_SYMBOL); break;
      case Kind::Spring:
      case Kind::RotationSpring:
        for (std::size_t j = 0; j + 1 < p.points.size(); ++j)
          placer.add_segment(p.points[j], p.points[j + 1], W_SYMBOL);
        break;
      case Kind::SupportRotation:
        for (std::size_t j = 0; j < 4; ++j)
          placer.add_segment(p.points[j], p.points[(j + 1) % 4], W_SYMBOL);
        break;
      case Kind::MomentArc:
      case Kind::SpanMoment:
        for (std::size_t j = 0; j + 1 < p.points.size(); ++j)
          placer.add_segment(p.points[j], p.points[j + 1], W_SYMBOL);
        break;
      case Kind::Diagram:
        for (std::size_t j = 1; j + 2 < p.points.size(); ++j)
          placer.add_segment(p.points[j], p.points[j + 1], W_SYMBOL, p.element);
        break;
      case Kind::DiagramLabel:
        placer.add_box(box_around(p.points[0], p.half_width, p.half_height), W_NODE);
        break;
      default: break;
    }
  }
}

// 8. Labels: node numbers first, then element numbers, then load values and prescribed
//    values, each where it covers least.
void Builder::labels() {
  LabelPlacer placer(area_);
  obstacles(placer);
  for (const auto& [a, b] : arrow_segments_) placer.add_segment(a, b, W_ARROW);

  const int step = label_step();
  // In a thinned picture a label that finds no place clear of the labels before it is left
  // out: the numbers of a fine mesh, or a row of loaded nodes along its edge, would print on
  // each other.
  const bool thinned = step > 1;
  for (std::size_t n = 0; n < s_.nodes.size(); ++n) {
    if (!p_.numbers || n % static_cast<std::size_t>(step) != 0) continue;
    const std::string text = std::to_string(n + 1);
    const double hw = text_width(text, NODE_LABEL_SIZE) / 2.0 + 1.5;
    const double hh = NODE_LABEL_SIZE / 2.0 + 1.0;
    Primitive p = label(Kind::NodeLabel, text, NODE_LABEL_SIZE, hw, hh);
    p.node = static_cast<int>(n + 1);
    // Close to the node, clear of a rotation square; on a line rather than away from the node,
    // further out only when other labels or symbols leave no room.
    const double gap = rotation_held_[n] ? SQUARE_HALF + 2.0 : 4.0;
    std::vector<LabelPlacer::Candidate> c = candidates_round(at_[n], gap, hw, hh, taken_[n]);
    for (LabelPlacer::Candidate far : candidates_round(at_[n], gap + 10.0, hw, hh, taken_[n]))
      c.push_back({far.centre, far.preference + 20.0});
    if (thinned) {
      const std::optional<Point> clear = placer.place_clear(c, hw, hh, 0, NODE_LABEL_ON_LINE);
      if (!clear) continue;
      p.points = {*clear};
    } else {
      p.points = {placer.place(c, hw, hh, 0, NODE_LABEL_ON_LINE)};
    }
    scene_.items.push_back(p);
  }
  for (std::size_t i = 0; i < s_.elements.size(); ++i) {
    const Element& e = s_.elements[i];
    if (!p_.numbers || i % static_cast<std::size_t>(step) != 0) continue;
    const std::string text = std::to_string(e.number);
    const double hw = text_width(text, ELEMENT_LABEL_SIZE) / 2.0 + 2.5;
    const double hh = ELEMENT_LABEL_SIZE / 2.0 + 2.0;
    Primitive p = label(Kind::ElementLabel, text, ELEMENT_LABEL_SIZE, hw, hh);
    p.element = e.number;
    const std::vector<LabelPlacer::Candidate> c = element_candidates(e, hw, hh);
    if (thinned) {
      const std::optional<Point> clear = placer.place_clear(c, hw, hh, e.number);
      if (!clear) continue;
      p.points = {*clear};
    } else {
      p.points = {placer.place(c, hw, hh, e.number)};
    }
    scene_.items.push_back(p);
  }
  for (const std::vector<PendingLabel>* list : {&load_labels_, &support_labels_}) {
    for (const PendingLabel& l : *list) {
      const double hw = text_width(l.text, l.size) / 2.0 + 2.0;
      const double hh = l.size / 2.0 + 1.5;
      Primitive p = label(l.kind, l.text, l.size, hw, hh);
      p.node = l.node;
      p.dof = l.dof;
      const std::vector<LabelPlacer::Candidate> c = candidates_round(l.at, l.gap, hw, hh, l.taken);
      if (thinned) {
        const std::optional<Point> at = placer.place_clear(c, hw, hh);
        if (!at) continue;
        p.points = {*at};
      } else {
        p.points = {placer.place(c, hw, hh)};
      }
      scene_.items.push_back(p);
    }
  }
}

Primitive Builder::label(Kind kind, const std::string& text, double size, double hw, double hh) {
  Primitive p;
  p.kind = kind;
  p.text = text;
  p.size = size;
  p.half_width = hw;
  p.half_height = hh;
  return p;
}

// Along a bar or beam from its middle outwards, then beside the middle; inside a triangle
// from its centroid towards the corners.
std::vector<LabelPlacer::Candidate> Builder::element_candidates(const Element& e, double hw,
                                                                double hh) const {
  std::vector<LabelPlacer::Candidate> c;
  if (e.shape == ElementShape::Triangle) {
    const Point a = node_at(e.nodes[0]), b = node_at(e.nodes[1]), d = node_at(e.nodes[2]);
    const Point centroid = (1.0 / 3.0) * (a + b + d);
    c.push_back({centroid, 0.0});
    for (Point corner : {a, b, d}) c.push_back({centroid + 0.35 * (corner - centroid), 6.0});
    return c;
  }
  if (is_plane(e.shape)) {  // the mean of the corners, then towards each
    const auto corners = static_cast<std::size_t>(corner_count(e.shape));
    Point centre{0.0, 0.0};
    for (std::size_t j = 0; j < corners; ++j) centre = centre + node_at(e.nodes[j]);
    centre = (1.0 / static_cast<double>(corners)) * centre;
    c.push_back({centre, 0.0});
    for (std::size_t j = 0; j < corners; ++j)
      c.push_back({centre + 0.35 * (node_at(e.nodes[j]) - centre), 6.0});
    return c;
  }
  const Point a = node_at(e.nodes[0]), b = node_at(e.nodes[1]);
  for (double t : {0.5, 0.4, 0.6, 0.3, 0.7, 0.22, 0.78})
    c.push_back({a + t * (b - a), 25.0 * std::fabs(t - 0.5)});
  const Point q = perpendicular(unit(b - a));
  const double reach = 3.0 + hw * std::fabs(q.x) + hh * std::fabs(q.y);
  for (double side : {1.0, -1.0}) c.push_back({a + 0.5 * (b - a) + (side * reach) * q, 8.0});
  return c;
}

}  // namespace plot::builder
