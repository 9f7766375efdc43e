// The built tragwerk-auswertung, end to end: run in a fresh folder on the hand export; every
// file of the folder, standard output and error and the exit status checked.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture.hpp"

namespace {

using testing_support::ProgramRun;
using testing_support::Workspace;

// The tests start the built program as a child process and judge it by its exit status, its two
// output streams and the files it leaves. A Workspace comes first, because the stem and file names
// passed on are relative to its folder; the hand export is then written there under the stem
// "stamm" where a test needs it. Status 0 stands for tables with balanced cases, 1 for tables with
// a case out of balance, 2 for a call or input that yields no tables. The five names here are what
// the folder must still hold after a run.
const std::set<std::string> EXPORT{"stamm-elemente.csv", "stamm-knoten.csv", "stamm-lasten.csv",
                                   "stamm-reaktionen.csv", "stamm-verschiebungen.csv"};

// No folder is passed, so a test must have its Workspace standing before the call for the relative
// names in args to be found.
ProgramRun run_auswertung(const std::vector<std::string>& args) {
  return testing_support::run_binary(TRAGWERK_AUSWERTUNG_BINARY, args);
}

// A set makes the comparison independent of the order in which the directory is iterated, which
// the standard leaves open. Entries of the top level count whatever their kind, so a stray
// subfolder would show up too.
std::set<std::string> files(const Workspace& ws) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(ws.path()))
    names.insert(e.path().filename().string());
  return names;
}

// The folder holds the export unchanged and the extra files named.
void expect_folder(const Workspace& ws, const std::set<std::string>& extra) {
  std::set<std::string> expected = EXPORT;
  expected.insert(extra.begin(), extra.end());
  EXPECT_EQ(expected, files(ws));
  // The export is built anew rather than read before the run, so this holds only where a test
  // wrote hand_export() unaltered. The bytes of the reactions matter because one wrong call names
  // that very file as its output.
  const auswertung_test::ExportFiles f = auswertung_test::hand_export();
  EXPECT_EQ(f.knoten, ws.read("stamm-knoten.csv"));
  EXPECT_EQ(f.reaktionen, ws.read("stamm-reaktionen.csv"));
}

