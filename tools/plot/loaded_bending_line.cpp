// The bending line of a beam that carries loads between its nodes: the end displacements' line
// and the deflection of the loaded span together, from the curvatures along it.
// Holds   across the local y axis v'' = MZ / EIz and across the local z axis w'' = -MY / EIy
//         (MZ pulls the fibre of -y, MY that of +z), with the end slopes v' = the rotation about
//         local z and w' = minus the one about local y; each integrated twice from the first
//         end with the moments linear between the export's stations (exact for linear moments;
//         a jump at a single moment is two stations at one x). A shear-deformable beam's
//         rotations are its sections', the curvature theirs: its line adds the shear angle,
//         v' = rz + QY / (G A_Qy) and w' = -ry + QZ / (G A_Qz), the shear forces linear between
//         the stations too (QY, QZ the forces the part beyond x exerts on the part before it, as
//         the strain v' - rz of the section turns them); what is left at the second end
//         against its displacement and slope is taken off by the Hermite functions that vanish
//         at the first end, so that both ends are met exactly and an unloaded beam (or a plane
//         without stiffness) gives the cubic of bending_line. Places: xi = 0, 1/(points-1), ...,
//         1 and every station of the table, in the order of x.
#include <algorithm>
#include <cmath>

#include "plot/bending_lines.hpp"
#include "plot/plot.hpp"

namespace plot {

namespace {

double dot3(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The deflection across one plane at the places x from its curvature kappa there and its shear
// angle gamma (empty: rigid in shear), starting from w1 and the section's rotation s1 and
// meeting w2, s2 at x = L.
std::vector<double> deflection(const std::vector<double>& x, const std::vector<double>& kappa,
                               const std::vector<double>& gamma, double L, double w1, double s1,
                               double w2, double s2) {
  std::vector<double> w(x.size()), slope(x.size());
  w[0] = w1;
  slope[0] = s1;
  for (std::size_t i = 1; i < x.size(); ++i) {
    const double h = x[i] - x[i - 1];
    w[i] = w[i - 1] + slope[i - 1] * h + (2.0 * kappa[i - 1] + kappa[i]) * h * h / 6.0;
    if (!gamma.empty()) w[i] += (gamma[i - 1] + gamma[i]) * h / 2.0;
    slope[i] = slope[i - 1] + (kappa[i - 1] + kappa[i]) * h / 2.0;
  }
  const double miss = w.back() - w2, miss_slope = slope.back() - s2;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double xi = x[i] / L;
    const double H3 = 3.0 * xi * xi - 2.0 * xi * xi * xi, H4 = -xi * xi + xi * xi * xi;
    w[i] -= H3 * miss + H4 * L * miss_slope;
  }
  return w;
}

}  // namespace

std::vector<Vec3> loaded_bending_line(const Vec3& a, const Vec3& b, const Vec3& u1, const Vec3& r1,
                                      const Vec3& u2, const Vec3& r2, double scale,
                                      const std::vector<Station>& stations, double EIz, double EIy,
                                      const Vec3& local_y, const Vec3& local_z, int points,
                                      double GAy, double GAz) {
  const Vec3 d{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double L = std::sqrt(dot3(d, d));
  if (!(L > 0.0) || stations.size() < 2 || points < 2)
    return bending_line(a, b, u1, r1, u2, r2, scale, points);
  const Vec3 ex{d[0] / L, d[1] / L, d[2] / L};

  // The places and the moments MZ, MY there: the stations, and the even places between them.
  std::vector<Station> at = stations;
  const auto moments_at = [&](double x) {
    const auto after = std::lower_bound(stations.begin(), stations.end(), x,
                                        [](const Station& s, double v) { return s.x < v; });
    if (after == stations.begin()) return after->values;
    if (after == stations.end()) return stations.back().values;
    const Station& p = *(after - 1);
    const Station& q = *after;
    std::array<double, 6> m = q.values;
    if (q.x > p.x)
      for (std::size_t k = 0; k < 6; ++k)
        m[k] = p.values[k] + (x - p.x) / (q.x - p.x) * (q.values[k] - p.values[k]);
    return m;
  };
  for (int i = 0; i < points; ++i) {
    const double x = L * i / (points - 1);
    at.push_back({x, moments_at(x)});
  }
  std::stable_sort(at.begin(), at.end(),
                   [](const Station& p, const Station& q) { return p.x < q.x; });
  std::vector<double> x, ky, kz, gy, gz;
  for (const Station& s : at) {
    x.push_back(s.x);
    ky.push_back(EIz > 0.0 ? s.values[5] / EIz : 0.0);
    kz.push_back(EIy > 0.0 ? -s.values[4] / EIy : 0.0);
    if (GAy > 0.0) gy.push_back(s.values[1] / GAy);
    if (GAz > 0.0) gz.push_back(s.values[2] / GAz);
  }
  const std::vector<double> v = deflection(x, ky, gy, L, dot3(u1, local_y), dot3(r1, local_z),
                                           dot3(u2, local_y), dot3(r2, local_z));
  const std::vector<double> w = deflection(x, kz, gz, L, dot3(u1, local_z), -dot3(r1, local_y),
                                           dot3(u2, local_z), -dot3(r2, local_y));
  const double s1 = dot3(u1, ex), s2 = dot3(u2, ex);
  std::vector<Vec3> line;
  line.reserve(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double xi = x[i] / L, s = (1.0 - xi) * s1 + xi * s2;
    Vec3 p{};
    for (std::size_t k = 0; k < 3; ++k)
      p[k] = a[k] + xi * d[k] + scale * (s * ex[k] + v[i] * local_y[k] + w[i] * local_z[k]);
    line.push_back(p);
  }
  return line;
}

std::vector<Vec3> loaded_bending_line(const Vec3& a, const Vec3& b, const Vec3& u1, double rz1,
                                      const Vec3& u2, double rz2, double scale,
                                      const std::vector<std::array<double, 2>>& moments, double EI,
                                      int points) {
  const double L = std::hypot(b[0] - a[0], b[1] - a[1]);
  if (!(L > 0.0) || !(EI > 0.0))
    return bending_line(a, b, u1, {0.0, 0.0, rz1}, u2, {0.0, 0.0, rz2}, scale, points);
  std::vector<Station> stations;
  stations.reserve(moments.size());
  for (const auto& [x, m] : moments) stations.push_back({x, {0.0, 0.0, 0.0, 0.0, 0.0, m}});
  const Vec3 y{-(b[1] - a[1]) / L, (b[0] - a[0]) / L, 0.0};  // the axis turned by +90 degrees
  return loaded_bending_line(a, b, u1, {0.0, 0.0, rz1}, u2, {0.0, 0.0, rz2}, scale, stations, EI,
                             0.0, y, {0.0, 0.0, 1.0}, points);
}

}  // namespace plot
