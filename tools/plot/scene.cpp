// The scene of a deck: the structure seen in the view, fitted to the page between the title and
// the legend, then the symbols in page points, then the labels where they do least harm.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include "plot/scene_parts.hpp"

namespace plot {

namespace {

using namespace parts;

constexpr double MARGIN = 28.0;
constexpr double LANDSCAPE_W = 842.0, LANDSCAPE_H = 595.0;  // A4
constexpr double TALL = 1.25;            // a structure this much taller than wide goes portrait
constexpr double TITLE_SIZE = 15.0;
constexpr double NOTE_SIZE = 9.0;
constexpr double LINE_STEP = 14.0;
constexpr double COLOUR_BAR_ROOM = 80.0;
constexpr double PAD_SUPPORTS = 34.0;    // room round the structure for supports and labels
constexpr double PAD_LOADS = ARROW_LONGEST + 24.0;
constexpr double ARROW_ROOM = 25.0 * std::numbers::pi / 180.0;  // an arrow body keeps clear
constexpr double SUPPORT_ROOM = 30.0 * std::numbers::pi / 180.0;  // and so does a support

// Label obstacle weights: what a label must not cover, roughly in order of harm.
constexpr double W_NODE = 40.0, W_SYMBOL = 15.0, W_LINE = 10.0, W_ARROW = 12.0, W_DEFORMED = 3.0;
constexpr double NODE_LABEL_ON_LINE = 0.3;  // node numbers: near the node matters more

// What degree of freedom k of a node is: a translation along an axis, a rotation about one, or
// neither (degrees beyond the plane's three).
struct Dof {
  enum What { Translation, Rotation, Other } what = Other;
  int axis = 0;  // 0 X, 1 Y, 2 Z
};
Dof dof_of(int NDIM, int k) {
  if (k <= NDIM) return {Dof::Translation, k - 1};
  if (NDIM == 2 && k == 3) return {Dof::Rotation, 2};
  if (NDIM == 3 && k >= 4 && k <= 6) return {Dof::Rotation, k - 4};
  return {};
}

struct NodeLoad {
  int node = 0, dof = 0;
  double value = 0.0;
};

double angle_between(Point a, Point b) { return std::acos(std::clamp(dot(a, b), -1.0, 1.0)); }

// The angle from d to the nearest of the taken directions.
double room(const std::vector<Point>& taken, Point d) {
  double r = std::numbers::pi;
  for (Point t : taken) r = std::min(r, angle_between(d, t));
  return r;
}

// A text a few characters shorter, ending in an ellipsis; never cut inside a UTF-8 character.
void shorten(std::string& text) {
  const std::string ellipsis = "…";
  if (text.ends_with(ellipsis)) text.resize(text.size() - ellipsis.size());
  for (int i = 0; i < 4 && !text.empty(); ++i) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (text.empty()) break;
    text.pop_back();
  }
  text += ellipsis;
}

// A note in lines of the width, broken after its " · " separators; a part wider than a line is
// left for shortening.
std::vector<std::string> wrapped(const std::string& note, double width) {
  const std::string separator = " · ";
  std::vector<std::string> lines{""};
  std::size_t from = 0;
  while (from <= note.size()) {
    std::size_t to = note.find(separator, from);
    if (to == std::string::npos) to = note.size();
    const std::string part = note.substr(from, to - from);
    const std::string joined = lines.back().empty() ? part : lines.back() + separator + part;
    if (lines.back().empty() || text_width(joined, NOTE_SIZE) <= width)
      lines.back() = joined;
    else
      lines.push_back(part);
    from = to + separator.size();
  }
  return lines;
}

class Builder {
 public:
  Builder(const Structure& s, const Picture& p) : s_(s), p_(p) {
    view_ = p.view;
    view_.space = s.NDIM == 3;
  }

