// The whole equation solution of small trusses: GESAMT, RAND1, CHOLBA, then per load case BELA1
// and VORRUE; the support reactions formed from the rows saved on R, as the reaction report
// forms them, against hand values and the dense reference solve.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "elements/elements.hpp"
#include "solver_fixture.hpp"
#include "support/dense_reference.hpp"

namespace {

using solver_test::SolverTest;
using testing_support::dense_reference;
using testing_support::ReferenceSolution;

class TrussSolve : public SolverTest {
 protected:
  void assemble_and_factor() {
    GESAMT();
    const bool keep_reactions = true;
    RAND1(keep_reactions);
    CHOLBA();
  }
  void solve(int LF, int IVORG) {
    lc = load_case_of(LF, NBEL);
    BELA1(lc, IVORG);
    VORRUE();
  }
  std::vector<double> reactions() const { return testing_support::program_reactions(lc); }
  LoadCase lc;
  static std::vector<double> displacements() {
    std::vector<double> u;
    for (int q = 1; q <= M.NGL; ++q) u.push_back(M.RS(q));
    return u;
  }
};

TEST_F(TrussSolve, BarHeldAtOneEndCarriesTheLoadIntoItsSupport) {
  // Bar 1-2 along X, E*A = 1, length 1; node 1 held in X and Y, node 2 in Y; 10 along X at
  // node 2 (load case 1), and 5 along Y on its support besides (load case 2).
  problem(2, {"UX", "UY"});
  node(1, {0.0, 0.0});
  node(2, {1.0, 0.0});
  reference(1, 4.0, {1.0, 1.0});
  elements({{1, {1, 2}}});
  support(1, {{"UX", 0.0}, {"UY", 0.0}});
  support(2, {{"UY", 0.0}});
  load(2, 1, {10.0, 0.0});
  load(2, 2, {10.0, 5.0});
  assemble_and_factor();

  solve(1, 0);
  const std::vector<double> u = displacements();
  EXPECT_NEAR(10.0, u[2], 1e-12);  // F*L/(E*A)
  for (int q : {0, 1, 3}) EXPECT_NEAR(0.0, u[q], 1e-25);
  const std::vector<double> first = reactions();
  ASSERT_EQ(3u, first.size());
  EXPECT_NEAR(-10.0, first[0], 1e-12);
  EXPECT_NEAR(0.0, first[1], 1e-12);
  EXPECT_NEAR(0.0, first[2], 1e-12);

  solve(2, 0);
  const std::vector<double> second = reactions();
  EXPECT_NEAR(-10.0, second[0], 1e-12);
  EXPECT_NEAR(0.0, second[1], 1e-12);
  EXPECT_NEAR(-5.0, second[2], 1e-12);  // the load on the support is not its reaction

  // The dense reference agrees.
  const ReferenceSolution dense = dense_reference(2, NBEL);
  ASSERT_FALSE(dense.singular);
  for (std::size_t r = 0; r < second.size(); ++r)
    EXPECT_NEAR(dense.reactions[r].value, second[r], 1e-12) << "reaction " << r;
}

TEST_F(TrussSolve, PrescribedDisplacementIsMetAndItsForceReported) {
  // The same bar pulled 0.01 at node 2 instead of loaded: force 0.01 * E*A/L = 0.01.
  problem(2, {"UX", "UY"});
  node(1, {0.0, 0.0});
  node(2, {1.0, 0.0});
  reference(1, 4.0, {1.0, 1.0});
  elements({{1, {1, 2}}});
  support(1, {{"UX", 0.0}, {"UY", 0.0}});
  support(2, {{"UY", 0.0}, {"UX", 0.01}});
  load(2, 1, {0.0, 0.0});
  assemble_and_factor();
  solve(1, 1);
  EXPECT_NEAR(0.01, M.RS(3), 1e-15);
  const std::vector<double> r = reactions();
  ASSERT_EQ(4u, r.size());
  EXPECT_NEAR(-0.01, r[0], 1e-12);
  EXPECT_NEAR(0.01, r[3], 1e-12);
}

TEST_F(TrussSolve, TriangularTrussMatchesDenseReference) {
  // Three bars 1-2, 2-3, 1-3 with different sections; node 1 pinned, node 2 on a roller in
  // Y; loads at node 3 in two load cases, node 2 loaded along X in the second.
  problem(2, {"UX", "UY"});
  node(1, {0.0, 0.0});
  node(2, {4.0, 0.0});
  node(3, {1.5, 3.0});
  reference(1, 4.0, {2.1e5, 10.0});
  reference(2, 4.0, {2.1e5, 6.5});
  elements({{1, {1, 2}}, {2, {2, 3}}, {2, {1, 3}}});
  support(1, {{"UX", 0.0}, {"UY", 0.0}});
  support(2, {{"UY", 0.0}});
  load(3, 1, {100.0, -250.0});
  load(3, 2, {-40.0, 0.0});
  load(2, 2, {15.0, 7.0});
  assemble_and_factor();

  for (int LF = 1; LF <= 2; ++LF) {
    solve(LF, 0);
    const std::vector<double> u = displacements();
    const std::vector<double> r = reactions();
    const ReferenceSolution dense = dense_reference(LF, NBEL);
    ASSERT_FALSE(dense.singular);
    double scale = 0.0;
    for (double x : dense.u) scale = std::max(scale, std::abs(x));
    for (int q = 0; q < M.NGL; ++q)
      EXPECT_NEAR(dense.u[q], u[q], 1e-9 * scale) << "LF " << LF << " equation " << q + 1;
    ASSERT_EQ(dense.reactions.size(), r.size());
    for (std::size_t k = 0; k < r.size(); ++k)
      EXPECT_NEAR(dense.reactions[k].value, r[k], 1e-9) << "LF " << LF << " reaction " << k;
  }
  // Equilibrium of the first load case: the reactions balance the load.
  solve(1, 0);
  const std::vector<double> r = reactions();
  EXPECT_NEAR(-100.0, r[0], 1e-8);
  EXPECT_NEAR(250.0, r[1] + r[2], 1e-8);
}

}  // namespace
