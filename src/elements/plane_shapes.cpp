// The shape functions, rules and Jacobian of the isoparametric plane elements (plane_shapes.hpp).
// Holds   the triangle's functions in area coordinates L1 = 1-r-s, L2 = r, L3 = s: corners
//         L(2L-1), midsides 4 La Lb; the quadrilateral's bilinear (1+r ri)(1+s si)/4; the 8-node
//         one's serendipity functions, corners (1+r ri)(1+s si)(r ri+s si-1)/4, midsides
//         (1-r^2)(1+s si)/2 or (1+r ri)(1-s^2)/2.
#include "elements/plane_shapes.hpp"

#include <cassert>
#include <cmath>

namespace {

// Corners of the quadrilaterals, then the 8-node one's midsides 1-2, 2-3, 3-4, 4-1.
constexpr double QR[8] = {-1.0, 1.0, 1.0, -1.0, 0.0, 1.0, 0.0, -1.0};
constexpr double QS[8] = {-1.0, -1.0, 1.0, 1.0, -1.0, 0.0, 1.0, 0.0};
// Corners of the triangle, then its midsides 1-2, 2-3, 3-1.
constexpr double TR[6] = {0.0, 1.0, 0.0, 0.5, 0.5, 0.0};
constexpr double TS[6] = {0.0, 0.0, 1.0, 0.0, 0.5, 0.5};

const double G2 = 1.0 / std::sqrt(3.0);
const double G3 = std::sqrt(0.6);
constexpr double W3E = 5.0 / 9.0, W3M = 8.0 / 9.0;

const GaussPoint TRIANGLE_POINTS[3] = {{1.0 / 6.0, 1.0 / 6.0, 1.0 / 6.0},
                                       {2.0 / 3.0, 1.0 / 6.0, 1.0 / 6.0},
                                       {1.0 / 6.0, 2.0 / 3.0, 1.0 / 6.0}};
// In the order of the corners they lie nearest to.
const GaussPoint GAUSS_2X2[4] = {{-G2, -G2, 1.0}, {G2, -G2, 1.0}, {G2, G2, 1.0}, {-G2, G2, 1.0}};
const GaussPoint GAUSS_3X3[9] = {{-G3, -G3, W3E* W3E}, {0.0, -G3, W3M* W3E}, {G3, -G3, W3E* W3E},
                                 {-G3, 0.0, W3E* W3M}, {0.0, 0.0, W3M* W3M}, {G3, 0.0, W3E* W3M},
                                 {-G3, G3, W3E* W3E},  {0.0, G3, W3M* W3E},  {G3, G3, W3E* W3E}};

void triangle6_at(ShapeAt& a, double r, double s) {
  const double L[3] = {1.0 - r - s, r, s};
  // dL/dr and dL/ds of L1, L2, L3.
  const double Lr[3] = {-1.0, 1.0, 0.0};
  const double Ls[3] = {-1.0, 0.0, 1.0};
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    a.N[k] = L[i] * (2.0 * L[i] - 1.0);
    a.Nr[k] = (4.0 * L[i] - 1.0) * Lr[i];
    a.Ns[k] = (4.0 * L[i] - 1.0) * Ls[i];
  }
  for (int m = 0; m < 3; ++m) {
    const int p = m, q = (m + 1) % 3;
    const auto k = static_cast<std::size_t>(3 + m);
    a.N[k] = 4.0 * L[p] * L[q];
    a.Nr[k] = 4.0 * (Lr[p] * L[q] + L[p] * Lr[q]);
    a.Ns[k] = 4.0 * (Ls[p] * L[q] + L[p] * Ls[q]);
  }
}

void quad4_at(ShapeAt& a, double r, double s) {
  for (std::size_t i = 0; i < 4; ++i) {
    a.N[i] = 0.25 * (1.0 + r * QR[i]) * (1.0 + s * QS[i]);
    a.Nr[i] = 0.25 * QR[i] * (1.0 + s * QS[i]);
    a.Ns[i] = 0.25 * (1.0 + r * QR[i]) * QS[i];
  }
}

void quad8_at(ShapeAt& a, double r, double s) {
  for (std::size_t i = 0; i < 4; ++i) {
    const double ri = QR[i], si = QS[i];
    a.N[i] = 0.25 * (1.0 + r * ri) * (1.0 + s * si) * (r * ri + s * si - 1.0);
    a.Nr[i] = 0.25 * ri * (1.0 + s * si) * (2.0 * r * ri + s * si);
    a.Ns[i] = 0.25 * si * (1.0 + r * ri) * (r * ri + 2.0 * s * si);
  }
  for (std::size_t i = 4; i < 8; ++i) {
    const double ri = QR[i], si = QS[i];
    if (ri == 0.0) {  // on an edge s = si
      a.N[i] = 0.5 * (1.0 - r * r) * (1.0 + s * si);
      a.Nr[i] = -r * (1.0 + s * si);
      a.Ns[i] = 0.5 * (1.0 - r * r) * si;
    } else {  // on an edge r = ri
      a.N[i] = 0.5 * (1.0 + r * ri) * (1.0 - s * s);
      a.Nr[i] = 0.5 * ri * (1.0 - s * s);
      a.Ns[i] = -s * (1.0 + r * ri);
    }
  }
}

}  // namespace

