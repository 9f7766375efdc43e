// The scene's force diagram, the axis triad of a space view and the thinning of the numbers.
#include "plot/diagram_quantity.hpp"
#include "plot/scene_builder.hpp"

namespace plot::builder {

// 5b. The force diagram: ordinates across each bar and beam from the section forces at its
//     ends, linear between them; labels with the end values where they are not zero.
void Builder::diagram() {
  if (!p_.diagram) return;
  const ForceDiagram& d = *p_.diagram;
  double largest = 0.0;
  for (const auto& [element, v] : d.ends)
    largest = std::max({largest, std::abs(v[0]), std::abs(v[1])});
  for (const auto& [element, row] : d.stations)
    for (const auto& [x, v] : row) largest = std::max(largest, std::abs(v));
  if (!(largest > 0.0)) return;
  const double per_unit = DIAGRAM_LARGEST / largest;
  // M on the tension side: a positive moment pulls the fibre of local -y (MY: of +z).
  const DiagramQuantity* q =
      diagram_quantity(d.quantity.empty() ? std::string(1, d.what) : d.quantity);
  const double side = q != nullptr ? q->side : d.what == 'M' ? -1.0 : 1.0;
  const int axis = q != nullptr ? q->axis : 2;
  std::vector<Primitive> faces, texts;
  for (const Element& e : s_.elements) {
    const auto v = d.ends.find(e.number);
    if (is_plane(e.shape) || v == d.ends.end()) continue;
    const Point a = node_at(e.nodes[0]), b = node_at(e.nodes[1]);
    const Point along = unit(b - a);
    // Local +y in the page: the axis turned +90 degrees in the structure, whose y is up; in
    // space the local axis of the member's plane as the view projects it, shortened where the
    // plane is seen at a slant (and nothing where it is seen edge on).
    Point plus_y{along.y, -along.x};
    if (view_.space) {
      const Point v = project(view_, axis == 3 ? e.local_z : e.local_y);
      plus_y = {v.x, -v.y};
    }
    const Point o1 = (side * v->second[0] * per_unit) * plus_y;
    const Point o2 = (side * v->second[1] * per_unit) * plus_y;
    Primitive p;
    p.kind = Kind::Diagram;
    p.element = e.number;
    p.points = {a, a + o1, b + o2, b};
    p.fill = DIAGRAM_FACE;
    p.value = std::abs(v->second[0]) >= std::abs(v->second[1]) ? v->second[0] : v->second[1];
    if (const auto row = d.stations.find(e.number); row != d.stations.end())
      through_stations(e, row->second, v->second, side * per_unit * plus_y, largest, p, texts);
    faces.push_back(p);
    for (int end = 0; end < 2; ++end) {
      const double value = v->second[static_cast<std::size_t>(end)];
      if (std::abs(value) <= 1e-9 * largest) continue;
      const Point base = end == 0 ? a : b;
      const Point o = end == 0 ? o1 : o2;
      Primitive t = label(Kind::DiagramLabel, number_text(value), LOAD_LABEL_SIZE, 0.0, 0.0);
      t.half_width = text_width(t.text, LOAD_LABEL_SIZE) / 2.0 + 2.0;
      t.half_height = LOAD_LABEL_SIZE / 2.0 + 1.5;
      t.element = e.number;
      t.value = value;
      // Beyond the ordinate's tip, a little inside the element so that two ends at one node
      // keep apart.
      const Point inward = (end == 0 ? 1.0 : -1.0) * along;
      t.points = {base + o + (t.half_height + 3.0) * unit(o) + (t.half_width + 2.0) * inward};
      // A value that continues through a node is named once there.
      t.node = e.nodes[static_cast<std::size_t>(end)];
      bool twin = false;
      for (const Primitive& other : texts) twin |= other.text == t.text && other.node == t.node;
      if (!twin) texts.push_back(t);
    }
  }
  // The faces under the elements, so that the members stay on top; the values above all.
  std::size_t under = 0;
  const auto face = [](Kind k) {
    return k == Kind::Triangle || k == Kind::ContourBand || k == Kind::PlaneElement;
  };
  while (under < scene_.items.size() && face(scene_.items[under].kind)) ++under;
  scene_.items.insert(scene_.items.begin() + static_cast<std::ptrdiff_t>(under), faces.begin(),
                      faces.end());
  scene_.items.insert(scene_.items.end(), texts.begin(), texts.end());
}

// The diagram of a loaded span through its stations (x, value): p's points from the first end
// through each station's ordinate (value times per_value) to the second end; its largest and
// smallest value inside the span named at their tips where they lie beyond the end values.
void Builder::through_stations(const Element& e, const std::vector<std::array<double, 2>>& row,
                               const std::array<double, 2>& ends, Point per_value, double largest,
                               Primitive& p, std::vector<Primitive>& texts) const {
  const Point a = node_at(e.nodes[0]), b = node_at(e.nodes[1]);
  const Vec3& xa = s_.nodes[static_cast<std::size_t>(e.nodes[0] - 1)];
  const Vec3& xb = s_.nodes[static_cast<std::size_t>(e.nodes[1] - 1)];
  const double L = std::hypot(xb[0] - xa[0], xb[1] - xa[1], xb[2] - xa[2]);
  p.points = {a};
  const std::array<double, 2>*high = nullptr, *low = nullptr;  // inside the span
  for (const std::array<double, 2>& st : row) {
    p.points.push_back(a + (st[0] / L) * (b - a) + st[1] * per_value);
    if (std::abs(st[1]) > std::abs(p.value)) p.value = st[1];
    if (!(st[0] > 0.0 && st[0] < L)) continue;
    if (high == nullptr || st[1] > (*high)[1]) high = &st;
    if (low == nullptr || st[1] < (*low)[1]) low = &st;
  }
  p.points.push_back(b);
  // A value beyond both ends' is an extreme of the span: named at its tip.
  const double tolerance = 1e-6 * largest;
  const double top = std::max(ends[0], ends[1]);
  const double bottom = std::min(ends[0], ends[1]);
  for (const std::array<double, 2>* peak : {high, low}) {
    if (peak == nullptr || (peak == high && (*peak)[1] <= top + tolerance) ||
        (peak == low && (*peak)[1] >= bottom - tolerance))
      continue;
    const Point o = (*peak)[1] * per_value;
    Primitive t = label(Kind::DiagramLabel, number_text((*peak)[1]), LOAD_LABEL_SIZE, 0.0, 0.0);
    t.half_width = text_width(t.text, LOAD_LABEL_SIZE) / 2.0 + 2.0;
    t.half_height = LOAD_LABEL_SIZE / 2.0 + 1.5;
    t.element = e.number;
    t.value = (*peak)[1];
    t.points = {a + ((*peak)[0] / L) * (b - a) + o + (t.half_height + 3.0) * unit(o)};
    texts.push_back(t);
  }
}

void Builder::triad(double bottom) {
  const Point origin{MARGIN + TRIAD_LENGTH + 12.0, bottom - TRIAD_LENGTH - 12.0};
  static const char* const names[] = {"X", "Y", "Z"};
  for (int axis = 0; axis < 3; ++axis) {
    Vec3 e{0.0, 0.0, 0.0};
    e[static_cast<std::size_t>(axis)] = 1.0;
    const Point v = project(view_, e);
    if (length(v) < 0.05) continue;  // seen end on
    Primitive p;
    p.kind = Kind::Axis;
    p.points = {origin, origin + TRIAD_LENGTH * Point{v.x, -v.y}};
    p.text = names[axis];
    p.size = LEGEND_TEXT_SIZE;
    p.dof = axis + 1;
    scene_.decor.push_back(p);
  }
}

int Builder::label_step() const {
  const int n = static_cast<int>(s_.nodes.size());
  return n <= LABELLED_NODES ? 1 : (n + LABELLED_NODES - 1) / LABELLED_NODES;
}

}  // namespace plot::builder
