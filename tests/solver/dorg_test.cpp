// DORG: the window moves one equation down the band; the row leaving it goes back to G.
#include <vector>

#include <gtest/gtest.h>

#include "solver_fixture.hpp"

namespace {

using solver_test::SolverTest;

class Dorg : public SolverTest {
 protected:
  // Calls DORG for the band width of the model, as CHOLBA does.
  static void step(int i) { DORG(i, gsb_pos(M.NBAND, 1)); }
  static std::vector<double> block(int first, int last) {
    std::vector<double> v;
    for (int p = first; p <= last; ++p) v.push_back(M.GSB(p));
    return v;
  }
};

TEST_F(Dorg, ShiftsThreeWideWindowAndWritesTheLeavingRow) {
  // 1 | 2 3 | 4 5 6  -> shift 1<-3, 2<-5, 3<-6; 4 5 6 -> record 1; record 2 -> 4 5 6
  open_G(3, 3);
  put_row(1, {0.0, 0.0, 0.0});
  put_row(2, {7.0, 8.0, 9.0});
  for (int p = 1; p <= 6; ++p) M.GSB(p) = p;
  step(2);
  EXPECT_EQ((std::vector<double>{3.0, 5.0, 6.0}), block(1, 3));
  EXPECT_EQ((std::vector<double>{7.0, 8.0, 9.0}), block(4, 6));
  EXPECT_EQ((std::vector<double>{4.0, 5.0, 6.0}), row(1));
}

TEST_F(Dorg, ShiftsTwoWideWindowByOneMove) {
  // 1 | 2 3  -> position 1 <- position 3
  open_G(2, 2);
  put_row(1, {0.0, 0.0});
  put_row(2, {7.0, 8.0});
  for (int p = 1; p <= 3; ++p) M.GSB(p) = p;
  step(2);
  EXPECT_EQ((std::vector<double>{3.0, 7.0, 8.0}), block(1, 3));
  EXPECT_EQ((std::vector<double>{2.0, 3.0}), row(1));
}

TEST_F(Dorg, FirstStepOnlyReads) {
  open_G(2, 3);
  put_row(1, {7.0, 8.0, 9.0});
  for (int p = 1; p <= 6; ++p) M.GSB(p) = p;
  step(1);
  EXPECT_EQ((std::vector<double>{1.0, 2.0, 3.0, 7.0, 8.0, 9.0}), block(1, 6));
  EXPECT_EQ((std::vector<double>{7.0, 8.0, 9.0}), row(1));
}

TEST_F(Dorg, StepAfterLastRowWritesItAndReadsNothing) {
  open_G(2, 3);
  put_row(1, {0.0, 0.0, 0.0});
  put_row(2, {0.0, 0.0, 0.0});
  for (int p = 1; p <= 6; ++p) M.GSB(p) = p;
  step(3);  // record 3 does not exist: a read would end the run
  EXPECT_EQ((std::vector<double>{3.0, 5.0, 6.0, 4.0, 5.0, 6.0}), block(1, 6));
  EXPECT_EQ((std::vector<double>{4.0, 5.0, 6.0}), row(2));
}

TEST_F(Dorg, SweepWritesEachRowBackAsTheLastSegmentLeftIt) {
  open_G(4, 3);
  for (int r = 1; r <= 4; ++r) put_row(r, {10.0 * r + 1, 10.0 * r + 2, 10.0 * r + 3});
  for (int i = 1; i <= 5; ++i) {
    step(i);
    if (i == 5) break;
    EXPECT_EQ((std::vector<double>{10.0 * i + 1, 10.0 * i + 2, 10.0 * i + 3}), block(4, 6));
    for (int p = 4; p <= 6; ++p) M.GSB(p) = -i;  // the work on row i goes back with the next step
  }
  for (int r = 1; r <= 4; ++r)
    EXPECT_EQ((std::vector<double>{-1.0 * r, -1.0 * r, -1.0 * r}), row(r));
}

TEST_F(Dorg, WindowHoldsEveryEarlierRowThatReachesTheCurrentEquation) {
  // Band 110 wide: after step i, value k of segment j is element (i-110+j, i+k-1), read here
  // from rows whose value m is the number 1000*r + (r+m-1).
  const int NBAND = 110;
  open_G(130, NBAND);
  for (int r = 1; r <= 130; ++r) {
    std::vector<double> v;
    for (int m = 1; m <= NBAND; ++m) v.push_back(1000.0 * r + (r + m - 1));
    put_row(r, v);
  }
  for (int i = 1; i <= 125; ++i) step(i);
  const int i = 125;
  bool all_match = true;
  for (int j = 1; j <= NBAND; ++j) {
    const int r = i - NBAND + j;
    for (int k = 1; k <= j; ++k)
      all_match = all_match && M.GSB(gsb_pos(j, k)) == 1000.0 * r + (i + k - 1);
  }
  EXPECT_TRUE(all_match);
  EXPECT_EQ(6105, gsb_pos(NBAND, NBAND));
}

}  // namespace
