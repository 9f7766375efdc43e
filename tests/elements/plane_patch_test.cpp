// Patch tests of the 6-node triangle and the 4- and 8-node quadrilaterals: on an irregular patch
// of five quadrilaterals (ten triangles), the boundary nodes moved by a linear field, the inner
// nodes take that field exactly and every element's stresses, at its centre and extrapolated to
// its corners, are the constant stresses of the field. The patch is assembled here from the
// element routines and solved densely, so that only the elements are under test.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "elements/elements.hpp"
#include "elements/plane_shapes.hpp"
#include "elements/plane_stiffness.hpp"
#include "model/model.hpp"

namespace {

constexpr double T = 0.3, E_MODULUS = 2.1e5, NU = 0.27;

// The linear field: u = a0 + a1 x + a2 y, v = b0 + b1 x + b2 y.
constexpr double A0 = 2e-4, A1 = 1e-3, A2 = 0.4e-3;
constexpr double B0 = -1e-4, B1 = 0.7e-3, B2 = -0.5e-3;
double field_u(double x, double y) { return A0 + A1 * x + A2 * y; }
double field_v(double x, double y) { return B0 + B1 * x + B2 * y; }

struct Patch {
  std::vector<std::array<double, 2>> xy;  // node n at xy[n-1]
  std::vector<std::vector<int>> elements;
};

// The corners of the patch (a rectangle 0.24 x 0.12 around four irregular inner nodes) and its
// five quadrilaterals, counter-clockwise; split in two triangles each for the triangle; the
// midside nodes of the quadratic elements at their edges' middles, shared between neighbours.
Patch patch(PlaneShape shape) {
  Patch p;
  p.xy = {{0, 0},       {0.24, 0},    {0.24, 0.12}, {0, 0.12},
          {0.04, 0.02}, {0.18, 0.03}, {0.16, 0.08}, {0.08, 0.08}};
  const std::vector<std::vector<int>> quads = {
      {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}, {5, 6, 7, 8}};
  std::vector<std::vector<int>> corners;
  for (const auto& q : quads) {
    if (shape == PlaneShape::Triangle6) {
      corners.push_back({q[0], q[1], q[2]});
      corners.push_back({q[0], q[2], q[3]});
    } else {
      corners.push_back(q);
    }
  }
  std::map<std::pair<int, int>, int> midside;
  for (auto e : corners) {
    if (shape != PlaneShape::Quad4) {
      const std::size_t n = e.size();
      for (std::size_t k = 0; k < n; ++k) {
        const int a = e[k], b = e[(k + 1) % n];
        const auto key = std::minmax(a, b);
        if (!midside.count(key)) {
          const auto& pa = p.xy[static_cast<std::size_t>(a - 1)];
          const auto& pb = p.xy[static_cast<std::size_t>(b - 1)];
          p.xy.push_back({0.5 * (pa[0] + pb[0]), 0.5 * (pa[1] + pb[1])});
          midside[key] = static_cast<int>(p.xy.size());
        }
        e.push_back(midside[key]);
      }
    }
    p.elements.push_back(e);
  }
  return p;
}

bool on_boundary(const std::array<double, 2>& x) {
  const auto near = [](double a, double b) { return std::abs(a - b) < 1e-12; };
  return near(x[0], 0) || near(x[0], 0.24) || near(x[1], 0) || near(x[1], 0.12);
}

void set_element(const Patch& p, const std::vector<int>& e) {
  for (std::size_t i = 0; i < e.size(); ++i) {
    const auto& x = p.xy[static_cast<std::size_t>(e[i] - 1)];
    M.XE(static_cast<int>(i) + 1, 1) = x[0];
    M.XE(static_cast<int>(i) + 1, 2) = x[1];
    M.XE(static_cast<int>(i) + 1, 3) = 0.0;
  }
}

// The displacements of every node: the boundary's from the field, the inner ones solved.
std::vector<double> solve_patch(ElementKind kind, const Patch& p) {
  const std::size_t n = 2 * p.xy.size();
  std::vector<std::vector<double>> K(n, std::vector<double>(n, 0.0));
  for (const auto& e : p.elements) {
    set_element(p, e);
    EXPECT_TRUE(checked_element_stiffness(kind, M.XE, 1));
    const int w = 2 * static_cast<int>(e.size());
    for (int c = 1; c <= w; ++c) {
      for (int r = 1; r <= w; ++r) {
        const double k = r <= c ? M.ElementStiffness(r, c) : M.ElementStiffness(c, r);
        const auto gr = static_cast<std::size_t>(
            2 * (e[static_cast<std::size_t>((r - 1) / 2)] - 1) + (r - 1) % 2);
        const auto gc = static_cast<std::size_t>(
            2 * (e[static_cast<std::size_t>((c - 1) / 2)] - 1) + (c - 1) % 2);
        K[gr][gc] += k;
      }
    }
  }
  // Known values on the boundary; the inner equations K_ff u_f = -K_fb u_b by elimination.
  std::vector<double> u(n, 0.0);
  std::vector<bool> known(n, false);
  for (std::size_t a = 0; a < p.xy.size(); ++a) {
    if (!on_boundary(p.xy[a])) continue;
    u[2 * a] = field_u(p.xy[a][0], p.xy[a][1]);
    u[2 * a + 1] = field_v(p.xy[a][0], p.xy[a][1]);
    known[2 * a] = known[2 * a + 1] = true;
  }
  std::vector<std::size_t> free;
  for (std::size_t q = 0; q < n; ++q)
    if (!known[q]) free.push_back(q);
  const std::size_t f = free.size();
  std::vector<std::vector<double>> A(f, std::vector<double>(f + 1, 0.0));
  for (std::size_t i = 0; i < f; ++i) {
    for (std::size_t j = 0; j < f; ++j) A[i][j] = K[free[i]][free[j]];
    for (std::size_t q = 0; q < n; ++q)
      if (known[q]) A[i][f] -= K[free[i]][q] * u[q];
  }
  for (std::size_t c = 0; c < f; ++c) {
    for (std::size_t r = c + 1; r < f; ++r) {
      const double m = A[r][c] / A[c][c];
      for (std::size_t k = c; k <= f; ++k) A[r][k] -= m * A[c][k];
    }
  }
  for (std::size_t i = f; i-- > 0;) {
    double s = A[i][f];
    for (std::size_t k = i + 1; k < f; ++k) s -= A[i][k] * u[free[k]];
    u[free[i]] = s / A[i][i];
  }
  return u;
}

struct PatchCase {
  const char* name;
  ElementKind kind;
  PlaneShape shape;
};

class PlanePatch : public ::testing::TestWithParam<PatchCase> {};

TEST_P(PlanePatch, ReproducesALinearFieldAndItsConstantStressExactly) {
  const PatchCase& c = GetParam();
  reset_model();
  M.NFG = 2;
  M.REF(1, 1) = kind_row(c.kind).type_code;
  M.REF(1, 2) = T;
  M.REF(1, 3) = E_MODULUS;
  M.REF(1, 4) = NU;
  const Patch p = patch(c.shape);
  const std::vector<double> u = solve_patch(c.kind, p);

  int inner = 0;
  for (std::size_t a = 0; a < p.xy.size(); ++a) {
    if (on_boundary(p.xy[a])) continue;
    ++inner;
    EXPECT_NEAR(field_u(p.xy[a][0], p.xy[a][1]), u[2 * a], 1e-12) << c.name << " node " << a + 1;
    EXPECT_NEAR(field_v(p.xy[a][0], p.xy[a][1]), u[2 * a + 1], 1e-12)
        << c.name << " node " << a + 1;
  }
  EXPECT_GE(inner, 4) << c.name;

  // The field's stresses: plane stress from exx = a1, eyy = b2, gxy = a2 + b1.
  const double f = E_MODULUS / (1.0 - NU * NU);
  const double sxx = f * (A1 + NU * B2), syy = f * (B2 + NU * A1);
  const double txy = f * (1.0 - NU) / 2.0 * (A2 + B1);
  const double sv = std::sqrt(sxx * sxx + syy * syy - sxx * syy + 3.0 * txy * txy);
  const double tol = 1e-9 * sv;
  for (const auto& e : p.elements) {
    set_element(p, e);
    std::array<double, 2 * MAX_SHAPE_NODES> ue{};
    for (std::size_t i = 0; i < e.size(); ++i) {
      ue[2 * i] = u[2 * static_cast<std::size_t>(e[i] - 1)];
      ue[2 * i + 1] = u[2 * static_cast<std::size_t>(e[i] - 1) + 1];
    }
    const PlaneElementStresses s = plane_element_stresses(c.shape, M.XE, E_MODULUS, NU, ue);
    ASSERT_EQ(shape_corners(c.shape), s.corner_count);
    std::vector<PlaneStress> points{s.centre};
    for (int i = 0; i < s.corner_count; ++i)
      points.push_back(s.corners[static_cast<std::size_t>(i)]);
    for (const PlaneStress& q : points) {
      EXPECT_NEAR(sxx, q.sxx, tol) << c.name;
      EXPECT_NEAR(syy, q.syy, tol) << c.name;
      EXPECT_NEAR(txy, q.txy, tol) << c.name;
      EXPECT_NEAR(sv, q.sv, tol) << c.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachPlaneElement, PlanePatch,
    ::testing::Values(PatchCase{"triangle6", ElementKind::Triangle6, PlaneShape::Triangle6},
                      PatchCase{"quad4", ElementKind::Quad4, PlaneShape::Quad4},
                      PatchCase{"quad8", ElementKind::Quad8, PlaneShape::Quad8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
