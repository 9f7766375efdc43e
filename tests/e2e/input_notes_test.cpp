// Suspicious input end to end: a tab refused with its line and column, a fixed field that reads
// other than it looks warned on standard error, the first fault with its hint. The plane truss of
// examples/fachwerk, one line spoilt per case; every file of the fresh folder, the console,
// standard error and the status checked. Where the run goes on, the report must be byte for byte
// the one of the deck written as the reader reads it.
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "support/deck.hpp"
#include "support/workspace.hpp"

using testing_support::run_binary;
using testing_support::source_file;
using testing_support::Workspace;

namespace {

using Lines = std::vector<std::string>;

Lines lines_of(const std::string& text) {
  Lines lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

std::string text_of(const Lines& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

struct Deck {
  Lines commands = lines_of(source_file("examples/fachwerk.bef"));
  Lines structure = lines_of(source_file("examples/fachwerk.str"));
};
using Edit = std::function<void(Deck&)>;

// Line n (from 1) of the structure file becomes text.
Edit structure_line(int n, std::string text) {
  return [n, text](Deck& d) { d.structure.at(static_cast<std::size_t>(n - 1)) = text; };
}
Edit command_line(int n, std::string text) {
  return [n, text](Deck& d) { d.commands.at(static_cast<std::size_t>(n - 1)) = text; };
}
// KOOR in free-field records, as the large mode reads them; blank stands between the fields.
Edit free_koor(const std::string& blank) {
  return [blank](Deck& d) {
    const char* const records[] = {" ,1,0.,0.", " ,2,200.,300.", " ,3,400.,0.", " ,4,600.,300.",
                                   "*,5,800.,0."};
    d.structure.at(2) = "KOOR FREI";
    for (std::size_t k = 0; k < 5; ++k) {
      std::string r = records[k];
      for (std::size_t at = 0; (at = r.find(',', at)) != std::string::npos; at += blank.size() + 1)
        r.insert(at + 1, blank);
      d.structure.at(3 + k) = r;
    }
  };
}

struct DeckRun {
  e2e::Finished run;
  std::map<std::string, std::string> files;
};

// The deck in a fresh folder as deck.bef and deck.str, the names given in the order asked.
DeckRun run_deck(const Deck& d, bool large, bool swapped = false) {
  Workspace ws;
  ws.write("deck.bef", text_of(d.commands));
  ws.write("deck.str", text_of(d.structure));
  std::vector<std::string> args;
  if (large) args.emplace_back("--ohne-grenzen");
  args.emplace_back(swapped ? "deck.str" : "deck.bef");
  args.emplace_back(swapped ? "deck.bef" : "deck.str");
  e2e::Launch launch;
  launch.args = args;
  DeckRun r;
  r.run = e2e::run(launch);
  r.files = e2e::folder_map(ws.path());
  return r;
}

constexpr const char* INPUT_FAULTY =
    "tragwerk: kein Ergebnis: die Eingabe hat Fehler, siehe LPT1\n";
constexpr const char* COMMANDS_FAULTY =
    "tragwerk: kein Ergebnis: die Befehlsdatei ist fehlerhaft, siehe LPT1\n";
constexpr const char* CONSOLE_AFTER_INPUT = " EINGAB\r\n\r\nExecution terminated : 0\r\n";
constexpr const char* CONSOLE_AFTER_COMMANDS = "\r\nExecution terminated : 0\r\n";

// What a case must give: the lines on standard error before the run's own last line, and either
// the report of the same deck written as the reader reads it (as_read) or a message the report
// holds after one empty line.
struct NoteCase {
  const char* name;
  bool large;
  Edit spoil;
  int status;
  std::string notes;  // the hint and warning lines, each with its line end
  Edit as_read;       // the twin deck: the same report, no notes; none for a fault
  std::string report_says;
  bool swapped = false;
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

class InputNotes : public ::testing::TestWithParam<NoteCase> {};

TEST_P(InputNotes, SayWhatTheReaderTookAndLeaveTheReportAsItReadsIt) {
  const NoteCase& c = GetParam();
  Deck spoilt;
  c.spoil(spoilt);
  const DeckRun r = run_deck(spoilt, c.large, c.swapped);
  EXPECT_EQ(c.status, r.run.status);

  if (c.as_read) {
    Deck twin;
    c.as_read(twin);
    const DeckRun t = run_deck(twin, c.large);
    EXPECT_EQ(0, t.run.status);
    EXPECT_EQ("", t.run.err);
    EXPECT_EQ(c.notes + t.run.err, r.run.err);
    EXPECT_EQ(t.run.out, r.run.out);
    // Every file but the inputs byte for byte the twin's: LPT1 and P.
    ASSERT_EQ(t.files.size(), r.files.size());
    for (const auto& [name, bytes] : t.files) {
      if (name != "deck.str" && name != "deck.bef") { EXPECT_EQ(bytes, r.files.at(name)) << name; }
    }
    return;
  }
  // A fault of the command file stops before the structure file is read; one of the structure
  // file after the input, E left behind.
  const bool command_fault = c.swapped || c.report_says.find("BEFEHLSDATEI") != std::string::npos;
  EXPECT_EQ(c.notes + (command_fault ? COMMANDS_FAULTY : INPUT_FAULTY), r.run.err);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : r.files) names.push_back(name);
  const Lines expected_files = command_fault ? Lines{"LPT1", "deck.bef", "deck.str"}
                                             : Lines{"E", "LPT1", "deck.bef", "deck.str"};
  EXPECT_EQ(expected_files, names);
  EXPECT_EQ(command_fault ? CONSOLE_AFTER_COMMANDS : CONSOLE_AFTER_INPUT, r.run.out);
  // The message after one empty line, a line of its own.
  const std::string& report = r.files.at("LPT1");
  const std::size_t at = report.find("\r\n\r\n" + c.report_says);
  ASSERT_NE(std::string::npos, at) << report;
  const std::size_t end = at + 4 + c.report_says.size();
  EXPECT_TRUE(end == report.size() || report[end] == '\r') << report;
  EXPECT_EQ(std::string::npos, report.find("ERGEBNISSE")) << report;
  // The inputs as they were.
  EXPECT_EQ(text_of(spoilt.commands), r.files.at("deck.bef"));
  EXPECT_EQ(text_of(spoilt.structure), r.files.at("deck.str"));
}

const std::string S = "Strukturdatei \"deck.str\", ";
const std::string B = "Befehlsdatei \"deck.bef\", ";
const std::string TAB_ADVICE =
    ": Tabulator; die festen Spalten zaehlen nur mit Leerzeichen richtig (freie Saetze unter "
    "--ohne-grenzen erlauben Tabulatoren)\n";
const std::string BLOCK_ADVICE = "Schluesselwoerter stehen in Spalte 1-4 in Grossbuchstaben\n";
const Edit UNCHANGED = [](Deck&) {};

INSTANTIATE_TEST_SUITE_P(
    Tabs, InputNotes,
    ::testing::Values(
        // "    5<TAB><TAB>3.0       3.5" put node 5 at (3.5, 0): now refused in both modes.
        NoteCase{"InANodeRecord", false, structure_line(8, "*   5\t\t800.        0."), 1,
                 "tragwerk: Hinweis: " + S + "Zeile 8, Spalte 6" + TAB_ADVICE, nullptr,
                 "TABULATOR IN ZEILE    8, SPALTE    6"},
        NoteCase{"InANodeRecordOfTheLargeMode", true, structure_line(8, "*   5\t\t800.        0."),
                 1, "tragwerk: Hinweis: " + S + "Zeile 8, Spalte 6" + TAB_ADVICE, nullptr,
                 "TABULATOR IN ZEILE    8, SPALTE    6"},
        NoteCase{"InAnElementRecord", false, structure_line(11, "    2\t0    0    2    3"), 1,
                 "tragwerk: Hinweis: " + S + "Zeile 11, Spalte 6" + TAB_ADVICE, nullptr,
                 "TABULATOR IN ZEILE   11, SPALTE    6"},
        NoteCase{"InAKeywordLine", false, structure_line(17, "REFE\tQUERSCHNITT"), 1,
                 "tragwerk: Hinweis: " + S + "Zeile 17, Spalte 5" + TAB_ADVICE, nullptr,
                 "TABULATOR IN ZEILE   17, SPALTE    5"},
        NoteCase{"InACommentBetweenBlocks", false, structure_line(1, "\tFACHWERK"), 1,
                 "tragwerk: Hinweis: " + S + "Zeile 1, Spalte 1" + TAB_ADVICE, nullptr,
                 "TABULATOR IN ZEILE    1, SPALTE    1"},
        NoteCase{"InTheDruRecord", false,
                 command_line(1, "*DRU   TEST:N ECHO:J\tVERS:J KRAF:J REAK:J DATP:J"), 1,
                 "tragwerk: Hinweis: " + B +
                     "Satz 1, Spalte 21: Tabulator; die Schalter und Zahlen stehen in festen "
                     "Spalten, die nur mit Leerzeichen richtig zaehlen\n",
                 nullptr, "TABULATOR IN SATZ 1 DER BEFEHLSDATEI, SPALTE   21"},
        NoteCase{"InTheTypRecord", false,
                 command_line(2, "*TYP\tNDIM=2 NFG =2 NTYP=1 ETYP= 4   NAMEN=UXUY"), 1,
                 "tragwerk: Hinweis: " + B +
                     "Satz 2, Spalte 5: Tabulator; die Schalter und Zahlen stehen in festen "
                     "Spalten, die nur mit Leerzeichen richtig zaehlen\n",
                 nullptr, "TABULATOR IN SATZ 2 DER BEFEHLSDATEI, SPALTE    5"},
        // Free-field records have no columns to shift: a tab is white space like a blank.
        NoteCase{"AroundTheFieldsOfAFreeFieldRecord", true, free_koor("\t"), 0, "", free_koor(" "),
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    FieldEdges, InputNotes,
    ::testing::Values(
        NoteCase{"BlanksBetweenTheDigitsOfAReal", false,
                 structure_line(18, "*   1             4.   21 000.       10."), 0,
                 "tragwerk: Warnung: " + S +
                     "Zeile 18, Spalten 21-30 (\"21 000.\"): Leerzeichen in der Zahl; gelesen als "
                     "21000., nicht als 21 und 000.\n",
                 UNCHANGED, ""},
        NoteCase{"BlanksBetweenTheDigitsOfAnInteger", false,
                 structure_line(11, "    2  0 0    0    2    3"), 0,
                 "tragwerk: Warnung: " + S +
                     "Zeile 11, Spalten 6-10 (\"0 0\"): Leerzeichen in der Zahl; gelesen als 00, "
                     "nicht als 0 und 0\n",
                 UNCHANGED, ""},
        // Load case 1 typed from column 6 on, right beside the node number 3.
        NoteCase{"DigitsOnBothSidesOfAFieldEdge", false,
                 structure_line(23, "    31            0.      -50."), 0,
                 "tragwerk: Warnung: " + S +
                     "Zeile 23, Spalten 2-5 und 6-10: Ziffern an der Feldgrenze; gelesen als 3 und "
                     "1, nicht als 31\n",
                 UNCHANGED, ""},
        NoteCase{"TextInTheColumnsKoorSkips", false,
                 structure_line(4, "    1 abc         0.        0."), 0,
                 "tragwerk: Warnung: " + S +
                     "Zeile 4, Spalten 7-9 (\"abc\"): Zeichen in Spalten, die der Satz nicht "
                     "liest\n",
                 UNCHANGED, ""},
        NoteCase{"ANodeBeyondTheElementsNodeCount", false,
                 structure_line(10, "    1    1    2    1    2    3"), 0,
                 "tragwerk: Warnung: " + S +
                     "Zeile 10, Spalten 30-30 (\"3\"): Zeichen in Spalten, die der Satz nicht "
                     "liest (das Element hat 2 Knoten)\n",
                 UNCHANGED, ""},
        NoteCase{"TextInTheNameGapOfRand", false,
                 structure_line(21, "*   5     UY fest           0."), 0,
                 "tragwerk: Warnung: " + S +
                     "Zeile 21, Spalten 14-17 (\"fest\"): Zeichen in Spalten, die der Satz nicht "
                     "liest\n",
                 UNCHANGED, ""},
        NoteCase{"AZCoordinateOfAPlaneStructure", false,
                 structure_line(5, "    2           200.      300.       50."), 0,
                 "tragwerk: Warnung: " + S +
                     "Zeile 5, Spalten 38-40 (\"50.\"): Zeichen in Spalten, die der Satz nicht "
                     "liest (NDIM = 2)\n",
                 UNCHANGED, ""}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Hints, InputNotes,
    ::testing::Values(
        NoteCase{"DecimalComma", false, structure_line(5, "    2           200,      300."), 1,
                 "tragwerk: Hinweis: " + S +
                     "Zeile 5, Spalten 11-20 (\"      200,\"): Dezimalpunkt statt Komma?\n",
                 nullptr, "EINLESEFEHLER IN ZEILE    5"},
        NoteCase{"StarMissingOnTheLastRecord", false,
                 structure_line(8, "    5           800.        0."), 1,
                 "tragwerk: Hinweis: " + S +
                     "Zeile 9 (\"ELEM\"): als Satz des Blocks KOOR gelesen; fehlt dem letzten Satz "
                     "davor der Stern (*) in Spalte 1?\n",
                 nullptr, "EINLESEFEHLER IN ZEILE    9"},
        NoteCase{"KeywordInLowerCase", false, structure_line(3, "koor KNOTENKOORDINATEN"), 1,
                 "tragwerk: Hinweis: " + S + "es fehlt der Block KOOR; Zeile 3 \"koor\" gemeint? " +
                     BLOCK_ADVICE,
                 nullptr, "DATENBLOCKNAME ODER KOMPLETTER DATENBLOCK FEHLT"},
        NoteCase{"KeywordMisspelt", false, structure_line(17, "REEF QUERSCHNITT"), 1,
                 "tragwerk: Hinweis: " + S +
                     "es fehlt der Block REFE; Zeile 17 \"REEF\" gemeint? " + BLOCK_ADVICE,
                 nullptr, "DATENBLOCKNAME ODER KOMPLETTER DATENBLOCK FEHLT"},
        NoteCase{"EmptyLineInsideABlock", false, structure_line(6, ""), 1,
                 "tragwerk: Hinweis: " + S +
                     "Zeile 6: leere Zeile im Block KOOR, als Satz mit lauter Nullen gelesen; "
                     "Leerzeilen gehoeren zwischen die Bloecke\n",
                 nullptr, "FEHLER: KNOTENNUMMER    0 IN KOOR KLEINER ALS 1"},
        NoteCase{"FreeFieldRecordsWithoutTheLargeMode", false, free_koor(""), 1,
                 "tragwerk: Hinweis: " + S +
                     "Zeile 4, Spalte 2: ein Komma wie in einem freien Satz; freie Saetze liest "
                     "nur --ohne-grenzen, mit FREI hinter dem Schluesselwort\n",
                 nullptr, "EINLESEFEHLER IN ZEILE    4"},
        NoteCase{"FreeFieldRecordsWithoutFrei", true,
                 [](Deck& d) {
                   free_koor("")(d);
                   d.structure.at(2) = "KOOR";
                 },
                 1,
                 "tragwerk: Hinweis: " + S +
                     "Zeile 4, Spalte 2: ein Komma wie in einem freien Satz; freie Saetze brauchen "
                     "FREI hinter dem Schluesselwort KOOR\n",
                 nullptr, "EINLESEFEHLER IN ZEILE    4"},
        NoteCase{"DecimalCommaInAFreeFieldRecord", true,
                 [](Deck& d) {
                   free_koor("")(d);
                   d.structure.at(7) = "*,5,800,5,0.";
                 },
                 1,
                 "tragwerk: Hinweis: " + S +
                     "Zeile 8: 4 Felder, der Block KOOR liest 3; Dezimalpunkt statt Komma?\n",
                 nullptr, "EINLESEFEHLER IN ZEILE    8"},
        NoteCase{"StarMissingInAFreeFieldBlock", true,
                 [](Deck& d) {
                   free_koor("")(d);
                   d.structure.at(7) = " ,5,800.,0.";
                 },
                 1,
                 "tragwerk: Hinweis: " + S +
                     "Zeile 9 (\"ELEM\"): als Satz des Blocks KOOR gelesen; fehlt dem letzten Satz "
                     "davor der Stern (*) in Spalte 1?\n",
                 nullptr, "EINLESEFEHLER IN ZEILE    9"},
        NoteCase{"CommandFileGivenAsStructureFile", false,
                 [](Deck& d) { d.structure = d.commands; }, 1,
                 "tragwerk: Hinweis: " + S +
                     "es fehlen die Bloecke KOOR, ELEM, REFE, RAND, BELA; Zeile 1 beginnt mit "
                     "\"*DRU\": eine Befehlsdatei als Strukturdatei angegeben (vertauscht?)\n",
                 nullptr, "DATENBLOCKNAME ODER KOMPLETTER DATENBLOCK FEHLT"},
        NoteCase{"FilesSwapped", false, UNCHANGED, 1,
                 "tragwerk: Hinweis: Befehlsdatei \"deck.str\", Zeile 3 beginnt mit \"KOOR\" wie "
                 "ein Block der Strukturdatei: Befehlsdatei und Strukturdatei vertauscht?\n",
                 nullptr, "*DRUCK-BEFEHL FALSCH ODER NICHT 1. SATZ", true},
        // The legacy reading stays: "j" is no "J", the displacements are not printed.
        NoteCase{"FlagInLowerCase", false,
                 command_line(1, "*DRU   TEST:N ECHO:J VERS:j KRAF:J REAK:J DATP:J"), 0,
                 "tragwerk: Hinweis: " + B +
                     "Satz 1, Spalte 27: Schalter 3 ist \"j\"; klein geschrieben gilt er nicht als "
                     "\"J\": die Verschiebungen werden nicht gedruckt\n",
                 command_line(1, "*DRU   TEST:N ECHO:J VERS:N KRAF:J REAK:J DATP:J"), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Many suspicious records: ten warnings, then one line for the rest, the report as read.
TEST(InputNotes, StopAfterTenWarningsWithOneLineForTheRest) {
  // Two marks in each node record (columns 7 and 32), one in each load record (column 32).
  Deck spoilt;
  std::vector<std::string> expected;
  const auto mark = [&](int n, int column, const std::string& because) {
    std::string& line = spoilt.structure.at(static_cast<std::size_t>(n - 1));
    line.resize(std::max<std::size_t>(line.size(), static_cast<std::size_t>(column)), ' ');
    line[static_cast<std::size_t>(column - 1)] = 'X';
    expected.push_back("tragwerk: Warnung: " + S + "Zeile " + std::to_string(n) + ", Spalten " +
                       std::to_string(column) + "-" + std::to_string(column) +
                       " (\"X\"): Zeichen in Spalten, die der Satz nicht liest" + because + "\n");
  };
  for (int n = 4; n <= 8; ++n) {
    mark(n, 7, "");
    mark(n, 32, " (NDIM = 2)");
  }
  for (int n = 23; n <= 24; ++n) mark(n, 32, " (NFG = 2)");
  std::string notes;
  for (std::size_t k = 0; k < 10; ++k) notes += expected[k];
  const int warned = static_cast<int>(expected.size());
  ASSERT_GT(warned, 11);
  notes += "tragwerk: Warnung: " + S + "weitere verdaechtige Felder ohne eigene Zeile\n";
  const DeckRun r = run_deck(spoilt, false);
  const DeckRun t = run_deck(Deck{}, false);
  EXPECT_EQ(0, r.run.status);
  EXPECT_EQ(notes, r.run.err);
  EXPECT_EQ(t.run.out, r.run.out);
  EXPECT_EQ(t.files.at("LPT1"), r.files.at("LPT1"));
  EXPECT_EQ(t.files.at("P"), r.files.at("P"));
}

// The decks the program's own deck writer makes (the tools' and the tests' decks) never warn,
// also where a number fills its field whole beside another: 123456.789 needs all ten columns.
struct WrittenDeck {
  const char* name;
  testing_support::Deck deck;
};

void PrintTo(const WrittenDeck& c, std::ostream* os) { *os << c.name; }

class DeckWriterOutput : public ::testing::TestWithParam<WrittenDeck> {};

TEST_P(DeckWriterOutput, ReadsWithoutAWordOnStandardError) {
  const testing_support::Deck& d = GetParam().deck;
  Workspace ws;
  const std::string structure = d.structure_file();
  ws.write("deck.bef", d.command_file("TJJJJJ"));  // the input checked only
  ws.write("deck.str", structure);
  e2e::Launch launch;
  launch.args = {"deck.bef", "deck.str"};
  const e2e::Finished run = e2e::run(launch);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("", run.err);
  EXPECT_EQ(" EINGAB\r\n\r\nExecution terminated : 0\r\n", run.out);
  // The deck does put digits on both sides of a field edge (columns 20 and 21).
  bool edge = false;
  for (const std::string& line : lines_of(structure))
    edge = edge || (line.size() > 20 && std::isdigit(static_cast<unsigned char>(line[19])) &&
                    std::isdigit(static_cast<unsigned char>(line[20])));
  EXPECT_TRUE(edge) << structure;
  // A check-only run leaves E as every run stopped after the input does.
  std::vector<std::string> names;
  for (const auto& [name, bytes] : e2e::folder_map(ws.path())) names.push_back(name);
  EXPECT_EQ((Lines{"E", "LPT1", "deck.bef", "deck.str"}), names);
}

testing_support::Deck plane_truss() {
  testing_support::Deck d;
  d.nodes = {{1, {0, 0, 0}}, {2, {123456.789, 123456.789, 0}}, {3, {-12345.678, 3, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}, {3, 1, {3, 1}}};
  d.references = {{1, {4, 210000.789, 123456.789, 0, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {2, {{"UY", 123456.789}}}};
  d.loads = {{3, 1, {123456.789, 123456.789}}};
  return d;
}

testing_support::Deck space_frame() {
  testing_support::Deck d = plane_truss();
  d.ndim = 3;
  d.nfg = 6;
  d.names = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
  d.type_codes = {9};
  for (auto& n : d.nodes) n.x[2] = 123456.789;
  d.references = {{1, {9, 210000.789, 123456.789, 0.3, 1, 1, 1}}};
  // Entries without slots 4 to 6: empty continuation records.
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"UZ", 0.0}}},
                {2, {{"UX", 0.0}, {"UY", 0.0}, {"UZ", 0.0}, {"RX", 0.0}}},
                {3, {{"UZ", 123456.789}}}};
  d.loads = {{3, 1, {123456.789, 123456.789, 1, 2, 3, 4}}};
  return d;
}

testing_support::Deck triangles() {
  testing_support::Deck d = plane_truss();
  d.type_codes = {1};
  d.elements = {{1, 1, {1, 2, 3}}};
  d.references = {{1, {1, 0.123456789, 210000.789, 0.3, 0, 0, 0}}};
  return d;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeckWriterOutput,
                         ::testing::Values(WrittenDeck{"PlaneTruss", plane_truss()},
                                           WrittenDeck{"SpaceFrame", space_frame()},
                                           WrittenDeck{"Triangles", triangles()}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
