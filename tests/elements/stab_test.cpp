// STAB: the bar matrix k*[[c*c', -c*c'], [-c*c', c*c']] in the square of each NFG.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/model.hpp"
#include "elements/elements.hpp"
#include "stiffness_check.hpp"

using namespace element_tests;

namespace {

class Stab : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_model();
    fill_garbage();
  }
  // Runs STAB for the bar from a to b.
  void bar(int nfg, const double (&a)[3], const double (&b)[3], double E, double A) {
    M.NFG = nfg;
    for (int j = 1; j <= 3; ++j) {
      M.XE(1, j) = a[j - 1];
      M.XE(2, j) = b[j - 1];
    }
    STAB(M.XE, E, A);
  }
};

// The bar matrix by hand: T maps the element's degrees of freedom to the two axial
// displacements; the translations of node 2 start after nfg values, the rest are rotations.
Dense bar_reference(int nfg, int components, const double (&a)[3], const double (&b)[3],
                    double EA) {
  double d[3];
  double L2 = 0.0;
  for (int j = 0; j < components; ++j) {
    d[j] = b[j] - a[j];
    L2 += d[j] * d[j];
  }
  const double L = std::sqrt(L2);
  const Dense k = {{EA / L, -EA / L}, {-EA / L, EA / L}};
  Dense T = zeros(2, 2 * nfg);
  for (int j = 0; j < components; ++j) {
    T[0][j] = d[j] / L;
    T[1][nfg + j] = d[j] / L;
  }
  return congruent(k, T);
}

TEST_F(Stab, BarAlongXGivesKOnTheAxialEntriesOnly) {
  bar(2, {0, 0, 0}, {2, 0, 0}, 3.0, 4.0);  // k = 12 / 2
  expect_upper_triangle(4, {{1, 1, 6.0}, {3, 3, 6.0}, {1, 3, -6.0}});
  expect_only_upper_triangle_written(4);
}

TEST_F(Stab, SpaceBarTwoThreeSixHasCosinesInSevenths) {
  bar(3, {0, 0, 0}, {2, 3, 6}, 7.0, 7.0);  // L = 7, k = 7
  const double k = 7.0;
  EXPECT_DOUBLE_EQ(k * 36.0 / 49.0, M.ElementStiffness(3, 3));
  EXPECT_DOUBLE_EQ(-k * 36.0 / 49.0, M.ElementStiffness(3, 6));
  EXPECT_DOUBLE_EQ(k * 6.0 / 49.0, M.ElementStiffness(1, 2));
  EXPECT_DOUBLE_EQ(-k * 18.0 / 49.0, M.ElementStiffness(2, 6));
  EXPECT_DOUBLE_EQ(-k * 12.0 / 49.0, M.ElementStiffness(3, 4));
  expect_upper_triangle_near(bar_reference(3, 3, {0, 0, 0}, {2, 3, 6}, 49.0), 1e-15, "space bar");
  expect_only_upper_triangle_written(6);
}

TEST_F(Stab, PlaneFrameBarGivesTheRotationsNoStiffness) {
  bar(3, {1, 1, 0}, {4, 5, 0}, 10.0, 2.0);  // NDIM = 2: z stays 0.0; L = 5, k = 4
  for (int e = 1; e <= 6; ++e) {
    EXPECT_EQ(0.0, M.ElementStiffness(std::min(e, 3), std::max(e, 3))) << e;
    EXPECT_EQ(0.0, M.ElementStiffness(std::min(e, 6), std::max(e, 6))) << e;
  }
  EXPECT_DOUBLE_EQ(4.0 * 0.36, M.ElementStiffness(1, 1));
  EXPECT_DOUBLE_EQ(-4.0 * 0.48, M.ElementStiffness(2, 4));
  expect_only_upper_triangle_written(6);
}

TEST_F(Stab, SpaceFrameBarFillsTheWholeTwelveSquareWithZeroRotations) {
  bar(6, {0, 0, 0}, {2, 3, 6}, 7.0, 7.0);
  expect_upper_triangle_near(bar_reference(6, 3, {0, 0, 0}, {2, 3, 6}, 49.0), 1e-15,
                             "space-frame bar");
  EXPECT_DOUBLE_EQ(7.0 * 36.0 / 49.0, M.ElementStiffness(9, 9));
  EXPECT_DOUBLE_EQ(-7.0 * 36.0 / 49.0, M.ElementStiffness(3, 9));
  for (int c = 1; c <= 12; ++c) {
    for (int r = 1; r <= c; ++r) {
      const bool rotation = (r - 1) % 6 >= 3 || (c - 1) % 6 >= 3;
      if (rotation) { EXPECT_EQ(0.0, M.ElementStiffness(r, c)) << r << "," << c; }
    }
  }
  expect_only_upper_triangle_written(12);
}

TEST_F(Stab, ExchangingTheNodesGivesTheSameMatrix) {
  for (int nfg : {2, 3, 6}) {
    bar(nfg, {0.5, -1.25, 2.0}, {3.0, 0.75, -1.5}, 2.5, 1.5);
    const Dense forward = symmetric_from_upper(2 * nfg);
    fill_garbage();
    bar(nfg, {3.0, 0.75, -1.5}, {0.5, -1.25, 2.0}, 2.5, 1.5);
    expect_upper_triangle_near(forward, 0.0, "exchanged, NFG " + std::to_string(nfg));
  }
}

TEST_F(Stab, RandomOrientationsMatchTransformedAxialBar) {
  std::mt19937 rng(4711);
  struct Kind {
    int nfg, components;
  };
  for (const Kind kind : {Kind{2, 2}, Kind{3, 3}, Kind{6, 3}}) {
    for (int trial = 0; trial < 20; ++trial) {
      const double a[3] = {uniform(rng, -5, 5), uniform(rng, -5, 5), uniform(rng, -5, 5)};
      const double b[3] = {uniform(rng, -5, 5), uniform(rng, -5, 5), uniform(rng, -5, 5)};
      const double E = uniform(rng, 0.5, 3.0), A = uniform(rng, 0.5, 3.0);
      fill_garbage();
      bar(kind.nfg, a, b, E, A);
      expect_upper_triangle_near(bar_reference(kind.nfg, kind.components, a, b, E * A), 1e-12,
                                 "NFG " + std::to_string(kind.nfg));
      expect_only_upper_triangle_written(2 * kind.nfg);
    }
  }
}

// The length is the real power with exponent 0.5, which differs from sqrt in the last bit for
// some arguments: find such a bar and check that the routine follows the power.
TEST_F(Stab, LengthIsThePowerOneHalfNotTheSquareRoot) {
  volatile double half = 0.5;  // keeps the compiler from turning either side into the other
  for (int i = 1; i <= 1000000; ++i) {
    const double dx = 1.0 + i / 997.0, dy = 0.5 + i / 100003.0;
    const double v = dy * dy + dx * dx;
    const double Lp = std::pow(v, static_cast<double>(half));
    const double Ls = std::sqrt(v);
    const double E = 3.0, A = 1.0;
    const double with_pow = dx / Lp * (dx / Lp) * ((E * A) / Lp);
    const double with_sqrt = dx / Ls * (dx / Ls) * ((E * A) / Ls);
    if (with_pow == with_sqrt) continue;
    bar(2, {0, 0, 0}, {dx, dy, 0}, 3.0, 1.0);
    EXPECT_EQ(with_pow, M.ElementStiffness(1, 1));
    return;
  }
  FAIL() << "no bar found where the power and the square root differ";
}

}  // namespace
