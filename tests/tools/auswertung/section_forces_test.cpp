// The built tragwerk-auswertung on what a user reads: section forces with tragwerk-plot's signs
// against beam theory, rounding noise shown as 0, a combination's whole text, and the warning
// for prescribed displacements a combination multiplies. Each run in a fresh folder, every file,
// standard output and error and the status checked.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture.hpp"
#include "in_process/deck_writer.hpp"
#include "support/deck.hpp"

namespace {

using testing_support::Deck;
using testing_support::ProgramRun;
using testing_support::Workspace;

ProgramRun auswertung(const std::vector<std::string>& args) {
  return testing_support::run_binary(TRAGWERK_AUSWERTUNG_BINARY, args);
}

std::map<std::string, std::string> folder(const Workspace& ws) {
  return testing_support::tree_map(ws.path());
}

// The deck solved with --csv x in the folder, as B and S.
void solve(const Workspace& ws, const Deck& d, const std::string& blocks = "") {
  std::string structure = d.structure_file();
  structure.insert(structure.rfind("ENDE"), blocks);
  ws.write("B", d.command_file("NJJJJN"));
  ws.write("S", structure);
  const ProgramRun run = testing_support::run_binary(TRAGWERK_BINARY, {"--csv", "x", "B", "S"});
  ASSERT_EQ(0, run.status) << run.err;
}

// The envelope rows of the output: "element kind node value" -> "max min" as printed.
std::map<std::string, std::string> envelope(const std::string& out) {
  std::map<std::string, std::string> rows;
  const std::size_t start = out.find("\nUMHÜLLENDE");
  std::istringstream in(out.substr(start + 1, out.find("\nAUFLAGERREAKTIONEN") - start));
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  while (std::getline(in, line) && !line.empty()) {
    std::istringstream f(line);
    std::vector<std::string> w;
    for (std::string x; f >> x;) w.push_back(x);
    const bool node = w.size() == 8;
    rows[w[0] + " " + w[1] + " " + (node ? w[2] + " " : "") + w[node ? 3 : 2]] =
        w[node ? 4 : 3] + " " + w[node ? 6 : 5];
  }
  return rows;
}

Deck plane_cantilever() {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9.0, 4.0};
  d.names = {"UX", "UY", "RZ"};
  // A cantilever 1-2 along x, a column 3-4 along y, a bar 5-6: each held at its first node.
  d.nodes = {{1, {0, 0, 0}},     {2, {300, 0, 0}}, {3, {500, 0, 0}},
             {4, {500, 200, 0}}, {5, {700, 0, 0}}, {6, {900, 0, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {3, 4}}, {3, 2, {5, 6}}};
  d.references = {{1, {9, 21000, 53.8, 8356, 0, 0, 0}}, {2, {4, 21000, 10, 0, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}},
                {3, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}},
                {5, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}},
                {6, {{"UY", 0.0}, {"RZ", 0.0}}}};
  d.loads = {{2, 1, {0, -10, 0}}, {4, 1, {0, -7, 0}}, {6, 1, {4, 0, 0}}};
  return d;
}

Deck space_cantilever() {
  Deck d;
  d.ndim = 3;
  d.nfg = 6;
  d.type_codes = {9.0};
  d.names = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
  d.nodes = {{1, {0, 0, 0}}, {2, {300, 0, 0}}};
  d.elements = {{1, 1, {1, 2}}};
  d.references = {{1, {9, 21000, 53.8, 0.3, 8356, 604, 20.1}}};
  d.supports = {
      {1, {{"UX", 0.0}, {"UY", 0.0}, {"UZ", 0.0}, {"RX", 0.0}, {"RY", 0.0}, {"RZ", 0.0}}}};
  d.loads = {{2, 1, {2, -10, -5, 7, 0, 0}}};
  return d;
}