  Scene build() {
    deformation();
    loads_of_the_load_case();
    stresses();
    page_and_fit();
    structure();
    supports();
    loads();
    labels();
    // Coordinates near the largest double, or a scale that carries the displaced nodes beyond
    // it, leave nothing to draw.
    for (const Primitive& p : scene_.items)
      for (Point q : p.points)
        if (!std::isfinite(q.x) || !std::isfinite(q.y))
          throw PlotError("das Bild lässt sich nicht zeichnen: Koordinaten oder Verschiebungen "
                          "mal Skalierung sind zu groß");
    return std::move(scene_);
  }

 private:
  const Structure& s_;
  const Picture& p_;
  View view_;
  Scene scene_;

  std::vector<Point> view_at_, view_deformed_;  // view coordinates of the nodes
  std::vector<Point> at_, deformed_at_;         // page points of the nodes
  bool deformed_ = false;
  double scale_ = 0.0;
  double largest_ = 0.0;  // the largest translation and its node
  int largest_at_ = 0;
  std::vector<NodeLoad> loads_;
  std::vector<double> stress_;                  // per element, NaN where none
  double stress_lo_ = 0.0, stress_hi_ = 0.0;
  bool coloured_ = false;

  double k_ = 1.0, ox_ = 0.0, oy_ = 0.0;        // page = (ox + k x, oy - k y)
  Box area_;
  std::vector<std::vector<Point>> taken_;       // per node: directions of lines and symbols
  std::vector<bool> rotation_held_;             // per node: a rotation square is drawn
  LegendContent legend_;
  // A label round a point, placed after the node and element numbers.
  struct PendingLabel {
    Kind kind;
    int node, dof;
    std::string text;
    double size;
    Point at;                  // round this point,
    double gap;                // this far off,
    std::vector<Point> taken;  // preferably not in these directions
  };
  std::vector<PendingLabel> load_labels_, support_labels_;
  std::vector<std::pair<Point, Point>> arrow_segments_;

  Point page(Point v) const { return {ox_ + k_ * v.x, oy_ - k_ * v.y}; }
  // The page direction of a structure axis (a unit vector; (0, 0) when seen end on).
  Point page_axis(int axis) const {
    Vec3 e{0.0, 0.0, 0.0};
    e[static_cast<std::size_t>(axis)] = 1.0;
    const Point v = project(view_, e);
    return length(v) < 1e-9 ? Point{0.0, 0.0} : unit(Point{v.x, -v.y});
  }
  Point node_at(int n) const { return at_[static_cast<std::size_t>(n - 1)]; }

  // 1. The deformed shape: the view points of the displaced nodes.
  void deformation() {
    for (const Vec3& x : s_.nodes) view_at_.push_back(project(view_, x));
    if (!p_.translations) return;
    const Translations& u = *p_.translations;
    assert(u.size() == s_.nodes.size());
    for (std::size_t n = 0; n < u.size(); ++n) {
      const double d = std::hypot(u[n][0], u[n][1], u[n][2]);
      if (d > largest_) {
        largest_ = d;
        largest_at_ = static_cast<int>(n + 1);
      }
    }
    scale_ = p_.scale ? *p_.scale : automatic_scale(s_.nodes, u);
    deformed_ = scale_ > 0.0 && largest_ > 0.0;
    for (std::size_t n = 0; n < s_.nodes.size(); ++n) {
      const Vec3& x = s_.nodes[n];
      const Vec3 d{x[0] + scale_ * u[n][0], x[1] + scale_ * u[n][1], x[2] + scale_ * u[n][2]};
      view_deformed_.push_back(project(view_, d));
    }
    if (deformed_) scene_.deformation_scale = scale_;
  }

  // 2. The loads of the load case, records at one node added as the program adds them.
  void loads_of_the_load_case() {
    std::map<std::pair<int, int>, double> total;
    for (const LoadRecord& r : s_.loads) {
      if (r.load_case != p_.load_case) continue;
      for (int k = 1; k <= s_.NFG; ++k) total[{r.node, k}] += r.values[static_cast<std::size_t>(k - 1)];
    }
    for (const auto& [key, value] : total)
      if (value != 0.0 && dof_of(s_.NDIM, key.second).what != Dof::Other)
        loads_.push_back({key.first, key.second, value});
  }

