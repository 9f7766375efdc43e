// The STLA block end to end: echoed under its heading and counted in the size report, in the
// fixed columns and (large mode) as free-field records; every mistake refused with its message
// naming the line, status 1, no result, nothing written but what any input fault leaves.
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "in_process/deck_writer.hpp"
#include "support/deck.hpp"
#include "support/workspace.hpp"

using testing_support::Deck;
using testing_support::report_text;
using testing_support::run_binary;
using testing_support::Workspace;

namespace {

// A plane frame: columns 1-2 and 4-3, girder 2-3 (600 long), a diagonal bar 1-3.
Deck plane_frame() {
  Deck d;
  // Each node has three freedoms, in the order of the names set below; the nodal loads give their
  // components in the same order.
  d.nfg = 3;
  d.type_codes = {9.0, 4.0};
  d.names = {"UX", "UY", "RZ"};
  d.nodes = {{1, {0, 0, 0}}, {2, {0, 400, 0}}, {3, {600, 400, 0}}, {4, {600, 0, 0}}};
  // The second number of an element picks its properties: 1 gives the beams with type code 9, 2
  // gives element 4, the bar with type code 4, which accepts TE loads and nothing else.
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}, {3, 1, {3, 4}}, {4, 2, {1, 3}}};
  d.references = {{1, {9, 21000, 53.8, 8356, 0, 0, 0}}, {2, {4, 21000, 10, 0, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}, {4, {{"UX", 0.0}, {"UY", 0.0}}}};
  // These nodal loads name cases 1 and 2, and the run takes its load cases from them. That is why
  // an element load in case 3 is refused against the range 1 to 2.
  d.loads = {{2, 1, {20, 0, 0}}, {3, 2, {0, -5, 0}}};
  // The mistakes further down change these records by index, so the order matters: index i is the
  // (i + 1)-th line after STLA. A load case of 0 takes over the case of the record before it: TR
  // with 0 is echoed in case 1 after GL, while EM and TE with 0 are echoed in case 2 after EF. All
  // five kinds occur, and the last of the four values of a TE across an axis is the depth of the
  // section.
  d.element_loads = {{2, 1, "GL", "GY", {-0.5}},
                     {2, 0, "TR", "LY", {-0.2, -0.6, 100, 500}},
                     {1, 2, "EF", "GX", {3.5, 150}},
                     {2, 0, "EM", "LZ", {200, 300}},
                     {3, 0, "TE", "LY", {1.2e-5, 20, 10, 30}},
                     {4, 1, "TE", "", {1.2e-5, -15}}};
  return d;
}

// A space frame of two beams; a plane triangle deck.
Deck space_frame() {
  Deck d = testing_support::two_beam_space_frame();
  d.loads = {{3, 1, {0, 0, -1, 0, 0, 0}}};
  // EM about LX and TE across LZ are refused in a plane frame but allowed here. The space mistakes
  // spoil the first and the third record, so these must stay in place.
  d.element_loads = {{2, 1, "GL", "GZ", {-0.1}},
                     {2, 1, "EM", "LX", {50, 200}},
                     {1, 1, "TE", "LZ", {1e-5, 0, 10, 20}}};
  return d;
}

