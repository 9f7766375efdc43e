// RAND1: assembled rows of the supported equations saved on R, penalty diagonals on G.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/stop.hpp"
#include "solver_fixture.hpp"

namespace {

using solver_test::SolverTest;

class Rand1 : public SolverTest {
 protected:
  // Two nodes with UX, UY: NGL = 4, NBAND = 3, band row r holding 10*r + m as value m, so that
  // every saved value names the row and the position it came from.
  void two_nodes() {
    problem(2, {"UX", "UY"});
    node(1, {0.0, 0.0});
    node(2, {1.0, 0.0});
    open_G(4, 3);
    for (int r = 1; r <= 4; ++r) put_row(r, {10.0 * r + 1, 10.0 * r + 2, 10.0 * r + 3});
  }
  // The first `count` records of R, of 2*NBAND-1 reals each.
  static std::vector<std::vector<double>> records_of_R(int count) {
    REWIND(UNIT_R);
    std::vector<std::vector<double>> records;
    for (int n = 0; n < count; ++n) {
      std::vector<double> v(static_cast<std::size_t>(2 * M.NBAND - 1));
      READ_UNF(UNIT_R, v);
      records.push_back(v);
    }
    return records;
  }
};

TEST_F(Rand1, SavesRowsInSlotOrderAndSetsPenaltyDiagonals) {
  two_nodes();
  support(2, {{"UY", 0.0}, {"UX", 0.0}});  // equations 4, then 3
  support(1, {{"UX", 0.0}, {"  ", 0.0}});  // equation 1; the empty slot constrains nothing
  for (int t = 1; t <= 5; ++t) M.RS(t) = 99.0;
  const bool keep_reactions = true;
  RAND1(keep_reactions);

  // Row q from column max(1, q-2): column q down to the diagonal, then right of it.
  const std::vector<std::vector<double>> expected = {
      {23, 32, 41, 42, 43},  // q = 4: K(2,4) K(3,4) K(4,4) K(4,5) K(4,6)
      {13, 22, 31, 32, 33},  // q = 3
      {11, 12, 13, 0, 0},    // q = 1: filler zeros
  };
  EXPECT_EQ(expected, records_of_R(3));
  EXPECT_EQ((std::vector<double>{1.0E30, 12, 13}), row(1));
  EXPECT_EQ((std::vector<double>{21, 22, 23}), row(2));
  EXPECT_EQ((std::vector<double>{1.0E30, 32, 33}), row(3));
  EXPECT_EQ((std::vector<double>{1.0E30, 42, 43}), row(4));
  // Nothing after the three records: 3 * (2*NBAND-1) reals with their length fields.
  CLOSE(UNIT_R);
  EXPECT_EQ(std::size_t{3 * (4 + 5 * 8 + 4)}, file_bytes("R").size());
}

TEST_F(Rand1, FlagNWritesNoRecordsButSetsTheDiagonals) {
  two_nodes();
  support(2, {{"UY", 0.0}, {"UX", 0.0}});
  const bool keep_reactions = false;
  RAND1(keep_reactions);
  EXPECT_EQ((std::vector<double>{11, 12, 13}), row(1));
  EXPECT_EQ((std::vector<double>{1.0E30, 32, 33}), row(3));
  EXPECT_EQ((std::vector<double>{1.0E30, 42, 43}), row(4));
  CLOSE(UNIT_R);
  EXPECT_TRUE(file_exists("R"));
  EXPECT_EQ(std::size_t{0}, file_bytes("R").size());
}

TEST_F(Rand1, SecondConstraintOfAnEquationSavesThePenaltyDiagonal) {
  two_nodes();
  support(1, {{"UY", 0.0}});
  support(1, {{"UY", 0.0}});
  const bool keep_reactions = true;
  RAND1(keep_reactions);
  const auto records = records_of_R(2);
  EXPECT_EQ((std::vector<double>{12, 21, 22, 23, 0}), records[0]);
  EXPECT_EQ((std::vector<double>{12, 1.0E30, 22, 23, 0}), records[1]);
  EXPECT_EQ((std::vector<double>{1.0E30, 22, 23}), row(2));
}

class Rand1WrongNode : public Rand1, public ::testing::WithParamInterface<int> {};

TEST_P(Rand1WrongNode, NodeOutsideTheStructureIsReportedAndStops) {
  two_nodes();
  support(1, {{"UX", 0.0}});
  support(GetParam(), {{"UY", 0.0}});
  const bool keep_reactions = true;
  const Outcome o = RAND1(keep_reactions);
  EXPECT_EQ(Fault::SupportNodeWrong, o.fault);
  EXPECT_EQ(GetParam(), o.index);
  EXPECT_THROW(stop_for_outcome(o), ProgramStop);
  char number[6];
  std::snprintf(number, sizeof number, "%5d", GetParam());
  EXPECT_EQ(
      std::string("\nMOEGLICHER FEHLER: KNOTENNUMMER") + number + "\nFUER RANDBEDINGUNG FALSCH\n",
      report());
  // The first entry's work stays: its record on R, its penalty diagonal on G.
  EXPECT_EQ(std::size_t{4 + 5 * 8 + 4}, file_bytes("R").size());
  double diagonal;
  std::memcpy(&diagonal, file_bytes("G").data(), sizeof diagonal);
  EXPECT_EQ(1.0E30, diagonal);
}

INSTANTIATE_TEST_SUITE_P(AboveAndBelow, Rand1WrongNode, ::testing::Values(3, 0, -1));

}  // namespace
