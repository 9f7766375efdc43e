// The scene builder of tragwerk-plot, shared by the files of its steps: scene.cpp (the data of
// the load case, the page and its fit), scene_symbols.cpp (elements, supports, loads) and
// scene_labels.cpp (the labels). Page points, y downwards.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "plot/plane_elements.hpp"
#include "plot/scene_parts.hpp"

namespace plot::builder {

using namespace parts;

inline constexpr double MARGIN = 28.0;
inline constexpr double LANDSCAPE_W = 842.0, LANDSCAPE_H = 595.0;  // A4
inline constexpr double TALL = 1.25;  // a structure this much taller than wide goes portrait
inline constexpr double TITLE_SIZE = 15.0;
inline constexpr double NOTE_SIZE = 9.0;
inline constexpr double LINE_STEP = 14.0;
inline constexpr double COLOUR_BAR_ROOM = 80.0;
inline constexpr int BENDING_POINTS = 17;        // stations of a beam's bending line
inline constexpr double DIAGRAM_LARGEST = 40.0;  // the largest ordinate of a force diagram
inline constexpr double PAD_DIAGRAM = DIAGRAM_LARGEST + 22.0;
inline constexpr double TRIAD_LENGTH = 26.0;  // an axis of the triad seen square on
inline constexpr int LABELLED_NODES = 60;     // above this, only every k-th number is drawn
inline constexpr double PAD_SUPPORTS = 34.0;  // room round the structure for supports and labels
inline constexpr double PAD_LOADS = ARROW_LONGEST + 24.0;
inline constexpr double ARROW_ROOM = 25.0 * std::numbers::pi / 180.0;  // an arrow body keeps clear
inline constexpr double SUPPORT_ROOM = 30.0 * std::numbers::pi / 180.0;  // and so does a support

// Label obstacle weights: what a label must not cover, roughly in order of harm.
inline constexpr double W_NODE = 40.0, W_SYMBOL = 15.0, W_LINE = 10.0, W_ARROW = 12.0,
                        W_DEFORMED = 3.0;
inline constexpr double NODE_LABEL_ON_LINE = 0.3;  // node numbers: near the node matters more

// What degree of freedom k of a node is: a translation along an axis, a rotation about one, or
// neither (degrees beyond the plane's three).
struct Dof {
  enum What { Translation, Rotation, Other } what = Other;
  int axis = 0;  // 0 X, 1 Y, 2 Z
};
inline Dof dof_of(int NDIM, int k) {
  if (k <= NDIM) return {Dof::Translation, k - 1};
  if (NDIM == 2 && k == 3) return {Dof::Rotation, 2};
  if (NDIM == 3 && k >= 4 && k <= 6) return {Dof::Rotation, k - 4};
  return {};
}

struct NodeLoad {
  int node = 0, dof = 0;
  double value = 0.0;
};

inline double angle_between(Point a, Point b) {
  return std::acos(std::clamp(dot(a, b), -1.0, 1.0));
}

// The angle from d to the nearest of the taken directions.
inline double room(const std::vector<Point>& taken, Point d) {
  double r = std::numbers::pi;
  for (Point t : taken) r = std::min(r, angle_between(d, t));
  return r;
}

// A text a few characters shorter, ending in an ellipsis; never cut inside a UTF-8 character.
inline void shorten(std::string& text) {
  const std::string ellipsis = "…";
  if (text.ends_with(ellipsis)) text.resize(text.size() - ellipsis.size());
  for (int i = 0; i < 4 && !text.empty(); ++i) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
      text.pop_back();
    if (text.empty()) break;
    text.pop_back();
  }
  text += ellipsis;
}

