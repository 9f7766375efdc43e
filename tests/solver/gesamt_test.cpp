// GESAMT: the element matrices added into the band rows on G; elements it refuses.
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/stop.hpp"
#include "elements/elements.hpp"
#include "solver_fixture.hpp"

namespace {

using solver_test::SolverTest;

class Gesamt : public SolverTest {
 protected:
  // Plane truss, E*A = 1 for reference 1.
  void plane_truss(int nodes) {
    // The problem type has to be set first, because node() derives NGL from NFG and elements()
    // later derives NBAND from it.
    problem(2, {"UX", "UY"});
    // Nodes sit one unit apart on the X axis, so a bar between neighbours has L = 1 and stiffness
    // E*A/L = 1, with nothing in the UY rows.
    for (int n = 1; n <= nodes; ++n) node(n, {n - 1.0, 0.0});
    reference(1, 4.0, {1.0, 1.0});
  }
  // Runs GESAMT, which must refuse an element, and the driver's stop for its fault; returns
  // the report.
  std::string stopped_report() {
    const Outcome o = GESAMT();
    EXPECT_FALSE(o.ok());
    // The stop has to come before the report is read, since it closes the units and the text is
    // taken from the file on disk.
    EXPECT_THROW(stop_for_outcome(o), ProgramStop);
    return report();
  }
};

TEST_F(Gesamt, ThreeNodeTrussGivesBandRowsWithSharedDiagonalSummed) {
  plane_truss(3);
  elements({{1, {1, 2}}, {1, {2, 3}}});
  // The largest node difference is 1, so NBAND = (1 + 1) * 2 = 4.
  ASSERT_EQ(4, M.NBAND);
  GESAMT();
  // Value m of row r is column r + m - 1, so the -1 in row 1 is K(1,3), coupling UX of nodes 1 and
  // 2. Row 3 is UX of node 2, where both bars add 1 to give 2.
  const std::vector<std::vector<double>> expected = {{1, 0, -1, 0}, {0, 0, 0, 0}, {2, 0, -1, 0},
                                                     {0, 0, 0, 0},  {1, 0, 0, 0}, {0, 0, 0, 0}};
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(expected[r - 1], row(r)) << "record " << r;
}

TEST_F(Gesamt, RowsNoElementReachesReadAsZeros) {
  // Node 2 lies between the ends of the only bar, node 4 after every written row.
  plane_truss(4);
  // The node difference of 2 widens the band to (2 + 1) * 2 = 6, which puts UX of node 3 (column
  // 5) at index 4 of row 1.
  elements({{1, {1, 3}}});
  GESAMT();
  const std::vector<double> zeros(static_cast<std::size_t>(M.NBAND), 0.0);
  for (int r : {3, 4, 7, 8}) EXPECT_EQ(zeros, row(r)) << "record " << r;
  EXPECT_EQ(0.5, row(1)[0]);  // E*A/L with L = 2
  EXPECT_EQ(-0.5, row(1)[4]);
}

TEST_F(Gesamt, NoElementsGiveAFileOfZeroRows) {
  plane_truss(2);
  // With an empty list the node difference keeps its starting value 1, so NBAND is still 4 and
  // rows can be read back.
  elements({});
  GESAMT();
  EXPECT_TRUE(file_exists("G"));
  for (int r = 1; r <= 4; ++r) EXPECT_EQ((std::vector<double>{0, 0, 0, 0}), row(r));
}

TEST_F(Gesamt, SpaceTrussInPlaneFrameGivesRotationRowsNoStiffness) {
  // NFG = 3 with NDIM = 2: the bar sees Z = 0, and its third degree of freedom stays zero.
  problem(2, {"UX", "UY", "RZ"});
  node(1, {0.0, 0.0});
  node(2, {3.0, 4.0});
  reference(1, 4.0, {5.0, 1.0});
  // The bar has length 5 and E*A = 5, hence k = 1; NBAND is (1 + 1) * 3 = 6.
  elements({{1, {1, 2}}});
  GESAMT();
  // k = 1, c = (0.6, 0.8): row u1 = (0.36, 0.48, 0, -0.36, -0.48, 0)
  const std::vector<double> u1 = row(1);
  EXPECT_DOUBLE_EQ(0.36, u1[0]);
  EXPECT_DOUBLE_EQ(0.48, u1[1]);
  EXPECT_EQ(0.0, u1[2]);
  EXPECT_DOUBLE_EQ(-0.36, u1[3]);
  EXPECT_DOUBLE_EQ(-0.48, u1[4]);
  // Rows 3 and 6 are RZ of nodes 1 and 2.
  EXPECT_EQ((std::vector<double>(6, 0.0)), row(3));
  EXPECT_EQ((std::vector<double>(6, 0.0)), row(6));
}

struct RefusedCase {
  const char* what;
  int NFG;           // 2: plane truss UX UY, 3: plane frame UX UY RZ
  double type_code;  // of reference 1
  int IREF;
  std::vector<int> nodes;
  const char* message;  // the report as printed
};

// GoogleTest finds this overload by argument lookup and prints the case's description instead of
// its raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

// Gesamt already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GesamtRefuses : public Gesamt, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(GesamtRefuses, ElementWithMessageAndStop) {
  const RefusedCase& c = GetParam();
  if (c.NFG == 2) {
    problem(2, {"UX", "UY"});
  } else {
    problem(2, {"UX", "UY", "RZ"});
  }
  node(1, {0.0, 0.0});
  node(2, {1.0, 0.0});
  node(3, {1.0, 1.0});
  reference(1, c.type_code, {1.0, 1.0, 1.0});
  reference(2, 4.0, {1.0, 1.0});  // a bar that is assembled first
  // The sound bar is element 1, so the refused one is element 2, the number the expected messages
  // carry.
  elements({{2, {1, 2}}, {c.IREF, c.nodes}});
  EXPECT_EQ(c.message, stopped_report()) << c.what;
  EXPECT_TRUE(file_exists("G"));
}