// Beam theory for a cantilever of length 300 with a tip force P: M(0) = -P*300 where the load
// bends the member's -y side into tension (y across it), Q = dM/dx = P; about the other axis
// (space: force along z) MY(0) = -Pz*300 * -1 and QZ = dMY/dx; N is the pull, MT the twist.
TEST(AuswertungSectionForces, HaveThePlotsSignsAtBothEnds) {
  struct Row {
    const char* name;
    Deck deck;
    std::map<std::string, std::string> expected;  // envelope row -> "max min" of one case
  };
  const std::vector<Row> rows{
      {"plane",
       plane_cantilever(),
       {{"1 BALKEN2 1 M", "-3000 -3000"},
        {"1 BALKEN2 2 M", "0 0"},
        {"1 BALKEN2 1 Q", "10 10"},
        {"1 BALKEN2 2 Q", "10 10"},
        {"1 BALKEN2 1 N", "0 0"},
        {"2 BALKEN2 3 N", "-7 -7"},
        {"2 BALKEN2 4 N", "-7 -7"},
        {"2 BALKEN2 3 M", "0 0"},
        {"3 STAB N", "4 4"}}},
      {"space",
       space_cantilever(),
       {{"1 BALKEN3 1 N", "2 2"},
        {"1 BALKEN3 2 N", "2 2"},
        {"1 BALKEN3 1 MZ", "-3000 -3000"},
        {"1 BALKEN3 2 MZ", "0 0"},
        {"1 BALKEN3 1 QY", "10 10"},
        {"1 BALKEN3 2 QY", "10 10"},
        {"1 BALKEN3 1 MY", "1500 1500"},
        {"1 BALKEN3 1 QZ", "-5 -5"},
        {"1 BALKEN3 2 QZ", "-5 -5"},
        {"1 BALKEN3 1 MT", "7 7"},
        {"1 BALKEN3 2 MT", "7 7"}}},
  };
  for (const Row& row : rows) {
    Workspace ws;
    solve(ws, row.deck);
    const auto before = folder(ws);
    const ProgramRun r = auswertung({"x"});
    EXPECT_EQ(0, r.status) << row.name << r.err;
    EXPECT_EQ("", r.err) << row.name;
    const auto e = envelope(r.out);
    for (const auto& [key, value] : row.expected) {
      ASSERT_EQ(1u, e.count(key)) << row.name << " " << key << "\n" << r.out;
      EXPECT_EQ(value, e.at(key)) << row.name << " " << key;
    }
    EXPECT_EQ(before, folder(ws));
  }
}

// A moment of 1e-15 beside forces of 5 is rounding noise: 0 in the tables, and the first case
// governs the tie; a moment of 2e-5 is a value (the scale of moments here is 5 * 8). A reaction
// of 3e-16 is 0 in its table, and so is the sum of the forces it leaves, while the relative
// rest still says it.
TEST(AuswertungSectionForces, RoundingNoiseIsShownAsZero) {
  struct Row {
    std::string lf1, lf2;        // MBZ at the beam's first end in LF1 and LF2 (0 in the export)
    std::string envelope, sums;  // the envelope's row of M there, the equilibrium line of LF1
  };
  const std::vector<Row> rows{
      {"1.4e-15", "-2e-15",
       "1        BALKEN2  1       M                     0  LF1                    0  LF1\n",
       "LF1                      0             0             0       1.5e-17\n"},
      {"1.4e-15", "2e-5",
       "1        BALKEN2  1       M                     0  LF1               -2e-05  LF2\n",
       "LF1                      0             0             0       1.5e-17\n"},
      {"0", "0",
       "1        BALKEN2  1       M                     0  LF1                    0  LF1\n",
       "LF1                      0             0             0       1.5e-17\n"},
  };
  for (const Row& row : rows) {
    Workspace ws;
    auswertung_test::ExportFiles f = auswertung_test::hand_export();
    f.elemente.replace(f.elemente.find("1,1,BALKEN2,1,MBZ,0"), 19, "1,1,BALKEN2,1,MBZ," + row.lf1);
    f.elemente.replace(f.elemente.find("2,1,BALKEN2,1,MBZ,0"), 19, "2,1,BALKEN2,1,MBZ," + row.lf2);
    f.reaktionen.replace(f.reaktionen.find("1,1,UX,0"), 8, "1,1,UX,3e-16");
    f.write(ws, "stamm");
    const auto before = folder(ws);
    const ProgramRun r = auswertung({"stamm", "--csv", "aus.csv"});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    EXPECT_NE(std::string::npos, r.out.find("\n" + row.envelope)) << row.lf2 << "\n" << r.out;
    EXPECT_NE(std::string::npos, r.out.find("\n" + row.sums)) << row.lf2 << "\n" << r.out;
    EXPECT_NE(
        std::string::npos,
        r.out.find("\n1       UX                          0  LF1                   -5  LF2\n"))
        << r.out;
    auto after = folder(ws);
    EXPECT_EQ(1u, after.count("aus.csv"));
    EXPECT_NE(std::string::npos, after["aus.csv"].find("\nMAXIMUM,LF1,1,BALKEN2,1,M,0\n"));
    after.erase("aus.csv");
    EXPECT_EQ(before, after);
  }
}

