// The built tragwerk-auswertung, end to end: run in a fresh folder on the hand export; every
// file of the folder, standard output and error and the exit status checked.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture.hpp"

namespace {

using testing_support::ProgramRun;
using testing_support::Workspace;

// The names all tests expect for the stem "stamm". As a std::set it compares equal to a directory
// listing whatever order the listing comes in.
const std::set<std::string> EXPORT{"stamm-elemente.csv", "stamm-knoten.csv", "stamm-lasten.csv",
                                   "stamm-reaktionen.csv", "stamm-verschiebungen.csv"};

// The arguments name files relative to the current directory, so a Workspace has to be open before
// the call. The result carries the exit status, standard output and standard error separately.
ProgramRun run_auswertung(const std::vector<std::string>& args) {
  return testing_support::run_binary(TRAGWERK_AUSWERTUNG_BINARY, args);
}

// Looks at the top level of the folder only, and at names, not contents. A test that must notice a
// changed file has to read it as well.
std::set<std::string> files(const Workspace& ws) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(ws.path()))
    names.insert(e.path().filename().string());
  return names;
}

// The folder holds the export unchanged and the extra files named.
void expect_folder(const Workspace& ws, const std::set<std::string>& extra) {
  // A copy, so that the extra names of one test never reach the shared set.
  std::set<std::string> expected = EXPORT;
  expected.insert(extra.begin(), extra.end());
  // Equality of the sets finds a file that is missing as well as one that is left over.
  EXPECT_EQ(expected, files(ws));
  // The reference text is built anew from the fixture, so this suits only tests that wrote the
  // hand export without changing it. The test with the changed reaction compares names through
  // files() instead.
  const auswertung_test::ExportFiles f = auswertung_test::hand_export();
  EXPECT_EQ(f.knoten, ws.read("stamm-knoten.csv"));
  EXPECT_EQ(f.reaktionen, ws.read("stamm-reaktionen.csv"));
}

// The envelope of the section forces with tragwerk-plot's signs (N = -FLAENGS at the first end,
// FLAENGS at the second; Q = FQUER, -FQUER; M = -MBZ, MBZ; a bar's F is its N), and with
// --endkraefte the end forces as exported, whose signs flip between the ends.
TEST(AuswertungProgram, WritesTheTablesOfTheLoadCases) {
  // The sums are exactly 0 by the fixture's numbers. For LF2, FY is -4 + 2.25 + 1.75 = 0, and MZ
  // about the origin is 4 * -4 + 2 + 8 * 1.75 = 0.
  const std::string head =
      "GLEICHGEWICHT: Summe der Lasten und Auflagerreaktionen, Momente um den Ursprung\n"
      "Fall                    FX            FY            MZ  Rest relativ\n"
      "LF1                      0             0             0             0\n"
      "LF2                      0             0             0             0\n"
      "\n";
  // The padding counts characters, not bytes: ö and ß take two bytes each in UTF-8, yet "Maximum"
  // still ends above the last digit of the values.
  const std::string columns =
      "Element  Art      Knoten  Größe           Maximum  maßgebend        Minimum  maßgebend\n";
  // Stresses and reactions have no sign that depends on the beam's end, so these rows are the same
  // with and without --endkraefte. Values are shown to six digits: the exported 5.5677643628300215
  // appears as 5.56776.
  const std::string others =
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
      "3       UY                          5  LF1                 1.75  LF2\n";
  struct Row {
    std::vector<std::string> options;
    std::string envelope;
  };
  // Beam 1 at node 1 shows the difference: FLAENGS is 0 in LF1 and 5 in LF2. As N it changes sign,
  // so the maximum is 0 from LF1 and the minimum -5 from LF2; as an end force the maximum is 5
  // from LF2. Where both cases give the same value, as M = 0 at node 1, the first case is named on
  // both sides.
  const std::vector<Row> rows{
      {{},
       "UMHÜLLENDE der Schnittgrößen über die Lastfälle\n" + columns +
           "1        BALKEN2  1       N                     0  LF1                   -5  LF2\n"
           "1        BALKEN2  1       Q                     5  LF1                 2.25  LF2\n"
           "1        BALKEN2  1       M                     0  LF1                    0  LF1\n"
           "1        BALKEN2  2       N                     0  LF1                   -5  LF2\n"
           "1        BALKEN2  2       Q                     5  LF1                 2.25  LF2\n"
           "1        BALKEN2  2       M                    20  LF1                    9  LF2\n"
           "2        STAB             N                     4  LF2                   -3  LF1\n"},
      {{"--endkraefte"},
       "UMHÜLLENDE der Endkräfte über die Lastfälle\n" + columns +
           "1        BALKEN2  1       FLAENGS               5  LF2                    0  LF1\n"
           "1        BALKEN2  1       FQUER                 5  LF1                 2.25  LF2\n"
           "1        BALKEN2  1       MBZ                   0  LF1                    0  LF1\n"
           "1        BALKEN2  2       FLAENGS               0  LF1                   -5  LF2\n"
           "1        BALKEN2  2       FQUER             -2.25  LF2                   -5  LF1\n"
           "1        BALKEN2  2       MBZ                  20  LF1                    9  LF2\n"
           "2        STAB             F                     4  LF2                   -3  LF1\n"},
  };
  for (const Row& row : rows) {
    // A new folder for each row, so that nothing written by one run can be found after the next.
    Workspace ws;
    auswertung_test::hand_export().write(ws, "stamm");
    std::vector<std::string> args = row.options;
    // The stem comes after the options here and before them in other tests; both orders have to
    // work.
    args.push_back("stamm");
    const ProgramRun r = run_auswertung(args);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("", r.err);
    // The whole output is compared, so an additional line or a changed width fails too.
    EXPECT_EQ(head + row.envelope + others, r.out);
    expect_folder(ws, {});
  }
}

