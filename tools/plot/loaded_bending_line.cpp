// The bending line of a plane beam that carries loads between its nodes: the end displacements'
// line and the deflection of the loaded span together, from the curvature M/EI along it.
// Holds   w'' = M / EI across the beam (local y, the axis turned by +90 degrees; M sagging
//         positive), integrated twice from the first end's displacement and slope with M linear
//         between the export's stations (exact for linear M; a jump at a single moment is two
//         stations at one x); what is left at the second end against its displacement and slope
//         is taken off by the Hermite functions that vanish at the first end, so that both ends
//         are met exactly and an unloaded beam gives the cubic of bending_line. Stations
//         xi = 0, 1/(points-1), ..., 1 and every station of the table.
#include <algorithm>
#include <cmath>

#include "plot/plot.hpp"

namespace plot {

std::vector<Vec3> loaded_bending_line(const Vec3& a, const Vec3& b, const Vec3& u1, double rz1,
                                      const Vec3& u2, double rz2, double scale,
                                      const std::vector<std::array<double, 2>>& moments, double EI,
                                      int points) {
  const double dx = b[0] - a[0], dy = b[1] - a[1];
  const double L = std::hypot(dx, dy);
  if (!(L > 0.0) || !(EI > 0.0) || moments.size() < 2 || points < 2)
    return bending_line(a, b, u1, {0.0, 0.0, rz1}, u2, {0.0, 0.0, rz2}, scale, points);
  const double ex = dx / L, ey = dy / L;  // along; local y = (-ey, ex)
  const double v1 = -ey * u1[0] + ex * u1[1], v2 = -ey * u2[0] + ex * u2[1];
  const double s1 = ex * u1[0] + ey * u1[1], s2 = ex * u2[0] + ey * u2[1];

  // The places: the table's stations and the even ones, in the order of x (a jump keeps both).
  std::vector<std::array<double, 2>> at = moments;  // x, M
  const auto moment_at = [&](double x) {
    const auto after =
        std::lower_bound(moments.begin(), moments.end(), x,
                         [](const std::array<double, 2>& s, double v) { return s[0] < v; });
    if (after == moments.begin()) return after->at(1);
    if (after == moments.end()) return moments.back()[1];
    const auto& p = *(after - 1);
    const auto& q = *after;
    return q[0] > p[0] ? p[1] + (x - p[0]) / (q[0] - p[0]) * (q[1] - p[1]) : q[1];
  };
  for (int i = 0; i < points; ++i) {
    const double x = L * i / (points - 1);
    at.push_back({x, moment_at(x)});
  }
  std::stable_sort(
      at.begin(), at.end(),
      [](const std::array<double, 2>& p, const std::array<double, 2>& q) { return p[0] < q[0]; });

  // w and w' by the integral of the curvature, linear in each piece.
  std::vector<double> w(at.size()), slope(at.size());
  w[0] = v1;
  slope[0] = rz1;
  for (std::size_t i = 1; i < at.size(); ++i) {
    const double h = at[i][0] - at[i - 1][0];
    const double k0 = at[i - 1][1] / EI, k1 = at[i][1] / EI;
    w[i] = w[i - 1] + slope[i - 1] * h + (2.0 * k0 + k1) * h * h / 6.0;
    slope[i] = slope[i - 1] + (k0 + k1) * h / 2.0;
  }
  const double miss = w.back() - v2, miss_slope = slope.back() - rz2;

  std::vector<Vec3> line;
  for (std::size_t i = 0; i < at.size(); ++i) {
    const double xi = at[i][0] / L;
    const double H3 = 3.0 * xi * xi - 2.0 * xi * xi * xi, H4 = -xi * xi + xi * xi * xi;
    const double v = w[i] - H3 * miss - H4 * L * miss_slope;
    const double s = (1.0 - xi) * s1 + xi * s2;
    line.push_back({a[0] + xi * dx + scale * (s * ex - v * ey),
                    a[1] + xi * dy + scale * (s * ey + v * ex), 0.0});
  }
  return line;
}

}  // namespace plot