// One three-node plane element. Its element load is already a mistake, because such an element
// takes none, so the refusal case built on this deck has nothing left to spoil.
Deck triangle() {
  Deck d;
  d.type_codes = {1.0};
  d.nodes = {{1, {0, 0, 0}}, {2, {1, 0, 0}}, {3, {0, 1, 0}}};
  d.elements = {{1, 1, {1, 2, 3}}};
  d.references = {{1, {1, 0.2, 30000, 0.2, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {3, {{"UX", 0.0}}}};
  d.loads = {{2, 1, {0.1, 0}}};
  d.element_loads = {{1, 1, "GL", "GY", {-0.5}}};
  return d;
}

// The triangle's square as one plane element of type code 2, 3 or 5 (six nodes: the triangle
// with its midside nodes; four or eight: the unit square), a load on it.
Deck plane_element(double code) {
  // The nodal load and the GL element load come along from the triangle. Nodes 1 and 2 keep their
  // places in every shape, so the load at node 2 stays valid.
  Deck d = triangle();
  d.type_codes = {code};
  d.references = {{1, {code, 0.2, 30000, 0.2, 0, 0, 0}}};
  if (code == 2.0) {
    // Nodes 4, 5 and 6 halve the sides 1-2, 2-3 and 3-1. The corners do not move, so the supports
    // of the triangle still fit and the deck can be returned at once.
    d.nodes.insert(d.nodes.end(), {{4, {0.5, 0, 0}}, {5, {0.5, 0.5, 0}}, {6, {0, 0.5, 0}}});
    d.elements = {{1, 1, {1, 2, 3, 4, 5, 6}}};
    return d;
  }
  d.nodes = {{1, {0, 0, 0}}, {2, {1, 0, 0}}, {3, {1, 1, 0}}, {4, {0, 1, 0}}};
  d.elements = {{1, 1, {1, 2, 3, 4}}};
  // In the square, node 3 has moved to (1, 1) and the corner (0, 1) is now node 4, so the second
  // support has to move with it.
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {4, {{"UX", 0.0}}}};
  // The midside nodes 5 to 8 follow the sides 1-2, 2-3, 3-4 and 4-1. Any other code, here 3, keeps
  // the four corners alone.
  if (code == 5.0) {
    d.nodes.insert(d.nodes.end(),
                   {{5, {0.5, 0, 0}}, {6, {1, 0.5, 0}}, {7, {0.5, 1, 0}}, {8, {0, 0.5, 0}}});
    d.elements = {{1, 1, {1, 2, 3, 4, 5, 6, 7, 8}}};
  }
  return d;
}

using e2e::i5;
using e2e::line_after;

// The structure file with its STLA block in free-field records.
std::string with_free_element_loads(const Deck& d) {
  Deck fixed = d;
  // With the loads cleared, the writer puts out the rest of the structure file without a
  // fixed-column block; the loads themselves are then read from the untouched argument.
  fixed.element_loads.clear();
  std::string s = fixed.structure_file();
  // The block has to stand before the closing ENDE, so the file is cut there and the keyword is
  // written again at the end. The search runs from the back to hit the closing one; if it were
  // missing, erase would throw.
  s.erase(s.rfind("ENDE"));
  s += deck_writer::keyword_line("STLA", deck_writer::Layout::Free);
  for (std::size_t i = 0; i < d.element_loads.size(); ++i) {
    const auto& l = d.element_loads[i];
    // The first argument is true for the last record alone, with six loads at i = 5.
    s += deck_writer::stla_record(i + 1 == d.element_loads.size(), l.element, l.load_case, l.kind,
                                  l.direction, l.values, deck_writer::Layout::Free);
  }
  return s + deck_writer::keyword_line("ENDE");
}

using e2e::DeckRun;
using e2e::run_deck;

// Values left out of a record are echoed as zero, so the GL over the whole girder shows 0 for its
// end and not 600. The load cases are the resolved ones, never the 0 of the deck, and a TE without
// a direction leaves that column blank.
const std::string PLANE_ECHO =
    "\n"
    "                         ELEMENTLASTEN\n"
    "                         =============\n"
    "ELEMENT LASTFALL  ART  RICHTUNG      WERT 1     WERT 2     WERT 3     WERT 4\n"
    "      2        1   GL  GY        -0.500E+00  0.000E+00  0.000E+00  0.000E+00\n"
    "      2        1   TR  LY        -0.200E+00 -0.600E+00  0.100E+03  0.500E+03\n"
    "      1        2   EF  GX         0.350E+01  0.150E+03  0.000E+00  0.000E+00\n"
    "      2        2   EM  LZ         0.200E+03  0.300E+03  0.000E+00  0.000E+00\n"
    "      3        2   TE  LY         0.120E-04  0.200E+02  0.100E+02  0.300E+02\n"
    "      4        1   TE             0.120E-04 -0.150E+02  0.000E+00  0.000E+00\n";

// The leading newline ties the text to the start of a line; the end is left open, so more may
// follow on the same line.
const std::string SIZE_LINE =
    "\n                    ELEMENTLASTEN =     6, EIGENGEWICHTE =     0, SETZUNGEN =     0";

TEST(ElementLoadBlock, EchoedUnderItsHeadingAndCountedInTheSizeReport) {
  const Deck d = plane_frame();
  const std::string commands = d.command_file("TJJJJJ");  // check only
  const std::string structure = d.structure_file();
  // The same files run first in the legacy mode and then in the large mode, and both must print
  // the same block.
  for (const auto& options : std::vector<std::vector<std::string>>{{}, {"--ohne-grenzen"}}) {
    const DeckRun r = run_deck(commands, structure, options);
    EXPECT_EQ(0, r.run.status) << r.run.err;
    EXPECT_EQ("", r.run.err);
    const std::string report = report_text(r.files.at("LPT1"));
    EXPECT_NE(std::string::npos, report.find(PLANE_ECHO)) << report;
    EXPECT_NE(std::string::npos, report.find(SIZE_LINE)) << report;
    // Comparing the whole folder shows two things at once: the input files are unchanged, and no
    // further file has appeared. E and LPT1 are compared with themselves, so only their presence
    // counts here.
    EXPECT_EQ((std::map<std::string, std::string>{{"B", commands},
                                                  {"S", structure},
                                                  {"E", r.files.at("E")},
                                                  {"LPT1", r.files.at("LPT1")}}),
              r.files);
  }
}

// Without STLA neither the heading nor the count: the report is the one of the deck as before.
TEST(ElementLoadBlock, ADeckWithoutItHasNoWordOfIt) {
  Deck d = plane_frame();
  d.element_loads.clear();
  const DeckRun r = run_deck(d.command_file("TJJJJJ"), d.structure_file(), {});
  EXPECT_EQ(0, r.run.status) << r.run.err;
  // The stem without its ending also catches the heading, the count and any message about such a
  // load.
  EXPECT_EQ(std::string::npos, r.files.at("LPT1").find("ELEMENTLAST"));
}

TEST(ElementLoadBlock, FreeFieldRecordsReadAsTheFixedOnes) {
  for (const Deck& d : {plane_frame(), space_frame()}) {
    const std::string commands = d.command_file("TJJJJJ");
    // Free-field records belong to the large mode, so the fixed-column run uses it too; otherwise
    // the reports could differ for reasons other than the records.
    const DeckRun fixed = run_deck(commands, d.structure_file(), {"--ohne-grenzen"});
    const DeckRun free = run_deck(commands, with_free_element_loads(d), {"--ohne-grenzen"});
    EXPECT_EQ(0, free.run.status) << free.run.err;
    EXPECT_EQ("", free.run.err);
    EXPECT_EQ(fixed.run.out, free.run.out);
    EXPECT_EQ(fixed.files.at("LPT1"), free.files.at("LPT1"));
    // Two reports that both lacked the block would also be equal, so its heading is asked for
    // separately.
    EXPECT_NE(std::string::npos, report_text(free.files.at("LPT1")).find("ELEMENTLASTEN\n"));
  }
}

// A spoiled deck: the message it must print, "@" standing for the line of the record (the n-th
// line after STLA).
struct BadLoad {
  // Used as the test's name, so it must be unique in the list and made of letters, digits or
  // underscores.
  const char* name;
  // A function and not a finished deck, so each test builds its own copy and may change it freely.
  std::function<Deck()> deck;
  std::function<void(Deck&)> spoil;
  // Must contain one "@": the test replaces the first one and would throw if there were none.
  std::string message;
  // Counted from 1, so it is one more than the index of the spoiled record in the deck.
  int record_line;
  bool free = false;  // the record written as a free-field one (large mode only)
};

class BadElementLoad : public ::testing::TestWithParam<BadLoad> {};

TEST_P(BadElementLoad, ReportsItsMessageNamingTheLineAndStops) {
  const BadLoad& c = GetParam();
  Deck d = c.deck();
  c.spoil(d);
  // This is not the check-only command deck of the echo tests, so the absence of results is owed
  // to the mistake.
  const std::string commands = d.command_file("NNJJJJ");
  const std::string structure = c.free ? with_free_element_loads(d) : d.structure_file();
  std::string expected = c.message;
  // The messages have no blank before the mark, because the number is put in as a right-aligned
  // field that brings its own padding.
  expected.replace(expected.find('@'), 1, i5(line_after(structure, "STLA", c.record_line)));
  const auto modes = c.free ? std::vector<std::vector<std::string>>{{"--ohne-grenzen"}}
                            : std::vector<std::vector<std::string>>{{}, {"--ohne-grenzen"}};
  for (const auto& options : modes) {
    const DeckRun r = run_deck(commands, structure, options);
    EXPECT_EQ(1, r.run.status) << r.run.err;
    EXPECT_EQ("tragwerk: kein Ergebnis: die Eingabe hat Fehler, siehe LPT1\n", r.run.err);
    const std::string report = report_text(r.files.at("LPT1"));
    // The newlines on both sides make this a match of the whole line, so extra text before or
    // after the message fails.
    EXPECT_NE(std::string::npos, report.find("\n" + expected + "\n")) << report;
    // First and last occurrence coincide only if the word stands there once; that it stands there
    // at all follows from the check above.
    EXPECT_EQ(report.find("FEHLER"), report.rfind("FEHLER")) << "one message: " << report;
    EXPECT_EQ(std::string::npos, report.find("ERGEBNISSE")) << report;
    EXPECT_EQ((std::map<std::string, std::string>{{"B", commands},
                                                  {"S", structure},
                                                  {"E", r.files.at("E")},
                                                  {"LPT1", r.files.at("LPT1")}}),
              r.files);
  }
}

using L = testing_support::DeckElementLoad;
// Replaces a whole record that must already exist; it serves the mistakes that lie in the values.
void set(Deck& d, std::size_t i, const L& l) { d.element_loads[i] = l; }

// Each entry breaks one rule and leaves the rest of its record valid, so that a single message can
// be expected. The limits come from the geometry: 650 lies beyond the girder of 600, and -1 is
// refused on column 1, whose range ends at 400. A start of 650 with the end left out is reported
// as a position outside the element, not as a start behind its end.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadElementLoad,
    ::testing::Values(
        BadLoad{"ElementMissing", plane_frame, [](Deck& d) { d.element_loads[0].element = 9; },
                "FEHLER: ELEMENTLAST AN ELEMENT    9 IN ZEILE@ - ELEMENT NICHT VORHANDEN", 1},
        BadLoad{
            "LoadCaseBeyondTheRun", plane_frame, [](Deck& d) { d.element_loads[5].load_case = 3; },
            "FEHLER: LASTFALL    3 IN ZEILE@ NICHT IM LAUF (LASTFAELLE    1 BIS    2 AUS BELA)", 6},
        BadLoad{"PositionBeyondTheLength", plane_frame,
                [](Deck& d) {
                  set(d, 1, {2, 1, "TR", "LY", {-0.2, -0.6, 100, 650}});
                },
                "FEHLER: LAGE  0.650E+03 IN ZEILE@ AUSSERHALB DES ELEMENTS (0 BIS  0.600E+03)", 2},
        BadLoad{"PositionNegative", plane_frame,
                [](Deck& d) {
                  set(d, 2, {1, 2, "EF", "GX", {3.5, -1}});
                },
                "FEHLER: LAGE -0.100E+01 IN ZEILE@ AUSSERHALB DES ELEMENTS (0 BIS  0.400E+03)", 3},
        BadLoad{"StartBeyondTheEnd", plane_frame,
                [](Deck& d) {
                  set(d, 0, {2, 1, "GL", "GY", {-0.5, 300, 200}});
                },
                "FEHLER: ANFANG  0.300E+03 HINTER DEM ENDE  0.200E+03 IN ZEILE@", 1},
        BadLoad{"StartBeyondAnEndLeftOut", plane_frame,
                [](Deck& d) {
                  set(d, 0, {2, 1, "GL", "GY", {-0.5, 650}});
                },
                "FEHLER: LAGE  0.650E+03 IN ZEILE@ AUSSERHALB DES ELEMENTS (0 BIS  0.600E+03)", 1},
        BadLoad{"ForceAlongZInAPlaneFrame", plane_frame,
                [](Deck& d) { d.element_loads[0].direction = "GZ"; },
                "FEHLER: RICHTUNG GZ FUER GL IN ZEILE@ (ERLAUBT LX, LY, GX, GY)", 1},
        BadLoad{"MomentAboutXInAPlaneFrame", plane_frame,
                [](Deck& d) { d.element_loads[3].direction = "LX"; },
                "FEHLER: RICHTUNG LX FUER EM IN ZEILE@ (ERLAUBT LZ, GZ)", 4},
        BadLoad{"GradientAcrossZInAPlaneFrame", plane_frame,
                [](Deck& d) { d.element_loads[4].direction = "LZ"; },
                "FEHLER: RICHTUNG LZ FUER TE IN ZEILE@ (ERLAUBT LY)", 5},
        BadLoad{"DirectionUnknownInSpace", space_frame,
                [](Deck& d) { d.element_loads[0].direction = "QZ"; },
                "FEHLER: RICHTUNG QZ FUER GL IN ZEILE@ (ERLAUBT LX, LY, LZ, GX, GY, GZ)", 1},
        BadLoad{"GradientAcrossAGlobalAxis", space_frame,
                [](Deck& d) { d.element_loads[2].direction = "GZ"; },
                "FEHLER: RICHTUNG GZ FUER TE IN ZEILE@ (ERLAUBT LY, LZ)", 3},
        BadLoad{"LineLoadOnABar", plane_frame, [](Deck& d) { d.element_loads[5].kind = "GL"; },
                "FEHLER: LASTART GL IN ZEILE@ - ELEMENT    4 IST EIN STAB (ERLAUBT NUR TE)", 6},
        BadLoad{"LoadOnATriangle", triangle, [](Deck&) {},
                "FEHLER: LASTART GL IN ZEILE@ - ELEMENT    1 NIMMT KEINE ELEMENTLASTEN", 1},
        BadLoad{"LoadOnASixNodeTriangle", [] { return plane_element(2.0); }, [](Deck&) {},
                "FEHLER: LASTART GL IN ZEILE@ - ELEMENT    1 NIMMT KEINE ELEMENTLASTEN", 1},
        BadLoad{"ForceOnAFourNodeQuadrilateral", [] { return plane_element(3.0); },
                [](Deck& d) {
                  // Half way along a side of length 1, the position would be in order on a beam,
                  // so the element type is the only thing to refuse.
                  d.element_loads[0] = {1, 1, "EF", "GX", {1, 0.5}};
                },
                "FEHLER: LASTART EF IN ZEILE@ - ELEMENT    1 NIMMT KEINE ELEMENTLASTEN", 1},
        BadLoad{"TemperatureOnAnEightNodeQuadrilateral", [] { return plane_element(5.0); },
                [](Deck& d) {
                  d.element_loads[0] = {1, 1, "TE", "", {1.2e-5, 30}};
                },
                "FEHLER: LASTART TE IN ZEILE@ - ELEMENT    1 NIMMT KEINE ELEMENTLASTEN", 1},
        BadLoad{"KindUnknown", plane_frame, [](Deck& d) { d.element_loads[1].kind = "TT"; },
                "FEHLER: FALSCHE LASTART TT IN ZEILE@ (ERLAUBT GL, TR, EF, EM, TE)", 2},
        BadLoad{"DepthNegative", plane_frame, [](Deck& d) { d.element_loads[4].values[3] = -30; },
                "FEHLER: QUERSCHNITTSHOEHE -0.300E+02 IN ZEILE@ (ERLAUBT GROESSER ALS NULL)", 5},
        BadLoad{"GradientWithoutDepth", plane_frame,
                [](Deck& d) {
                  // The depth is left out and reads as zero. A gradient divides by it, so zero is
                  // refused just like a negative depth.
                  d.element_loads[4].values = {1.2e-5, 20, 10};
                },
                "FEHLER: QUERSCHNITTSHOEHE  0.000E+00 IN ZEILE@ (ERLAUBT GROESSER ALS NULL)", 5},
        BadLoad{"TooFewValues", plane_frame, [](Deck& d) { d.element_loads[3].values = {200}; },
                "FEHLER: ZU WENIGE FELDER IN ZEILE@ (ELEMENT, LASTFALL, ART, RICHTUNG 2 WERTE)", 4},
        BadLoad{"NoValue", plane_frame, [](Deck& d) { d.element_loads[0].values = {}; },
                "FEHLER: ZU WENIGE FELDER IN ZEILE@ (ELEMENT, LASTFALL, ART, RICHTUNG 1 WERTE)", 1},
        BadLoad{"TooFewFreeFields", plane_frame, [](Deck& d) { d.element_loads[2].values = {3.5}; },
                "FEHLER: ZU WENIGE FELDER IN ZEILE@ (ELEMENT, LASTFALL, ART, RICHTUNG 2 WERTE)", 3,
                true},
        BadLoad{"FreeFieldElementMissing", plane_frame,
                [](Deck& d) { d.element_loads[5].element = 12345; },
                "FEHLER: ELEMENTLAST AN ELEMENT12345 IN ZEILE@ - ELEMENT NICHT VORHANDEN", 6,
                true}),
    [](const ::testing::TestParamInfo<BadLoad>& info) { return std::string(info.param.name); });

}  // namespace