  // 3. The equivalent stress of each triangle from the translations.
  void stresses() {
    stress_.assign(s_.elements.size(), std::numeric_limits<double>::quiet_NaN());
    if (!p_.stress || !p_.translations) return;
    const Translations& u = *p_.translations;
    bool any = false;
    for (std::size_t i = 0; i < s_.elements.size(); ++i) {
      const Element& e = s_.elements[i];
      if (e.shape != ElementShape::Triangle) continue;
      std::array<std::array<double, 2>, 3> xy{}, d{};
      for (std::size_t j = 0; j < 3; ++j) {
        const std::size_t n = static_cast<std::size_t>(e.nodes[j] - 1);
        xy[j] = {s_.nodes[n][0], s_.nodes[n][1]};
        d[j] = {u[n][0], u[n][1]};
      }
      const double sv = equivalent_stress(xy, d, e.E, e.nu);
      if (!std::isfinite(sv)) continue;
      stress_[i] = sv;
      stress_lo_ = any ? std::min(stress_lo_, sv) : sv;
      stress_hi_ = any ? std::max(stress_hi_, sv) : sv;
      any = true;
    }
    coloured_ = any;
    if (any) {
      scene_.stress_min = stress_lo_;
      scene_.stress_max = stress_hi_;
    }
  }

  // 4. The page: orientation by the structure's shape, title lines, legend, then the fit of the
  //    structure into what is left.
  void page_and_fit() {
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
    bool first = true;
    const auto extend = [&](Point v) {
      x0 = first ? v.x : std::min(x0, v.x);
      x1 = first ? v.x : std::max(x1, v.x);
      y0 = first ? v.y : std::min(y0, v.y);
      y1 = first ? v.y : std::max(y1, v.y);
      first = false;
    };
    for (Point v : view_at_) extend(v);
    if (deformed_)
      for (Point v : view_deformed_) extend(v);
    const double bw = x1 - x0, bh = y1 - y0;
    const bool portrait = bh > TALL * bw;
    scene_.width = portrait ? LANDSCAPE_H : LANDSCAPE_W;
    scene_.height = portrait ? LANDSCAPE_W : LANDSCAPE_H;
    const double W = scene_.width, H = scene_.height;

    // Title, the structure file's comment, facts, and the notes of this picture.
    double y = MARGIN + TITLE_SIZE;
    scene_.decor.push_back(text_at(MARGIN, y, s_.structure_name + " – Lastfall " +
                                                  std::to_string(p_.load_case),
                                   TITLE_SIZE, true));
    std::vector<std::string> notes;
    if (!s_.comment.empty()) notes.push_back(s_.comment);
    notes.push_back(facts());
    const std::string deformation = deformation_note();
    if (!deformation.empty()) notes.push_back(deformation);
    if (loads_.empty())
      notes.push_back("Lastfall " + std::to_string(p_.load_case) + " hat keine Lasten.");
    y += 4.0;
    for (const std::string& note : notes)
      for (std::string line : wrapped(note, W - 2.0 * MARGIN)) {
        y += LINE_STEP;
        while (line.size() > 4 && text_width(line, NOTE_SIZE) > W - 2.0 * MARGIN) shorten(line);
        scene_.decor.push_back(text_at(MARGIN, y, line, NOTE_SIZE, false));
      }
    const double top = y + 12.0;

    legend_content();
    const double legend_top = add_legend(scene_, legend_, MARGIN, W - MARGIN, H - MARGIN);
    const double right = W - MARGIN - (coloured_ ? COLOUR_BAR_ROOM : 0.0);
    area_ = {MARGIN, top, right, legend_top - 8.0};
    if (coloured_)
      add_colour_bar(scene_, right + 22.0, top + 6.0, std::min(area_.y1, top + 270.0), stress_lo_,
                     stress_hi_);

    // The fit: the same scale both ways, centred; room round it for symbols and arrows.
    const double pad = loads_.empty() ? PAD_SUPPORTS : PAD_LOADS;
    const double aw = std::max(10.0, area_.x1 - area_.x0 - 2.0 * pad);
    const double ah = std::max(10.0, area_.y1 - area_.y0 - 2.0 * pad);
    if (bw > 0.0 && bh > 0.0)
      k_ = std::min(aw / bw, ah / bh);
    else if (bw > 0.0)
      k_ = aw / bw;
    else if (bh > 0.0)
      k_ = ah / bh;
    ox_ = (area_.x0 + area_.x1) / 2.0 - k_ * (x0 + x1) / 2.0;
    oy_ = (area_.y0 + area_.y1) / 2.0 + k_ * (y0 + y1) / 2.0;
    for (Point v : view_at_) at_.push_back(page(v));
    for (Point v : view_deformed_) deformed_at_.push_back(page(v));
    taken_.assign(s_.nodes.size(), {});
    rotation_held_.assign(s_.nodes.size(), false);
  }