TEST(AuswertungProgram, WritesTheCombinationsAndTheirEnvelopeAsCsv) {
  Workspace ws;
  auswertung_test::hand_export().write(ws, "stamm");
  // One combination with factors and one with a bare difference, where LF1 counts 1 and LF2 counts
  // -1. The option is repeated, once per combination.
  const ProgramRun r = run_auswertung({"--kombination", "K1 = 1.35*LF1 + 1.5*LF2", "--kombination",
                                       "K2 = LF1 - LF2", "stamm", "--csv", "aus.csv"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_NE(std::string::npos, r.out.find("\nKOMBINATIONEN\nK1 = 1.35*LF1 + 1.5*LF2\n"));
  EXPECT_NE(std::string::npos,
            r.out.find("\nUMHÜLLENDE der Schnittgrößen über die Kombinationen\n"));
  // M at node 2 is 20 in LF1 and 9 in LF2, so K1 gives 1.35 * 20 + 1.5 * 9 = 40.5 and K2 gives 20
  // - 9 = 11. The envelope runs over the combinations, so neither 20 nor 9 is an extreme here.
  EXPECT_NE(
      std::string::npos,
      r.out.find(
          "\n1        BALKEN2  2       M                  40.5  K1                    11  K2\n"));
  expect_folder(ws, {"aus.csv"});

  // The rows read back to the values of the superposition, to the bit.
  const std::string csv = ws.read("aus.csv");
  // rfind with start 0 can match only at the very beginning, so this checks that the header is the
  // first line and the equilibrium of LF1 the second.
  EXPECT_EQ(0u, csv.rfind("TABELLE,FALL,ELEMENT,ART,KNOTEN,GROESSE,WERT\n"
                          "GLEICHGEWICHT,LF1,,,,FX,0\n",
                          0));
  // Expected values with rounding are computed in double and formatted by g17 instead of being
  // typed as decimals. The load of LF2 at node 2 stands in two rows of the export, -1.5 and -2.5,
  // which have to be added to -4 before the factor applies. The minimum of N is -3 - 4 = -7 from
  // K2, that of UX 1.5 * -5 = -7.5 from K1.
  const std::vector<std::string> rows{
      "GLEICHGEWICHT,K2,,,,REST,0\n",
      "LAST,K1,,,2,UY," + auswertung_test::g17(1.35 * -10 + 1.5 * -4) + "\n",
      "VERSCHIEBUNG,K2,,,3,RZ," + auswertung_test::g17(0.0025 - 0.0012) + "\n",
      "ELEMENT,K1,2,STAB,,F," + auswertung_test::g17(1.35 * -3 + 1.5 * 4) + "\n",
      "REAKTION,K1,,,3,UY," + auswertung_test::g17(1.35 * 5 + 1.5 * 1.75) + "\n",
      "MAXIMUM,K1,1,BALKEN2,2,M,40.5\n",
      "MINIMUM,K2,2,STAB,,N,-7\n",
      "MINIMUM,K1,,AUFLAGER,1,UX,-7.5\n",
  };
  // The line break in front ties the match to the start of a line, and the one at the row's end to
  // its full length.
  for (const std::string& row : rows) EXPECT_NE(std::string::npos, csv.find("\n" + row)) << row;
}

TEST(AuswertungProgram, TamperedReactionEndsWithStatusOne) {
  Workspace ws;
  auswertung_test::ExportFiles f = auswertung_test::hand_export();
  // The length 11 is that of the replaced row text and has to follow it. Should the fixture lose
  // this row, find returns npos and replace throws, so the test cannot go on with an unchanged
  // table.
  f.reaktionen.replace(f.reaktionen.find("2,3,UY,1.75"), 11, "2,3,UY,1.76");
  f.write(ws, "stamm");
  const ProgramRun r = run_auswertung({"stamm", "--kombination", "K=LF1+LF2"});
  EXPECT_EQ(1, r.status);
  // The reaction is 0.01 too large at x = 8, which leaves FY = 0.01 and MZ = 8 * 0.01 = 0.08. The
  // table is still printed although the status is 1.
  EXPECT_NE(
      std::string::npos,
      r.out.find(
          "\nLF2                      0          0.01          0.08      0.000649  ZU GROSS\n"));
  // K takes over the error of LF2, but its rest is smaller because the loads of LF1 add to what it
  // is measured against. LF1 is balanced and must not be named. Without --toleranz the bound is
  // 1e-09.
  EXPECT_EQ(
      "tragwerk-auswertung: LF2 nicht im Gleichgewicht: Rest 0.000649 der Lasten (Toleranz 1e-09)"
      "; Lasten auf Elementen zählen nur mit BEFEHLSDATEI STRUKTURDATEI\n"
      "tragwerk-auswertung: K nicht im Gleichgewicht: Rest 0.000295 der Lasten (Toleranz 1e-09)"
      "; Lasten auf Elementen zählen nur mit BEFEHLSDATEI STRUKTURDATEI\n",
      r.err);
  // A tolerance above the residual lets it pass.
  const ProgramRun loose = run_auswertung({"stamm", "--toleranz", "1e-3"});
  EXPECT_EQ(0, loose.status);
  EXPECT_EQ("", loose.err);
  // Names only, since the reaction table was changed on purpose and expect_folder would reject it.
  EXPECT_EQ(EXPORT, files(ws));
}

// The tables only some structures' exports have are inputs too: none is written over.
TEST(AuswertungProgram, NeverWritesOverATableOfTheExportItDoesNotRead) {
  for (const char* table :
       {"stamm-elementlasten.csv", "stamm-ersatzlasten.csv", "stamm-knotenspannungen.csv"}) {
    Workspace ws;
    auswertung_test::hand_export().write(ws, "stamm");
    ws.write(table, "LASTFALL,KNOTEN\n");
    // Taken after the additional table is written, so the listing includes it.
    const auto before = files(ws);
    const ProgramRun r = run_auswertung({"stamm", "--csv", table});
    // Status 2 stands for a call that is refused, in contrast to status 1 for an export that does
    // not balance or is not whole.
    EXPECT_EQ(2, r.status) << table;
    EXPECT_EQ("", r.out);
    EXPECT_EQ(std::string("tragwerk-auswertung: Ausgabedatei \"") + table +
                  "\" ist eine Datei des Exports; tragwerk-auswertung überschreibt keine "
                  "Eingabe\nHilfe: tragwerk-auswertung --help\n",
              r.err);
    EXPECT_EQ(before, files(ws)) << table;
    // The listing would stay the same if the table were emptied or overwritten, so its text is
    // read back.
    EXPECT_EQ("LASTFALL,KNOTEN\n", ws.read(table));
  }
}

TEST(AuswertungProgram, WrongCallsEndWithStatusTwoAndTouchNothing) {
  struct Row {
    std::vector<std::string> args;
    std::string err;
  };
  // The hint follows errors in the call itself. The last row, a stem whose files do not exist,
  // ends with status 2 as well but without the hint.
  const std::string hint = "Hilfe: tragwerk-auswertung --help\n";
  // Positions in a combination count from 1: in "K1 = 1.35*LF1 +* LF2" the second asterisk is
  // character 16. The count of names includes the stem, hence 4 for "stamm", "a", "b", "c". The
  // row with K given twice also asks for aus.csv, which the folder check then requires to be
  // absent.
  const std::vector<Row> rows{
      {{}, "tragwerk-auswertung: der Stamm des Exports fehlt\n" + hint},
      {{"stamm", "andere"},
       "tragwerk-auswertung: zum Stamm \"stamm\" die Befehlsdatei und die Strukturdatei angeben, "
       "nur \"andere\" angegeben\n" +
           hint},
      {{"stamm", "a", "b", "c"},
       "tragwerk-auswertung: nur ein Stamm mit seiner Eingabe möglich, 4 Namen angegeben\n" + hint},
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
  // Only the beginning is compared, so the option list below the usage line can change freely.
  EXPECT_EQ(0u,
            help.out.rfind(
                "Aufruf: tragwerk-auswertung [OPTION]... STAMM [BEFEHLSDATEI STRUKTURDATEI]\n", 0));
  EXPECT_EQ("", help.err);
  const ProgramRun version = run_auswertung({"--version"});
  EXPECT_EQ(0, version.status);
  // The version itself is left out of the comparison, so a new one does not break the test.
  EXPECT_EQ(0u, version.out.rfind("tragwerk-auswertung (tragwerk) ", 0));
  EXPECT_EQ("", version.err);
  // No export is written here, so the folder has to stay completely empty.
  EXPECT_TRUE(files(ws).empty());
}

// The export tragwerk --csv writes for the bundled frame (four nodes, two load cases), by table.
std::map<std::string, std::string> frame_export() {
  // The folder belongs to this function alone; the tables are handed back as text, keyed by their
  // name without stem and ending.
  Workspace ws;
  ws.write("rahmen.bef", testing_support::source_file("examples/rahmen.bef"));
  ws.write("rahmen.str", testing_support::source_file("examples/rahmen.str"));
  const ProgramRun run =
      testing_support::run_binary(TRAGWERK_BINARY, {"--csv", "stamm", "rahmen.bef", "rahmen.str"});
  // EXPECT rather than ASSERT, because the fatal macros of GoogleTest return without a value and
  // cannot stand in a function that returns one.
  EXPECT_EQ(0, run.status) << run.err;
  std::map<std::string, std::string> tables;
  for (const char* table : {"knoten", "lasten", "verschiebungen", "elemente", "reaktionen"})
    tables[table] = ws.read(std::string("stamm-") + table + ".csv");
  return tables;
}

// Counts line ends, so a last line without one is not included: "a\nb" gives 1. The number of such
// an unfinished line is therefore the result plus 1.
int lines_of(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The program's own export with one table cut or changed, as a run killed while it wrote or a
// table of another run leaves it: refused with the file and the line, status 1, nothing written
// (not the --csv output either), no file inside the folder or beside it touched. The export
// whole is the control: it passes.
TEST(AuswertungProgram, TableThatIsNotWholeIsRefusedWithItsLineAndStatusOne) {
  const std::map<std::string, std::string> whole = frame_export();
  // The header line is not a node.
  const int nodes = lines_of(whole.at("knoten")) - 1;
  const std::string& u = whole.at("verschiebungen");
  const std::string& elements = whole.at("elemente");
  const std::string& reactions = whole.at("reaktionen");
  // The cuts below rely on exactly two load cases with one row per node: four nodes give 2 * 4 + 1
  // = 9 lines. Another frame stops the test here instead of giving wrong expectations.
  ASSERT_EQ(2 * nodes + 1, lines_of(u));
  struct Cut {
    std::string table, text, message;  // message without the file; empty: passes
  };
  // The control: the node table replaced by itself, with an empty message.
  std::vector<Cut> cuts{{"knoten", whole.at("knoten"), ""}};
  const std::string ragged = ", die Tabelle ist unvollständig";
  for (const auto& [table, text] : whole) {
    // With 1 the last row still looks complete, but a number without its line end could be the
    // start of a longer one, so it has to be refused too.
    for (const std::size_t drop : {1, 3}) {  // the line end, or the end of the last number too
      const std::string cut = text.substr(0, text.size() - drop);
      cuts.push_back({table, cut,
                      "Zeile " + std::to_string(lines_of(cut) + 1) +
                          ": die Zeile endet ohne Zeilenende" + ragged});
    }
  }
  // The last displacement row gone: the second load case lacks a node.
  const std::string u_short = u.substr(0, u.rfind('\n', u.size() - 2) + 1);
  cuts.push_back({"verschiebungen", u_short,
                  "Zeile " + std::to_string(lines_of(u_short)) + ": Lastfall 2 endet nach " +
                      std::to_string(nodes - 1) + " von " + std::to_string(nodes) + " Knoten" +
                      ragged});
  // The element rows of the second load case gone.
  const std::string e_short = elements.substr(0, elements.find("\n2,") + 1);
  // The text is cut just after the last row of load case 1, so every line left is complete. Only
  // the comparison with the other tables can show that load case 2 is absent.
  cuts.push_back({"elemente", e_short,
                  "Zeile " + std::to_string(lines_of(e_short)) + ": Lastfall 2 fehlt" + ragged});
  // The last reaction gone.
  const std::string r_short = reactions.substr(0, reactions.rfind('\n', reactions.size() - 2) + 1);
  // Both load cases have the same supports and so the same number of reaction rows; the header is
  // taken off first.
  const int reactions_per_case = (lines_of(reactions) - 1) / 2;
  cuts.push_back({"reaktionen", r_short,
                  "Zeile " + std::to_string(lines_of(r_short)) + ": Lastfall 2 endet nach " +
                      std::to_string(reactions_per_case - 1) + " von " +
                      std::to_string(reactions_per_case) + " Werten" + ragged});
  // A row without its last field.
  const std::size_t third = u.find('\n', u.find('\n', u.find('\n') + 1) + 1);
  cuts.push_back({"verschiebungen", u.substr(0, u.rfind(',', third)) + u.substr(third),
                  "Zeile 3: 4 Felder statt 5"});

  for (const Cut& c : cuts) {
    Workspace ws;
    // The program runs in "lauf"; "nebenan" holds the same whole export and shows whether a run
    // reaches outside its own folder.
    for (const char* folder : {"lauf", "nebenan"}) {
      std::filesystem::create_directory(folder);
      for (const auto& [table, text] : whole)
        ws.write(std::string(folder) + "/stamm-" + table + ".csv", text);
    }
    // Replaces the one table in "lauf" only, after both folders have been filled.
    ws.write("lauf/stamm-" + c.table + ".csv", c.text);
    // Taken after the cut, so the damaged table is part of the state that must be preserved. The
    // map holds contents, not only names.
    const auto before = testing_support::tree_map(ws.path());
    // The run starts inside the folder, so the messages name the tables without a path.
    std::filesystem::current_path("lauf");
    const ProgramRun r = run_auswertung({"stamm", "--csv", "aus.csv"});
    // Back before the next use of a relative name; the next round creates its folders relative to
    // the current directory.
    std::filesystem::current_path(ws.path());
    auto after = testing_support::tree_map(ws.path());
    const std::string what = c.table + ": " + c.message;
    // The whole export passes and writes aus.csv. That one file is taken out, and the rest has to
    // equal the state before. Without this case a program that refuses everything would satisfy
    // the other rows.
    if (c.message.empty()) {
      EXPECT_EQ(0, r.status) << r.err;
      EXPECT_EQ("", r.err);
      EXPECT_NE("", r.out);
      EXPECT_EQ(1u, after.erase("lauf/aus.csv"));
      EXPECT_EQ(before, after);
      continue;
    }
    EXPECT_EQ(1, r.status) << what;
    EXPECT_EQ("tragwerk-auswertung: stamm-" + c.table + ".csv, " + c.message + "\n", r.err);
    EXPECT_EQ("", r.out) << what;
    // Also shows that a refused run leaves no aus.csv, not even an empty one.
    EXPECT_EQ(before, after) << what;
  }
}

// A table above the bound of the decks (256 MiB) is read whole, as the program may write one:
// the reactions of the frame followed by that much of empty lines give the same evaluation.
TEST(AuswertungProgram, TableLargerThanTheInputBoundOfTheDecksIsRead) {
  const std::map<std::string, std::string> whole = frame_export();
  Workspace ws;
  for (const auto& [table, text] : whole) ws.write("stamm-" + table + ".csv", text);
  const ProgramRun expected = run_auswertung({"stamm"});
  // Fatal, since two failed runs with equal output would otherwise agree at the end.
  ASSERT_EQ(0, expected.status) << expected.err;
  {
    // Binary mode keeps each line end at one byte, and append mode keeps the real rows in front.
    // The block closes the stream, so everything is on disk before the size is taken and the
    // program runs.
    std::ofstream padded("stamm-reaktionen.csv", std::ios::binary | std::ios::app);
    const std::string empty_lines(1 << 20, '\n');
    // The loop includes 256 and so writes 257 blocks of 1 MiB; the padding alone exceeds the
    // bound, whatever the size of the table.
    for (int mib = 0; mib <= 256; ++mib) padded << empty_lines;
  }
  // Stops the test if the padding was not fully written, for example on a full disk, since a
  // smaller file would prove nothing.
  ASSERT_GT(std::filesystem::file_size("stamm-reaktionen.csv"), 256ULL << 20);
  const ProgramRun r = run_auswertung({"stamm"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  EXPECT_EQ(expected.out, r.out);
}

}  // namespace
