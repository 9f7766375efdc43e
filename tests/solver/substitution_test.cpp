// BELA1 and VORRUE: the load vector of a load case, and its solution with the factor on G.
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "solver_fixture.hpp"

namespace {

using solver_test::SolverTest;

class Bela1 : public SolverTest {
 protected:
  // Two nodes with UX, UY (NGL = 4); loads in load cases 1 and 2; node 2 supported in UY.
  void two_nodes_with_loads() {
    problem(2, {"UX", "UY"});
    node(1, {0.0, 0.0});
    node(2, {1.0, 0.0});
    load(2, 1, {10.0, 5.0});
    load(1, 2, {7.0, 7.0});
    load(2, 1, {1.0, 1.0});
  }
  std::vector<double> rs(int first, int last) const {
    std::vector<double> v;
    for (int q = first; q <= last; ++q) v.push_back(M.RS(q));
    return v;
  }
  void build(int LF, int IVORG) {
    lc = load_case_of(LF, NBEL);
    BELA1(lc, IVORG);
  }
  // The load BELA1 found on slot j of entry i, none for a slot the record has no value of.
  std::optional<double> slot_load(int i, int j) const {
    for (const PrescribedValue& s : lc.prescribed)
      if (s.entry == i && s.slot == j) return s.load;
    return std::nullopt;
  }
  LoadCase lc;
};

TEST_F(Bela1, AddsTheLoadsOfItsLoadCaseOnlyAndThePenaltyTerm) {
  two_nodes_with_loads();
  support(2, {{"UY", 0.01}});
  for (int q = 1; q <= 4; ++q) M.RS(q) = -3.0;  // rebuilt from zero
  build(1, 1);
  EXPECT_EQ((std::vector<double>{0.0, 0.0, 11.0, 6.0 + 0.01 * 1.0E30}), rs(1, 4));
  EXPECT_EQ(6.0, slot_load(1, 1));
}

TEST_F(Bela1, LoadCaseWithoutLoadsHoldsOnlyThePenaltyTerms) {
  two_nodes_with_loads();
  support(2, {{"UY", 0.01}});
  build(3, 1);
  EXPECT_EQ((std::vector<double>{0.0, 0.0, 0.0, 0.01 * 1.0E30}), rs(1, 4));
  EXPECT_EQ(0.0, slot_load(1, 1));
}

TEST_F(Bela1, SwitchZeroOnlyKeepsTheLoadOfEachMatchedSlot) {
  two_nodes_with_loads();
  support(1, {{"  ", 0.0}, {"UY", 0.0}, {"UX", 0.0}});
  build(2, 0);
  EXPECT_EQ((std::vector<double>{7.0, 7.0, 0.0, 0.0}), rs(1, 4));
  EXPECT_FALSE(slot_load(1, 1).has_value());  // the empty slot is no prescribed value
  EXPECT_EQ(7.0, slot_load(1, 2));
  EXPECT_FALSE(slot_load(1, 3).has_value());  // nor a slot beyond NFG
}

TEST_F(Bela1, EquationConstrainedTwiceGetsBothPenaltyTerms) {
  two_nodes_with_loads();
  support(2, {{"UY", 0.01}});
  support(2, {{"UY", 0.02}});
  build(1, 1);
  EXPECT_EQ(6.0, slot_load(1, 1));
  EXPECT_EQ(6.0 + 0.01 * 1.0E30, slot_load(2, 1));
  EXPECT_EQ(6.0 + 0.01 * 1.0E30 + 0.02 * 1.0E30, M.RS(4));
}

TEST_F(Bela1, LoadOnANodeOutsideTheStructureTouchesNothing) {
  two_nodes_with_loads();
  load(3, 1, {100.0, 100.0});
  load(0, 1, {100.0, 100.0});
  load(-4, 1, {100.0, 100.0});
  M.RS(5) = 42.0;
  M.RS(6) = 42.0;
  build(1, 0);
  EXPECT_EQ((std::vector<double>{0.0, 0.0, 11.0, 6.0, 42.0, 42.0}), rs(1, 6));
}

class Vorrue : public SolverTest {
 protected:
  static void factor_of(int NGL, int NBAND, const std::vector<std::vector<double>>& band_rows) {
    open_G(NGL, NBAND);
    for (int r = 1; r <= NGL; ++r) put_row(r, band_rows[static_cast<std::size_t>(r - 1)]);
    CHOLBA();
  }
  static std::vector<double> solve(const std::vector<double>& b) {
    for (std::size_t q = 0; q < b.size(); ++q) M.RS(static_cast<int>(q) + 1) = b[q];
    VORRUE();
    std::vector<double> u;
    for (std::size_t q = 0; q < b.size(); ++q) u.push_back(M.RS(static_cast<int>(q) + 1));
    return u;
  }
};

TEST_F(Vorrue, SolvesTwoByTwoExactly) {
  // K = [[4,2],[2,5]], b = (6,7): y = (3,2), u = (1,1)
  factor_of(2, 2, {{4, 2}, {5, 0}});
  EXPECT_EQ((std::vector<double>{1.0, 1.0}), solve({6.0, 7.0}));
  EXPECT_EQ((std::vector<double>{0.0, 0.0}), solve({0.0, 0.0}));
}

TEST_F(Vorrue, LeftoversInWindowAndBeyondNglHaveNoEffect) {
  // Tridiagonal 2, -1 with NBAND = 3 (one zero value per row in the band).
  std::vector<std::vector<double>> rows(5, {2.0, -1.0, 0.0});
  rows[4] = {2.0, 0.0, 0.0};
  factor_of(5, 3, rows);
  const std::vector<double> b = {1.0, 2.0, 3.0, 4.0, 5.0};
  const std::vector<double> first = solve(b);
  // The exact solution of this system: u = (35, 64, 81, 80, 55) / 6.
  const std::vector<double> exact = {35.0 / 6, 64.0 / 6, 81.0 / 6, 80.0 / 6, 55.0 / 6};
  for (int q = 0; q < 5; ++q) EXPECT_NEAR(exact[q], first[q], 1e-13 * exact[q]);

  const double NaN = std::numeric_limits<double>::quiet_NaN();
  for (int p = 1; p <= 6; ++p) M.GSB(p) = NaN;
  for (int q = 6; q <= 20; ++q) M.RS(q) = NaN;
  EXPECT_EQ(first, solve(b));  // a second load case: the same result
}

TEST_F(Vorrue, LeavesTheFactorOnGUnchanged) {
  factor_of(2, 2, {{4, 2}, {5, 0}});
  solve({6.0, 7.0});
  EXPECT_EQ((std::vector<double>{2, 1}), row(1));
  EXPECT_EQ((std::vector<double>{2, 0}), row(2));
}

}  // namespace