  std::string facts() const {
    std::string f = "Befehlsdatei " + s_.command_name + " · ";
    f += view_.space ? "räumlich, Ansicht AZ " + number_text(view_.azimuth) + "°, EL " +
                           number_text(view_.elevation) + "°"
                     : std::string("eben");
    f += " · " + std::to_string(s_.nodes.size()) + " Knoten, " +
         std::to_string(s_.elements.size()) + " Elemente · Freiheitsgrade";
    for (const std::string& n : s_.dof_names) f += " " + n;
    f += s_.LF1 == s_.LFMAX ? " · Lastfall " + std::to_string(s_.LF1)
                            : " · Lastfälle " + std::to_string(s_.LF1) + " bis " +
                                  std::to_string(s_.LFMAX);
    return f;
  }

  std::string deformation_note() const {
    if (!p_.translations) return {};
    const std::string from = "Verschiebungen aus " + p_.translations_name + ": ";
    if (!deformed_) return from + "kein Knoten bewegt sich, keine verformte Lage gezeichnet.";
    std::string note = from + "verformte Lage gestrichelt, " + number_text(scale_) +
                       "-fach vergrößert; größte Verschiebung " + number_text(largest_) +
                       " an Knoten " + std::to_string(largest_at_);
    if (coloured_) note += " · Dreiecke gefärbt nach der Vergleichsspannung SIGV";
    return note;
  }

  void legend_content() {
    for (const Element& e : s_.elements) {
      legend_.bars |= e.shape == ElementShape::Bar;
      legend_.beams |= e.shape == ElementShape::Beam;
      legend_.triangles |= e.shape == ElementShape::Triangle;
    }
    for (const Constraint& c : s_.constraints) {
      const Dof d = dof_of(s_.NDIM, c.dof);
      legend_.held_translation |= d.what == Dof::Translation && c.value == 0.0;
      legend_.prescribed |= d.what == Dof::Translation && c.value != 0.0;
      legend_.held_rotation |= d.what == Dof::Rotation;
    }
    for (const NodeLoad& l : loads_) {
      const Dof d = dof_of(s_.NDIM, l.dof);
      legend_.forces |= d.what == Dof::Translation;
      legend_.moment_arcs |= d.what == Dof::Rotation && !view_.space;
      legend_.moment_vectors |= d.what == Dof::Rotation && view_.space;
    }
    legend_.slim_supports = view_.space;
    legend_.deformed = deformed_;
    legend_.deformation_scale = scale_;
  }

