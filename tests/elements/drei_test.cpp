// DREI: t*A*B'*D*B of the constant-strain triangle, the 21 entries r <= c of the 6 x 6 square.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/model.hpp"
#include "elements/elements.hpp"
#include "stiffness_check.hpp"

using namespace element_tests;

namespace {

// Corners count from 0 here and from 1 in M.XE, hence the p - 1 when they are copied.
struct Corners {
  double x[3], y[3];
};

class Drei : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_model();
    M.NFG = 2;
    fill_garbage();
  }
  void triangle(const Corners& k, double t, double E, double nu) {
    for (int p = 1; p <= 3; ++p) {
      M.XE(p, 1) = k.x[p - 1];
      M.XE(p, 2) = k.y[p - 1];
    }
    DREI(M.XE, t, E, nu);
  }
};

// t*A*B'*D*B built from the strain-displacement matrix of the shape functions.
Dense triangle_reference(const Corners& k, double t, double E, double nu) {
  // Signed: positive for counterclockwise corners, negative for clockwise ones. The gradients
  // below need the sign, the area factor its absolute value, so the reference holds for both
  // orders.
  const double twice_area =
      (k.x[1] - k.x[0]) * (k.y[2] - k.y[0]) - (k.x[2] - k.x[0]) * (k.y[1] - k.y[0]);
  const double A = std::abs(twice_area) / 2.0;
  Dense B = zeros(3, 6);
  for (int p = 0; p < 3; ++p) {
    // The other two corners in cyclic order. For corner 0 of the unit triangle, q = 1 and s = 2
    // give dNdx = (0 - 1)/1 = -1 and dNdy = (0 - 1)/1 = -1.
    const int q = (p + 1) % 3, s = (p + 2) % 3;
    // Gradient of the shape function of corner p.
    const double dNdx = (k.y[q] - k.y[s]) / twice_area;
    const double dNdy = (k.x[s] - k.x[q]) / twice_area;
    B[0][2 * p] = dNdx;
    B[1][2 * p + 1] = dNdy;
    // The third row is the shear strain, which takes the Y derivative of u and the X derivative of
    // v.
    B[2][2 * p] = dNdy;
    B[2][2 * p + 1] = dNdx;
  }
  // The plane stress law, whose factor requires nu * nu to differ from 1.
  const double d = E / (1.0 - nu * nu);
  const Dense D = {{d, d * nu, 0.0}, {d * nu, d, 0.0}, {0.0, 0.0, d * (1.0 - nu) / 2.0}};
  // B and D are constant over the triangle, so the integral is just this product times the volume
  // t * A.
  Dense K = congruent(D, B);
  for (auto& row : K) {
    for (double& v : row) v *= t * A;
  }
  return K;
}

TEST_F(Drei, UnitTriangleGivesTheWorkedEntries) {
  // With nu = 0, D is diag(1, 1, 0.5) and A = 0.5. Entry (1,1) is 0.5 * (1 + 0.5) = 0.75 and entry
  // (1,2) is 0.5 * 0.5 = 0.25.
  triangle({{0, 1, 0}, {0, 0, 1}}, 1.0, 1.0, 0.0);
  expect_upper_triangle(6, {{1, 1, 0.75},
                            {1, 2, 0.25},
                            {1, 3, -0.5},
                            {1, 4, -0.25},
                            {1, 5, -0.25},
                            {2, 2, 0.75},
                            {2, 4, -0.25},
                            {2, 5, -0.25},
                            {2, 6, -0.5},
                            {3, 3, 0.5},
                            {4, 4, 0.25},
                            {4, 5, 0.25},
                            {5, 5, 0.25},
                            {6, 6, 0.5}});
  expect_only_upper_triangle_written(6);
}

TEST_F(Drei, RandomTrianglesMatchTAreaBtDB) {
  std::mt19937 rng(17);
  for (int trial = 0; trial < 30; ++trial) {
    Corners k;
    for (int p = 0; p < 3; ++p) {
      k.x[p] = uniform(rng, -4, 4);
      k.y[p] = uniform(rng, -4, 4);
    }
    // Negative nu is included, which turns the sign of the terms coupling the two normal strains.
    const double t = uniform(rng, 0.1, 2), E = uniform(rng, 1, 300), nu = uniform(rng, -0.4, 0.49);
    fill_garbage();
    triangle(k, t, E, nu);
    expect_upper_triangle_near(triangle_reference(k, t, E, nu), 1e-12,
                               "trial " + std::to_string(trial));
    expect_only_upper_triangle_written(6);
  }
}

TEST_F(Drei, OppositeCornerOrderGivesTheSameCouplingsBetweenTheSameCorners) {
  const Corners ccw = {{0.5, 4.0, 1.0}, {-0.5, 0.25, 3.0}};
  const Corners cw = {{1.0, 4.0, 0.5}, {3.0, 0.25, -0.5}};  // corners 3, 2, 1
  triangle(ccw, 0.5, 210.0, 0.3);
  const Dense forward = symmetric_from_upper(6);
  fill_garbage();
  triangle(cw, 0.5, 210.0, 0.3);
  const Dense backward = symmetric_from_upper(6);
  // New corner 0 is old corner 2, and the middle corner keeps its place.
  const int old_of_new[3] = {2, 1, 0};
  for (int p = 0; p < 3; ++p) {
    for (int q = 0; q < 3; ++q) {
      for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
          // Reversing the corners moves some pairs from above the diagonal to below it, so both
          // matrices are first completed by symmetry.
          const double want = forward[2 * old_of_new[p] + a][2 * old_of_new[q] + b];
          // The tolerance grows with E = 210, since the entries are proportional to it.
          EXPECT_NEAR(want, backward[2 * p + a][2 * q + b], 1e-13 * 210.0) << p << q << a << b;
        }
      }
    }
  }
}

TEST_F(Drei, RowsSumToZeroOverTheUAndOverTheVColumns) {
  std::mt19937 rng(23);
  for (int trial = 0; trial < 20; ++trial) {
    Corners k;
    for (int p = 0; p < 3; ++p) {
      k.x[p] = uniform(rng, -4, 4);
      k.y[p] = uniform(rng, -4, 4);
    }
    triangle(k, 1.0, 100.0, 0.25);
    const Dense K = symmetric_from_upper(6);
    for (int r = 0; r < 6; ++r) {
      // Moving all three corners equally in X strains nothing, so the forces in each row must
      // cancel. The next line does the same for Y.
      const double u = K[r][0] + K[r][2] + K[r][4];
      const double v = K[r][1] + K[r][3] + K[r][5];
      // The size of the entries varies with the random shape, so rounding is judged against the
      // row's own diagonal.
      const double scale = std::abs(K[r][r]);
      EXPECT_NEAR(0.0, u, 1e-12 * scale) << "row " << r + 1;
      EXPECT_NEAR(0.0, v, 1e-12 * scale) << "row " << r + 1;
    }
  }
}

}  // namespace
