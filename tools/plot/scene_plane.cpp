// The scene's isoparametric plane elements: their faces or stress bands, their rims through the
// midside nodes, and their displaced rims. Page points, y downwards.
// Holds   the bands of one element are cut from its small triangles (subdivided), fine enough
//         that a side of one is about PIECE_SIZE points on the page; an element whose values
//         all lie in one band is one polygon, its rim, so that a dense mesh stays small.
#include "plot/plane_elements.hpp"
#include "plot/scene_builder.hpp"

namespace plot::builder {

namespace {

constexpr double PIECE_SIZE = 12.0;  // the page size of a small triangle of the bands
constexpr double CURVE_STEP = 6.0;   // the page length of a straight piece of a curved side
constexpr int MOST_PIECES = 8;       // cells a side of the subdivision, at most

}  // namespace

double Builder::page_size(const Element& e) const {
  double size = 0.0;
  const auto corners = static_cast<std::size_t>(corner_count(e.shape));
  for (std::size_t i = 0; i < corners; ++i)
    for (std::size_t j = i + 1; j < corners; ++j)
      size = std::max(size, length(node_at(e.nodes[i]) - node_at(e.nodes[j])));
  return size;
}

int Builder::steps_a_side(const Element& e) const {
  if (e.shape != ElementShape::Triangle6 && e.shape != ElementShape::Quad8) return 1;
  return std::clamp(static_cast<int>(std::ceil(page_size(e) / CURVE_STEP)), 2, 12);
}

std::vector<Point> Builder::on_page(const std::vector<Planar>& xy) const {
  std::vector<Point> points;
  points.reserve(xy.size());
  for (const Planar& p : xy) points.push_back(page(project(view_, {p[0], p[1], 0.0})));
  return points;
}

Colour Builder::band_colour(int band) const {
  const int bands = static_cast<int>(levels_.size()) - 1;
  return stress_colour(bands <= 1 ? 0.5 : (band + 0.5) / bands);
}

int Builder::band_of(double v) const {
  const auto above = std::upper_bound(levels_.begin() + 1, levels_.end() - 1, v);
  return static_cast<int>(above - levels_.begin()) - 1;
}

// 5a. An isoparametric element: its bands (when coloured) and its rim.
void Builder::plane_element(const Element& e) {
  Primitive rim;
  rim.kind = Kind::PlaneElement;
  rim.element = e.number;
  rim.points = on_page(plane_outline(s_, e, steps_a_side(e)));
  rim.fill = FACE;
  rim.outlined = !dense_;
  if (contoured_) {
    const int n = std::clamp(static_cast<int>(std::ceil(page_size(e) / PIECE_SIZE)),
                             e.shape == ElementShape::Quad4 ? 1 : 2, MOST_PIECES);
    const std::vector<ValuedTriangle> pieces = subdivided(s_, e, node_value_, n);
    int lowest = CONTOUR_BANDS, highest = -1;
    for (const ValuedTriangle& t : pieces)
      for (double v : t.v) {
        lowest = std::min(lowest, band_of(v));
        highest = std::max(highest, band_of(v));
      }
    if (lowest == highest) {
      // One band: the element's face in its colour.
      rim.fill = band_colour(lowest);
      rim.dof = lowest + 1;
      rim.value = levels_[static_cast<std::size_t>(lowest)];
    } else {
      rim.filled = false;
      for (const ValuedTriangle& t : pieces)
        for (const BandPiece& piece : band_pieces(t, levels_)) {
          Primitive p;
          p.kind = Kind::ContourBand;
          p.element = e.number;
          p.dof = piece.band + 1;
          p.value = levels_[static_cast<std::size_t>(piece.band)];
          p.fill = band_colour(piece.band);
          p.points = on_page(piece.polygon);
          scene_.items.push_back(std::move(p));
        }
    }
  }
  rims_.push_back(std::move(rim));
}

// The points of side `side` of element e of structure s (the displaced one for the deformed
// shape), from corner to corner.
std::vector<Point> Builder::side_on_page(const Structure& s, const Element& e, int side) const {
  const int steps = is_isoparametric(e.shape) ? steps_a_side(e) : 1;
  const std::vector<Planar> rim = plane_outline(s, e, steps);
  std::vector<Planar> part;
  for (int k = 0; k <= steps; ++k)
    part.push_back(
        rim[static_cast<std::size_t>((side * steps + k) % static_cast<int>(rim.size()))]);
  return on_page(part);
}

// The structure with its nodes displaced by the deformation scale, in the plane.
Structure Builder::displaced() const {
  Structure d = s_;
  const Translations& u = *p_.translations;
  for (std::size_t n = 0; n < d.nodes.size(); ++n)
    for (std::size_t k = 0; k < 3; ++k) d.nodes[n][k] += scale_ * u[n][k];
  return d;
}

}  // namespace plot::builder
