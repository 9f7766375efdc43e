// The ordering a factorization asks CHOLMOD for. On a plane mesh whose AMD factor is cheap,
// PlaneMesh keeps AMD: the very factor and solution of CHOLMOD's default trials, which keep AMD
// there too. Where AMD's factor costs more flops per entry of K than the bound (lowered here:
// the plates where it matters have millions of equations), it takes METIS instead. (On a space
// grid the trials take METIS early, whose factor is then far smaller than AMD's:
// bench/large_goals.sh shows it on the towers, too large for a test here.)
#include <cmath>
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

Factored factored(const SymmetricMatrix& K, const Ordering& ordering) {
  Factorization F;
  F.set_ordering(ordering);
  EXPECT_TRUE(F.factor(K).ok());
  Factored f{F.ordering_used(), F.factor_nonzeros(), F.factor_flops(), {}};
  f.u.resize(static_cast<std::size_t>(K.n));
  for (std::size_t q = 0; q < f.u.size(); ++q) f.u[q] = 1.0 + static_cast<double>(q % 7);
  EXPECT_TRUE(F.solve(f.u, 1).ok());
  return f;
}

TEST(Ordering, APlaneMeshWithACheapAmdFactorHasTheTrialsOwnFactorToTheLastBit) {
  const SymmetricMatrix K = grid(30, 30, 1, 2);
  const Factored trials = factored(K, {.kind = Ordering::Kind::LibraryTrials});
  const Factored plane = factored(K, {.kind = Ordering::Kind::PlaneMesh});
  EXPECT_EQ(CHOLMOD_AMD, trials.ordering);
  EXPECT_EQ(CHOLMOD_AMD, plane.ordering);
  EXPECT_EQ(trials.nonzeros, plane.nonzeros);
  ASSERT_EQ(trials.u.size(), plane.u.size());
  EXPECT_EQ(0, std::memcmp(trials.u.data(), plane.u.data(), trials.u.size() * sizeof(double)));
}

TEST(Ordering, APlaneMeshWhoseAmdFactorIsCostlyTakesMetis) {
  const SymmetricMatrix K = grid(30, 30, 1, 2);
  const Factored trials = factored(K, {.kind = Ordering::Kind::LibraryTrials});
  Factored plane = factored(K, {.kind = Ordering::Kind::PlaneMesh, .metis_above = 0.0});
  EXPECT_EQ(CHOLMOD_METIS, plane.ordering);
  // A bound just above AMD's flops per entry keeps AMD.
  const Factored kept =
      factored(K, {.kind = Ordering::Kind::PlaneMesh,
                   .metis_above = 1.0001 * trials.flops / static_cast<double>(K.nonzeros())});
  EXPECT_EQ(CHOLMOD_AMD, kept.ordering);
  // Either ordering, the same displacements to rounding.
  for (std::size_t q = 0; q < trials.u.size(); ++q)
    EXPECT_NEAR(trials.u[q], plane.u[q], 1e-9 * std::abs(trials.u[q])) << q;
}

}  // namespace
