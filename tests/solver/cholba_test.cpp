// CHOLBA: the band rows of K on G replaced by the rows of U, K = Uᵀ·U; a row that cannot be
// factored stops the run with its number.
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/stop.hpp"
#include "elements/elements.hpp"
#include "solver_fixture.hpp"

namespace {

using solver_test::SolverTest;

using Cholba = SolverTest;

TEST_F(Cholba, FactorsTwoByTwoExactly) {
  // K = [[4,2],[2,5]] -> U = [[2,1],[0,2]]
  open_G(2, 2);
  put_row(1, {4, 2});
  put_row(2, {5, 0});
  CHOLBA();
  EXPECT_EQ((std::vector<double>{2, 1}), row(1));
  EXPECT_EQ((std::vector<double>{2, 0}), row(2));
}

TEST_F(Cholba, DiagonalMatrixGivesSquareRootsOnly) {
  open_G(4, 3);
  put_row(1, {4});
  put_row(2, {9});
  put_row(3, {16});
  put_row(4, {2});
  CHOLBA();
  EXPECT_EQ((std::vector<double>{2, 0, 0}), row(1));
  EXPECT_EQ((std::vector<double>{3, 0, 0}), row(2));
  EXPECT_EQ((std::vector<double>{4, 0, 0}), row(3));
  EXPECT_EQ((std::vector<double>{std::pow(2.0, 0.5), 0, 0}), row(4));
}

TEST_F(Cholba, ThreeByThreeBandMatchesHandFactor) {
  // K = Uᵀ·U for U = [[1,2,3],[0,4,5],[0,0,6]]: every value of the window is used.
  open_G(3, 3);
  put_row(1, {1, 2, 3});
  put_row(2, {20, 26, 0});
  put_row(3, {70, 0, 0});
  CHOLBA();
  EXPECT_EQ((std::vector<double>{1, 2, 3}), row(1));
  EXPECT_EQ((std::vector<double>{4, 5, 0}), row(2));
  EXPECT_EQ((std::vector<double>{6, 0, 0}), row(3));
}

TEST_F(Cholba, MatrixDefiniteOnlyByPenaltyDiagonalDecomposes) {
  // [[1,-1],[-1,1]] is singular; the support on equation 1 makes it definite.
  open_G(2, 2);
  put_row(1, {PENALTY, -1});
  put_row(2, {1, 0});
  CHOLBA();
  EXPECT_EQ(1.0E15, row(1)[0]);
  EXPECT_DOUBLE_EQ(-1.0E-15, row(1)[1]);
  EXPECT_EQ(1.0, row(2)[0]);
}

std::string cholesky_message(const char* row_field) {
  return std::string("\nGLEICH.-SYSTEM MIT CHOLESKY NICHT LOESBAR, \nDA IN DER ZEILE ") +
         row_field +
         " DAS DIAGONALELEMENT\nDER RECHTSMATRIX R NEGATIV IST.\n"
         "MOEGL. FEHLER: GS-MATRIX SINGULAER, DA ZU\nWENIGE RANDBEDINGUNGEN \n"
         "ODER BEI ZU GROSSER STRUKTUR SINGULARITAET\nWEGEN RUNDUNGSFEHLERN\n";
}

struct SingularCase {
  const char* what;
  std::vector<std::vector<double>> rows;  // band rows, NBAND = 2
  const char* row_field;                  // the row named, as I5
};

void PrintTo(const SingularCase& c, std::ostream* os) { *os << c.what; }

class CholbaSingular : public Cholba, public ::testing::WithParamInterface<SingularCase> {};

TEST_P(CholbaSingular, DiagonalNotPositiveNamesItsRowAndStops) {
  const SingularCase& c = GetParam();
  open_G(static_cast<int>(c.rows.size()), 2);
  for (std::size_t r = 0; r < c.rows.size(); ++r) put_row(static_cast<int>(r) + 1, c.rows[r]);
  const Outcome o = CHOLBA();
  EXPECT_EQ(Fault::PivotNotPositive, o.fault);
  EXPECT_EQ(std::stoi(c.row_field), o.index);
  EXPECT_THROW(stop_for_outcome(o), ProgramStop);
  EXPECT_EQ(cholesky_message(c.row_field), report()) << c.what;
}

const double NaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    ZeroNegativeNaN, CholbaSingular,
    ::testing::Values(SingularCase{"zero after subtraction", {{1, 1}, {1, 0}, {1, 0}}, "    2"},
                      SingularCase{"negative", {{1, 1}, {0.5, 0}, {1, 0}}, "    2"},
                      SingularCase{"zero in row 1", {{0, 0}, {1, 0}}, "    1"},
                      SingularCase{"NaN", {{1, 0}, {1, 0}, {NaN, 0}}, "    3"}));

