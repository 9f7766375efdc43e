// The sparse factorization on random symmetric positive definite matrices of several sizes and
// patterns, assembled from random element matrices, against an independent dense solve; and
// many right-hand sides solved in blocks against the same columns one by one.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sparse/sparse.hpp"
#include "sparse_support.hpp"

namespace {

using sparse::Factorization;
using sparse::SymmetricMatrix;

enum class Pattern { Chain, Scattered, Clustered };

// Both members receive the same element values in the same order of elements, K through
// add_element and dense by direct sums, which is why the tests can compare the two for exact
// equality.
struct Problem {
  SymmetricMatrix K;
  sparse_test::Dense dense;  // the same matrix assembled densely, independently
};

// Elements of 1..6 equations on n equations: along a chain (a band), scattered anywhere, or
// within windows of 20; each matrix G*G' + w*I. Every equation also carries a 1x1 element, so
// that the sum is positive definite.
Problem random_problem(int n, Pattern pattern, unsigned seed) {
  // The equation numbers come straight from rng(), whose sequence the C++ standard fixes for a
  // given seed; the values pass through uniform_real_distribution, whose results may differ
  // between standard libraries.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<std::vector<int>> elements;
  for (int e = 0; e < 2 * n; ++e) {
    // The cap at n keeps the loop below finite: it collects w different equations, and with n = 1
    // a width of 2 could never be reached.
    const int w = std::min(n, 1 + static_cast<int>(rng() % 6));
    std::vector<int> q;
    const int base = static_cast<int>(rng() % static_cast<unsigned>(n));
    while (static_cast<int>(q.size()) < w) {
      const int step = static_cast<int>(q.size());
      int c = 0;  // 0-based
      switch (pattern) {
        // step is the count already taken, so a chain element runs on without repeats and wraps at
        // the end: n = 7, base = 5, w = 4 gives equations 6, 7, 1, 2.
        case Pattern::Chain: c = (base + step) % n; break;
        case Pattern::Scattered: c = static_cast<int>(rng() % static_cast<unsigned>(n)); break;
        case Pattern::Clustered: c = (base + static_cast<int>(rng() % 20u)) % n; break;
      }
      // A repeated draw is dropped and drawn again. The numbers stay in drawing order, so
      // scattered and clustered elements also hand unsorted equation lists to the assembly.
      if (std::find(q.begin(), q.end(), c + 1) == q.end()) q.push_back(c + 1);
    }
    elements.push_back(q);
  }
  // These elements reach equations that no random element touched, and each adds at least 0.5 to
  // its diagonal.
  for (int q = 1; q <= n; ++q) elements.push_back({q});

  sparse::PatternBuilder builder(n);
  // The pattern has to be complete before values are added, since add_element refuses positions
  // outside it; both passes therefore walk the same list.
  for (const auto& q : elements) builder.add_element(q);
  Problem p{builder.finish(), sparse_test::Dense(static_cast<std::size_t>(n),
                                                 std::vector<double>(static_cast<std::size_t>(n)))};
  for (const auto& q : elements) {
    const int w = static_cast<int>(q.size());
    std::vector<double> G(static_cast<std::size_t>(w * w)), k(static_cast<std::size_t>(w * w));
    for (double& g : G) g = value(rng);
    for (int r = 0; r < w; ++r)
      for (int c = 0; c < w; ++c) {
        // The shift keeps each element matrix's eigenvalues at w or above, or 0.5 for a single
        // equation, so the assembled matrix has none below 0.5, apart from rounding.
        double s = (r == c) ? (w == 1 ? 0.5 : w) : 0.0;
        for (int l = 0; l < w; ++l)
          s += G[static_cast<std::size_t>(r * w + l)] * G[static_cast<std::size_t>(c * w + l)];
        // Element values are stored by columns, both triangles filled.
        k[static_cast<std::size_t>(c * w + r)] = s;
        p.dense[static_cast<std::size_t>(q[static_cast<std::size_t>(r)] - 1)]
               [static_cast<std::size_t>(q[static_cast<std::size_t>(c)] - 1)] += s;
      }
    // A fatal ASSERT_TRUE would not compile here, because it needs a function returning void.
    EXPECT_TRUE(sparse::add_element(p.K, {k.data(), w, w}, q));
  }
  return p;
}

// Column j occupies the n values from j * n on, the layout that solve works on.
std::vector<double> random_vectors(int n, int count, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> value(-10.0, 10.0);
  std::vector<double> b(static_cast<std::size_t>(n) * static_cast<std::size_t>(count));
  for (double& x : b) x = value(rng);
  return b;
}

struct Case {
  int n;
  Pattern pattern;
};

// The test names must be unique, so size and pattern are both needed: Chain60, Scattered60 and
// Clustered60 share one size.
std::string case_name(const Case& c) {
  const char* pattern = c.pattern == Pattern::Chain       ? "Chain"
                        : c.pattern == Pattern::Scattered ? "Scattered"
                                                          : "Clustered";
  return pattern + std::to_string(c.n);
}

class RandomSpd : public ::testing::TestWithParam<Case> {};

TEST_P(RandomSpd, SolutionMatchesDenseSolveToRelative1e9) {
  const Case c = GetParam();
  const Problem p = random_problem(c.n, c.pattern, 17u + static_cast<unsigned>(c.n));
  // The sparse assembly holds exactly the dense one's values.
  EXPECT_EQ(p.dense, sparse_test::dense_of(p.K));

  Factorization F;
  const sparse::Result r = F.factor(p.K);
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_GE(F.factor_nonzeros(), p.K.nonzeros());  // L holds at least K's pattern
  EXPECT_GT(F.factor_bytes(), static_cast<std::size_t>(F.factor_nonzeros()) * sizeof(double));

  std::vector<double> b = random_vectors(c.n, 1, 5u);
  // solve overwrites b with the solution, so the reference has to be computed from b first.
  const std::vector<double> expected = sparse_test::dense_solve(p.dense, b);
  ASSERT_TRUE(F.solve(b, 1).ok());
  const double scale = sparse_test::largest(expected);
  for (int q = 0; q < c.n; ++q)
    EXPECT_NEAR(expected[static_cast<std::size_t>(q)], b[static_cast<std::size_t>(q)], 1e-9 * scale)
        << "equation " << q + 1;
}

TEST_P(RandomSpd, BlocksOfRightHandSidesEqualOneByOneSolves) {
  const Case c = GetParam();
  const Problem p = random_problem(c.n, c.pattern, 99u + static_cast<unsigned>(c.n));
  Factorization F;
  ASSERT_TRUE(F.factor(p.K).ok());
  // With blocks of 8 this makes four full blocks and a last one of 5.
  const int count = 37;
  const std::vector<double> B = random_vectors(c.n, count, 7u);

  std::vector<double> one_by_one = B;
  ASSERT_TRUE(F.solve(one_by_one, count, 1).ok());
  for (sparse::Index block : {8, 37, 100}) {  // blocks with a shorter last one, one, and wider
    std::vector<double> X = B;
    ASSERT_TRUE(F.solve(X, count, block).ok());
    for (int j = 0; j < count; ++j) {
      const auto first = static_cast<std::size_t>(j) * static_cast<std::size_t>(c.n);
      // Each column is measured against its own largest value, so a column of large displacements
      // cannot hide an error in a small one.
      double scale = 0.0;
      for (int q = 0; q < c.n; ++q)
        scale = std::max(scale, std::abs(one_by_one[first + static_cast<std::size_t>(q)]));
      // The fatal form stops at the first mismatch instead of reporting up to 800 * 37 values per
      // block size.
      for (int q = 0; q < c.n; ++q)
        ASSERT_NEAR(one_by_one[first + static_cast<std::size_t>(q)],
                    X[first + static_cast<std::size_t>(q)], 1e-13 * scale)
            << "block " << block << " column " << j << " equation " << q + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SizesAndPatterns, RandomSpd,
                         ::testing::Values(Case{1, Pattern::Chain}, Case{7, Pattern::Scattered},
                                           Case{60, Pattern::Chain}, Case{60, Pattern::Scattered},
                                           Case{60, Pattern::Clustered}, Case{400, Pattern::Chain},
                                           Case{400, Pattern::Scattered},
                                           Case{800, Pattern::Clustered}),
                         [](const auto& info) { return case_name(info.param); });

}  // namespace
