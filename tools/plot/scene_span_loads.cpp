// The scene's loads between the nodes of bars and beams: a line load as a row of arrows onto the
// member with the line through their tails (its height by the load's size), a single force as an
// arrow onto its point, a single moment as a curved arrow round it (in space as a double-headed
// arrow along its axis), a temperature named beside the middle. Page points, y downwards.
// Holds   an arrow points the way the load acts: along its direction for a positive value; the
//         directions of the element's local axes are the report's (Element::local_y, local_z).
#include "plot/scene_builder.hpp"

namespace plot::builder {

namespace {

constexpr double LINE_LOAD_HIGHEST = 30.0;  // the largest line load's arrows
constexpr double LINE_LOAD_LOWEST = 6.0;    // a small one stays visible
constexpr double LINE_ARROW_STEP = 22.0;    // page distance of its arrows, about
constexpr double SPAN_MOMENT_RADIUS = 11.0;

}  // namespace

// The page direction of a load's axis on element e; (0, 0) when it is seen end on.
Point Builder::span_load_direction(const Element& e, const SpanLoad& l) const {
  Vec3 d{0.0, 0.0, 0.0};
  if (!l.local) {
    d[static_cast<std::size_t>(l.axis - 1)] = 1.0;
  } else if (l.axis == 2) {
    d = e.local_y;
  } else if (l.axis == 3) {
    d = e.local_z;
  } else {
    const Vec3& a = s_.nodes[static_cast<std::size_t>(e.nodes[0] - 1)];
    const Vec3& b = s_.nodes[static_cast<std::size_t>(e.nodes[1] - 1)];
    d = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  }
  const Point v = project(view_, d);
  return length(v) < 1e-9 * std::max(1.0, std::hypot(d[0], d[1], d[2])) ? Point{0.0, 0.0}
                                                                        : unit(Point{v.x, -v.y});
}

// 7b. The loads between the nodes of the load case.
void Builder::span_loads() {
  std::map<int, const Element*> by_number;
  for (const Element& e : s_.elements) by_number[e.number] = &e;
  double line_largest = 0.0, force_largest = 0.0;
  for (const SpanLoad& l : span_loads_) {
    const double q = std::max(std::abs(l.q1), std::abs(l.q2));
    (l.kind == SpanLoad::Line ? line_largest : force_largest) =
        std::max(l.kind == SpanLoad::Line ? line_largest : force_largest, q);
  }
  for (const SpanLoad& l : span_loads_) {
    const Element& e = *by_number.at(l.element);
    const Point A = node_at(e.nodes[0]), B = node_at(e.nodes[1]);
    const Vec3& xa = s_.nodes[static_cast<std::size_t>(e.nodes[0] - 1)];
    const Vec3& xb = s_.nodes[static_cast<std::size_t>(e.nodes[1] - 1)];
    const double L = std::hypot(xb[0] - xa[0], xb[1] - xa[1], xb[2] - xa[2]);
    const auto along = [&](double x) { return A + (L > 0.0 ? x / L : 0.0) * (B - A); };
    Primitive p;
    p.element = l.element;
    p.dof = l.axis;
    p.value = l.q1;
    if (l.kind == SpanLoad::Temperature) {  // named beside the member's middle
      std::string text;
      if (l.q1 != 0.0) text = "ΔT " + number_text(l.q1);
      if (l.q2 != 0.0)
        text += (text.empty() ? "" : ", ") + std::string("ΔT quer ") + number_text(l.q2) + " (" +
                (l.local ? "L" : "G") + static_cast<char>('X' + l.axis - 1) + ")";
      load_labels_.push_back(
          {Kind::LoadLabel, 0, l.axis, text, LOAD_LABEL_SIZE, along(L / 2.0), 4.0, {}});
      continue;
    }
    if (l.kind == SpanLoad::Moment && !view_.space) {
      p.kind = Kind::SpanMoment;
      p.points = moment_arc(along(l.a), SPAN_MOMENT_RADIUS, l.q1 > 0.0);
      scene_.items.push_back(p);
      load_labels_.push_back({Kind::LoadLabel,
                              0,
                              l.axis,
                              number_text(std::abs(l.q1)),
                              LOAD_LABEL_SIZE,
                              along(l.a),
                              SPAN_MOMENT_RADIUS + 3.0,
                              {}});
      continue;
    }
    const Point d = span_load_direction(e, l);
    if (length(d) == 0.0) continue;
    if (l.kind != SpanLoad::Line) {  // a force, or a moment's axis in space
      const double h = std::max(ARROW_SHORTEST, ARROW_LONGEST * std::abs(l.q1) / force_largest);
      const Point v = (l.q1 > 0.0 ? 1.0 : -1.0) * d;
      const Point tip = along(l.a) - ARROW_GAP * v;
      p.kind = l.kind == SpanLoad::Force ? Kind::SpanForce : Kind::MomentVector;
      p.points = {tip - h * v, tip};
      arrow_segments_.push_back({p.points[0], p.points[1]});
      scene_.items.push_back(p);
      load_labels_.push_back({Kind::LoadLabel,
                              0,
                              l.axis,
                              number_text(std::abs(l.q1)),
                              LOAD_LABEL_SIZE,
                              p.points[0],
                              3.0,
                              {v}});
      continue;
    }
    // A line load: tails on the side it comes from, on the line of its values.
    const double page_length = length(along(l.b) - along(l.a));
    const int arrows = std::max(2, static_cast<int>(std::ceil(page_length / LINE_ARROW_STEP)));
    p.kind = Kind::LineLoad;
    for (int k = 0; k <= arrows; ++k) {
      const double t = static_cast<double>(k) / arrows;
      const double q = l.q1 + t * (l.q2 - l.q1);
      const double h =
          q == 0.0 ? 0.0
                   : std::max(LINE_LOAD_LOWEST, LINE_LOAD_HIGHEST * std::abs(q) / line_largest);
      const Point tip = along(l.a + t * (l.b - l.a));
      p.points.push_back(tip - (q < 0.0 ? -h : h) * d);
      p.points.push_back(tip);
    }
    for (std::size_t k = 0; k + 1 < p.points.size(); k += 2)
      arrow_segments_.push_back({p.points[k], p.points[k + 1]});
    scene_.items.push_back(p);
    const std::string text =
        l.q1 == l.q2 ? number_text(std::abs(l.q1)) : number_text(l.q1) + " … " + number_text(l.q2);
    const std::size_t middle = 2 * static_cast<std::size_t>(arrows / 2);
    load_labels_.push_back({Kind::LoadLabel,
                            0,
                            l.axis,
                            text,
                            LOAD_LABEL_SIZE,
                            p.points[middle],
                            3.0,
                            {unit(p.points[middle + 1] - p.points[middle])}});
  }
}

}  // namespace plot::builder
