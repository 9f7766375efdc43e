// The ordering a factorization asks CHOLMOD for: AMD alone gives, on a plane mesh, the very
// factor and solution of CHOLMOD's default trials, which keep AMD there. (On a space grid the
// trials take METIS, whose factor is smaller than AMD's: bench/large_goals.sh shows it on the
// towers, too large for a test here.)
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <suitesparse/cholmod.h>

#include "sparse/sparse.hpp"

namespace {

using sparse::Factorization;
using sparse::Ordering;
using sparse::SymmetricMatrix;

// Grid nx x ny x nz of nodes with d equations each, numbered node by node; a bar-like element
// along every grid edge couples the d equations of its two nodes (k = [I -I; -I I]), and every
// node carries 0.01 I, so that K is positive definite.
SymmetricMatrix grid(int nx, int ny, int nz, int d) {
  const auto node = [&](int i, int j, int k) { return (k * ny + j) * nx + i; };
  std::vector<std::vector<int>> edges;
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        if (i + 1 < nx) edges.push_back({node(i, j, k), node(i + 1, j, k)});
        if (j + 1 < ny) edges.push_back({node(i, j, k), node(i, j + 1, k)});
        if (k + 1 < nz) edges.push_back({node(i, j, k), node(i, j, k + 1)});
        // The diagonal of each cell of a plane, as a triangle mesh has it.
        if (i + 1 < nx && j + 1 < ny) edges.push_back({node(i, j, k), node(i + 1, j + 1, k)});
      }
  const auto equations = [d](const std::vector<int>& nodes) {
    std::vector<int> q;
    for (const int n : nodes)
      for (int c = 1; c <= d; ++c) q.push_back(n * d + c);
    return q;
  };
  sparse::PatternBuilder pattern(static_cast<sparse::Index>(nx) * ny * nz * d);
  for (const auto& e : edges) pattern.add_element(equations(e));
  SymmetricMatrix K = pattern.finish();
  std::vector<double> bar(static_cast<std::size_t>(4 * d * d), 0.0);  // 2d x 2d, column-major
  for (int c = 0; c < d; ++c) {
    const auto at = [&](int r, int col) { return static_cast<std::size_t>(col * 2 * d + r); };
    bar[at(c, c)] = bar[at(c + d, c + d)] = 1.0;
    bar[at(c, c + d)] = bar[at(c + d, c)] = -1.0;
  }
  for (const auto& e : edges)
    EXPECT_TRUE(sparse::add_element(K, {bar.data(), 2 * d, 2 * d}, equations(e)));
  std::vector<double> small(static_cast<std::size_t>(d * d), 0.0);
  for (int c = 0; c < d; ++c) small[static_cast<std::size_t>(c * d + c)] = 0.01;
  for (int n = 0; n < nx * ny * nz; ++n)
    EXPECT_TRUE(sparse::add_element(K, {small.data(), d, d}, equations({n})));
  return K;
}

struct Factored {
  int ordering = -1;
  sparse::Index nonzeros = 0;
  double flops = 0.0;
  std::vector<double> u;
};

Factored factored(const SymmetricMatrix& K, Ordering ordering) {
  Factorization F;
  F.set_ordering(ordering);
  EXPECT_TRUE(F.factor(K).ok());
  Factored f{F.ordering_used(), F.factor_nonzeros(), F.factor_flops(), {}};
  f.u.resize(static_cast<std::size_t>(K.n));
  for (std::size_t q = 0; q < f.u.size(); ++q) f.u[q] = 1.0 + static_cast<double>(q % 7);
  EXPECT_TRUE(F.solve(f.u, 1).ok());
  return f;
}

TEST(Ordering, AmdAloneOnAPlaneMeshIsTheTrialsOwnFactorToTheLastBit) {
  const SymmetricMatrix K = grid(30, 30, 1, 2);
  const Factored trials = factored(K, Ordering::LibraryTrials);
  const Factored alone = factored(K, Ordering::MinimumDegree);
  EXPECT_EQ(CHOLMOD_AMD, trials.ordering);
  EXPECT_EQ(CHOLMOD_AMD, alone.ordering);
  EXPECT_EQ(trials.nonzeros, alone.nonzeros);
  ASSERT_EQ(trials.u.size(), alone.u.size());
  EXPECT_EQ(0, std::memcmp(trials.u.data(), alone.u.data(), trials.u.size() * sizeof(double)));
}

}  // namespace
