// The combinations as an export of their own (--export), end to end on the hand export: the five
// tables in the layout of tragwerk --csv, combination i as load case 2 + i, every value the
// superposition worked out here; the calls that would overwrite an input or write a file twice
// refused before anything is written.
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture.hpp"

namespace {

using auswertung_test::g17;
using testing_support::ProgramRun;
using testing_support::Workspace;

// The child process inherits the current folder, so a Workspace must be alive at the call for
// relative names such as "stamm" to resolve. Each argument is quoted for the shell, so a formula
// with spaces and * arrives whole.
ProgramRun auswertung(const std::vector<std::string>& args) {
  return testing_support::run_binary(TRAGWERK_AUSWERTUNG_BINARY, args);
}

// The expected tables are compared as text, so these must round as the program does: each product
// first, then the sum. For loads -10 and -4, k1 gives -13.5 - 6 = -19.5 and k2 gives -6.
double k1(double lf1, double lf2) { return 1.35 * lf1 + 1.5 * lf2; }
double k2(double lf1, double lf2) { return lf1 - lf2; }

TEST(AuswertungExport, WritesTheCombinationsAsLoadCasesOfAnExport) {
  Workspace ws;
  auswertung_test::hand_export().write(ws, "stamm");
  // The expected folder starts from this snapshot, so the final comparison also shows that the
  // input files kept their bytes.
  const auto before = testing_support::tree_map(ws.path());
  const ProgramRun r = auswertung({"stamm", "--kombination", "K1 = 1.35*LF1 + 1.5*LF2",
                                   "--kombination", "K2 = LF1 - LF2", "--export", "k"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  EXPECT_NE(std::string::npos,
            r.out.find("\nK1 = 1.35*LF1 + 1.5*LF2\n  im Export k als Lastfall 3\n"));
  EXPECT_NE(std::string::npos, r.out.find("\nK2 = LF1 - LF2\n  im Export k als Lastfall 4\n"));

  std::map<std::string, std::string> expected = before;
  expected["k-knoten.csv"] = "KNOTEN,X,Y\n1,0,0\n2,4,0\n3,8,0\n";
  // u copies the header while loads holds nothing else; both tables share the same columns.
  std::string loads = "LASTFALL,KNOTEN,UX,UY,RZ\n", u = loads;
  std::string elements = "LASTFALL,ELEMENT,ART,KNOTEN,GROESSE,WERT\n";
  std::string reactions = "LASTFALL,KNOTEN,FREIHEITSGRAD,WERT\n";
  for (int n = 3; n <= 4; ++n) {
    const auto f = n == 3 ? k1 : k2;
    const std::string lf = std::to_string(n) + ",";
    loads += lf + "2," + g17(f(0, 5)) + "," + g17(f(-10, -4)) + "," + g17(f(0, 2)) + "\n";
    // Supported components are a literal 0, so a "-0" from the program would fail the comparison.
    u += lf + "1,0,0," + g17(f(-0.0025, -0.001)) + "\n" + lf + "2," + g17(f(0, 0.002)) + "," +
         g17(f(-0.01, -0.004)) + "," + g17(f(0, 0.0001)) + "\n" + lf + "3," + g17(f(0, 0.004)) +
         ",0," + g17(f(0.0025, 0.0012)) + "\n";
    // SIGV is not linear in the stresses, so the components are combined first and SIGV is formed
    // from the sums. For K2 they are 5, -5 and 1.5, giving the root of 81.75, about 9.04;
    // subtracting the two cases' own SIGV would give something else.
    const double sxx = f(3, -2), syy = f(-1, 4), txy = f(0.5, -1);
    // A vector keeps the rows in file order, which the text comparison needs. Bar and triangle
    // values belong to no node, hence the empty field between two commas.
    const std::vector<std::pair<std::string, double>> values{
        {"1,BALKEN2,1,FLAENGS", f(0, 5)},
        {"1,BALKEN2,1,FQUER", f(5, 2.25)},
        {"1,BALKEN2,1,MBZ", f(0, 0)},
        {"1,BALKEN2,2,FLAENGS", f(0, -5)},
        {"1,BALKEN2,2,FQUER", f(-5, -2.25)},
        {"1,BALKEN2,2,MBZ", f(20, 9)},
        {"2,STAB,,F", f(-3, 4)},
        {"2,STAB,,SIGMA", f(-0.5, 0.75)},
        {"3,DREIECK,,SIGMAXX", sxx},
        {"3,DREIECK,,SIGMAYY", syy},
        {"3,DREIECK,,TAUXY", txy},
        {"3,DREIECK,,SIGV", std::sqrt(sxx * sxx + syy * syy - sxx * syy + 3.0 * (txy * txy))}};
    for (const auto& [key, v] : values) elements += lf + key + "," + g17(v) + "\n";
    // These balance the loads above: for K1 the vertical reactions 10.125 and 9.375 add up to 19.5
    // against the load of -19.5.
    reactions += lf + "1,UX," + g17(f(0, -5)) + "\n" + lf + "1,UY," + g17(f(5, 2.25)) + "\n" + lf +
                 "3,UY," + g17(f(5, 1.75)) + "\n";
  }
  expected["k-lasten.csv"] = loads;
  expected["k-verschiebungen.csv"] = u;
  expected["k-elemente.csv"] = elements;
  expected["k-reaktionen.csv"] = reactions;
  expected["k-ersatzlasten.csv"] = "LASTFALL,ELEMENT,KNOTEN,UX,UY,RZ\n";  // no loads on elements
  // Comparing whole folders makes a missing table, an extra file or a single differing byte fail.
  EXPECT_EQ(expected, testing_support::tree_map(ws.path()));
}

TEST(AuswertungExport, CallsThatWouldOverwriteAnInputOrWriteAFileTwiceAreRefused) {
  const std::string hint = "Hilfe: tragwerk-auswertung --help\n";
  struct Row {
    std::vector<std::string> args;
    std::string err;
  };
  // The collisions involve names derived from the stem: "k" yields k-lasten.csv, which --csv then
  // names again. The missing folder also ends with status 2 but prints no help hint.
  const std::vector<Row> rows{
      {{"stamm", "--export", "k"},
       "tragwerk-auswertung: --export braucht mindestens eine --kombination\n" + hint},
      {{"stamm", "--kombination", "K = LF1", "--export", "stamm"},
       "tragwerk-auswertung: Ausgabedatei \"stamm-knoten.csv\" ist eine Datei des Exports; "
       "tragwerk-auswertung überschreibt keine Eingabe\n" +
           hint},
      {{"stamm", "--kombination", "K = LF1", "--export", "k", "--csv", "k-lasten.csv"},
       "tragwerk-auswertung: Ausgabedatei \"k-lasten.csv\" ist zweimal angegeben\n" + hint},
      {{"stamm", "--kombination", "K = LF1", "--export", "k", "--export", "l"},
       "tragwerk-auswertung: Option --export ist mehrfach angegeben\n" + hint},
      {{"stamm", "--kombination", "K = LF1", "--export", "fehlt/k"},
       "tragwerk-auswertung: Ausgabedatei \"fehlt/k-knoten.csv\": Verzeichnis besteht nicht\n"},
  };
  for (const Row& row : rows) {
    // A new folder for each row keeps files left by one call from affecting the next.
    Workspace ws;
    auswertung_test::hand_export().write(ws, "stamm");
    const auto before = testing_support::tree_map(ws.path());
    const ProgramRun r = auswertung(row.args);
    EXPECT_EQ(2, r.status) << row.err;
    EXPECT_EQ("", r.out);
    EXPECT_EQ(row.err, r.err);
    EXPECT_EQ(before, testing_support::tree_map(ws.path()));
  }
}

}  // namespace