// The pivot rule: a pivot that is positive but rounding noise beside the diagonal its row
// started from ends the run with its own message; real ratios, the penalty's too, factor.
std::string vanishing_message(const char* row_field) {
  return std::string("\nSTRUKTUR VERSCHIEBLICH: GLEICH.-SYSTEM SINGULAER, \nDA IN DER ZEILE ") +
         row_field +
         " DAS DIAGONALELEMENT\nDER RECHTSMATRIX R VERSCHWINDET (NUR RUNDUNGSREST).\n"
         "MOEGL. FEHLER: ZU WENIGE RANDBEDINGUNGEN, EIN KNOTEN\nOHNE ELEMENT, EIN TEIL DER "
         "STRUKTUR OHNE LAGER\nODER EIN FREI DREHBARES GELENK\n";
}

struct PivotCase {
  const char* what;
  std::vector<std::vector<double>> rows;  // band rows, NBAND = 2
  const char* row_field;                  // the row named as I5; nullptr: it factors
};

void PrintTo(const PivotCase& c, std::ostream* os) { *os << c.what; }

class CholbaPivotRule : public Cholba, public ::testing::WithParamInterface<PivotCase> {};

TEST_P(CholbaPivotRule, VanishingPivotStopsWithItsRowRealRatiosFactor) {
  const PivotCase& c = GetParam();
  open_G(static_cast<int>(c.rows.size()), 2);
  for (std::size_t r = 0; r < c.rows.size(); ++r) put_row(static_cast<int>(r) + 1, c.rows[r]);
  const Outcome o = CHOLBA();
  if (c.row_field == nullptr) {
    EXPECT_TRUE(o.ok()) << c.what;
    for (std::size_t r = 1; r <= c.rows.size(); ++r) EXPECT_GT(row(static_cast<int>(r))[0], 0.0);
  } else {
    EXPECT_EQ(Fault::PivotVanishes, o.fault);
    EXPECT_EQ(std::stoi(c.row_field), o.index);
    EXPECT_THROW(stop_for_outcome(o), ProgramStop);
    EXPECT_EQ(vanishing_message(c.row_field), report()) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    NoiseAndRealRatios, CholbaPivotRule,
    ::testing::Values(
        // [[1,1],[1,1+d]]: the second pivot is d, against the diagonal 1+d.
        PivotCase{"noise of 4.4e-16", {{1, 1}, {1 + 4.440892098500626e-16, 0}}, "    2"},
        PivotCase{"1e-11 below the threshold", {{1, 1}, {1 + 1e-11, 0}}, "    2"},
        PivotCase{"in the third row", {{4, 2}, {2, 1}, {1 + 1e-12, 0}}, "    3"},
        PivotCase{"1e-9 above the threshold", {{1, 1}, {1 + 1e-9, 0}}, nullptr},
        PivotCase{"stiffness ratio 1e8", {{1e8, -1e8}, {1e8 + 1, 0}}, nullptr},
        PivotCase{"penalty beside a unit diagonal", {{PENALTY, 1}, {1, 0}}, nullptr},
        PivotCase{"unit diagonal beside a penalty", {{1, 1}, {PENALTY, 0}}, nullptr}));

TEST_F(Cholba, RowsAboveTheFailingRowHoldTheFactor) {
  open_G(3, 2);
  put_row(1, {4, 2});
  put_row(2, {1, 0});  // 1 - 1*1 = 0
  put_row(3, {7, 0});
  EXPECT_EQ(Fault::PivotNotPositive, CHOLBA().fault);
  CLOSE(UNIT_G);
  const std::string bytes = file_bytes("G");
  ASSERT_EQ(std::size_t{3 * 2 * 8}, bytes.size());
  double v[6];
  std::memcpy(v, bytes.data(), sizeof v);
  EXPECT_EQ((std::vector<double>{2, 1, 1, 0, 7, 0}), std::vector<double>(v, v + 6));
}

TEST_F(Cholba, UnsupportedTrussStopsAtItsFirstFreeRow) {
  // Bars 1-2 and 2-3 along X: the Y rows have no stiffness, row 2 is the first of them.
  problem(2, {"UX", "UY"});
  for (int n = 1; n <= 3; ++n) node(n, {n - 1.0, 0.0});
  reference(1, 4.0, {1.0, 1.0});
  elements({{1, {1, 2}}, {1, {2, 3}}});
  ASSERT_TRUE(GESAMT().ok());
  const Outcome o = CHOLBA();
  EXPECT_EQ(2, o.index);
  EXPECT_THROW(stop_for_outcome(o), ProgramStop);
  EXPECT_EQ(cholesky_message("    2"), report());
}

}  // namespace