// Only nodes 1 to 3 exist, so node 4 is the first one missing. References 21 and 0 are reported
// with type 0.00, not with the 4.0 stored in reference 1.
INSTANTIATE_TEST_SUITE_P(
    Faults, GesamtRefuses,
    ::testing::Values(
        RefusedCase{"node NKN + 1",
                    2,
                    4.0,
                    1,
                    {2, 4},
                    "\nENDE DES FELDES XKN GEFUNDEN \nMOEGLICHER FEHLER: KNOTEN     4 FEHLT\n"},
        RefusedCase{"node 0",
                    2,
                    4.0,
                    1,
                    {0, 2},
                    "\nENDE DES FELDES XKN GEFUNDEN \nMOEGLICHER FEHLER: KNOTEN     0 FEHLT\n"},
        RefusedCase{"beam with NFG 2", 2, 9.0, 1, {1, 2}, "\nELEMENTTYP  9.00 NICHT VORHANDEN\n"},
        RefusedCase{"unknown code", 2, 6.0, 1, {1, 2}, "\nELEMENTTYP  6.00 NICHT VORHANDEN\n"},
        RefusedCase{
            "triangle with NFG 3", 3, 1.0, 1, {1, 2, 3}, "\nELEMENTTYP  1.00 NICHT VORHANDEN\n"},
        RefusedCase{"reference 21", 2, 4.0, 21, {1, 2}, "\nELEMENTTYP  0.00 NICHT VORHANDEN\n"},
        RefusedCase{"reference 0", 2, 4.0, 0, {1, 2}, "\nELEMENTTYP  0.00 NICHT VORHANDEN\n"},
        RefusedCase{"bar with three nodes",
                    2,
                    4.0,
                    1,
                    {1, 2, 3},
                    "\nFEHLER: ELEMENT    2 HAT    3 KNOTEN, ERWARTET    2\n"},
        RefusedCase{"bar with one node",
                    2,
                    4.0,
                    1,
                    {2},
                    "\nFEHLER: ELEMENT    2 HAT    1 KNOTEN, ERWARTET    2\n"},
        RefusedCase{"triangle with two nodes",
                    2,
                    1.0,
                    1,
                    {1, 2},
                    "\nFEHLER: ELEMENT    2 HAT    2 KNOTEN, ERWARTET    3\n"},
        RefusedCase{"bar of zero length",
                    2,
                    4.0,
                    1,
                    {2, 2},
                    "\nFEHLER: ELEMENT    2 NICHT BERECHENBAR (LAENGE, FLAECHE ODER "
                    "QUERSCHNITTSWERT NULL)\n"}));

TEST_F(Gesamt, MissingNodeIsReportedBeforeAnUnsupportedType) {
  problem(2, {"UX", "UY"});
  node(1, {0.0, 0.0});
  node(2, {1.0, 0.0});
  reference(1, 7.0, {1.0, 1.0});
  // This element has two faults, node 5 where NKN is 2 and type code 7; the exact comparison shows
  // that only the node is reported.
  elements({{1, {1, 5}}});
  EXPECT_EQ("\nENDE DES FELDES XKN GEFUNDEN \nMOEGLICHER FEHLER: KNOTEN     5 FEHLT\n",
            stopped_report());
}

TEST_F(Gesamt, RowsOfEarlierElementsStayOnGWhenALaterOneIsRefused) {
  plane_truss(3);
  // Node 4 is missing but still counts towards the band: the difference 4 - 2 gives NBAND = (2 +
  // 1) * 2 = 6.
  elements({{1, {1, 2}}, {1, {2, 4}}});
  const Outcome o = GESAMT();
  EXPECT_EQ(Fault::NodeMissing, o.fault);
  EXPECT_EQ(4, o.index);
  EXPECT_THROW(stop_for_outcome(o), ProgramStop);
  // The first bar's rows 1..4, as bytes on disk: value m of record r at 8*(NBAND*(r-1)+m-1).
  const int NBAND = M.NBAND;
  const std::string bytes = file_bytes("G");
  // Four rows of 6 reals make 192 bytes. This is an ASSERT because value() below reads at computed
  // offsets without checking the size.
  ASSERT_EQ(static_cast<std::size_t>(4 * NBAND * 8), bytes.size());
  auto value = [&](int r, int m) {
    double v;
    std::memcpy(&v, bytes.data() + 8 * (NBAND * (r - 1) + (m - 1)), sizeof v);
    return v;
  };
  EXPECT_EQ(1.0, value(1, 1));
  EXPECT_EQ(-1.0, value(1, 3));
  // UX of node 2 holds 1 and not 2, so the refused bar has added nothing to the row it would have
  // shared.
  EXPECT_EQ(1.0, value(3, 1));
}

}  // namespace
