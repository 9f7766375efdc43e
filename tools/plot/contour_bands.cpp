// The contour bands of a triangle whose value is linear between its corners: the triangle cut
// by the half-planes value >= level and value <= next level (Sutherland and Hodgman's clipping,
// in the value), band by band, for the bands its values reach.
// Holds   the pieces of the bands cover the triangle without overlap; a piece has three or more
//         points and its values lie within its band.
#include <algorithm>
#include <cmath>

#include "plot/plane_elements.hpp"
#include "plot/plot.hpp"

namespace plot {

namespace {

struct ValuedPoint {
  Planar xy;
  double v;
};

// The part of the polygon where sign * (v - level) >= 0.
std::vector<ValuedPoint> clipped(const std::vector<ValuedPoint>& polygon, double level,
                                 double sign) {
  std::vector<ValuedPoint> out;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ValuedPoint& p = polygon[i];
    const ValuedPoint& q = polygon[(i + 1) % n];
    const double dp = sign * (p.v - level), dq = sign * (q.v - level);
    if (dp >= 0.0) out.push_back(p);
    if ((dp >= 0.0) != (dq >= 0.0)) {
      const double t = dp / (dp - dq);
      out.push_back(
          {{p.xy[0] + t * (q.xy[0] - p.xy[0]), p.xy[1] + t * (q.xy[1] - p.xy[1])}, level});
    }
  }
  return out;
}

double area(const std::vector<ValuedPoint>& polygon) {
  double twice = 0.0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Planar& p = polygon[i].xy;
    const Planar& q = polygon[(i + 1) % polygon.size()].xy;
    twice += p[0] * q[1] - q[0] * p[1];
  }
  return std::abs(twice) / 2.0;
}

}  // namespace

std::vector<BandPiece> band_pieces(const ValuedTriangle& t, const std::vector<double>& levels) {
  std::vector<BandPiece> pieces;
  const int bands = static_cast<int>(levels.size()) - 1;
  const auto band_of = [&](double v) {
    const auto above = std::upper_bound(levels.begin() + 1, levels.end() - 1, v);
    return static_cast<int>(above - levels.begin()) - 1;
  };
  const double lo = std::min({t.v[0], t.v[1], t.v[2]}), hi = std::max({t.v[0], t.v[1], t.v[2]});
  const int first = band_of(lo), last = band_of(hi);
  const std::vector<ValuedPoint> whole = {{t.xy[0], t.v[0]}, {t.xy[1], t.v[1]}, {t.xy[2], t.v[2]}};
  for (int b = first; b <= last; ++b) {
    std::vector<ValuedPoint> polygon = whole;
    if (b > 0) polygon = clipped(polygon, levels[static_cast<std::size_t>(b)], 1.0);
    if (b < bands - 1) polygon = clipped(polygon, levels[static_cast<std::size_t>(b) + 1], -1.0);
    if (polygon.size() < 3 || !(area(polygon) > 1e-12 * area(whole))) continue;  // a touch
    BandPiece piece{b, {}};
    for (const ValuedPoint& p : polygon) piece.polygon.push_back(p.xy);
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace plot