int shape_nodes(PlaneShape shape) {
  switch (shape) {
    case PlaneShape::Triangle6: return 6;
    case PlaneShape::Quad4: return 4;
    case PlaneShape::Quad8: return 8;
  }
  return 0;
}

int shape_corners(PlaneShape shape) { return shape == PlaneShape::Triangle6 ? 3 : 4; }

ShapeAt shape_at(PlaneShape shape, double r, double s) {
  ShapeAt a;
  switch (shape) {
    case PlaneShape::Triangle6: triangle6_at(a, r, s); break;
    case PlaneShape::Quad4: quad4_at(a, r, s); break;
    case PlaneShape::Quad8: quad8_at(a, r, s); break;
  }
  return a;
}

std::span<const GaussPoint> stiffness_points(PlaneShape shape) {
  switch (shape) {
    case PlaneShape::Triangle6: return TRIANGLE_POINTS;
    case PlaneShape::Quad4: return GAUSS_2X2;
    case PlaneShape::Quad8: return GAUSS_3X3;
  }
  return {};
}

std::span<const GaussPoint> stress_points(PlaneShape shape) { return stiffness_points(shape); }

namespace {

template <std::size_t POINTS>
std::array<ShapeAt, POINTS> shapes_at_rule(PlaneShape shape) {
  std::array<ShapeAt, POINTS> at;
  const std::span<const GaussPoint> rule = stiffness_points(shape);
  assert(rule.size() == POINTS);
  for (std::size_t k = 0; k < POINTS; ++k) at[k] = shape_at(shape, rule[k].r, rule[k].s);
  return at;
}

}  // namespace

std::span<const ShapeAt> stiffness_shapes(PlaneShape shape) {
  // Formed at first use (thread-safe), the same values shape_at gives each time.
  static const auto triangle6 = shapes_at_rule<std::size(TRIANGLE_POINTS)>(PlaneShape::Triangle6);
  static const auto quad4 = shapes_at_rule<std::size(GAUSS_2X2)>(PlaneShape::Quad4);
  static const auto quad8 = shapes_at_rule<std::size(GAUSS_3X3)>(PlaneShape::Quad8);
  switch (shape) {
    case PlaneShape::Triangle6: return triangle6;
    case PlaneShape::Quad4: return quad4;
    case PlaneShape::Quad8: return quad8;
  }
  return {};
}

std::array<double, 2> node_natural(PlaneShape shape, int i) {
  assert(1 <= i && i <= shape_nodes(shape));
  const auto k = static_cast<std::size_t>(i - 1);
  if (shape == PlaneShape::Triangle6) return {TR[k], TS[k]};
  return {QR[k], QS[k]};
}

std::array<double, 2> centre_natural(PlaneShape shape) {
  if (shape == PlaneShape::Triangle6) return {1.0 / 3.0, 1.0 / 3.0};
  return {0.0, 0.0};
}

PlaneJacobian plane_jacobian(PlaneShape shape, const ShapeAt& at, const ElementCoordinates& XE) {
  PlaneJacobian J;
  for (int i = 1; i <= shape_nodes(shape); ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    J.xr += at.Nr[k] * XE(i, 1);
    J.xs += at.Ns[k] * XE(i, 1);
    J.yr += at.Nr[k] * XE(i, 2);
    J.ys += at.Ns[k] * XE(i, 2);
  }
  J.det = J.xr * J.ys - J.xs * J.yr;
  return J;
}

ShapeGradient shape_gradient(PlaneShape shape, const ShapeAt& at, const PlaneJacobian& J) {
  // [Nx; Ny] = inverse(J) [Nr; Ns], J = [xr yr; xs ys].
  ShapeGradient g;
  for (int i = 0; i < shape_nodes(shape); ++i) {
    const auto k = static_cast<std::size_t>(i);
    g.Nx[k] = (J.ys * at.Nr[k] - J.yr * at.Ns[k]) / J.det;
    g.Ny[k] = (J.xr * at.Ns[k] - J.xs * at.Nr[k]) / J.det;
  }
  return g;
}

double plane_element_area(PlaneShape shape, const ElementCoordinates& XE) {
  double area = 0.0;
  for (const GaussPoint& p : stiffness_points(shape))
    area += p.w * std::abs(plane_jacobian(shape, shape_at(shape, p.r, p.s), XE).det);
  return area;
}
