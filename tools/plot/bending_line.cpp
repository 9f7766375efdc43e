// The bending line of a beam between its two ends: what the beam's own shape functions give
// for end translations and rotations, so that a cantilever under an end moment is drawn as the
// parabola of beam theory and not as a straight chord.
// Holds   along the axis e = (b - a) / L the displacement is linear between u1.e and u2.e;
//         across it the cubic Hermite polynomial of the transverse end displacements
//         v = u - (u.e) e and the end slopes t = r x e (a small rotation r turns the tangent
//         e by r x e). Stations xi = 0, 1/(points-1), ..., 1.
#include <cmath>

#include "plot/bending_lines.hpp"
#include "plot/plot.hpp"

namespace plot {

namespace {

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 operator*(double s, const Vec3& a) { return {s * a[0], s * a[1], s * a[2]}; }
double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace

std::vector<Vec3> bending_line(const Vec3& a, const Vec3& b, const Vec3& u1, const Vec3& r1,
                               const Vec3& u2, const Vec3& r2, double scale, int points) {
  const Vec3 d = b - a;
  const double L = std::sqrt(dot(d, d));
  std::vector<Vec3> line;
  if (!(L > 0.0) || points < 2) {
    line.push_back(a + scale * u1);
    line.push_back(b + scale * u2);
    return line;
  }
  const Vec3 e = (1.0 / L) * d;
  const Vec3 v1 = u1 - dot(u1, e) * e, v2 = u2 - dot(u2, e) * e;
  const Vec3 t1 = cross(r1, e), t2 = cross(r2, e);
  for (int i = 0; i < points; ++i) {
    const double xi = static_cast<double>(i) / (points - 1);
    const double H1 = 1.0 - 3.0 * xi * xi + 2.0 * xi * xi * xi;
    const double H2 = xi - 2.0 * xi * xi + xi * xi * xi;
    const double H3 = 3.0 * xi * xi - 2.0 * xi * xi * xi;
    const double H4 = -xi * xi + xi * xi * xi;
    const double axial = (1.0 - xi) * dot(u1, e) + xi * dot(u2, e);
    const Vec3 u = axial * e + H1 * v1 + (H2 * L) * t1 + H3 * v2 + (H4 * L) * t2;
    line.push_back(a + xi * d + scale * u);
  }
  return line;
}

}  // namespace plot
