// section_force_stations: the section forces of a loaded beam at stations of its span
// (section_forces.hpp).
// Reads   the element's loads of the case (M.STLA through ELEMENT_LOAD_ORDER, f.first ..
//         f.first + f.count - 1), its axes from XE.
// Holds   the part [0, x] is in balance under the first end's forces F1, M1, its loads on
//         [0, x] and the section forces f, m at x (all in local axes, moments about x):
//           f = -F1 - (the loads' forces),
//           m = -M1 + x ex × F1 + (the loads' moments about x) - (the single moments).
//         A line load runs from q1 at a to q2 at b, linear between; a single force or moment
//         at a counts from x = a on for the station just after it. A temperature changes only
//         the end forces. Directions given in global axes take the components of the global
//         axis in the local ones, lambda(k, axis), as the fixed-end forces do. A place of the
//         span line's extremes within 1e-9 L of another station is left out for that one.
#include <algorithm>
#include <cmath>

#include "elements/section_forces.hpp"

namespace {

// One load of the beam in local components: a line load, or a force or a moment at a.
struct LocalLoad {
  enum Kind { Line, Force, Moment } kind = Line;
  double a = 0.0, b = 0.0;
  std::array<double, 3> q1{}, q2{};  // a line load's at a and at b; a force's or moment's in q1
};

std::vector<LocalLoad> local_loads(const ElementAxes& axes, const FixedEndForces& f) {
  std::vector<LocalLoad> out;
  const double L = axes.L;
  for (int i = f.first; i < f.first + f.count; ++i) {
    const ElementLoad& load =
        M.STLA[static_cast<std::size_t>(M.ELEMENT_LOAD_ORDER[static_cast<std::size_t>(i)])];
    const LoadKind kind = load_kind(load.kind);
    const std::optional<LoadDirection> d = load_direction(load.direction);
    if (!d || (kind != LoadKind::Uniform && kind != LoadKind::Trapezoid &&
               kind != LoadKind::Force && kind != LoadKind::Moment))
      continue;
    const LoadSpan span = load_span(load, L);
    LocalLoad l{.a = std::clamp(span.a, 0.0, L), .b = std::clamp(span.b, 0.0, L)};
    const auto& v = load.values;
    const double end = kind == LoadKind::Trapezoid ? v[1] : v[0];
    for (int k = 1; k <= 3; ++k) {
      const double c = d->local ? (k == d->axis ? 1.0 : 0.0) : axes.lambda(k, d->axis);
      l.q1[static_cast<std::size_t>(k - 1)] = v[0] * c;
      l.q2[static_cast<std::size_t>(k - 1)] = end * c;
    }
    l.kind = kind == LoadKind::Force    ? LocalLoad::Force
             : kind == LoadKind::Moment ? LocalLoad::Moment
                                        : LocalLoad::Line;
    if (l.kind == LocalLoad::Line && !(l.b > l.a)) continue;  // a line load of no length
    out.push_back(l);
  }
  return out;
}

// The section forces at x; with `after` the single loads at x itself count.
std::array<double, 6> at(const std::array<double, 6>& first, const std::vector<LocalLoad>& loads,
                         double x, bool after) {
  // Force P (local) and moment about x of the loads on [0, x]: Mp = sum (x - s) ex × p.
  std::array<double, 3> P{}, Mp{};
  for (const LocalLoad& l : loads) {
    if (l.kind == LocalLoad::Line) {
      const double T = std::min(x, l.b) - l.a, X = x - l.a;
      if (T <= 0.0) continue;
      for (std::size_t k = 0; k < 3; ++k) {
        const double s = (l.q2[k] - l.q1[k]) / (l.b - l.a);
        const double force = l.q1[k] * T + 0.5 * s * T * T;
        const double lever =
            l.q1[k] * (X * T - 0.5 * T * T) + s * (0.5 * X * T * T - T * T * T / 3.0);
        P[k] += force;
        if (k == 1) Mp[2] += lever;
        if (k == 2) Mp[1] -= lever;
      }
    } else if (l.a < x || (after && l.a == x)) {
      for (std::size_t k = 0; k < 3; ++k) {
        if (l.kind == LocalLoad::Moment) {
          Mp[k] -= l.q1[k];
        } else {
          P[k] += l.q1[k];
          if (k == 1) Mp[2] += (x - l.a) * l.q1[k];
          if (k == 2) Mp[1] -= (x - l.a) * l.q1[k];
        }
      }
    }
  }
  // ex × F1 = (0, -F1z, F1y).
  return {-first[0] - P[0],
          -first[1] - P[1],
          -first[2] - P[2],
          -first[3] + Mp[0],
          -first[4] - x * first[2] + Mp[1],
          -first[5] + x * first[1] + Mp[2]};
}

}  // namespace

std::vector<SectionForceStation> section_force_stations(ElementKind kind,
                                                        const ElementCoordinates& XE,
                                                        std::span<const double> ends,
                                                        const FixedEndForces& f) {
  const bool space = kind == ElementKind::SpaceBeam;
  const ElementAxes axes = element_axes(kind, XE);
  const double L = axes.L;
  const std::vector<LocalLoad> loads = local_loads(axes, f);
  // The first end's forces in the order N, QY, QZ, MT, MY, MZ.
  std::array<double, 6> first{};
  if (space) {
    for (std::size_t k = 0; k < 6; ++k) first[k] = ends[k];
  } else {
    first = {ends[0], ends[1], 0.0, 0.0, 0.0, ends[2]};
  }

  // The places: the tenths, the line loads' edges, the extremes of the span line, the single
  // loads (two stations each).
  std::vector<double> xs, singles;
  for (int i = 0; i <= 10; ++i) xs.push_back(L * i / 10.0);
  for (const LocalLoad& l : loads) {
    if (l.kind == LocalLoad::Line) {
      xs.push_back(l.a);
      xs.push_back(l.b);
    } else {
      singles.push_back(l.a);
    }
  }
  xs.insert(xs.end(), singles.begin(), singles.end());
  // An extreme within rounding of another place (the middle of a uniform load) is that place.
  std::vector<double> extremes;
  for (const int axis : {2, 3}) {
    if (axis == 3 && !space) continue;
    const SpanExtremes e = span_extremes(kind, axes, ends, f, axis);
    extremes.push_back(e.x_max);
    extremes.push_back(e.x_min);
  }
  for (const double x : extremes)
    if (std::none_of(xs.begin(), xs.end(), [&](double p) { return std::fabs(x - p) <= 1e-9 * L; }))
      xs.push_back(x);
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

  std::vector<SectionForceStation> out;
  for (const double x : xs) {
    out.push_back({x, at(first, loads, x, false)});
    if (std::find(singles.begin(), singles.end(), x) != singles.end())
      out.push_back({x, at(first, loads, x, true)});
  }
  return out;
}
