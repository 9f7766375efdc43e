// The GELE and FEDE blocks end to end: echoed under their headings and counted in the size
// report, in the fixed columns and (large mode) as free-field records; every mistake in them
// refused with its message naming the line, status 1, no result, the inputs untouched.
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

// A plane frame: columns 1-2 and 4-3, beam 2-3 pinned at both ends, a diagonal bar 1-3; node 1
// fixed, node 4 on a rotational spring and held in UX and UY.
Deck frame() {
  Deck d;
  d.nfg = 3;
  // Reference 1 opens with 9 and reference 2 with 4, the two codes listed here. Elements 1 to 3
  // use reference 1 and count as beams; element 4 uses reference 2 and is the bar that the
  // ReleaseOnABar case below needs.
  d.type_codes = {9.0, 4.0};
  d.names = {"UX", "UY", "RZ"};
  d.nodes = {{1, {0, 0, 0}}, {2, {0, 400, 0}}, {3, {600, 400, 0}}, {4, {600, 0, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}, {3, 1, {3, 4}}, {4, 2, {1, 3}}};
  d.references = {{1, {9, 21000, 53.8, 8356, 0, 0, 0}}, {2, {4, 21000, 10, 0, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}, {4, {{"UX", 0.0}, {"UY", 0.0}}}};
  d.loads = {{2, 1, {20, 0, 0}}};
  d.releases = {{2, 1, {{"MZ", 0.0}}}, {2, 2, {{"MZ", 0.0}, {"NX", 2500.0}}}};
  // RZ is the one freedom of node 4 that the supports leave free, so this spring does not clash
  // with a rigid support until a case adds one on UY.
  d.springs = {{4, {{"RZ", 7.5e6}}}};
  return d;
}

using e2e::i5;
using e2e::line_after;

// The structure file with its blocks in free-field records: the keyword lines announce FREI.
std::string free_field_structure(const Deck& d) {
  using namespace deck_writer;
  std::string s = keyword_line("KOOR", Layout::Free);
  // In this and the following loops the first argument is true for the last record alone, which is
  // how a block gets its end mark. An empty list would leave a keyword line with no such record,
  // so a deck passed here needs at least one entry in every block. The span cuts the three stored
  // coordinates to the two of a plane structure.
  for (std::size_t i = 0; i < d.nodes.size(); ++i)
    s += koor_record(i + 1 == d.nodes.size(), d.nodes[i].number, std::span(d.nodes[i].x.data(), 2),
                     Layout::Free);
  s += keyword_line("ELEM", Layout::Free);
  for (std::size_t i = 0; i < d.elements.size(); ++i)
    s += elem_record(i + 1 == d.elements.size(), d.elements[i].number, d.elements[i].reference,
                     d.elements[i].nodes, Layout::Free);
  s += keyword_line("REFE", Layout::Free);
  // The type code goes in as an argument of its own, so subspan(1) drops it from the remaining
  // values; passing the whole array would write it twice.
  for (std::size_t i = 0; i < d.references.size(); ++i)
    s +=
        refe_record(i + 1 == d.references.size(), d.references[i].number, d.references[i].values[0],
                    std::span(d.references[i].values).subspan(1), Layout::Free);
  s += keyword_line("RAND", Layout::Free);
  for (std::size_t i = 0; i < d.supports.size(); ++i)
    s += rand_entry(i + 1 == d.supports.size(), d.supports[i].node, d.supports[i].slots, d.nfg,
                    Layout::Free);
  s += keyword_line("BELA", Layout::Free);
  // Three components are fixed here, matching the three freedoms per node of frame(); a deck with
  // another nfg would need another length.
  for (std::size_t i = 0; i < d.loads.size(); ++i)
    s += bela_record(i + 1 == d.loads.size(), d.loads[i].node, d.loads[i].load_case,
                     std::span(d.loads[i].components.data(), 3), Layout::Free);
  s += keyword_line("GELE", Layout::Free);
  for (std::size_t i = 0; i < d.releases.size(); ++i)
    s += gele_entry(i + 1 == d.releases.size(), d.releases[i].element, d.releases[i].end,
                    d.releases[i].slots, d.nfg, Layout::Free);
  s += keyword_line("FEDE", Layout::Free);
  for (std::size_t i = 0; i < d.springs.size(); ++i)
    s += fede_entry(i + 1 == d.springs.size(), d.springs[i].node, d.springs[i].slots, d.nfg,
                    Layout::Free);
  return s + keyword_line("ENDE");
}

using e2e::DeckRun;
using e2e::run_deck;

// Compared character by character, trailing blanks included. Each row has three slots: a slot
// without a name prints blanks and zero, and names stay in the order of the entry, so MZ comes
// before NX in the second row. The stiffness 2500 appears as 0.25E+04 and 7.5e6 as 0.75E+07.
const std::string ECHO =
    "\n"
    "                         ENDGELENKE UND TEILEINSPANNUNGEN\n"
    "                         ================================\n"
    "ELEMENT  ENDE    FREIGABEN MIT FEDERSTEIFIGKEIT (0 = GELENK)\n"
    "\n"
    "    2      1   MZ=0.00E+00   =0.00E+00   =0.00E+00 \n"
    "    2      2   MZ=0.00E+00 NX=0.25E+04   =0.00E+00 \n"
    "\n"
    "                         FEDERLAGER\n"
    "                         ==========\n"
    "KNOTEN     FEDERSTEIFIGKEITEN\n"
    "\n"
    "   4   RZ=0.75E+07   =0.00E+00   =0.00E+00 \n";

// Runs the same fixed-column deck without options and in large mode, expecting the same echo and
// counts from both. The closing map comparison holds B and S to the texts written; E and LPT1 are
// compared with themselves, so for them it proves presence only, while any additional file fails
// it.
TEST(ReleaseBlocks, EchoedUnderTheirHeadingsAndCountedInTheSizeReport) {
  const Deck d = frame();
  const std::string commands = d.command_file("TJJJJJ");  // check only
  const std::string structure = d.structure_file();
  for (const auto& options : std::vector<std::vector<std::string>>{{}, {"--ohne-grenzen"}}) {
    const DeckRun r = run_deck(commands, structure, options);
    EXPECT_EQ(0, r.run.status) << r.run.err;
    EXPECT_EQ("", r.run.err);
    const std::string report = report_text(r.files.at("LPT1"));
    EXPECT_NE(std::string::npos, report.find(ECHO)) << report;
    // Two released ends; one spring.
    EXPECT_NE(std::string::npos,
              report.find("\n                    FREIGEGEBENE ELEMENTENDEN =     2, "
                          "FEDERLAGER =     1"))
        << report;
    // A check-only run leaves the element file, as it always has.
    EXPECT_EQ((std::map<std::string, std::string>{{"B", commands},
                                                  {"S", structure},
                                                  {"E", r.files.at("E")},
                                                  {"LPT1", r.files.at("LPT1")}}),
              r.files);
  }
}

TEST(ReleaseBlocks, FreeFieldRecordsReadAsTheFixedOnes) {
  const Deck d = frame();
  const std::string commands = d.command_file("TJJJJJ");
  // The fixed-column run is the yardstick. Both runs use the large mode, so the layout of the
  // structure file is the only difference between them.
  const DeckRun fixed = run_deck(commands, d.structure_file(), {"--ohne-grenzen"});
  const DeckRun free = run_deck(commands, free_field_structure(d), {"--ohne-grenzen"});
  EXPECT_EQ(0, free.run.status) << free.run.err;
  EXPECT_EQ(fixed.run.out, free.run.out);
  // The whole reports must agree, so nothing in LPT1 may depend on the layout. The search for ECHO
  // afterwards rules out two reports that agree only because both lack the blocks.
  EXPECT_EQ(fixed.files.at("LPT1"), free.files.at("LPT1"));
  EXPECT_NE(std::string::npos, report_text(free.files.at("LPT1")).find(ECHO));
}

// A spoiled frame: the message lines it must print, "@" standing for the line of the entry
// (n-th line after the keyword line of the block), "#" for that of an earlier entry.
struct BadBlock {
  // Also becomes the suffix of the test name, so it must be unique and made of letters and digits.
  const char* name;
  std::function<void(Deck&)> spoil;
  // One string per report line, in order. At most one "@" and one "#" are replaced in each.
  std::vector<std::string> message;
  std::string block;  // GELE or FEDE
  int entry_line;     // n
  // Needed only when a message contains "#"; otherwise the number worked out from it is never
  // inserted.
  int earlier_line = 0;
};

class BadReleaseBlock : public ::testing::TestWithParam<BadBlock> {};

// Spoils a fresh frame, finds the expected line numbers in the structure text actually written,
// and fills them into the message. Counting in that text keeps the cases valid when blocks ahead
// of GELE or FEDE grow or shrink.
TEST_P(BadReleaseBlock, ReportsItsMessageNamingTheLineAndStops) {
  Deck d = frame();
  GetParam().spoil(d);
  // These switches ask for a calculation, unlike the check-only TJJJJJ above, so the missing
  // ERGEBNISSE shows that the mistake stopped the run.
  const std::string commands = d.command_file("NNJJJJ");
  const std::string structure = d.structure_file();
  // The patterns put "@" directly after ZEILE, so any gap before the number has to come from the
  // i5 text.
  const std::string line = i5(line_after(structure, GetParam().block, GetParam().entry_line));
  const std::string earlier = i5(line_after(structure, GetParam().block, GetParam().earlier_line));
  for (const auto& options : std::vector<std::vector<std::string>>{{}, {"--ohne-grenzen"}}) {
    const DeckRun r = run_deck(commands, structure, options);
    EXPECT_EQ(1, r.run.status) << r.run.err;
    EXPECT_EQ("tragwerk: kein Ergebnis: die Eingabe hat Fehler, siehe LPT1\n", r.run.err);
    const std::string report = report_text(r.files.at("LPT1"));
    // The leading newline and the one after each text force whole, adjacent report lines; a
    // message with something before or after it on its line does not match.
    std::string expected = "\n";
    for (std::string text : GetParam().message) {
      if (const auto at = text.find('@'); at != std::string::npos) text.replace(at, 1, line);
      if (const auto at = text.find('#'); at != std::string::npos) text.replace(at, 1, earlier);
      expected += text + "\n";
    }
    EXPECT_NE(std::string::npos, report.find(expected)) << report;
    EXPECT_EQ(std::string::npos, report.find("ERGEBNISSE")) << report;
    // Nothing written but the report and the element file the input left.
    EXPECT_EQ(4u, r.files.size());
    EXPECT_EQ(commands, r.files.at("B"));
    EXPECT_EQ(structure, r.files.at("S"));
    EXPECT_EQ(1u, r.files.count("E"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadReleaseBlock,
    ::testing::Values(
        BadBlock{"ReleaseOnABar",
                 [](Deck& d) {
                   // End and name are valid for a beam, which leaves the element's type as the
                   // only mistake.
                   d.releases.push_back({4, 1, {{"MZ", 0.0}}});
                 },
                 {"FEHLER: GELENK AN ELEMENT    4 IN ZEILE@ - DAS ELEMENT IST KEIN BALKEN"},
                 "GELE",
                 3},
        BadBlock{"EndThree",
                 [](Deck& d) { d.releases[0].end = 3; },
                 {"FEHLER: ELEMENTENDE    3 IN ZEILE@ FALSCH (ERLAUBT 1 ODER 2)"},
                 "GELE",
                 1},
        BadBlock{"EndZero",
                 [](Deck& d) { d.releases[1].end = 0; },
                 {"FEHLER: ELEMENTENDE    0 IN ZEILE@ FALSCH (ERLAUBT 1 ODER 2)"},
                 "GELE",
                 2},
        BadBlock{"NameOfASpaceBeam",
                 [](Deck& d) {
                   d.releases[0].slots = {{"MY", 0.0}};
                 },
                 {"FEHLER: FALSCHER NAME MY FUER EIN GELENK IN ZEILE@ (ERLAUBT NX, QY, MZ)"},
                 "GELE",
                 1},
        BadBlock{"NameNotLeftJustified",
                 [](Deck& d) {
                   // The message repeats the name with its leading blank, hence the two blanks
                   // after NAME.
                   d.releases[0].slots = {{" M", 0.0}};
                 },
                 {"FEHLER: FALSCHER NAME  M FUER EIN GELENK IN ZEILE@ (ERLAUBT NX, QY, MZ)"},
                 "GELE",
                 1},
        BadBlock{"NameTwice",
                 [](Deck& d) {
                   // The stiffnesses differ, so a repeated name is refused even when the values
                   // are not the same.
                   d.releases[1].slots = {{"MZ", 0.0}, {"MZ", 5.0}};
                 },
                 {"FEHLER: FREIGABE MZ IN ZEILE@ DOPPELT"},
                 "GELE",
                 2},
        BadBlock{"NegativeStiffness",
                 [](Deck& d) {
                   d.releases[1].slots = {{"MZ", -5.0}};
                 },
                 {"FEHLER: FEDERSTEIFIGKEIT -0.500E+01 IN ZEILE@ NEGATIV"},
                 "GELE",
                 2},
        BadBlock{"ElementMissing",
                 [](Deck& d) { d.releases[0].element = 9; },
                 {"FEHLER: GELENK AN ELEMENT    9 IN ZEILE@ - ELEMENT NICHT VORHANDEN"},
                 "GELE",
                 1},
        BadBlock{"EndReleasedTwice",
                 [](Deck& d) {
                   d.releases.push_back({2, 2, {{"QY", 0.0}}});
                 },
                 {"FEHLER: ENDE 2 VON ELEMENT    2 IN ZEILE@ SCHON IN ZEILE# FREIGEGEBEN"},
                 "GELE",
                 3,
                 2},
        BadBlock{"SpringNameUnknown",
                 [](Deck& d) {
                   d.springs[0].slots = {{"UZ", 5.0}};
                 },
                 {"FEHLER: FALSCHER NAME UZ FUER EINE FEDER IN ZEILE@"},
                 "FEDE",
                 1},
        BadBlock{"SpringNameTwice",
                 [](Deck& d) {
                   d.springs[0].slots = {{"RZ", 5.0}, {"RZ", 6.0}};
                 },
                 {"FEHLER: FEDER RZ IN ZEILE@ DOPPELT"},
                 "FEDE",
                 1},
        BadBlock{"SpringStiffnessZero",
                 [](Deck& d) {
                   // Zero is refused here although a release accepts it: there it means a hinge.
                   // The second blank before the number is the place of the sign.
                   d.springs[0].slots = {{"RZ", 0.0}};
                 },
                 {"FEHLER: FEDERSTEIFIGKEIT  0.000E+00 IN ZEILE@ NICHT GROESSER ALS NULL"},
                 "FEDE",
                 1},
        BadBlock{"SpringStiffnessNegative",
                 [](Deck& d) {
                   d.springs[0].slots = {{"RZ", -2.0}};
                 },
                 {"FEHLER: FEDERSTEIFIGKEIT -0.200E+01 IN ZEILE@ NICHT GROESSER ALS NULL"},
                 "FEDE",
                 1},
        BadBlock{"SpringNodeMissing",
                 [](Deck& d) {
                   d.springs.push_back({5, {{"UX", 1.0}}});
                 },
                 {"FEHLER: FEDER AN KNOTEN    5 IN ZEILE@ - KNOTEN NICHT VORHANDEN"},
                 "FEDE",
                 2},
        BadBlock{"SpringNodeZero",
                 [](Deck& d) { d.springs[0].node = 0; },
                 {"FEHLER: FEDER AN KNOTEN    0 IN ZEILE@ - KNOTEN NICHT VORHANDEN"},
                 "FEDE",
                 1},
        BadBlock{"SpringNodeTwice",
                 [](Deck& d) {
                   d.springs.push_back({4, {{"RZ", 1.0}}});
                 },
                 {"FEHLER: FEDERN AN KNOTEN    4 IN ZEILE@ SCHON IN ZEILE# ANGEGEBEN"},
                 "FEDE",
                 2,
                 1},
        BadBlock{"SpringOnARigidSupport",
                 [](Deck& d) {
                   // RZ is free at node 4 and UY is held, so the message must pick out the second
                   // slot. It fills two report lines, which the test requires to be adjacent.
                   d.springs[0].slots = {{"RZ", 1.0}, {"UY", 3.0}};
                 },
                 {"FEHLER: FEDER UY AN KNOTEN    4 IN ZEILE@ IST AUCH STARRES LAGER (RAND):",
                  "DAS STARRE LAGER HAELT, DIE FEDER TRUEGE NICHTS"},
                 "FEDE",
                 1}),
    [](const ::testing::TestParamInfo<BadBlock>& info) { return std::string(info.param.name); });

}  // namespace
