// DORG: the window moves one equation down the band; the row leaving it goes back to G, the
// next one comes from G into the slot of the row no step reaches any more.
#include <vector>

#include <gtest/gtest.h>

#include "solver_fixture.hpp"

namespace {

using solver_test::SolverTest;

class Dorg : public SolverTest {
 protected:
  // Band row r as the window holds it.
  static std::vector<double> window(int r) {
    const double* v = window_row(r);
    return std::vector<double>(v, v + M.NBAND);
  }
};

TEST_F(Dorg, WritesTheLeavingRowAndReadsTheNextIntoTheSlotOfTheOneBeforeTheWindow) {
  open_G(3, 3);
  put_row(1, {1.0, 2.0, 3.0});
  put_row(2, {7.0, 8.0, 9.0});
  DORG(1);
  EXPECT_EQ((std::vector<double>{1.0, 2.0, 3.0}), window(1));
  for (double* v = window_row(1); v != window_row(1) + 3; ++v) *v = -*v;  // CHOLBA's work
  DORG(2);
  EXPECT_EQ((std::vector<double>{-1.0, -2.0, -3.0}), row(1));
  EXPECT_EQ((std::vector<double>{-1.0, -2.0, -3.0}), window(1));  // still in the window
  EXPECT_EQ((std::vector<double>{7.0, 8.0, 9.0}), window(2));
  // Row 4 takes the slot of row 1: three rows, three slots.
  EXPECT_EQ(window_row(1), window_row(4));
  EXPECT_EQ(window_row(0), window_row(3));
}

TEST_F(Dorg, FirstStepOnlyReads) {
  open_G(2, 3);
  put_row(1, {7.0, 8.0, 9.0});
  put_row(2, {4.0, 5.0, 6.0});
  for (int p = 1; p <= 9; ++p) M.GSF(p) = p;
  DORG(1);
  EXPECT_EQ((std::vector<double>{7.0, 8.0, 9.0}), window(1));
  EXPECT_EQ((std::vector<double>{1.0, 2.0, 3.0}), window(0));  // untouched
  EXPECT_EQ((std::vector<double>{4.0, 5.0, 6.0}), row(2));
}

TEST_F(Dorg, StepAfterLastRowWritesItAndReadsNothing) {
  open_G(2, 3);
  put_row(1, {0.0, 0.0, 0.0});
  put_row(2, {0.0, 0.0, 0.0});
  for (int p = 1; p <= 9; ++p) M.GSF(p) = p;
  DORG(3);  // record 3 does not exist: a read would end the run
  EXPECT_EQ(window(2), row(2));
  EXPECT_EQ((std::vector<double>{0.0, 0.0, 0.0}), row(1));
}

TEST_F(Dorg, SweepWritesEachRowBackAsCholbaLeftIt) {
  open_G(4, 3);
  for (int r = 1; r <= 4; ++r) put_row(r, {10.0 * r + 1, 10.0 * r + 2, 10.0 * r + 3});
  for (int i = 1; i <= 5; ++i) {
    DORG(i);
    if (i == 5) break;
    EXPECT_EQ((std::vector<double>{10.0 * i + 1, 10.0 * i + 2, 10.0 * i + 3}), window(i));
    for (double* v = window_row(i); v != window_row(i) + 3; ++v) *v = -i;  // the work on row i
  }
  for (int r = 1; r <= 4; ++r)
    EXPECT_EQ((std::vector<double>{-1.0 * r, -1.0 * r, -1.0 * r}), row(r));
}

TEST_F(Dorg, WindowHoldsEveryEarlierRowThatReachesTheCurrentEquation) {
  // Band 110 wide: after step i, rows i-109 .. i are in the window, value m of row r the
  // number 1000*r + (r+m-1) from G; the window fills the whole table.
  const int NBAND = 110;
  open_G(130, NBAND);
  for (int r = 1; r <= 130; ++r) {
    std::vector<double> v;
    for (int m = 1; m <= NBAND; ++m) v.push_back(1000.0 * r + (r + m - 1));
    put_row(r, v);
  }
  for (int i = 1; i <= 125; ++i) DORG(i);
  const int i = 125;
  bool all_match = true;
  for (int r = i - NBAND + 1; r <= i; ++r)
    for (int m = 1; m <= NBAND; ++m)
      all_match = all_match && window_row(r)[m - 1] == 1000.0 * r + (r + m - 1);
  EXPECT_TRUE(all_match);
  EXPECT_EQ(NBAND * NBAND, M.GSF.size());
}

}  // namespace