  // 5. Elements (faces first, so that every line lies on them), the deformed shape, nodes.
  void structure() {
    for (std::size_t i = 0; i < s_.elements.size(); ++i) {
      const Element& e = s_.elements[i];
      if (e.shape != ElementShape::Triangle) continue;
      Primitive p;
      p.kind = Kind::Triangle;
      p.element = e.number;
      for (int n : e.nodes) p.points.push_back(node_at(n));
      if (std::isfinite(stress_[i])) {
        p.value = stress_[i];
        const double span = stress_hi_ - stress_lo_;
        p.fill = stress_colour(span > 0.0 ? (stress_[i] - stress_lo_) / span : 0.5);
      } else {
        p.fill = FACE;
      }
      scene_.items.push_back(p);
    }
    for (const Element& e : s_.elements) {
      if (e.shape == ElementShape::Triangle) continue;
      Primitive p;
      p.kind = e.shape == ElementShape::Beam ? Kind::Beam : Kind::Bar;
      p.element = e.number;
      p.points = {node_at(e.nodes[0]), node_at(e.nodes[1])};
      scene_.items.push_back(p);
    }
    // Directions of the lines at each node, for supports, arrows and labels to keep clear of.
    for (const Element& e : s_.elements)
      for (int a : e.nodes)
        for (int b : e.nodes)
          if (a != b && length(node_at(b) - node_at(a)) > 0.0)
            taken_[static_cast<std::size_t>(a - 1)].push_back(unit(node_at(b) - node_at(a)));

    if (deformed_) {
      for (const Element& e : s_.elements) {
        Primitive p;
        p.kind = e.shape == ElementShape::Triangle ? Kind::DeformedTriangle : Kind::DeformedBar;
        p.element = e.number;
        for (int n : e.nodes) p.points.push_back(deformed_at_[static_cast<std::size_t>(n - 1)]);
        scene_.items.push_back(p);
      }
      for (std::size_t n = 0; n < s_.nodes.size(); ++n) {
        Primitive p;
        p.kind = Kind::DeformedNode;
        p.node = static_cast<int>(n + 1);
        p.points = {deformed_at_[n]};
        scene_.items.push_back(p);
        if (length(deformed_at_[n] - at_[n]) > 2.0) taken_[n].push_back(unit(deformed_at_[n] - at_[n]));
      }
    }
    for (std::size_t n = 0; n < s_.nodes.size(); ++n) {
      Primitive p;
      p.kind = Kind::Node;
      p.node = static_cast<int>(n + 1);
      p.points = {at_[n]};
      scene_.items.push_back(p);
    }
  }

  // 6. Supports: a triangle for each held translation, on the side where no element goes; a
  //    square for held rotations, named when not all of them are held.
  void supports() {
    std::map<int, std::map<int, double>> held;  // node -> dof -> prescribed value
    for (const Constraint& c : s_.constraints) {
      double& v = held[c.node][c.dof];
      if (c.value != 0.0) v = c.value;
    }
    int rotations = 0;
    for (int k = 1; k <= s_.NFG; ++k) rotations += dof_of(s_.NDIM, k).what == Dof::Rotation;

    for (const auto& [n, dofs] : held) {
      const Point at = node_at(n);
      std::vector<int> rotation_dofs;
      for (const auto& [k, value] : dofs) {
        const Dof d = dof_of(s_.NDIM, k);
        if (d.what == Dof::Rotation) rotation_dofs.push_back(k);
        if (d.what != Dof::Translation) continue;
        Point axis = page_axis(d.axis);
        if (length(axis) == 0.0) axis = {0.0, -1.0};
        // Below or left of the node, unless an element lies there and the other side is freer.
        const std::vector<Point>& taken = taken_[static_cast<std::size_t>(n - 1)];
        const double room_below = room(taken, -1.0 * axis), room_above = room(taken, axis);
        const Point side = room_below < SUPPORT_ROOM && room_above > room_below ? axis : -1.0 * axis;
        Primitive p;
        p.kind = Kind::SupportTranslation;
        p.node = n;
        p.dof = k;
        p.value = value;
        p.prescribed = value != 0.0;
        p.points = support_triangle(at, side, view_.space);
        scene_.items.push_back(p);
        if (p.prescribed)
          support_labels_.push_back(
              {Kind::SupportLabel, n, k,
               s_.dof_names[static_cast<std::size_t>(k - 1)] + " = " + number_text(value),
               ELEMENT_LABEL_SIZE, at + (SUPPORT_HEIGHT + GROUND_GAP + HATCH) * side, 3.0,
               {-1.0 * side}});
        taken_[static_cast<std::size_t>(n - 1)].push_back(side);
      }
      if (rotation_dofs.empty()) continue;
      Primitive p;
      p.kind = Kind::SupportRotation;
      p.node = n;
      p.dof = rotation_dofs.front();
      p.points = support_square(at);
      rotation_held_[static_cast<std::size_t>(n - 1)] = true;
      scene_.items.push_back(p);
      // Name the held rotations when some are free, and any prescribed rotation.
      std::string names;
      bool prescribed = false;
      for (int k : rotation_dofs) {
        const double v = dofs.at(k);
        names += (names.empty() ? "" : " ") + s_.dof_names[static_cast<std::size_t>(k - 1)];
        if (v != 0.0) {
          names += " = " + number_text(v);
          prescribed = true;
        }
      }
      if (prescribed || static_cast<int>(rotation_dofs.size()) < rotations)
        support_labels_.push_back({Kind::SupportLabel, n, p.dof, names, ELEMENT_LABEL_SIZE, at,
                                   SQUARE_HALF + 2.0, taken_[static_cast<std::size_t>(n - 1)]});
    }
  }

