// The sparse factor judged by the band solver's pivot rule, and the equation at which a
// factorization in the equations' own order stops, whatever order CHOLMOD chose: against a
// dense Cholesky in that order with the same rule.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solver/pivot_rule.hpp"
#include "sparse/sparse.hpp"

namespace {

using sparse::Outcome;
using sparse::SymmetricMatrix;

// The upper triangle of a dense symmetric matrix, every entry in the pattern.
SymmetricMatrix from_dense(const std::vector<std::vector<double>>& A) {
  const int n = static_cast<int>(A.size());
  sparse::PatternBuilder pattern(n);
  std::vector<int> all;
  for (int q = 1; q <= n; ++q) all.push_back(q);
  pattern.add_element(all);
  SymmetricMatrix K = pattern.finish();
  for (int c = 0; c < n; ++c)
    for (int r = 0; r <= c; ++r)
      K.value[static_cast<std::size_t>(K.position(r, c))] =
          A[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  return K;
}

// Row by row in the equations' order, as the band solver does: the first row (1-based) whose
// pivot the rule does not accept, and the verdict; 0 when every pivot is sound.
std::pair<int, PivotVerdict> dense_first_failure(std::vector<std::vector<double>> A) {
  const std::size_t n = A.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double diagonal = A[i][i];
    for (std::size_t r = 0; r < i; ++r) A[i][i] -= A[r][i] * A[r][i];
    const PivotVerdict v = pivot_verdict(A[i][i], diagonal);
    if (v != PivotVerdict::Sound) return {static_cast<int>(i) + 1, v};
    A[i][i] = std::sqrt(A[i][i]);
    for (std::size_t c = i + 1; c < n; ++c) {
      for (std::size_t r = 0; r < i; ++r) A[i][c] -= A[r][i] * A[r][c];
      A[i][c] /= A[i][i];
    }
  }
  return {0, PivotVerdict::Sound};
}

// A random positive definite matrix with the motion z (support 1..q, z(q) = 1) taken out:
// P*S*P with P = I - z*z'/(z'z). K(1..q) is then singular and, for a generic S, no block before.
std::vector<std::vector<double>> with_motion(int n, int q, unsigned seed, double scale_spread) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<std::vector<double>> B(static_cast<std::size_t>(n),
                                     std::vector<double>(static_cast<std::size_t>(n)));
  for (auto& row : B)
    for (double& v : row) v = u(rng);
  std::vector<double> scale(static_cast<std::size_t>(n));
  for (double& s : scale) s = std::pow(10.0, scale_spread * u(rng));
  std::vector<std::vector<double>> S(static_cast<std::size_t>(n),
                                     std::vector<double>(static_cast<std::size_t>(n), 0.0));
  for (std::size_t i = 0; i < S.size(); ++i)
    for (std::size_t j = 0; j < S.size(); ++j) {
      for (std::size_t k = 0; k < S.size(); ++k) S[i][j] += B[k][i] * B[k][j];
      S[i][j] *= scale[i] * scale[j];
    }
  std::vector<double> z(static_cast<std::size_t>(n), 0.0);
  for (int i = 0; i < q; ++i)
    z[static_cast<std::size_t>(i)] = u(rng) / scale[static_cast<std::size_t>(i)];
  z[static_cast<std::size_t>(q - 1)] = 1.0 / scale[static_cast<std::size_t>(q - 1)];
  double zz = 0.0;
  for (double v : z) zz += v * v;
  // P*S*P = S - z*w' - w*z' + (z'Sz/zz)*z*z'/zz, w = S*z/zz.
  std::vector<double> w(z.size(), 0.0);
  for (std::size_t i = 0; i < z.size(); ++i)
    for (std::size_t j = 0; j < z.size(); ++j) w[i] += S[i][j] * z[j] / zz;
  double zSz = 0.0;
  for (std::size_t i = 0; i < z.size(); ++i) zSz += z[i] * w[i];
  for (std::size_t i = 0; i < z.size(); ++i)
    for (std::size_t j = 0; j < z.size(); ++j)
      S[i][j] += -z[i] * w[j] - w[i] * z[j] + zSz * z[i] * z[j] / zz;
  return S;
}