TEST(AuswertungProgram, WritesTheTablesOfTheLoadCases) {
  Workspace ws;
  auswertung_test::hand_export().write(ws, "stamm");
  const ProgramRun r = run_auswertung({"stamm"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  // The zeros follow from the fixture: for LF2 the moment about the origin is 4*(-4) + 2 + 8*1.75
  // = 0. In the envelope a tie goes to the first load case, as MBZ at node 1 is 0 in both and LF1
  // stands under maximum and minimum. Values are cut to six significant digits, 5.5677643628300215
  // giving 5.56776.
  EXPECT_EQ(
      "GLEICHGEWICHT: Summe der Lasten und Auflagerreaktionen, Momente um den Ursprung\n"
      "Fall                    FX            FY            MZ  Rest relativ\n"
      "LF1                      0             0             0             0\n"
      "LF2                      0             0             0             0\n"
      "\n"
      "UMHÜLLENDE über die Lastfälle\n"
      "Element  Art      Knoten  Größe           Maximum  maßgebend        Minimum  maßgebend\n"
      "1        BALKEN2  1       FLAENGS               5  LF2                    0  LF1\n"
      "1        BALKEN2  1       FQUER                 5  LF1                 2.25  LF2\n"
      "1        BALKEN2  1       MBZ                   0  LF1                    0  LF1\n"
      "1        BALKEN2  2       FLAENGS               0  LF1                   -5  LF2\n"
      "1        BALKEN2  2       FQUER             -2.25  LF2                   -5  LF1\n"
      "1        BALKEN2  2       MBZ                  20  LF1                    9  LF2\n"
      "2        STAB             F                     4  LF2                   -3  LF1\n"
      "2        STAB             SIGMA              0.75  LF2                 -0.5  LF1\n"
      "3        DREIECK          SIGMAXX               3  LF1                   -2  LF2\n"
      "3        DREIECK          SIGMAYY               4  LF2                   -1  LF1\n"
      "3        DREIECK          TAUXY               0.5  LF1                   -1  LF2\n"
      "3        DREIECK          SIGV            5.56776  LF2               3.7081  LF1\n"
      "\n"
      "AUFLAGERREAKTIONEN\n"
      "Knoten  Freiheitsgrad         Maximum  maßgebend        Minimum  maßgebend\n"
      "1       UX                          0  LF1                   -5  LF2\n"
      "1       UY                          5  LF1                 2.25  LF2\n"
      "3       UY                          5  LF1                 1.75  LF2\n",
      r.out);
  expect_folder(ws, {});
}

TEST(AuswertungProgram, WritesTheCombinationsAndTheirEnvelopeAsCsv) {
  Workspace ws;
  auswertung_test::hand_export().write(ws, "stamm");
  const ProgramRun r = run_auswertung({"--kombination", "K1 = 1.35*LF1 + 1.5*LF2", "--kombination",
                                       "K2 = LF1 - LF2", "stamm", "--csv", "aus.csv"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_NE(std::string::npos, r.out.find("\nKOMBINATIONEN\nK1 = 1.35*LF1 + 1.5*LF2\n"));
  EXPECT_NE(std::string::npos, r.out.find("\nUMHÜLLENDE über die Kombinationen\n"));
  // K1 gives 1.35*20 + 1.5*9 = 40.5 and K2 gives 20 - 9 = 11. LF2 alone has 9, which is below 11,
  // so the row also shows that the plain load cases stay out of this envelope.
  EXPECT_NE(
      std::string::npos,
      r.out.find(
          "\n1        BALKEN2  2       MBZ                40.5  K1                    11  K2\n"));
  expect_folder(ws, {"aus.csv"});

  // The rows read back to the values of the superposition, to the bit.
  const std::string csv = ws.read("aus.csv");
  // Searching backwards from position 0 can match only at the start, so this checks how the file
  // begins: the header, then the balance of LF1 ahead of the combinations.
  EXPECT_EQ(0u, csv.rfind("TABELLE,FALL,ELEMENT,ART,KNOTEN,GROESSE,WERT\n"
                          "GLEICHGEWICHT,LF1,,,,FX,0\n",
                          0));
  // The expected numbers use the same factors in the same order as the combination, and 17
  // significant digits tell any two doubles apart. The load row uses -4 because the two LF2
  // records at node 2, -1.5 and -2.5, count as one load. The bar's minimum is K2 with -3 - 4 = -7,
  // against 1.95 for K1. Support reactions enter the envelope with AUFLAGER as their kind and no
  // element.
  const std::vector<std::string> rows{
      "GLEICHGEWICHT,K2,,,,REST,0\n",
      "LAST,K1,,,2,UY," + auswertung_test::g17(1.35 * -10 + 1.5 * -4) + "\n",
      "VERSCHIEBUNG,K2,,,3,RZ," + auswertung_test::g17(0.0025 - 0.0012) + "\n",
      "ELEMENT,K1,2,STAB,,F," + auswertung_test::g17(1.35 * -3 + 1.5 * 4) + "\n",
      "REAKTION,K1,,,3,UY," + auswertung_test::g17(1.35 * 5 + 1.5 * 1.75) + "\n",
      "MAXIMUM,K1,1,BALKEN2,2,MBZ,40.5\n",
      "MINIMUM,K2,2,STAB,,F,-7\n",
      "MINIMUM,K1,,AUFLAGER,1,UX,-7.5\n",
  };
  // The newline in front and the one ending each row pin the match to a whole line, so a longer
  // row that merely contains the text does not pass.
  for (const std::string& row : rows) EXPECT_NE(std::string::npos, csv.find("\n" + row)) << row;
}

TEST(AuswertungProgram, TamperedReactionEndsWithStatusOne) {
  Workspace ws;
  auswertung_test::ExportFiles f = auswertung_test::hand_export();
  // The replaced text is 11 characters long. Raising the reaction at x = 8 by 0.01 leaves FY =
  // 0.01 and MZ = 8*0.01 = 0.08 in LF2, while LF1 stays balanced.
  f.reaktionen.replace(f.reaktionen.find("2,3,UY,1.75"), 11, "2,3,UY,1.76");
  f.write(ws, "stamm");
  const ProgramRun r = run_auswertung({"stamm", "--kombination", "K=LF1+LF2"});
  EXPECT_EQ(1, r.status);
  EXPECT_NE(
      std::string::npos,
      r.out.find(
          "\nLF2                      0          0.01          0.08      0.000649  ZU GROSS\n"));
  // K carries the same absolute residual as LF2, since LF1 adds none, but it is measured against
  // the larger loads of both cases and so comes out smaller. The tables are still printed; the
  // messages go to standard error.
  EXPECT_EQ(
      "tragwerk-auswertung: LF2 nicht im Gleichgewicht: Rest 0.000649 der Lasten (Toleranz 1e-09)\n"
      "tragwerk-auswertung: K nicht im Gleichgewicht: Rest 0.000295 der Lasten (Toleranz 1e-09)\n",
      r.err);
  // A tolerance above the residual lets it pass.
  const ProgramRun loose = run_auswertung({"stamm", "--toleranz", "1e-3"});
  EXPECT_EQ(0, loose.status);
  EXPECT_EQ("", loose.err);
  // expect_folder would compare the reactions with the unaltered fixture and fail here, so only
  // the file names are checked.
  EXPECT_EQ(EXPORT, files(ws));
}

TEST(AuswertungProgram, WrongCallsEndWithStatusTwoAndTouchNothing) {
  struct Row {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string hint = "Hilfe: tragwerk-auswertung --help\n";
  // Position 16 in the faulty combination counts from 1 and points at the second "*". The
  // duplicate K also asks for aus.csv, so the folder check proves that the output is not begun
  // before the fault is found. The missing export in the last row is a fault of the input, not of
  // the call, and brings no hint.
  const std::vector<Row> rows{
      {{}, "tragwerk-auswertung: der Stamm des Exports fehlt\n" + hint},
      {{"stamm", "andere"},
       "tragwerk-auswertung: nur ein Stamm möglich, \"stamm\" und \"andere\" angegeben\n" + hint},
      {{"stamm", "--toleranz", "-1"},
       "tragwerk-auswertung: Toleranz \"-1\" ist keine positive Zahl\n" + hint},
      {{"stamm", "--kombination"},
       "tragwerk-auswertung: Option --kombination braucht eine Kombination\n" + hint},
      {{"stamm", "--csv", "stamm-reaktionen.csv"},
       "tragwerk-auswertung: Ausgabedatei \"stamm-reaktionen.csv\" ist eine Datei des Exports; "
       "tragwerk-auswertung überschreibt keine Eingabe\n" +
           hint},
      {{"stamm", "--kombination", "K1 = 1.35*LF1 +* LF2"},
       "tragwerk-auswertung: Kombination \"K1 = 1.35*LF1 +* LF2\": an Stelle 16 ein Lastfall "
       "(LF1, LF2, ...) erwartet, \"*\" gefunden\n" +
           hint},
      {{"stamm", "--kombination", "K = LF3"},
       "tragwerk-auswertung: Kombination K: Lastfall LF3 ist nicht im Export\n" + hint},
      {{"stamm", "--kombination", "K = LF1", "--kombination", "K = LF2", "--csv", "aus.csv"},
       "tragwerk-auswertung: Kombination K ist mehrfach angegeben\n" + hint},
      {{"anders"}, "tragwerk-auswertung: Datei \"anders-knoten.csv\": besteht nicht\n"},
  };
  for (const Row& row : rows) {
    // A new folder for each row keeps a file left by one call from hiding or causing a failure in
    // the next.
    Workspace ws;
    auswertung_test::hand_export().write(ws, "stamm");
    const ProgramRun r = run_auswertung(row.args);
    EXPECT_EQ(2, r.status) << row.err;
    EXPECT_EQ("", r.out);
    EXPECT_EQ(row.err, r.err);
    expect_folder(ws, {});
  }
}

TEST(AuswertungProgram, HelpAndVersion) {
  Workspace ws;
  const ProgramRun help = run_auswertung({"--help"});
  EXPECT_EQ(0, help.status);
  // Only the beginning is compared, so the option texts and the version number can change without
  // touching this test.
  EXPECT_EQ(0u, help.out.rfind("Aufruf: tragwerk-auswertung [OPTION]... STAMM\n", 0));
  EXPECT_EQ("", help.err);
  const ProgramRun version = run_auswertung({"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ(0u, version.out.rfind("tragwerk-auswertung (tragwerk) ", 0));
  EXPECT_EQ("", version.err);
  // No export was written, so both options must work without a stem and leave the folder empty.
  EXPECT_TRUE(files(ws).empty());
}

}  // namespace