  // 7. Loads: an arrow for each force component, its length by its size, its tip at the node
  //    unless an element lies under the body; moments as arcs in the plane, as double-headed
  //    arrows along the axis in space.
  void loads() {
    double largest_force = 0.0, largest_moment = 0.0;
    for (const NodeLoad& l : loads_) {
      double& m = dof_of(s_.NDIM, l.dof).what == Dof::Translation ? largest_force : largest_moment;
      m = std::max(m, std::fabs(l.value));
    }
    for (const NodeLoad& l : loads_) {
      const Dof d = dof_of(s_.NDIM, l.dof);
      const Point at = node_at(l.node);
      std::vector<Point>& taken = taken_[static_cast<std::size_t>(l.node - 1)];
      const std::string text = number_text(std::fabs(l.value));
      Primitive p;
      p.node = l.node;
      p.dof = l.dof;
      p.value = l.value;
      if (d.what == Dof::Rotation && !view_.space) {
        p.kind = Kind::MomentArc;
        p.points = moment_arc(at, MOMENT_RADIUS, l.value > 0.0);
        scene_.items.push_back(p);
        load_labels_.push_back({Kind::LoadLabel, l.node, l.dof, text, LOAD_LABEL_SIZE, at,
                                MOMENT_RADIUS + 3.0, taken});
        continue;
      }
      Point axis = page_axis(d.axis);
      if (length(axis) == 0.0) axis = unit(Point{1.0, 1.0});
      const Point v = (l.value > 0.0 ? 1.0 : -1.0) * axis;
      const double largest = d.what == Dof::Translation ? largest_force : largest_moment;
      const double L = std::max(ARROW_SHORTEST, ARROW_LONGEST * std::fabs(l.value) / largest);
      // Room behind the node (tip at the node) and in front of it (tail at the node).
      const double room_behind = room(taken, -1.0 * v), room_ahead = room(taken, v);
      const bool tip_at_node = room_behind >= ARROW_ROOM || room_behind >= room_ahead;
      const Point tail = tip_at_node ? at - (L + ARROW_GAP) * v : at + ARROW_GAP * v;
      const Point tip = tip_at_node ? at - ARROW_GAP * v : at + (L + ARROW_GAP) * v;
      p.kind = d.what == Dof::Translation ? Kind::Force : Kind::MomentVector;
      p.points = {tail, tip};
      arrow_segments_.push_back({tail, tip});
      scene_.items.push_back(p);
      taken.push_back(tip_at_node ? -1.0 * v : v);
      // The value beyond the arrow's free end.
      const Point free_end = tip_at_node ? tail : tip;
      const Point back = tip_at_node ? v : -1.0 * v;
      load_labels_.push_back(
          {Kind::LoadLabel, l.node, l.dof, text, LOAD_LABEL_SIZE, free_end, 3.0, {back}});
    }
  }

