// span_extremes: the largest and smallest bending moment along a loaded beam and where they are
// (fixed_end_forces.hpp), from its end forces and its loads of the load case by statics.
// Holds   the plane x-z is taken as the plane x-y of w and w' (its moments turned round, and the
//         result turned back). With the cut at x, M(x) = -M1 + x*V1 + the loads on [0, x]: a
//         line load the integral of (x - s) q(s), a force (x - a) F, a moment -M0; so M(0) is
//         minus the moment at end 1 and M(L) the moment at end 2. The candidates are the ends,
//         both sides of every load's edges and the points of zero shear between them (the
//         shear is quadratic there), in the order of x.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "elements/fixed_end_forces.hpp"

namespace {

struct Piece {
  bool line = false;  // a line load q1 at a to q2 at b; else a force F or moment M0 at a
  double a = 0.0, b = 0.0, q1 = 0.0, q2 = 0.0;
  double F = 0.0, M0 = 0.0;
};

// The loads of the plane of bending of axis (2: x-y, 3: x-z as w, w').
std::vector<Piece> pieces(const ElementAxes& axes, const FixedEndForces& f, int axis) {
  std::vector<Piece> out;
  out.reserve(static_cast<std::size_t>(f.count));
  const double L = axes.L;
  for (int i = f.first; i < f.first + f.count; ++i) {
    const ElementLoad& load =
        M.STLA[static_cast<std::size_t>(M.ELEMENT_LOAD_ORDER[static_cast<std::size_t>(i)])];
    const LoadKind kind = load_kind(load.kind);
    const std::optional<LoadDirection> d = load_direction(load.direction);
    if (kind == LoadKind::Temperature || !d) continue;
    const auto c = [&](int k) {
      return d->local ? (k == d->axis ? 1.0 : 0.0) : axes.lambda(k, d->axis);
    };
    const LoadSpan span = load_span(load, L);
    Piece p{.a = std::clamp(span.a, 0.0, L), .b = std::clamp(span.b, 0.0, L)};
    const auto& v = load.values;
    if (kind == LoadKind::Moment) {
      p.M0 = axis == 2 ? v[0] * c(3) : -v[0] * c(2);
    } else if (kind == LoadKind::Force) {
      p.F = v[0] * c(axis);
    } else {
      p.line = true;
      p.q1 = v[0] * c(axis);
      p.q2 = (kind == LoadKind::Uniform ? v[0] : v[1]) * c(axis);
    }
    out.push_back(p);
  }
  return out;
}

// The load of a line piece at x inside it.
double q_at(const Piece& p, double x) {
  return p.b > p.a ? p.q1 + (p.q2 - p.q1) * (x - p.a) / (p.b - p.a) : 0.0;
}

struct Plane {
  double V1 = 0.0, M1 = 0.0;
  std::vector<Piece> loads;

  // The moment and the shear at x; with `right` the loads at x itself count.
  double moment(double x, bool right) const {
    double m = -M1 + x * V1;
    for (const Piece& p : loads) {
      if (p.line) {
        const double T = std::min(x, p.b) - p.a, X = x - p.a;
        if (T <= 0.0) continue;
        const double s = p.b > p.a ? (p.q2 - p.q1) / (p.b - p.a) : 0.0;
        m += p.q1 * (X * T - 0.5 * T * T) + s * (0.5 * X * T * T - T * T * T / 3.0);
      } else if (p.a < x || (right && p.a == x)) {
        m += (x - p.a) * p.F - p.M0;
      }
    }
    return m;
  }
  double shear(double x) const {
    double v = V1;
    for (const Piece& p : loads) {
      if (p.line) {
        const double T = std::min(x, p.b) - p.a;
        if (T <= 0.0) continue;
        const double s = p.b > p.a ? (p.q2 - p.q1) / (p.b - p.a) : 0.0;
        v += p.q1 * T + 0.5 * s * T * T;
      } else if (p.a <= x) {
        v += p.F;
      }
    }
    return v;
  }
  double load(double x0, double x1, double x) const {
    double q = 0.0;
    for (const Piece& p : loads)
      if (p.line && p.a <= x0 && p.b >= x1) q += q_at(p, x);
    return q;
  }
};

// The points of zero shear strictly inside [x0, x1], where the shear is quadratic.
void zero_shear(const Plane& plane, double x0, double x1, std::vector<double>& xs) {
  const double h = x1 - x0;
  const double V0 = plane.shear(x0), q0 = plane.load(x0, x1, x0), q1 = plane.load(x0, x1, x1);
  const double c2 = 0.5 * (q1 - q0) / h, c1 = q0;
  std::array<double, 2> t{};  // the roots in t = x - x0, count of them
  int count = 0;
  if (std::fabs(c2) * h <= 1e-14 * (std::fabs(c1) + std::fabs(q1))) {
    if (c1 != 0.0) t[static_cast<std::size_t>(count++)] = -V0 / c1;
  } else {
    const double disc = c1 * c1 - 4.0 * c2 * V0;
    if (disc >= 0.0) {
      const double r = std::sqrt(disc);
      t[static_cast<std::size_t>(count++)] = (-c1 + r) / (2.0 * c2);
      t[static_cast<std::size_t>(count++)] = (-c1 - r) / (2.0 * c2);
    }
  }
  for (int k = 0; k < count; ++k) {
    const double ti = t[static_cast<std::size_t>(k)];
    if (ti > 0.0 && ti < h) xs.push_back(x0 + ti);
  }
}

}  // namespace

SpanExtremes span_extremes(ElementKind kind, const ElementAxes& axes, std::span<const double> ends,
                           const FixedEndForces& f, int axis) {
  const bool space = kind == ElementKind::SpaceBeam;
  Plane plane;
  plane.loads = pieces(axes, f, axis);
  const double turn = axis == 2 ? 1.0 : -1.0;
  plane.V1 = ends[axis == 2 ? 1 : 2];
  plane.M1 = axis == 2 ? ends[space ? 5 : 2] : -ends[4];

  const double L = axes.L;
  // The edges, then (after them, in the same vector) the points of zero shear between them.
  std::vector<double> edges;
  edges.reserve(6 * plane.loads.size() + 4);
  edges.insert(edges.end(), {0.0, L});
  for (const Piece& p : plane.loads) {
    edges.push_back(p.a);
    if (p.line) edges.push_back(p.b);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  const std::size_t segments = edges.size();
  for (std::size_t k = 0; k + 1 < segments; ++k)
    if (edges[k + 1] > edges[k]) zero_shear(plane, edges[k], edges[k + 1], edges);

  SpanExtremes e;
  bool first = true;
  const auto consider = [&](double x, double m) {
    m *= turn;
    if (first || m > e.max) {
      e.max = m;
      e.x_max = x;
    }
    if (first || m < e.min) {
      e.min = m;
      e.x_min = x;
    }
    first = false;
  };
  std::vector<double>& xs = edges;
  std::sort(xs.begin(), xs.end());
  for (const double x : xs) {
    if (x > 0.0) consider(x, plane.moment(x, false));
    if (x < L) consider(x, plane.moment(x, true));
  }
  return e;
}
