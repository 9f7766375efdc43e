// Label placement: each label takes, of a few candidate places, the one that covers the fewest
// lines, symbols and labels placed before it, a greedy choice that keeps numbers readable
// without moving anything else of the picture.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "plot/scene_parts.hpp"

namespace plot::parts {

namespace {

// Costs, not bans: leaving the area weighs as much as covering two labels, and a place with either
// fault is still taken if all others cost more.
constexpr double LABEL_OVERLAP = 100.0;
constexpr double OUTSIDE = 200.0;

// Whether the segment a-b meets the box (Liang-Barsky clipping).
bool crosses(Point a, Point b, const Box& box) {
  // t0 to t1 is the part of the segment not yet cut off by the box's four sides. From (0,0) to
  // (10,0) with a box from x = 4 to 6 around y = 0, the sides in x raise t0 to 0.4 and lower t1 to
  // 0.6; something is left, so they meet. Mere touching counts as well.
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this side, where the division would fail: the segment is either wholly outside
    // it or not cut by it. A segment of no length comes here four times and is tested as a point.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

void LabelPlacer::add_segment(Point a, Point b, double weight, int element) {
  segments_.push_back({a, b, weight, element});
}

void LabelPlacer::add_box(const Box& b, double weight) { boxes_.push_back({b, weight}); }

double LabelPlacer::cost(const Box& b, int own_element, double line_factor) const {
  double c = 0.0;
  if (b.x0 < area_.x0 || b.y0 < area_.y0 || b.x1 > area_.x1 || b.y1 > area_.y1) c += OUTSIDE;
  for (const Box& l : labels_)
    if (b.overlaps(l)) c += LABEL_OVERLAP;
  for (const Weighted& w : boxes_)
    if (b.overlaps(w.box)) c += w.weight;
  // Lines of the label's own element cost nothing; with own_element 0 every segment counts.
  // line_factor scales lines only, not boxes or labels.
  for (const Segment& s : segments_)
    if ((own_element == 0 || s.element != own_element) && crosses(s.a, s.b, b))
      c += line_factor * s.weight;
  return c;
}

// Candidates must not be empty, as front() is read at once. Lines and boxes have to be added
// before, since a label once placed is never moved.
Point LabelPlacer::place(const std::vector<Candidate>& candidates, double half_width,
                         double half_height, int own_element, double line_factor) {
  Point best = candidates.front().centre;
  double best_cost = 0.0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const double c =
        cost(box_around(candidates[i].centre, half_width, half_height), own_element, line_factor) +
        candidates[i].preference;
    // Strictly less, so at equal cost the earlier candidate wins and the order of the list
    // matters.
    if (i == 0 || c < best_cost) {
      best = candidates[i].centre;
      best_cost = c;
    }
  }
  labels_.push_back(box_around(best, half_width, half_height));
  return best;
}

// Here covering a label is a ban, while lines, boxes and the page edge remain costs. With no free
// place nothing is recorded and the caller gets nullopt.
std::optional<Point> LabelPlacer::place_clear(const std::vector<Candidate>& candidates,
                                              double half_width, double half_height,
                                              int own_element, double line_factor) {
  std::vector<Candidate> clear;
  for (const Candidate& c : candidates) {
    const Box b = box_around(c.centre, half_width, half_height);
    if (std::none_of(labels_.begin(), labels_.end(), [&b](const Box& l) { return b.overlaps(l); }))
      clear.push_back(c);
  }
  if (clear.empty()) return std::nullopt;
  return place(clear, half_width, half_height, own_element, line_factor);
}

std::vector<LabelPlacer::Candidate> candidates_round(Point at, double gap, double half_width,
                                                     double half_height,
                                                     const std::vector<Point>& taken) {
  constexpr int directions = 16;
  std::vector<LabelPlacer::Candidate> c;
  for (int k = 0; k < directions; ++k) {
    const double phi = 2.0 * std::numbers::pi * k / directions;
    // y grows downwards on the page, so upper right is (1,-1).
    const Point d{std::cos(phi), std::sin(phi)};
    // Just clear of the point: the box's extent along d plus the gap.
    const double reach = gap + half_width * std::fabs(d.x) + half_height * std::fabs(d.y);
    // Room: the angle to the nearest taken direction; with none, upper right is preferred.
    double room = std::numbers::pi;
    // The directions in taken must have length one for dot to be a cosine; the clamp keeps
    // rounding from pushing it past 1, where acos gives no number.
    for (const Point& t : taken) room = std::min(room, std::acos(std::clamp(dot(d, t), -1.0, 1.0)));
    const Point upper_right = unit(Point{1.0, -1.0});
    // Opposite a single taken direction room is pi and the preference 0; right on it, it is 4 pi,
    // about 12.6, still far below the cost of one covered label.
    const double preference = taken.empty() ? std::acos(std::clamp(dot(d, upper_right), -1.0, 1.0))
                                            : 4.0 * (std::numbers::pi - room);
    c.push_back({at + reach * d, preference});
  }
  std::stable_sort(c.begin(), c.end(),
                   [](const auto& a, const auto& b) { return a.preference < b.preference; });
  return c;
}

}  // namespace plot::parts