  // 8. Labels: node numbers first, then element numbers, then load values and prescribed
  //    values, each where it covers least.
  void labels() {
    LabelPlacer placer(area_);
    for (const Primitive& p : scene_.items) {
      switch (p.kind) {
        case Kind::Bar:
        case Kind::Beam:
          placer.add_segment(p.points[0], p.points[1], W_LINE, p.element);
          break;
        case Kind::Triangle:
          for (std::size_t j = 0; j < 3; ++j)
            placer.add_segment(p.points[j], p.points[(j + 1) % 3], W_LINE, p.element);
          break;
        case Kind::DeformedBar:
        case Kind::DeformedTriangle: {
          const std::size_t edges = p.points.size() == 3 ? 3 : 1;
          for (std::size_t j = 0; j < edges; ++j)
            placer.add_segment(p.points[j], p.points[(j + 1) % p.points.size()], W_DEFORMED,
                               p.element);
          break;
        }
        case Kind::Node:
          placer.add_box(box_around(p.points[0], 4.0, 4.0), W_NODE);
          break;
        case Kind::SupportTranslation:
          // The triangle's sides and the ground line: labels may sit between the triangles.
          for (std::size_t j = 0; j < 3; ++j)
            placer.add_segment(p.points[j], p.points[(j + 1) % 3], W_SYMBOL);
          placer.add_segment(p.points[3], p.points[4], W_SYMBOL);
          break;
        case Kind::SupportRotation:
          for (std::size_t j = 0; j < 4; ++j)
            placer.add_segment(p.points[j], p.points[(j + 1) % 4], W_SYMBOL);
          break;
        case Kind::MomentArc:
          for (std::size_t j = 0; j + 1 < p.points.size(); ++j)
            placer.add_segment(p.points[j], p.points[j + 1], W_SYMBOL);
          break;
        default:
          break;
      }
    }
    for (const auto& [a, b] : arrow_segments_) placer.add_segment(a, b, W_ARROW);

    for (std::size_t n = 0; n < s_.nodes.size(); ++n) {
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
      p.points = {placer.place(c, hw, hh, 0, NODE_LABEL_ON_LINE)};
      scene_.items.push_back(p);
    }
    for (const Element& e : s_.elements) {
      const std::string text = std::to_string(e.number);
      const double hw = text_width(text, ELEMENT_LABEL_SIZE) / 2.0 + 2.5;
      const double hh = ELEMENT_LABEL_SIZE / 2.0 + 2.0;
      Primitive p = label(Kind::ElementLabel, text, ELEMENT_LABEL_SIZE, hw, hh);
      p.element = e.number;
      p.points = {placer.place(element_candidates(e, hw, hh), hw, hh, e.number)};
      scene_.items.push_back(p);
    }
    for (const std::vector<PendingLabel>* list : {&load_labels_, &support_labels_}) {
      for (const PendingLabel& l : *list) {
        const double hw = text_width(l.text, l.size) / 2.0 + 2.0;
        const double hh = l.size / 2.0 + 1.5;
        Primitive p = label(l.kind, l.text, l.size, hw, hh);
        p.node = l.node;
        p.dof = l.dof;
        p.points = {placer.place(candidates_round(l.at, l.gap, hw, hh, l.taken), hw, hh)};
        scene_.items.push_back(p);
      }
    }
  }

  static Primitive label(Kind kind, const std::string& text, double size, double hw, double hh) {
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
  std::vector<LabelPlacer::Candidate> element_candidates(const Element& e, double hw,
                                                         double hh) const {
    std::vector<LabelPlacer::Candidate> c;
    if (e.shape == ElementShape::Triangle) {
      const Point a = node_at(e.nodes[0]), b = node_at(e.nodes[1]), d = node_at(e.nodes[2]);
      const Point centroid = (1.0 / 3.0) * (a + b + d);
      c.push_back({centroid, 0.0});
      for (Point corner : {a, b, d}) c.push_back({centroid + 0.35 * (corner - centroid), 6.0});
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
};

}  // namespace

Scene build_scene(const Structure& structure, const Picture& picture) {
  return Builder(structure, picture).build();
}

}  // namespace plot