// A note in lines of the width, broken after its " · " separators; a part wider than a line is
// left for shortening.
inline std::vector<std::string> wrapped(const std::string& note, double width) {
  const std::string separator = " · ";
  std::vector<std::string> lines{""};
  std::size_t from = 0;
  while (from <= note.size()) {
    std::size_t to = note.find(separator, from);
    if (to == std::string::npos) to = note.size();
    const std::string part = note.substr(from, to - from);
    const std::string joined = lines.back().empty() ? part : lines.back() + separator + part;
    if (lines.back().empty() || text_width(joined, NOTE_SIZE) <= width) lines.back() = joined;
    else lines.push_back(part);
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

  Scene build();

 private:
  const Structure& s_;
  const Picture& p_;
  View view_;
  Scene scene_;

  std::vector<Point> view_at_, view_deformed_;  // view coordinates of the nodes
  std::vector<Point> at_, deformed_at_;         // page points of the nodes
  bool deformed_ = false;
  bool dense_ = false;  // triangles without outlines, the mesh's rim instead (DENSE_MESH_AREA)
  double scale_ = 0.0;
  double largest_ = 0.0;  // the largest translation and its node
  int largest_at_ = 0;
  std::vector<NodeLoad> loads_;
  std::vector<SpanLoad> span_loads_;  // of the load case, on bars and beams
  std::vector<double> stress_;        // per element, NaN where none
  double stress_lo_ = 0.0, stress_hi_ = 0.0;
  bool coloured_ = false;
  bool contoured_ = false;          // isoparametric elements coloured in bands
  std::vector<double> node_value_;  // their stress component at the nodes
  std::vector<double> levels_;      // the bands' edges, CONTOUR_BANDS + 1
  std::vector<Primitive> rims_;     // the isoparametric elements' rims, drawn above their bands

  double k_ = 1.0, ox_ = 0.0, oy_ = 0.0;  // page = (ox + k x, oy - k y)
  Box area_;
  std::vector<std::vector<Point>> taken_;  // per node: directions of lines and symbols
  std::vector<bool> rotation_held_;        // per node: a rotation square is drawn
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
  void deformation();

  Translations with_spans(const Translations& u) const;

  // 2. The loads of the load case, records at one node added as the program adds them.
  void loads_of_the_load_case();

  // 3. The equivalent stress of each triangle from the translations.
  void stresses();

  // 4. The page: orientation by the structure's shape, title lines, legend, then the fit of the
  //    structure into what is left.
  void page_and_fit();

  std::string facts() const;

  // Whether the triangles, fitted into a page of width W and height H, are a dense mesh.
  bool dense_mesh(double W, double H, double bw, double bh) const;

  std::string deformation_note() const;
  std::string stress_words() const;
  std::string coloured_words() const;  // what the colours show
  std::string diagram_note() const;
  std::array<std::string, 2> diagram_words() const;  // name, sign rule

  void legend_content();

  // 5. Elements (faces first, so that every line lies on them), the deformed shape, nodes.
  void structure();

  // 5c. The deformed shape: displaced rims, bars, beams (their bending lines), nodes.
  void deformed_shape(const std::vector<RimEdge>& rim);

  // 5a. An isoparametric element: its bands (when coloured) and its rim, kept in rims_ to go
  //     above every band.
  void plane_element(const Element& e);
  double page_size(const Element& e) const;  // the longest distance of its corners on the page
  int steps_a_side(const Element& e) const;  // straight pieces of a side of its rim
  std::vector<Point> on_page(const std::vector<Planar>& xy) const;
  std::vector<Point> side_on_page(const Structure& s, const Element& e, int side) const;
  Colour band_colour(int band) const;
  int band_of(double v) const;
  Structure displaced() const;

  // 5b. The force diagram: an ordinate at each end of each bar and beam, across the element,
  //     the largest one DIAGRAM_LARGEST long; M on the side of local -y (the tension side).
  void diagram();

  void through_stations(const Element& e, const std::vector<std::array<double, 2>>& row,
                        const std::array<double, 2>& ends, Point per_value, double largest,
                        Primitive& p, std::vector<Primitive>& texts) const;

  // The axis triad of a space view, in the corner left of the legend.
  void triad(double bottom);

  // Every k-th node and element gets its number: 1 up to LABELLED_NODES nodes.
  int label_step() const;

  // 6. Supports: a triangle for each held translation, on the side where no element goes; a
  //    square for held rotations, named when not all of them are held.
  void supports();

  // 6b. Releases at beam ends (open circles), springs at nodes (zigzags, spirals).
  void releases_and_springs();

  // 7. Loads: an arrow for each force component, its length by its size, its tip at the node
  //    unless an element lies under the body; moments as arcs in the plane, as double-headed
  //    arrows along the axis in space.
  void loads();

  // 7b. The loads between the nodes of bars and beams: line loads, single forces, moments.
  void span_loads();
  Point span_load_direction(const Element& e, const SpanLoad& l) const;

  // 8. Labels: node numbers first, then element numbers, then load values and prescribed
  //    values, each where it covers least.
  void labels();

  void obstacles(LabelPlacer& placer) const;

  static Primitive label(Kind kind, const std::string& text, double size, double hw, double hh);

  // Along a bar or beam from its middle outwards, then beside the middle; inside a triangle
  // from its centroid towards the corners.
  std::vector<LabelPlacer::Candidate> element_candidates(const Element& e, double hw,
                                                         double hh) const;
};

}  // namespace plot::builder