struct Planted {
  int n, q;
  unsigned seed;
  double scale_spread;  // diagonal scales 10^-s .. 10^s
};

class EquationOrder : public ::testing::TestWithParam<Planted> {};

TEST_P(EquationOrder, NamesTheRowTheBandSolverMeets) {
  const Planted c = GetParam();
  const auto A = with_motion(c.n, c.q, c.seed, c.scale_spread);
  const auto [row, verdict] = dense_first_failure(A);
  ASSERT_EQ(c.q, row);  // the planted motion is what the band solver meets
  const SymmetricMatrix K = from_dense(A);
  sparse::Factorization F;
  const sparse::Result whole = F.factor(K);
  EXPECT_TRUE(whole.outcome == Outcome::NotPositiveDefinite ||
              whole.outcome == Outcome::PivotVanishes)
      << whole.message;
  const sparse::Result r = sparse::failure_in_equation_order(K);
  EXPECT_EQ(row, r.equation);
  EXPECT_TRUE(r.outcome == Outcome::NotPositiveDefinite || r.outcome == Outcome::PivotVanishes);
  // The block before that row factors, and so does the matrix without the motion's last row.
  EXPECT_TRUE(F.factor(K, row - 1 > 0 ? row - 1 : 1).ok() || row == 1);
}

INSTANTIATE_TEST_SUITE_P(Planted, EquationOrder,
                         ::testing::Values(Planted{12, 12, 1, 0.0}, Planted{12, 5, 2, 0.0},
                                           Planted{30, 17, 3, 1.0}, Planted{30, 29, 4, 2.0},
                                           Planted{40, 2, 5, 1.0}, Planted{40, 40, 6, 3.0}));

TEST(EquationOrderRule, VanishingPivotIsNamedAndASoundOneIsNot) {
  // Equations 3 and 4 of a diagonal matrix coupled as [[1,1],[1,1+d]]: the second of the two in
  // any order has the pivot d against a diagonal of about 1.
  for (const double d : {1e-12, 1e-9}) {
    std::vector<std::vector<double>> A(6, std::vector<double>(6, 0.0));
    for (std::size_t i = 0; i < 6; ++i) A[i][i] = 2.0;
    A[2][2] = 1.0;
    A[2][3] = A[3][2] = 1.0;
    A[3][3] = 1.0 + d;
    const SymmetricMatrix K = from_dense(A);
    sparse::Factorization F;
    const sparse::Result r = F.factor(K);
    if (d < PIVOT_THRESHOLD) {
      EXPECT_EQ(Outcome::PivotVanishes, r.outcome) << d;
      EXPECT_TRUE(r.equation == 3 || r.equation == 4) << r.equation;
      const sparse::Result first = sparse::failure_in_equation_order(K);
      EXPECT_EQ(Outcome::PivotVanishes, first.outcome);
      EXPECT_EQ(4, first.equation);
    } else {
      EXPECT_TRUE(r.ok()) << d << " " << r.message;
      EXPECT_TRUE(sparse::failure_in_equation_order(K).ok());
    }
  }
}

TEST(EquationOrderRule, HubTakenLastByCholmodFailsAtItsFirstNeighbourInOrder) {
  // Equation 1 coupled to the 399 others (1 each, diagonals 2, its own 0.1): CHOLMOD's order
  // takes the hub last and fails there; in the equations' order row 2 fails, 2 - 1/0.1 < 0.
  const int n = 400;
  std::vector<std::vector<double>> A(n, std::vector<double>(n, 0.0));
  A[0][0] = 0.1;
  for (std::size_t q = 1; q < A.size(); ++q) {
    A[q][q] = 2.0;
    A[0][q] = A[q][0] = 1.0;
  }
  const auto [row, verdict] = dense_first_failure(A);
  ASSERT_EQ(2, row);
  const sparse::Result r = sparse::failure_in_equation_order(from_dense(A));
  EXPECT_EQ(Outcome::NotPositiveDefinite, r.outcome);
  EXPECT_EQ(row, r.equation);
  EXPECT_EQ(verdict, PivotVerdict::NotPositive);
}

}  // namespace