// The text of a combination: its displacements, section forces and reactions, each 1.35 times
// LF1's plus 1.5 times LF2's of the hand export, worked out by hand.
TEST(AuswertungSectionForces, ACombinationShowsDisplacementsSectionForcesAndReactions) {
  Workspace ws;
  auswertung_test::hand_export().write(ws, "stamm");
  const auto before = folder(ws);
  const ProgramRun r = auswertung({"stamm", "--kombination", "K1 = 1.35*LF1 + 1.5*LF2"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_NE(std::string::npos,
            r.out.find("\nKOMBINATIONEN\n"
                       "K1 = 1.35*LF1 + 1.5*LF2\n"
                       "  Verschiebungen\n"
                       "  Knoten              UX            UY            RZ\n"
                       "  1                    0             0     -0.004875\n"
                       "  2                0.003       -0.0195       0.00015\n"
                       "  3                0.006             0      0.005175\n"
                       "  Schnittgrößen\n"
                       "  Element  Art      Knoten  Größe              Wert\n"
                       "  1        BALKEN2  1       N                  -7.5\n"
                       "  1        BALKEN2  1       Q                10.125\n"
                       "  1        BALKEN2  1       M                     0\n"
                       "  1        BALKEN2  2       N                  -7.5\n"
                       "  1        BALKEN2  2       Q                10.125\n"
                       "  1        BALKEN2  2       M                  40.5\n"
                       "  2        STAB             N                  1.95\n"
                       "  2        STAB             SIGMA              0.45\n"
                       "  3        DREIECK          SIGMAXX            1.05\n"
                       "  3        DREIECK          SIGMAYY            4.65\n"
                       "  3        DREIECK          TAUXY            -0.825\n"
                       "  3        DREIECK          SIGV            4.45919\n"
                       "  Auflagerreaktionen\n"
                       "  Knoten  Freiheitsgrad            Wert\n"
                       "  1       UX                       -7.5\n"
                       "  1       UY                     10.125\n"
                       "  3       UY                      9.375\n"
                       "\nUMHÜLLENDE der Schnittgrößen über die Kombinationen\n"))
      << r.out;
  EXPECT_EQ(before, folder(ws));
}

// A propped beam whose prop RAND settles by `in_rand` in every load case, and VERS by
// `in_vers` in load case 2 (none when 0).
struct Settled {
  Deck deck;
  std::string blocks;
};
Settled settled(double in_rand, double in_vers) {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9.0};
  d.names = {"UX", "UY", "RZ"};
  d.nodes = {{1, {0, 0, 0}}, {2, {300, 0, 0}}, {3, {600, 0, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}};
  d.references = {{1, {9, 21000, 53.8, 8356, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}, {3, {{"UY", in_rand}}}};
  d.loads = {{2, 1, {0, -10, 0}}, {2, 2, {3, 0, 0}}};
  const std::string vers = in_vers == 0.0 ? ""
                                          : "VERS\n*" + deck_writer::integer_field(3, 4) +
                                                deck_writer::integer_field(2, 5) + "UY        " +
                                                deck_writer::real_field(in_vers) + "\n";
  return {d, vers};
}

TEST(AuswertungSectionForces, ACombinationThatMultipliesASettlementOfRandIsWarned) {
  const std::string warning =
      "tragwerk-auswertung: Warnung: Kombination K vervielfacht Verschiebungen, die RAND für "
      "jeden Lastfall vorgibt: Knoten 3 UY ";
  const std::string advice = "; eine Setzung gehört als Lastfall in VERS\n";
  struct Row {
    double in_rand, in_vers;
    bool deck;
    std::string combination, err;
  };
  const std::vector<Row> rows{
      {-1, 0, false, "K = 1.35*LF1 + 1.5*LF2",
       warning + "-1 wird -2.85 (Faktorsumme 2.85)" + advice},
      {-1, 0, true, "K = 1.35*LF1 + 1.5*LF2",
       warning + "-1 wird -2.85 (Faktorsumme 2.85)" + advice},
      {-1, 0, true, "K = LF1 - LF2", warning + "-1 wird 0 (Faktorsumme 0)" + advice},
      {-1, 0, true, "K = 0.25*LF1 + 0.75*LF2", ""},
      {-1, 0, false, "K = LF2", ""},
      {0, -2, true, "K = 1.35*LF1 + 1.5*LF2", ""},
      {0, -2, false, "K = 1.35*LF1 + 1.5*LF2", ""},
      // RAND's value stands in load case 1 alone: the deck tells; the export alone cannot.
      {-1, -3, true, "K = 1.35*LF1 + 1.5*LF2",
       warning + "-1 wird -1.35 (Faktorsumme 1.35)" + advice},
      {-1, -3, false, "K = 1.35*LF1 + 1.5*LF2", ""},
  };
  for (const Row& row : rows) {
    Workspace ws;
    const Settled s = settled(row.in_rand, row.in_vers);
    solve(ws, s.deck, s.blocks);
    const auto before = folder(ws);
    std::vector<std::string> args{"x"};
    if (row.deck) args.insert(args.end(), {"B", "S"});
    args.insert(args.end(), {"--kombination", row.combination});
    const ProgramRun r = auswertung(args);
    EXPECT_EQ(0, r.status) << row.combination << r.err;
    EXPECT_EQ(row.err, r.err) << row.in_rand << " " << row.in_vers << " " << row.deck;
    const std::size_t text = r.out.find("\nK = ");
    ASSERT_NE(std::string::npos, text);
    const std::string second = r.out.substr(r.out.find('\n', text + 1) + 1, 11);
    EXPECT_EQ(row.err.empty() ? "  Verschieb" : "  WARNUNG: ", second) << r.out;
    EXPECT_EQ(before, folder(ws));
  }
}

}  // namespace

namespace {

// Along the loaded girders of the two-storey frame: the envelope has the span's extremes. The
// lower girder (600 long, 0.3 down, end moments -7785.49 in LF1) has M = 0.3 * 600^2 / 8 - 7785.49
// = 5714.51 at its middle; in K = 1.35*LF1 + 1.5*LF2 its wind moments, linear from 933.609 to
// -918.670, add 1.5 * 7.46981 there: 7725.8.
TEST(AuswertungSectionForces, TheEnvelopeOfLoadedBeamsHasTheirSpans) {
  struct Row {
    std::vector<std::string> args;
    std::string line;
  };
  const std::string head =
      "\nUMHÜLLENDE der Schnittgrößen im Feld der belasteten Balken (X vom ersten Knoten)\n"
      "Element  Größe           Maximum  maßgebend        bei X       Minimum  maßgebend        "
      "bei X\n";
  const std::vector<Row> rows{
      {{"x"},
       "5        M               5714.51  LF1                300      -7785.49  LF1                "
       "600\n"},
      {{"x"},
       "5        Q                    90  LF1                  0           -90  LF1                "
       "600\n"},
      {{"x", "--kombination", "K = 1.35*LF1 + 1.5*LF2"},
       "5        M                7725.8  K                  300      -11888.4  K                  "
       "600\n"},
  };
  for (const Row& row : rows) {
    Workspace ws;
    ws.write("B", testing_support::source_file("examples/stockwerk.bef"));
    ws.write("S", testing_support::source_file("examples/stockwerk.str"));
    ASSERT_EQ(0, testing_support::run_binary(TRAGWERK_BINARY, {"--csv", "x", "B", "S"}).status);
    const auto before = folder(ws);
    const ProgramRun r = auswertung(row.args);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    EXPECT_NE(std::string::npos, r.out.find(head)) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("\n" + row.line, r.out.find(head))) << r.out;
    EXPECT_EQ(before, folder(ws));
  }
  // Without the section forces along the beams there is no such table.
  Workspace ws;
  auswertung_test::hand_export().write(ws, "stamm");
  EXPECT_EQ(std::string::npos, auswertung({"stamm"}).out.find("im Feld"));
}

}  // namespace
