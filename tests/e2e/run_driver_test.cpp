// The run driver's phases end to end: the size limits, the check-only flag, blank flags, the
// load-case range and the work files after each kind of stop.
#include <string>

#include <gtest/gtest.h>

#include "support/deck.hpp"
#include "support/workspace.hpp"

using testing_support::Deck;
using testing_support::report_text;
using testing_support::run_program;
using testing_support::Workspace;

namespace {

const std::string WORDS_ALL =
    " Bitte Namen der Befehlsdatei eingeben:\r\n EINGAB\r\n"
    " Bitte Namen der Strukturdatei eingeben:\r\n";
const std::string CLOSING = "\r\nExecution terminated : 0\r\n";

// A chain of bars along X, node n at x = n, every bar joining nodes `reach` apart and its
// neighbours, node 1 fixed and all others held in Y: solvable for any size.
Deck chain(int nodes, int nfg, int reach) {
  Deck d;
  d.nfg = nfg;
  d.names =
      nfg == 2 ? std::vector<std::string>{"UX", "UY"} : std::vector<std::string>{"UX", "UY", "RZ"};
  d.type_codes = {4};
  for (int n = 1; n <= nodes; ++n) d.nodes.push_back({n, {static_cast<double>(n), 0.0, 0.0}});
  int e = 0;
  for (int n = 1; n < nodes; ++n) d.elements.push_back({++e, 1, {n, n + 1}});
  if (reach > 1) d.elements.push_back({++e, 1, {1, 1 + reach}});
  d.references = {{1, {4, 1000, 1, 0, 0, 0, 0}}};
  d.supports.push_back({1, {{"UX", 0.0}, {"UY", 0.0}}});
  for (int n = 2; n <= nodes && static_cast<int>(d.supports.size()) < 50; ++n)
    d.supports.push_back({n, {{"UY", 0.0}}});
  d.loads = {{nodes, 1, {1, 0, 0, 0, 0, 0}}};
  return d;
}

std::string size_report(int nband, int ngl) {
  char buf[400];
  std::snprintf(buf, sizeof buf,
                "\n\n                    DIE BANDBREITE DER STRUKTUR IST %5d\n"
                "                    DIE LAENGE DER GS-MATRIX IST %5d\n"
                "                    DIE IM PROGRAMM FESTGELEGTEN GRENZEN SIND:\n"
                "                    BANDBREITE =   110, LAENGE DER GS-MATRIX =   500\n",
                nband, ngl);
  return buf;
}

struct Limit {
  const char* name;
  int nodes, nfg, reach;
  bool accepted;
};

class SizeLimit : public ::testing::TestWithParam<Limit> {};

TEST_P(SizeLimit, IsTestedStrictlyAfterTheSizeReport) {
  const Limit& c = GetParam();
  Workspace ws;
  const Deck d = chain(c.nodes, c.nfg, c.reach);
  // Flag 1 "T": input check only, so that an accepted structure stops after the size report too.
  ws.write("B", d.command_file("TNJJJJ"));
  ws.write("S", d.structure_file());
  const auto run = run_program("B\nS\n");
  // A check that passes is what was asked for; a structure over the limits has no result.
  EXPECT_EQ(c.accepted ? 0 : 1, run.status);
  EXPECT_EQ(c.accepted ? ""
                       : "tragwerk: kein Ergebnis: die Struktur ueberschreitet die Grenzen "
                         "des Programms, siehe LPT1\n",
            run.err);
  EXPECT_EQ(WORDS_ALL + CLOSING, run.out);  // no progress word after EINGAB
  const int ngl = c.nodes * c.nfg;
  const int nband = (c.reach + 1) * c.nfg;
  const std::string expected =
      size_report(nband, ngl) + (c.accepted ? "" : "IHRE STRUKTUR KANN NICHT BERECHNET WERDEN\n");
  EXPECT_EQ(expected, report_text(ws.read("LPT1")));
  EXPECT_TRUE(ws.exists("E"));  // left by the stop after input
  EXPECT_FALSE(ws.exists("G"));
}

INSTANTIATE_TEST_SUITE_P(Borders, SizeLimit,
                         ::testing::Values(Limit{"PlaneTruss250NodesBand110", 250, 2, 54, true},
                                           Limit{"PlaneTrussBand112", 250, 2, 55, false},
                                           Limit{"Frame166Nodes", 166, 3, 1, true},
                                           Limit{"Frame167Nodes", 167, 3, 1, false},
                                           Limit{"FrameBand108", 100, 3, 35, true},
                                           Limit{"FrameBand111", 100, 3, 36, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunDriver, CheckOnlyPrintsTheEchoAndTheSizeReport) {
  Workspace ws;
  const Deck d = chain(3, 2, 1);
  ws.write("B", d.command_file("TJJJJJ"));
  ws.write("S", d.structure_file());
  const auto run = run_program("B\nS\n");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("", run.err);
  EXPECT_EQ(WORDS_ALL + CLOSING, run.out);
  const std::string report = report_text(ws.read("LPT1"));
  EXPECT_NE(std::string::npos, report.find("KNOTENKOORDINATEN"));
  EXPECT_NE(std::string::npos, report.find("DIE BANDBREITE DER STRUKTUR IST     4"));
  EXPECT_EQ(std::string::npos, report.find("ERGEBNISSE"));
}

TEST(RunDriver, BlankFlagsRunEveryPhaseButPrintNoResultsAndWriteNoP) {
  Workspace ws;
  const Deck d = chain(3, 2, 1);
  ws.write("B", d.command_file("      "));
  ws.write("S", d.structure_file());
  const auto run = run_program("B\nS\n");
  EXPECT_EQ(WORDS_ALL + " GESAMT\r\n RAND\r\n CHOLBA\r\n BELA\r\n VORRUE\r\n" + CLOSING, run.out);
  const std::string report = report_text(ws.read("LPT1"));
  EXPECT_NE(std::string::npos, report.find("*ERGEBNISSE LASTFALL  1*"));
  EXPECT_EQ(std::string::npos, report.find("VERSCHIEBUNGEN DER STRUKTUR"));
  EXPECT_EQ(std::string::npos, report.find("KRAEFTE"));
  EXPECT_EQ(std::string::npos, report.find("AUFLAGERREAKTIONEN"));
  EXPECT_FALSE(ws.exists("P"));
  EXPECT_FALSE(ws.exists("E") || ws.exists("G") || ws.exists("R"));
}

TEST(RunDriver, EveryLoadCaseFromTheFirstRecordsToTheHighestIsComputed) {
  Workspace ws;
  Deck d = chain(3, 2, 1);
  // Load cases 2 and 4 named; 3 has no load record; 1 lies below the first record's and is skipped.
  d.loads = {{3, 2, {1, 0}}, {3, 4, {2, 0}}, {3, 1, {5, 0}}};
  ws.write("B", d.command_file("NNJNNJ"));
  ws.write("S", d.structure_file());
  const auto run = run_program("B\nS\n");
  EXPECT_EQ(0, run.status);
  const std::string report = report_text(ws.read("LPT1"));
  EXPECT_EQ(std::string::npos, report.find("LASTFALL  1*"));
  for (const char* lc : {"LASTFALL  2*", "LASTFALL  3*", "LASTFALL  4*"})
    EXPECT_NE(std::string::npos, report.find(lc)) << lc;
  // Load case 3 has no loads: node 3 does not move.
  const std::size_t lc3 = report.find("LASTFALL  3*");
  const std::size_t node3 = report.find("\n    3   ", lc3);
  EXPECT_EQ("    3   0.00000E+00 0.00000E+00", report.substr(node3 + 1, 31));
  // P holds one block of NKN records per load case computed.
  EXPECT_EQ(9u * 34u, ws.read("P").size());
}

TEST(RunDriver, LoadCaseNumbersOfThreeDigitsPrintAsStarsInTheBanner) {
  Workspace ws;
  Deck d = chain(2, 2, 1);
  d.loads = {{2, 100, {1, 0}}};
  ws.write("B", d.command_file("NNNNNN"));
  ws.write("S", d.structure_file());
  ASSERT_EQ(0, run_program("B\nS\n").status);
  EXPECT_NE(
      std::string::npos,
      report_text(ws.read("LPT1")).find("                         *ERGEBNISSE LASTFALL ***\n"));
}

TEST(RunDriver, SingularStructureNamesItsRowAndLeavesTheWorkFiles) {
  Workspace ws;
  Deck d = chain(3, 2, 1);
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}};  // nodes 2 and 3 free to move in Y
  ws.write("B", d.command_file("NNJJJJ"));
  ws.write("S", d.structure_file());
  const auto run = run_program("B\nS\n");
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(
      "tragwerk: kein Ergebnis: das Gleichungssystem ist singulaer (Struktur verschieblich?), "
      "siehe LPT1 (Gleichung 4: Knoten 2, Freiheitsgrad UY)\n",
      run.err);
  const std::string report = report_text(ws.read("LPT1"));
  EXPECT_NE(std::string::npos,
            report.find("\nGLEICH.-SYSTEM MIT CHOLESKY NICHT LOESBAR, \nDA IN DER ZEILE     4 "
                        "DAS DIAGONALELEMENT\n"))
      << report;
  EXPECT_TRUE(ws.exists("E") && ws.exists("G") && ws.exists("R"));
}

}  // namespace

namespace {

TEST(RunDriver, PGivesZeroForATranslationTheNodesDoNotHave) {
  // A plane truss typed with three coordinates per node: no Z degree of freedom.
  Workspace ws;
  Deck d = chain(2, 2, 1);
  d.ndim = 3;
  d.loads = {{2, 1, {3, 0}}};
  ws.write("B", d.command_file("NNJNNJ"));
  ws.write("S", d.structure_file());
  ASSERT_EQ(0, run_program("B\nS\n").status);
  const std::string P = ws.read("P");
  ASSERT_EQ(2u * 46u, P.size());
  EXPECT_EQ("  0.0000E+00\r\n", P.substr(32, 14));       // node 1: Z
  EXPECT_EQ("  0.0000E+00\r\n", P.substr(46 + 32, 14));  // node 2: Z, not the next value of RS
}

}  // namespace
