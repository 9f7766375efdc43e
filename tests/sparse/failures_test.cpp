// What the sparse path refuses or reports: a matrix that is not positive definite names its
// equation in the original numbering whatever order CHOLMOD chose; wrong calls are refused;
// CHOLMOD prints nothing and stops nothing.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sparse/sparse.hpp"
#include "sparse_support.hpp"

namespace {

using sparse::Factorization;
using sparse::Outcome;
using sparse::SymmetricMatrix;

// A chain of n equations, elements [[2,-1],[-1,2]] on (q, q+1), SPD; then equation bad gets
// the diagonal value given instead (with its couplings removed when it is isolated).
SymmetricMatrix chain_with(int n, int bad, double diagonal, bool isolated) {
  sparse::PatternBuilder pattern(n);
  for (int q = 1; q < n; ++q)
    if (!isolated || (q != bad && q + 1 != bad)) pattern.add_element(std::vector<int>{q, q + 1});
  SymmetricMatrix K = pattern.finish();
  const double k[4] = {2.0, -1.0, -1.0, 2.0};
  for (int q = 1; q < n; ++q) {
    if (!isolated || (q != bad && q + 1 != bad)) {
      EXPECT_TRUE(sparse::add_element(K, {k, 2, 2}, std::vector<int>{q, q + 1}));
    }
  }
  for (int q = 1; q <= n; ++q) {
    double& d = K.value[static_cast<std::size_t>(K.column_start[static_cast<std::size_t>(q)] - 1)];
    if (q == bad) d = diagonal;
    else if (d == 0.0) d = 1.0;
  }
  return K;
}

struct Case {
  const char* name;
  int n;
  int bad;
  double diagonal;
  bool isolated;
};

class NotPositiveDefinite : public ::testing::TestWithParam<Case> {};

TEST_P(NotPositiveDefinite, NamesTheEquationInTheOriginalNumbering) {
  const Case c = GetParam();
  const SymmetricMatrix K = chain_with(c.n, c.bad, c.diagonal, c.isolated);
  Factorization F;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const sparse::Result r = F.factor(K);
  EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
  EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
  EXPECT_EQ(!std::isfinite(c.diagonal) ? Outcome::NotFinite : Outcome::NotPositiveDefinite,
            r.outcome);
  EXPECT_EQ(c.bad, r.equation);
  EXPECT_FALSE(r.message.empty());
  // No factor is kept: a solve is refused.
  std::vector<double> b(static_cast<std::size_t>(c.n), 1.0);
  EXPECT_EQ(Outcome::Refused, F.solve(b, 1).outcome);
  EXPECT_EQ(0u, F.factor_bytes());
}

INSTANTIATE_TEST_SUITE_P(Cases, NotPositiveDefinite,
                         ::testing::Values(Case{"ZeroRowFirst", 50, 1, 0.0,
                                                true},  // no element reaches it
                                           Case{"ZeroRowInside", 50, 23, 0.0, true},
                                           Case{"ZeroRowLast", 3000, 3000, 0.0, true},
                                           Case{"NegativeIsolated", 200, 77, -4.0, true},
                                           Case{"NaNIsolated", 40, 9, std::nan(""), true},
                                           Case{"NaNCoupled", 40, 12, std::nan(""), false},
                                           Case{"InfiniteCoupled", 40, 40, HUGE_VAL, false},
                                           Case{"OnlyEquation", 1, 1, -1.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SparseFailures, IndefiniteCoupledPairNamesOneOfItsEquations) {
  // [[1,5],[5,1]] on equations 30 and 31 of a positive chain: their 2 x 2 block [[3,5],[5,3]]
  // is indefinite, every other principal block without both is positive, so that whichever of
  // the two CHOLMOD's order takes second fails.
  sparse::PatternBuilder pattern(60);
  for (int q = 1; q < 60; ++q) pattern.add_element(std::vector<int>{q, q + 1});
  SymmetricMatrix K = pattern.finish();
  const double k[4] = {2.0, -1.0, -1.0, 2.0};
  const double bad[4] = {1.0, 5.0, 5.0, 1.0};
  for (int q = 1; q < 60; ++q)
    ASSERT_TRUE(sparse::add_element(K, {q == 30 ? bad : k, 2, 2}, std::vector<int>{q, q + 1}));
  Factorization F;
  const sparse::Result r = F.factor(K);
  EXPECT_EQ(Outcome::NotPositiveDefinite, r.outcome);
  EXPECT_TRUE(r.equation == 30 || r.equation == 31) << r.equation;
}

TEST(SparseFailures, HubThatTheOrderingPutsLastIsNamedByItsOwnNumber) {
  // Equation 1 coupled to all 399 others (value 1, diagonals 2): a fill-reducing ordering takes
  // it last, where its pivot 0.1 - 399/2 is negative; every block without it is diagonal.
  const int n = 400;
  sparse::PatternBuilder pattern(n);
  for (int q = 2; q <= n; ++q) pattern.add_element(std::vector<int>{1, q});
  SymmetricMatrix K = pattern.finish();
  const double k[4] = {0.1 / (n - 1), 1.0, 1.0, 2.0};
  for (int q = 2; q <= n; ++q)
    ASSERT_TRUE(sparse::add_element(K, {k, 2, 2}, std::vector<int>{1, q}));
  Factorization F;
  const sparse::Result r = F.factor(K);
  EXPECT_EQ(Outcome::NotPositiveDefinite, r.outcome);
  EXPECT_EQ(1, r.equation);
}

TEST(SparseFailures, WrongCallsAreRefusedAndChangeNothing) {
  sparse::PatternBuilder pattern(4);
  EXPECT_TRUE(pattern.add_element(std::vector<int>{1, 2}));
  EXPECT_FALSE(pattern.add_element(std::vector<int>{4, 5}));  // beyond NGL: not kept
  EXPECT_FALSE(pattern.add_element(std::vector<int>{0, 3}));
  EXPECT_TRUE(pattern.add_element(std::vector<int>{3, 4}));
  SymmetricMatrix K = pattern.finish();
  EXPECT_EQ((std::vector<sparse::Index>{0, 1, 3, 4, 6}), K.column_start);
  const SymmetricMatrix before = K;
  const double k[4] = {1.0, 0.5, 0.5, 1.0};
  EXPECT_FALSE(sparse::add_element(K, {k, 2, 2}, std::vector<int>{2, 3}));  // not in the pattern
  EXPECT_FALSE(sparse::add_element(K, {k, 2, 2}, std::vector<int>{4, 5}));  // beyond n
  EXPECT_FALSE(sparse::add_element(K, {k, 2, 2}, std::vector<int>{1}));     // sizes differ
  EXPECT_EQ(before.value, K.value);

  const std::vector<sparse::ConstrainedSlot> outside{{1, 0.0}, {5, 0.0}};
  EXPECT_FALSE(sparse::impose_supports(K, outside).has_value());
  EXPECT_EQ(before.value, K.value);
  std::vector<double> f{1.0, 2.0, 3.0, 4.0};
  EXPECT_FALSE(sparse::add_penalty_terms(f, outside, sparse::PrescribedDisplacements::Applied));
  EXPECT_EQ((std::vector<double>{1.0, 2.0, 3.0, 4.0}), f);

  Factorization F;
  std::vector<double> b(4, 1.0);
  EXPECT_EQ(Outcome::Refused, F.solve(b, 1).outcome);  // no factor yet
  EXPECT_EQ(Outcome::Refused, F.factor(SymmetricMatrix{}).outcome);
  ASSERT_TRUE(sparse::add_element(K, {k, 2, 2}, std::vector<int>{1, 2}));
  ASSERT_TRUE(sparse::add_element(K, {k, 2, 2}, std::vector<int>{3, 4}));
  ASSERT_TRUE(F.factor(K).ok());
  EXPECT_EQ(Outcome::Refused, F.solve(b, 2).outcome);     // 4 values are not 2 columns
  EXPECT_EQ(Outcome::Refused, F.solve(b, 1, 0).outcome);  // a block of none
  EXPECT_EQ((std::vector<double>(4, 1.0)), b);
}

TEST(SparseSupports, PenaltyReplacesTheDiagonalAndPrescribedValuesAddUp) {
  // K = [[4,1],[1,3]]; equation 2 held twice (two slots), equation 1 once with 0.5.
  sparse::PatternBuilder pattern(2);
  pattern.add_element(std::vector<int>{1, 2});
  SymmetricMatrix K = pattern.finish();
  const double k[4] = {4.0, 1.0, 1.0, 3.0};
  ASSERT_TRUE(sparse::add_element(K, {k, 2, 2}, std::vector<int>{1, 2}));
  const std::vector<sparse::ConstrainedSlot> slots{{2, 0.25}, {1, 0.5}, {2, 0.125}};
  const auto assembled = sparse::impose_supports(K, slots);
  ASSERT_TRUE(assembled.has_value());
  EXPECT_EQ((std::vector<double>{3.0, 4.0, 1.0E30}), *assembled);  // each before its own change
  EXPECT_EQ((std::vector<double>{1.0E30, 1.0, 1.0E30}), K.value);

  std::vector<double> f{7.0, -2.0};
  const auto before = sparse::add_penalty_terms(f, slots, sparse::PrescribedDisplacements::Applied);
  ASSERT_TRUE(before.has_value());
  EXPECT_EQ((std::vector<double>{-2.0, 7.0, -2.0 + 0.25 * 1.0E30}), *before);
  EXPECT_EQ(7.0 + 0.5 * 1.0E30, f[0]);
  EXPECT_EQ((-2.0 + 0.25 * 1.0E30) + 0.125 * 1.0E30, f[1]);

  std::vector<double> g{7.0, -2.0};
  const auto ignored =
      sparse::add_penalty_terms(g, slots, sparse::PrescribedDisplacements::Ignored);
  EXPECT_EQ((std::vector<double>{-2.0, 7.0, -2.0}), *ignored);
  EXPECT_EQ((std::vector<double>{7.0, -2.0}), g);

  // Reactions at u = (0.5, 0.25): row q of the saved rows times u, less the slot's load.
  const std::vector<double> u{0.5, 0.25};
  EXPECT_EQ((std::vector<double>{1.0 * 0.5 + 3.0 * 0.25 + 2.0, 4.0 * 0.5 + 1.0 * 0.25 - 7.0,
                                 1.0 * 0.5 + 1.0E30 * 0.25 + 2.0}),
            sparse::support_reactions(K, slots, *assembled, *ignored, u));
  EXPECT_TRUE(
      sparse::support_reactions(K, slots, *assembled, *ignored, std::vector<double>{1.0}).empty());
}

TEST(SparsePattern, HoldsEveryDiagonalAndEachPairOnce) {
  // Equations 1..5; elements {4,2}, {2,4,1} (pair 2-4 twice), equation 3 and 5 in none.
  sparse::PatternBuilder pattern(5);
  pattern.add_element(std::vector<int>{4, 2});
  pattern.add_element(std::vector<int>{2, 4, 1});
  const SymmetricMatrix K = pattern.finish();
  EXPECT_EQ((std::vector<sparse::Index>{0, 1, 3, 4, 7, 8}), K.column_start);
  EXPECT_EQ((std::vector<sparse::Index>{0, 0, 1, 2, 0, 1, 3, 4}), K.row);
  EXPECT_EQ(std::vector<double>(8, 0.0), K.value);
}

}  // namespace
