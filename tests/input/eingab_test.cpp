// The structure input: echo columns, every message with its lines, line numbers of read errors,
// checksums, defaults, limits, names, and the values EINGAB hands back.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "driver/driver.hpp"
#include "model/model.hpp"
#include "driver/stop.hpp"
#include "units/units.hpp"
#include "input/deck_lines.hpp"
#include "input/input.hpp"
#include "support/workspace.hpp"

using namespace input_test;
using testing_support::Workspace;

namespace {

// The base part carries what the reader returns (IFEHL, LFMAX, NBEL, IVORG, LF1), and the report
// is added because the reader prints it to LPT1 rather than returning it. Sizes and tables are
// checked in the global model M instead, so a test has to look at them before its next run resets
// the model.
struct Input : StructureInput {
  std::string report;  // as printed, every line closed by "|"
};

// Puts the bar in front of each line end, so "AB \n" becomes "AB |\n", the form that text() builds
// for the expected side. A last piece without a line end gets no bar, and an empty report stays an
// empty string.
std::string bars(const std::string& plain) {
  std::string s;
  for (char c : plain) {
    if (c == '\n') s += '|';
    s += c;
  }
  return s;
}

// Sets up the model as the run driver leaves it after the command file, then runs EINGAB with
// the given console input. Every run starts without E and without a report.
Input eingab_in_process(const std::string& console, bool echo = false,
                        const ProblemType& type = PLANE_TRUSS,
                        const Limits& limits = LEGACY_LIMITS) {
  // An E that is already there makes the reader stop with status 2, so it has to go first: several
  // tests run more than one deck in one workspace and would stop at the second. LPT1 goes as well,
  // so that no line of an earlier report can be taken for one of this run.
  std::filesystem::remove("E");
  std::filesystem::remove("LPT1");
  // The console text must be in place before the read, because the reader takes the name of the
  // structure file from there.
  testing_support::fresh_run(console);
  // These limits are what the blocks check their counts against, which is how a test narrows one
  // bound for a single run. The problem type is filled in after the reset so that the reset cannot
  // undo it.
  reset_model(limits);
  M.NDIM = type.ndim;
  M.NFG = type.nfg;
  // An ntyp of 0 stands for the number of codes given. With codes 4 and 9 and an ntyp of 1, both
  // codes are still stored below but NTYP is 1, which is how a test offers a code beyond the
  // declared count.
  M.NTYP = type.ntyp > 0 ? type.ntyp : static_cast<int>(type.codes.size());
  for (std::size_t t = 0; t < type.codes.size(); ++t)
    M.ETYP(static_cast<int>(t) + 1) = type.codes[t];
  for (int k = 1; k <= M.NFG; ++k) {
    // Two blanks are appended so that a one-letter name still has a second character to copy: "X"
    // becomes "X  " and is stored as 'X' and ' '. Names are compared as two exact characters, so
    // the padding decides whether "X" typed in column 11 matches.
    const std::string n = type.names[static_cast<std::size_t>(k - 1)] + "  ";
    M.FGNAME(k).c[0] = n[0];
    M.FGNAME(k).c[1] = n[1];
  }
  OPEN(UNIT_REPORT, "LPT1");
  Input r;
  // Assigns the base part alone and leaves the report empty until it has been read from LPT1. If
  // the reader throws ProgramStop, the lines from here on are skipped, so the tests that expect a
  // stop have no report to look at.
  static_cast<StructureInput&>(r) = read_structure_file(echo);
  // The unit is closed before LPT1 is opened a second time below, so that the report is complete
  // in the file when it is read.
  CLOSE(UNIT_REPORT);
  std::ifstream f("LPT1", std::ios::binary);
  r.report = bars(testing_support::report_text(
      {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()}));
  return r;
}

// EINGAB on the structure file STRUKT.DAT.
Input run_eingab(const std::string& structure, bool echo = false,
                 const ProblemType& type = PLANE_TRUSS, const Limits& limits = LEGACY_LIMITS) {
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before the reader opens it. Binary mode keeps the line ends exactly as the
  // test wrote them.
  std::ofstream("STRUKT.DAT", std::ios::binary) << structure;
  return eingab_in_process("STRUKT.DAT\n", echo, type, limits);
}

// A small correct plane truss, block by block (lines 1-3, 4-5, 6-7, 8-9, 10-11, 12).
std::string koor_block() {
  // Two nodes 100 apart on the X axis. The "*" in column 1 of the second record closes the block,
  // as it does in the blocks below; without it the next keyword line would be read as a node.
  return "KOOR\n" + koor(" ", "1", "0.", "0.") + koor("*", "2", "100.", "0.");
}
// One element from node 1 to node 2 with reference 1. The node difference is 1, so with two
// degrees of freedom this block alone gives NBAND = (1 + 1) * 2 = 4.
std::string elem_block() { return "ELEM\n" + elem("*", "1", "1", "2", "1", "2"); }
// The first value is the type code and has to be among the codes of the problem type. The 4. here
// fits PLANE_TRUSS, and the same block serves the other types whose codes include 4.
std::string refe_block() { return "REFE\n" + refe("*", "1", {"4.", "21000.", "10."}); }
// Both prescribed displacements are zero, so decks built with this block hand back IVORG 0.
std::string rand_block() { return "RAND\n" + rand_record("*", "1", {{"UX", "0."}, {"UY", "0."}}); }
// The load sits on node 2, which koor_block defines. A load on a node that is not there is
// reported after the input, so a deck that replaces KOOR has to keep node 2 if it keeps this
// block.
std::string bela_block() { return "BELA\n" + bela("*", "2", "1", {"10.", "0."}); }
const std::string ENDE = "ENDE\n";
std::string deck_without(const std::string& block_name) {
  std::string s;
  if (block_name != "KOOR") s += koor_block();
  if (block_name != "ELEM") s += elem_block();
  if (block_name != "REFE") s += refe_block();
  if (block_name != "RAND") s += rand_block();
  if (block_name != "BELA") s += bela_block();
  return s + ENDE;
}

// Follows the line that names the failing input line in each read error, and ends with an empty
// report line that belongs to the expected text.
const std::string READ_ERROR_HINTS =
    text({"MOEGLICHER FEHLER: STERN FEHLT", "             ODER: FALSCHER ZAHLTYP",
          "             ODER: ZAHL NICHT IM EINGABEFELD", ""});
// Printed once however many blocks are missing: the empty file lacks five and still gets a single
// copy. It comes ahead of the messages about loads on missing nodes, which are checked after the
// input.
const std::string BLOCK_MISSING = text({"", "DATENBLOCKNAME ODER KOMPLETTER DATENBLOCK FEHLT"});
// The blank after "ZU KLEIN," is part of the printed line, and the closing bar makes its loss show
// up as a difference.
const std::string XKN_TOO_SMALL = text(
    {"", "FELD XKN DER KNOTENKOORDINATEN ZU KLEIN, ", "AENDERN SIE LAX UND DIE DIMENSION VON XKN"});
// Printed when the sum of the node numbers differs from 1 + 2 + ... + NKN, with NKN the highest
// number read. Nodes 1, 2, 2 add to 5 against 3 and fail; nodes 1, 4, 4, 1 add to 10, which is
// also 1 + 2 + 3 + 4, and pass although 2 and 3 are absent.
const std::string NODE_NUMBERING =
    text({"", "FEHLER: KNOTENNUMMER IN KOOR FEHLT,", "IST DOPPELT ODER ES WURDEN NICHT ",
          "FORTLAUFENDE KNOTENNUMMERN VERWENDET"});

// ---------------------------------------------------------------------------------------------
// The echo of every block.

TEST(EingabEcho, PlaneTrussEchoesEveryBlockInItsColumns) {
  Workspace ws;
  // The records also exercise the defaults: element 2 has zeros and element 3 blanks for reference
  // and node count, and both are echoed with the 1 and 2 of element 1. The second load record
  // leaves its load case blank and takes the 1 of the record before it.
  const std::string deck =
      "FACHWERK MIT DREI STAEBEN\n"
      "KOOR\n" +
      koor(" ", "1", "0.", "0.") + koor(" ", "2", "300.", "0.") + koor("*", "3", "300.", "400.") +
      "ELEM\n" + elem(" ", "1", "1", "2", "1", "2") + elem(" ", "2", "0", "0", "2", "3") +
      elem("*", "3", "", "", "1", "3") + "REFE\n" + refe("*", "1", {"4.", "21000.", "10."}) +
      "RAND\n" + rand_record(" ", "1", {{"UX", "0."}, {"UY", "0."}}) +
      rand_record("*", "2", {{"UY", "0.001"}}) + "BELA\n" + bela(" ", "3", "1", {"10.", "-20."}) +
      bela("*", "3", "", {"5."}) + ENDE;
  const Input r = run_eingab(deck, true);
  EXPECT_EQ(text({"",
                  "                         KNOTENKOORDINATEN",
                  "                         =================",
                  "     KNOTEN         X-KOORDINATE         Y-KOORDINATE",
                  "          1               0.0000               0.0000      ",
                  "          2             300.0000               0.0000      ",
                  "          3             300.0000             400.0000      ",
                  "",
                  "                         ANGABEN ZUR STRUKTUR",
                  "                         ====================",
                  "     ELEMENT    REFERENZ  KNOTENZAHL   KNOTEN",
                  "",
                  "           1           1           2       1       2    ",
                  "           2           1           2       2       3    ",
                  "           3           1           2       1       3    ",
                  "",
                  "                         REFERENZEN",
                  "                         ==========",
                  "   NR.    REF. 1    REF. 2    REF. 3    REF. 4    REF. 5    REF. 6    REF. 7",
                  "",
                  "     1      4.00  21000.00     10.00      0.00      0.00      0.00      0.00",
                  "",
                  "                         RANDBEDINGUNGEN",
                  "                         ===============",
                  "KNOTEN     AUFGEZWUNGENGE VERSCHIEBUNGEN",
                  "",
                  "   1   UX=0.00E+00 UY=0.00E+00 ",
                  "   2   UY=0.10E-02   =0.00E+00 ",
                  "",
                  "                         BELASTUNGEN",
                  "                         ===========",
                  "KNOTEN LASTFALL  UX-KOMP.  UY-KOMP.  ",
                  "   3    1  0.100E+02 -0.200E+02 ",
                  "   3    1  0.500E+01  0.000E+00 "}),
            r.report);
  EXPECT_EQ(0, r.IFEHL);
  EXPECT_EQ(1, r.LFMAX);
  // Load records are counted, not loaded nodes: both stand on node 3 in load case 1 and still make
  // 2.
  EXPECT_EQ(2, r.NBEL);
  // Set by the 0.001 prescribed for UY at node 2; the two zeros at node 1 would leave it at 0.
  EXPECT_EQ(1, r.IVORG);
  EXPECT_EQ(1, r.LF1);
  EXPECT_EQ(3, M.NKN);
  // Three nodes with two degrees of freedom each.
  EXPECT_EQ(6, M.NGL);
  EXPECT_EQ(3, M.NEL);
  EXPECT_EQ(6, M.NBAND);  // largest difference 3 - 1 = 2 in element 3
  EXPECT_EQ(1, M.NREF);
  EXPECT_EQ(2, M.NRB);
}

TEST(EingabEcho, SpaceBeamEchoesZColumnAndTwoRecordsPerSupport) {
  Workspace ws;
  // With six degrees of freedom the "*" of an entry's first record does not end the block.
  const std::string deck =
      "KOOR\n" + koor(" ", "1", "0.", "0.", "0.") + koor("*", "2", "0.", "0.", "300.") + "ELEM\n" +
      elem("*", "1", "1", "2", "1", "2") + "REFE\n" +
      refe("*", "1", {"9.", "21000.", "50.", "0.3", "100.", "200.", "300."}) + "RAND\n" +
      rand_record("*", "1", {{"UX", "0."}, {"UY", "0."}, {"UZ", "0."}}) +
      rand_continuation(" ", {{"RX", "0."}, {"RY", "0."}, {"RZ", "0."}}) +
      rand_record(" ", "2", {{"UY", "0."}}) + rand_continuation("*", {{"RZ", "0."}}) + "BELA\n" +
      bela("*", "2", "1", {"10.", "", "", "", "", "-5."}) + ENDE;
  // The expected echo shows slots left blank in RAND and BELA as zeros, and a support's six slots
  // on one line although they came from two records. The "*" on the first record of support 1
  // would leave support 2 unread if it ended the block, and NRB below would be 1.
  const Input r = run_eingab(deck, true, SPACE_BEAM);
  EXPECT_EQ(text({"",
                  "                         KNOTENKOORDINATEN",
                  "                         =================",
                  "     KNOTEN         X-KOORDINATE         Y-KOORDINATE         Z-KOORDINATE",
                  "          1               0.0000               0.0000               0.0000",
                  "          2               0.0000               0.0000             300.0000",
                  "",
                  "                         ANGABEN ZUR STRUKTUR",
                  "                         ====================",
                  "     ELEMENT    REFERENZ  KNOTENZAHL   KNOTEN",
                  "",
                  "           1           1           2       1       2    ",
                  "",
                  "                         REFERENZEN",
                  "                         ==========",
                  "   NR.    REF. 1    REF. 2    REF. 3    REF. 4    REF. 5    REF. 6    REF. 7",
                  "",
                  "     1      9.00  21000.00     50.00      0.30    100.00    200.00    300.00",
                  "",
                  "                         RANDBEDINGUNGEN",
                  "                         ===============",
                  "KNOTEN     AUFGEZWUNGENGE VERSCHIEBUNGEN",
                  "",
                  "   1   UX=0.00E+00 UY=0.00E+00 UZ=0.00E+00 RX=0.00E+00 RY=0.00E+00 RZ=0.00E+00",
                  "   2   UY=0.00E+00   =0.00E+00   =0.00E+00 RZ=0.00E+00   =0.00E+00   =0.00E+00",
                  "",
                  "                         BELASTUNGEN",
                  "                         ===========",
                  "KNOTEN LASTFALL  UX-KOMP.  UY-KOMP.  UZ-KOMP.  RX-KOMP.  RY-KOMP.  RZ-KOMP.",
                  "   2    1  0.100E+02  0.000E+00  0.000E+00  0.000E+00  0.000E+00 -0.500E+01"}),
            r.report);
  EXPECT_EQ(0, r.IFEHL);
  EXPECT_EQ(2, M.NRB);
  EXPECT_EQ(12, M.NBAND);  // (1 + 1) * 6
  EXPECT_EQ(12, M.NGL);
  // A record holds three slots, so the first slot of a continuation is slot 4 even though slots 2
  // and 3 of this support are blank. Closing up the blanks would put RZ into slot 2.
  const Name2 RZ{{'R', 'Z'}};
  EXPECT_EQ(RZ, M.RBNAME(2, 4));  // slot 4 from the continuation record
}

TEST(EingabEcho, FlagNPrintsNothingForACorrectFileAndReadsTheSame) {
  Workspace ws;
  // With the echo off, a correct deck leaves the report empty, so the checks below rest on the
  // model and the returned values to show that the blocks were still read and stored.
  const Input r = run_eingab(deck_without(""), false);
  EXPECT_EQ("", r.report);
  EXPECT_EQ(0, r.IFEHL);
  EXPECT_EQ(2, M.NKN);
  EXPECT_EQ(1, M.NEL);
  EXPECT_EQ(1, M.NRB);
  EXPECT_EQ(1, r.NBEL);
  // Indexed by reference number and value position: reference 1, second value. Position 1 holds
  // the type code 4.
  EXPECT_EQ(21000.0, M.REF(1, 2));
}

TEST(EingabEcho, LowerCaseNStillEchoes) {
  Workspace ws;
  // The echo parameter is a bool and the character 'n' converts to true, so this run has its echo
  // on.
  const Input r = run_eingab(deck_without(""), 'n');
  EXPECT_NE(std::string::npos, r.report.find("KNOTENKOORDINATEN"));
}

// ---------------------------------------------------------------------------------------------
// Messages: each structure file with the report it must produce when the echo is off.

struct ReportCase {
  // The type stands last and has a default, so a row names one only when the plane truss does not
  // suit it. The report is the complete expected text, not a part to search for, so an extra
  // message fails the row as surely as a missing one.
  const char* name;
  std::string structure;
  std::string report;
  int IFEHL;
  ProblemType type = PLANE_TRUSS;
};

class EingabReport : public ::testing::TestWithParam<ReportCase> {};

// Each row runs in a workspace of its own with the echo off, which leaves nothing but messages in
// the report. IFEHL is checked besides the text because a warning, such as the one for a missing
// ENDE, prints lines and still leaves it 0.
TEST_P(EingabReport, PrintsExactlyItsMessages) {
  Workspace ws;
  const Input r = run_eingab(GetParam().structure, false, GetParam().type);
  EXPECT_EQ(GetParam().report, r.report);
  EXPECT_EQ(GetParam().IFEHL, r.IFEHL);
}

std::vector<ReportCase> report_cases() {
  const ProblemType one_letter_names{2, 2, {4.0}, {"X", "Y"}};
  const ProblemType two_types{2, 2, {4.0, 9.0}, {"UX", "UY"}};
  // The last field sets NTYP to 1 while two codes are listed. Code 9 is therefore stored in ETYP
  // but lies beyond the count, and a reference of type 9 must be refused, unlike under two_types,
  // where the same reference passes.
  const ProblemType second_code_unused{2, 2, {4.0, 9.0}, {"UX", "UY"}, 1};
  const std::string element_numbering = text({"", "FEHLER: ELEMENTNUMMER IN ELEM FEHLT, ",
                                              "IST DOPPELT VORHANDEN ODER ES WURDEN NICHT FORT-",
                                              "LAUFENDE ELEMENTNUMMERN VERWENDET"});
  // Reported once for each slot that fails, so a record with two unknown names expects this text
  // twice.
  const std::string rand_name = text(
      {"", "FALSCHER NAME FUER EINE RANDBEDINGUNG ", "BZW. NAME NICHT LINKSBUENDIG EINGETRAGEN"});
  // The remainder of a deck whose KOOR block the row writes itself. It refers to nodes 1 and 2, so
  // those rows have to define both if no further message is to appear.
  const std::string rest = elem_block() + refe_block() + rand_block() + bela_block() + ENDE;
  // What follows a REFE block, which is not included here. Rows that write their own ELEM block
  // put refe_block() in front of it.
  const std::string refe_rest = rand_block() + bela_block() + ENDE;
  const std::string head = koor_block() + elem_block();

  return {
      // The end line and the blocks.
      {"CorrectFile", deck_without(""), "", 0},
      {"MissingEndeOnlyWarns",
       koor_block() + elem_block() + refe_block() + rand_block() + bela_block(),
       text({"", "WARNUNG: ENDE-PARAMETER", "IN STRUKTURDATEI FEHLT"}), 0},
      {"MissingBlockIsAnError", deck_without("REFE"), BLOCK_MISSING, 1},
      {"EmptyFileWarnsAndMissesEveryBlock", "",
       text({"", "WARNUNG: ENDE-PARAMETER", "IN STRUKTURDATEI FEHLT"}) + BLOCK_MISSING, 1},
      {"BlocksInAnyOrderWithCommentsBetween",
       "TITEL\n" + bela_block() + "KOMMENTAR\n" + rand_block() + refe_block() + elem_block() +
           koor_block() + ENDE,
       "", 0},
      {"LinesAfterEndeAreNotRead", deck_without("") + "KOOR\n  UNSINN\n", "", 0},

      // Read errors: the number of the failing line, counting every line read before it.
      {"ReadErrorCountsCommentAndKeywordLines",
       "TITEL\nKOMMENTAR\n" + koor_block() + "ZWISCHENZEILE\n" + "ELEM\n" +
           elem("*", "1", "1", "2", "1", "X") + refe_block() + rand_block() + bela_block() + ENDE,
       text({"", "EINLESEFEHLER IN ZEILE    8"}) + READ_ERROR_HINTS, 1},
      {"MissingStarReadsTheNextKeywordLineAsData",
       "KOOR\n" + koor(" ", "1", "0.", "0.") + koor(" ", "2", "100.", "0.") + elem_block() +
           refe_block() + rand_block() + bela_block() + ENDE,
       text({"", "EINLESEFEHLER IN ZEILE    4"}) + READ_ERROR_HINTS + BLOCK_MISSING, 1},
      {"ReadErrorInRandContinuationNamesItsOwnLine",
       "KOOR\n" + koor(" ", "1", "0.", "0.", "0.") + koor("*", "2", "0.", "0.", "300.") +
           elem_block() + "REFE\n" + refe("*", "1", {"9.", "1.", "1.", "1.", "1.", "1.", "1."}) +
           "RAND\n" + rand_record(" ", "1", {{"UX", "0."}, {"UY", "0."}, {"UZ", "0."}}) +
           rand_continuation(" ", {{"RX", "0.X"}}) + rand_record(" ", "2", {{"UX", "0."}}) +
           rand_continuation("*", {}) + bela_block() + ENDE,
       text({"", "EINLESEFEHLER IN ZEILE   10"}) + READ_ERROR_HINTS, 1, SPACE_BEAM},
      {"FieldsBeyondTheTypeAreNotRead",
       "KOOR\n" + koor(" ", "1", "0.", "0.", "UNSINN") + koor("*", "2", "100.", "0.") +
           elem_block() + refe_block() + rand_block() + "BELA\n" +
           bela("*", "2", "1", {"10.", "0.", "UNSINN"}) + ENDE,
       "", 0},

      // Numbering checksums.
      {"NodesTwoOneThreePass",
       "KOOR\n" + koor(" ", "2", "1.", "0.") + koor(" ", "1", "0.", "0.") +
           koor("*", "3", "2.", "0.") + rest,
       "", 0},
      {"NodesOneTwoTwoFail",
       "KOOR\n" + koor(" ", "1", "0.", "0.") + koor(" ", "2", "1.", "0.") +
           koor("*", "2", "2.", "0.") + rest,
       NODE_NUMBERING, 1},
      {"NodesOneFourFourOnePass",
       "KOOR\n" + koor(" ", "1", "0.", "0.") + koor(" ", "4", "1.", "0.") +
           koor(" ", "4", "2.", "0.") + koor("*", "1", "3.", "0.") + rest,
       "", 0},
      {"ElementsTwoThreeOnePass",
       koor_block() + "ELEM\n" + elem(" ", "2", "1", "2", "1", "2") +
           elem(" ", "3", "1", "2", "2", "1") + elem("*", "1", "1", "2", "1", "2") + refe_block() +
           refe_rest,
       "", 0},
      {"ElementsOneOneFail",
       koor_block() + "ELEM\n" + elem(" ", "1", "1", "2", "1", "2") +
           elem("*", "1", "1", "2", "1", "2") + refe_block() + refe_rest,
       element_numbering, 1},
      {"Node251DoesNotFitThePlane",
       "KOOR\n" + koor(" ", "1", "0.", "0.") + koor("*", "251", "1.", "0.") + rest,
       XKN_TOO_SMALL + NODE_NUMBERING, 1},

      // References: the type code.
      {"TypeCodeNotDeclared", head + "REFE\n" + refe("*", "1", {"9.", "21000.", "10."}) + refe_rest,
       text({"", "FEHLER: ELEMENTTYP 0.9000000000E+01STIMMT NICHT",
             "MIT DEN IN DER BEFEHLSDATEI ANGEGEBENEN ELEMENTTYPEN", "UEBEREIN"}),
       1},
      {"TypeCodeOfTheSecondListedTypeIsAccepted",
       head + "REFE\n" + refe("*", "1", {"9.", "21000.", "10."}) + refe_rest, "", 0, two_types},
      {"TypeCodeBeyondTheListedCountIsRefused",
       head + "REFE\n" + refe("*", "1", {"9.", "21000.", "10."}) + refe_rest,
       text({"", "FEHLER: ELEMENTTYP 0.9000000000E+01STIMMT NICHT",
             "MIT DEN IN DER BEFEHLSDATEI ANGEGEBENEN ELEMENTTYPEN", "UEBEREIN"}),
       1, second_code_unused},

      // Boundary-condition names, matched as two characters exactly.
      {"NamesInReverseOrderAreAccepted",
       head + refe_block() + "RAND\n" + rand_record("*", "1", {{"UY", "0."}, {"UX", "0."}}) +
           bela_block() + ENDE,
       "", 0},
      {"UnknownNameIsRefusedOncePerSlot",
       head + refe_block() + "RAND\n" + rand_record("*", "1", {{"UZ", "0."}, {"RX", "0."}}) +
           bela_block() + ENDE,
       rand_name + rand_name, 1},
      {"SlotBeyondTheDegreesOfFreedomIsNotChecked",
       head + refe_block() + "RAND\n" +
           rand_record("*", "1", {{"UX", "0."}, {"", ""}, {"ZZ", "0."}}) + bela_block() + ENDE,
       "", 0},
      {"OneLetterNameTypedInColumn11IsAccepted",
       head + refe_block() + "RAND\n" + rand_record("*", "1", {{"X", "0."}, {"Y", "0."}}) +
           bela_block() + ENDE,
       "", 0, one_letter_names},
      {"OneLetterNameTypedInColumn12IsRefused",
       head + refe_block() + "RAND\n" + rand_record("*", "1", {{" X", "0."}, {"Y", "0."}}) +
           bela_block() + ENDE,
       rand_name, 1, one_letter_names},
      {"SupportOnAMissingNodeIsLeftToTheSupportStep",
       head + refe_block() + "RAND\n" + rand_record("*", "99", {{"UX", "0."}}) + bela_block() +
           ENDE,
       "", 0},

      // Values that have no place in the tables.
      {"KoorNodeZeroIsReportedAndNotCounted",
       "KOOR\n" + koor(" ", "0", "5.", "5.") + koor(" ", "1", "0.", "0.") +
           koor("*", "2", "100.", "0.") + rest,
       text({"", "FEHLER: KNOTENNUMMER    0 IN KOOR KLEINER ALS 1"}), 1},
      {"ElementWithFourNodes",
       koor_block() + "ELEM\n" + elem("*", "1", "1", "4", "1", "2", "2") + refe_block() + refe_rest,
       text({"", "FEHLER: ELEMENT    1 HAT    4 KNOTEN (ERLAUBT 1 BIS 3)"}), 1},
      {"ElementWithNegativeNodeCount",
       koor_block() + "ELEM\n" + elem("*", "1", "1", "-1", "1", "2") + refe_block() + refe_rest,
       text({"", "FEHLER: ELEMENT    1 HAT   -1 KNOTEN (ERLAUBT 1 BIS 3)"}), 1},
      {"ElementReferenceBeyond20",
       koor_block() + "ELEM\n" + elem("*", "1", "21", "2", "1", "2") + refe_block() + refe_rest,
       text({"", "FEHLER: ELEMENT    1 REFERENZNUMMER   21 NICHT ZWISCHEN 1 UND 20"}), 1},
      {"ElementNodeBlankAmongItsNodes",
       koor_block() + "ELEM\n" + elem("*", "1", "1", "2", "1", "") + refe_block() + refe_rest,
       text({"", "FEHLER: ELEMENT    1 KNOTENNUMMER    0 KLEINER ALS 1"}), 1},
      // An element of more than three nodes: its record marked "+", nodes 4 to 8 in the
      // continuation, whose column 1 decides whether the element is the last.
      {"ContinuedElementTakesEightNodes",
       koor_block() + "ELEM\n" + elem("+", "1", "1", "8", "1", "2", "3") +
           elem_continuation("*", {"4", "5", "6", "7", "8"}) + refe_block() + refe_rest,
       "", 0},
      {"ContinuationDecidesWhetherTheElementIsTheLast",
       koor_block() + "ELEM\n" + elem("+", "1", "1", "4", "1", "2", "1") +
           elem_continuation(" ", {"2"}) + elem("*", "2", "1", "2", "1", "2") + refe_block() +
           refe_rest,
       "", 0},
      {"ContinuedElementWithThreeNodes",
       koor_block() + "ELEM\n" + elem("+", "1", "1", "3", "1", "2", "1") +
           elem_continuation("*", {}) + refe_block() + refe_rest,
       text({"", "FEHLER: ELEMENT    1 MIT FOLGESATZ HAT    3 KNOTEN (ERLAUBT 4 BIS 8)"}), 1},
      {"ContinuedElementWithNineNodes",
       koor_block() + "ELEM\n" + elem("+", "1", "1", "9", "1", "2", "1") +
           elem_continuation("*", {"2", "1", "2", "1", "2"}) + refe_block() + refe_rest,
       text({"", "FEHLER: ELEMENT    1 MIT FOLGESATZ HAT    9 KNOTEN (ERLAUBT 4 BIS 8)"}), 1},
      {"ContinuationThatIsAnElementRecordIsReported",
       koor_block() + "ELEM\n" + elem("+", "1", "1", "4", "1", "2", "1") +
           elem("*", "2", "1", "2", "1", "2") + refe_block() + refe_rest,
       text({"", "FEHLER: FOLGESATZ VON ELEMENT    1 HAT WERTE IN DEN SPALTEN 2 BIS 15"}), 1},
      {"ElementNodeFieldBeyondItsCountIsNotChecked",
       koor_block() + "ELEM\n" + elem("*", "1", "1", "2", "1", "2", "-5") + refe_block() +
           refe_rest,
       "", 0},
      {"ReferenceNumberBeyond20",
       head + "REFE\n" + refe(" ", "1", {"4.", "1.", "1."}) + refe("*", "21", {"4.", "1.", "1."}) +
           refe_rest,
       text({"", "FEHLER: REFERENZNUMMER   21 NICHT ZWISCHEN 1 UND 20"}), 1},
      // A reference continued by a record that is one of its own: both faults said.
      {"ReferenceContinuationThatIsARecordIsReported",
       head + "REFE\n" + refe("+", "1", {"4.", "1.", "1."}) + refe("*", "2", {"4.", "1.", "1."}) +
           refe_rest,
       text({"", "FEHLER: FOLGESATZ VON REFERENZ    1 HAT WERTE IN DEN SPALTEN 2 BIS 5", "",
             "FEHLER: SCHUBVERFORMUNG IN ZEILE    8 - REFERENZ    1 IST KEIN BALKEN"}),
       1},
      {"ReferenceNumberZero", head + "REFE\n" + refe("*", "0", {"4.", "1.", "1."}) + refe_rest,
       text({"", "FEHLER: REFERENZNUMMER    0 NICHT ZWISCHEN 1 UND 20"}), 1},
      {"LoadsOnMissingNodesAreReportedAfterTheInput",
       "BELA\n" + bela(" ", "5", "1", {"1."}) + bela(" ", "2", "1", {"1."}) +
           bela("*", "0", "1", {"1."}) + koor_block() + elem_block() + rand_block() + ENDE,
       BLOCK_MISSING + text({"", "FEHLER: BELASTUNG AN KNOTEN    5 - KNOTEN NICHT VORHANDEN"}) +
           text({"", "FEHLER: BELASTUNG AN KNOTEN    0 - KNOTEN NICHT VORHANDEN"}),
       1},
  };
}

// Each row's name becomes the last part of its test name, so names must be unique in the table and
// consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(StructureFiles, EingabReport, ::testing::ValuesIn(report_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EingabEcho, ContinuedElementEchoesNodesFourToEightUnderTheFirstThree) {
  Workspace ws;
  // Nodes 11 to 18 are not in KOOR, which holds just 1 and 2, and IFEHL still stays 0: the input
  // step does not compare element nodes with the node table. Eight different numbers make a
  // swapped or lost node visible.
  const std::string deck = koor_block() + "ELEM\n" + elem("+", "1", "1", "8", "11", "12", "13") +
                           elem_continuation("*", {"14", "15", "16", "17", "18"}) + refe_block() +
                           rand_block() + bela_block() + ENDE;
  const Input r = run_eingab(deck, true);
  const std::string first = "           1           1           8      11      12      13";
  // Element number, reference and node count take 12 columns each in the echo, so 36 blanks bring
  // node 4 directly under node 1; each node then takes 8 columns.
  const std::string second = std::string(36, ' ') + "      14      15      16      17      18";
  EXPECT_NE(std::string::npos, r.report.find(first + "|\n" + second + "|\n")) << r.report;
  EXPECT_EQ(0, r.IFEHL);
  ASSERT_EQ(1u, M.ELEMENTS.size());
  EXPECT_EQ(8, M.ELEMENTS[0].NKE);
  // KNE counts from 1 across both records, while the element list itself counts from 0. Position
  // 4, the first field of the continuation, must hold 14.
  for (int j = 1; j <= 8; ++j) EXPECT_EQ(10 + j, M.ELEMENTS[0].KNE(j)) << j;
}

// ---------------------------------------------------------------------------------------------
// Limits: exactly at the limit accepted, one more refused with its message and no count.

struct LimitCase {
  // The count is a function because it can be asked for only after the run: some counts lie in the
  // model M and others in the returned Input. A refused block expects 0, not the number of records
  // that had fitted.
  const char* name;
  std::string structure;
  std::string report;
  int IFEHL;
  std::function<int(const Input&)> count;
  int expected_count;
};

class EingabLimit : public ::testing::TestWithParam<LimitCase> {};

// The global model still holds this run's values when the count is taken in the last check, since
// nothing resets it in between.
TEST_P(EingabLimit, AcceptsTheLimitAndRefusesOneMore) {
  Workspace ws;
  const Input r = run_eingab(GetParam().structure);
  EXPECT_EQ(GetParam().report, r.report);
  EXPECT_EQ(GetParam().IFEHL, r.IFEHL);
  EXPECT_EQ(GetParam().expected_count, GetParam().count(r));
}

// Records past the twentieth repeat number 20, because a number above 20 has a message of its own
// that would mix with the one under test. The block therefore counts records rather than different
// numbers: 21 records naming 20 references are refused.
std::string references(int n) {
  std::string s = "REFE\n";
  for (int k = 1; k <= n; ++k)
    s += refe(k == n ? "*" : " ", std::to_string(k <= 20 ? k : 20), {"4.", "1.", "1."});
  return s;
}
// The supports stand on nodes 1 to n although the decks have two nodes. That adds no message,
// because the input step leaves a support on a missing node to a later step.
std::string supports(int n) {
  std::string s = "RAND\n";
  for (int k = 1; k <= n; ++k)
    s += rand_record(k == n ? "*" : " ", std::to_string(k), {{"UX", "0."}});
  return s;
}
// Odd records load node 1 and even ones node 2, since a load on a missing node would be reported.
// 71 records on two nodes are refused, so the bound holds for records, whatever the message says
// about nodes.
std::string loads(int n) {
  std::string s = "BELA\n";
  for (int k = 1; k <= n; ++k) s += bela(k == n ? "*" : " ", k % 2 ? "1" : "2", "1", {"1."});
  return s;
}

std::vector<LimitCase> limit_cases() {
  const std::string head = koor_block() + elem_block();
  // Reads the global model and ignores its argument, as NRB does; NBEL needs the argument because
  // the load count is returned and not taken from M.
  const auto NREF = [](const Input&) { return M.NREF; };
  const auto NRB = [](const Input&) { return M.NRB; };
  const auto NBEL = [](const Input& r) { return r.NBEL; };
  return {
      {"TwentyReferences", head + references(20) + rand_block() + bela_block() + ENDE, "", 0, NREF,
       20},
      {"TwentyOneReferences", head + references(21) + rand_block() + bela_block() + ENDE,
       text({"", "MEHR ALS 20 VERSCHIEDENE REFERENZEN", "", "", ""}), 1, NREF, 0},
      {"FiftySupports", head + refe_block() + supports(50) + bela_block() + ENDE, "", 0, NRB, 50},
      {"FiftyOneSupports", head + refe_block() + supports(51) + bela_block() + ENDE,
       text({"", "FEHLER: MEHR ALS 50 RANDBEDINGUNGEN"}), 1, NRB, 0},
      {"SeventyLoads", head + refe_block() + rand_block() + loads(70) + ENDE, "", 0, NBEL, 70},
      {"SeventyOneLoads", head + refe_block() + rand_block() + loads(71) + ENDE,
       text({"", "FEHLER: BELASTUNGEN AN MEHR ALS 70 ", "VERSCHIEDENEN KNOTEN", "", ""}), 1, NBEL,
       0},
      // The refused record is a line read like any other: the read error below counts it.
      {"RefusedRecordCountsInTheLineNumber",
       head + references(21) + "RAND\n" + rand_record("*", "X", {}) + bela_block() + ENDE,
       text({"", "MEHR ALS 20 VERSCHIEDENE REFERENZEN", "", "", ""}) +
           text({"", "EINLESEFEHLER IN ZEILE   29"}) + READ_ERROR_HINTS,
       1, NREF, 0},
  };
}

INSTANTIATE_TEST_SUITE_P(Blocks, EingabLimit, ::testing::ValuesIn(limit_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The blocks check against the limits the run was given, not against numbers of their own (the
// message texts are the program's own and keep their numbers).
TEST(EingabLimit, BlocksCheckAgainstTheLimitsOfTheRun) {
  // Each case changes one field of a copy of the legacy limits, through a lambda without captures
  // so that it fits a plain function pointer.
  struct Case {
    const char* name;
    void (*narrow)(Limits&);
    std::string structure;
    std::string report;
  };
  const std::string tail = rand_block() + bela_block() + ENDE;
  const std::string head = koor_block() + elem_block();
  // Two nodes with two coordinates need 4 values, so a bound of 4 holds them and 3 does not. The
  // refused node still counts towards the numbering sum, 1 + 2 = 3, so the numbering message does
  // not follow as it does for node 251.
  const Case cases[] = {
      {"coordinates at the limit", [](Limits& l) { l.coordinate_values = 4; },
       head + refe_block() + tail, ""},
      {"coordinates over it", [](Limits& l) { l.coordinate_values = 3; },
       head + refe_block() + tail, XKN_TOO_SMALL},
      {"references at the limit", [](Limits& l) { l.references = 3; }, head + references(3) + tail,
       ""},
      {"references over it", [](Limits& l) { l.references = 3; }, head + references(4) + tail,
       text({"", "MEHR ALS 20 VERSCHIEDENE REFERENZEN", "", "", ""})},
      {"supports at the limit", [](Limits& l) { l.boundary_entries = 2; },
       head + refe_block() + supports(2) + bela_block() + ENDE, ""},
      {"supports over it", [](Limits& l) { l.boundary_entries = 2; },
       head + refe_block() + supports(3) + bela_block() + ENDE,
       text({"", "FEHLER: MEHR ALS 50 RANDBEDINGUNGEN"})},
      {"loads at the limit", [](Limits& l) { l.load_records = 2; },
       head + refe_block() + rand_block() + loads(2) + ENDE, ""},
      {"loads over it", [](Limits& l) { l.load_records = 2; },
       head + refe_block() + rand_block() + loads(3) + ENDE,
       text({"", "FEHLER: BELASTUNGEN AN MEHR ALS 70 ", "VERSCHIEDENEN KNOTEN", "", ""})},
  };
  for (const Case& c : cases) {
    Workspace ws;
    Limits limits = LEGACY_LIMITS;
    c.narrow(limits);
    const Input r = run_eingab(c.structure, false, PLANE_TRUSS, limits);
    EXPECT_EQ(c.report, r.report) << c.name;
    // The expected flag is derived from the text: each message in this table is an error, so an
    // empty report means 0.
    EXPECT_EQ(c.report.empty() ? 0 : 1, r.IFEHL) << c.name;
  }
}

// The load cases a run computes, from the first load record's to the highest, against the
// bound of the run (the large mode's; the legacy limits set none): each record whose load case
// would make them more is named with its load case and its line (the BELA records start on 11).
TEST(EingabLimit, LoadCasesOfTheRunCheckAgainstTheBound) {
  // Load cases are kept as text because they are typed into the record's field as they stand. The
  // refused pairs are in the order in which their messages are printed.
  struct Case {
    std::vector<const char*> load_cases;  // of the BELA records, in order
    int bound;
    std::vector<std::pair<int, int>> refused;  // load case, line
  };
  // The span counts both ends: 3 to 7 gives 7 - 3 + 1 = 5 and fits a bound of 5, while 1 to 6
  // gives 6 and is refused. In the row with 99999 twice, the 8 between them passes, so a refused
  // record does not make a later, smaller load case fail.
  const Case cases[] = {
      {{"1", "5"}, 5, {}},
      {{"1", "6"}, 5, {{6, 12}}},
      {{"3", "7"}, 5, {}},          // counted from the first record's
      {{"3", "1"}, 1, {}},          // below the first: never computed
      {{"-2", "3"}, 5, {{3, 12}}},  // -2 to 3 are six
      {{"9", "0", "2"}, 1, {}},     // blank takes the one before
      {{"1", "99999", "8", "99999"}, 1000, {{99999, 12}, {99999, 14}}},
      {{"1", "99999"}, LEGACY_LIMITS.load_cases, {}},
  };
  for (const Case& c : cases) {
    Workspace ws;
    Limits limits = LEGACY_LIMITS;
    limits.load_cases = c.bound;
    std::string structure = koor_block() + elem_block() + refe_block() + rand_block() + "BELA\n";
    for (std::size_t i = 0; i < c.load_cases.size(); ++i)
      structure += bela(i + 1 == c.load_cases.size() ? "*" : " ", "2", c.load_cases[i], {"1."});
    const Input r = run_eingab(structure + ENDE, false, PLANE_TRUSS, limits);
    std::string report;
    for (const auto& [load_case, line] : c.refused) {
      // The fixed text and the three padded numbers come to 108 characters, which leaves room in
      // the 160. The widths matter, since the report is compared character by character.
      char expected[160];
      std::snprintf(expected, sizeof expected,
                    "FEHLER: LASTFALL%9d IN ZEILE%9d GIBT MEHR ALS%10d LASTFAELLE IM LAUF "
                    "(OPTION --lastfaelle)",
                    load_case, line, c.bound);
      report += text({"", expected});
    }
    const std::string what =
        testing::PrintToString(c.load_cases) + " bound " + std::to_string(c.bound);
    EXPECT_EQ(report, r.report) << what;
    EXPECT_EQ(c.refused.empty() ? 0 : 1, r.IFEHL) << what;
    // A record refused for its load case is still counted, unlike the records of a block that runs
    // over its own limit, where the count goes back to 0.
    EXPECT_EQ(static_cast<int>(c.load_cases.size()), r.NBEL) << what;
  }
}

// ---------------------------------------------------------------------------------------------
// Defaults and the values handed back.

TEST(EingabDefaults, LoadCasesBlankBlankTwoBlankOneStoreOneOneTwoTwoOne) {
  Workspace ws;
  // The load values 1 to 5 number the records, so the loop can tell a wrong order from a wrong
  // default. The first record has none before it and its blank becomes 1; the later blanks take
  // the load case just above them.
  const Input r = run_eingab(koor_block() + elem_block() + refe_block() + rand_block() + "BELA\n" +
                             bela(" ", "1", "", {"1."}) + bela(" ", "2", "", {"2."}) +
                             bela(" ", "1", "2", {"3."}) + bela(" ", "2", "", {"4."}) +
                             bela("*", "1", "1", {"5."}) + ENDE);
  EXPECT_EQ(0, r.IFEHL);
  const int expected[] = {1, 1, 2, 2, 1};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(expected[i - 1], M.BLLF(i)) << "record " << i;
    EXPECT_EQ(static_cast<double>(i), M.BLWERT(i, 1)) << "record " << i;
  }
  // The highest load case seen, although the last record goes back to 1.
  EXPECT_EQ(2, r.LFMAX);
  EXPECT_EQ(1, r.LF1);
  EXPECT_EQ(5, r.NBEL);
}

TEST(EingabDefaults, FirstLoadRecordOfCaseThreeMakesItTheFirstComputed) {
  Workspace ws;
  const Input r = run_eingab(koor_block() + elem_block() + refe_block() + rand_block() + "BELA\n" +
                             bela(" ", "1", "3", {"1."}) + bela("*", "2", "1", {"1."}) + ENDE);
  // LF1 comes from the first load record and is not the smallest load case: case 1 in the second
  // record does not lower it.
  EXPECT_EQ(3, r.LF1);
  EXPECT_EQ(3, r.LFMAX);
}

TEST(EingabDefaults, IvorgIsOneOnlyForANonZeroValueInTheFirstNfgSlots) {
  struct Case {
    Slots slots;
    int IVORG;
  };
  // The value alone decides, in the slots up to NFG. The 5. in slot 3 is ignored because the plane
  // truss has two degrees of freedom.
  const Case cases[] = {
      {{{"UX", "0."}, {"UY", ""}}, 0},
      {{{"UX", "0."}, {"UY", "0.001"}}, 1},
      {{{"UX", "0."}, {"", "-2."}}, 1},               // a blank name does not hide the value
      {{{"UX", "0."}, {"UY", "0."}, {"", "5."}}, 0},  // slot 3 lies beyond NFG = 2
  };
  // One workspace serves the whole loop; that works because each run removes E and LPT1 before it
  // starts.
  Workspace ws;
  for (const Case& c : cases) {
    const Input r = run_eingab(koor_block() + elem_block() + refe_block() + "RAND\n" +
                               rand_record("*", "1", c.slots) + bela_block() + ENDE);
    EXPECT_EQ(c.IVORG, r.IVORG) << rand_record("*", "1", c.slots);
  }
  // Without a RAND block there is no prescribed value at all. The run reports the missing block,
  // but IVORG must still come back as 0.
  EXPECT_EQ(0, run_eingab(deck_without("RAND")).IVORG);
}

TEST(EingabDefaults, RepeatedNodeOverwritesAndUnnamedNodesKeepZeroCoordinates) {
  Workspace ws;
  const Input r = run_eingab("KOOR\n" + koor(" ", "1", "9.", "9.") + koor(" ", "4", "1.", "2.") +
                             koor(" ", "4", "3.", "4.") + koor("*", "1", "5.", "6.") +
                             elem_block() + refe_block() + rand_block() + bela_block() + ENDE);
  EXPECT_EQ(0, r.IFEHL);
  EXPECT_EQ(4, M.NKN);
  EXPECT_EQ(8, M.NGL);
  // Two values for each node in order of number: node 1 at 1 and 2, node 4 at 7 and 8. The later
  // record of a repeated node wins, so node 1 has 5 and 6 instead of 9 and 9, and the unnamed
  // nodes 2 and 3 stay 0.
  const double expected[] = {5, 6, 0, 0, 0, 0, 3, 4};
  for (int p = 1; p <= 8; ++p) EXPECT_EQ(expected[p - 1], M.XKN(p)) << "XKN(" << p << ")";
}

TEST(EingabDefaults, SpaceNodeWithoutRoomForAllCoordinatesStoresNone) {
  Workspace ws;
  // Node 166 ends at 166 * 3 = 498 and fits; node 167 would need 499 to 501, one more than the 500
  // values there are. Its first two coordinates would fit, so the zeros checked at 499 and 500
  // show that a node is stored whole or not at all.
  const std::string deck = "KOOR\n" + koor(" ", "1", "1.", "2.", "3.") +
                           koor(" ", "166", "4.", "5.", "6.") + koor("*", "167", "7.", "8.", "9.") +
                           elem_block() + refe_block() + rand_block() + bela_block() + ENDE;
  const Input r = run_eingab(deck, false, ProblemType{3, 3, {4.0}, {"UX", "UY", "UZ"}});
  // The numbering message follows because 1 + 166 + 167 = 334 is far from the sum of 1 to 167,
  // which is 14028.
  EXPECT_EQ(XKN_TOO_SMALL + NODE_NUMBERING, r.report);
  // The highest node number is kept even though that node's coordinates were not stored.
  EXPECT_EQ(167, M.NKN);
  EXPECT_EQ(6.0, M.XKN(498));  // node 166 fills 496..498
  EXPECT_EQ(0.0, M.XKN(499));
  EXPECT_EQ(0.0, M.XKN(500));
}

TEST(EingabDefaults, ReadErrorLeavesTheSizesOfItsBlockZero) {
  Workspace ws;
  // A read error does not end the input: the blocks after the failed KOOR are still read, which is
  // why NBAND comes out as (1 + 1) * 2 = 4 while NGL stays 0.
  run_eingab("KOOR\n" + koor("*", "X", "0.", "0.") + elem_block() + refe_block() + rand_block() +
             bela_block() + ENDE);
  EXPECT_EQ(0, M.NGL);
  EXPECT_EQ(4, M.NBAND);
  // The reverse case: KOOR is read first and gives 2 * 2 = 4 equations, then the failed ELEM
  // leaves its own sizes at 0.
  run_eingab(koor_block() + "ELEM\n" + elem("*", "1", "1", "2", "1", "X") + refe_block() +
             rand_block() + bela_block() + ENDE);
  EXPECT_EQ(4, M.NGL);
  EXPECT_EQ(0, M.NBAND);
  EXPECT_EQ(0, M.NEL);  // the failed record is no element
}

TEST(EingabDefaults, BandWidthFollowsTheLargestNodeDifferenceInAnyElement) {
  struct Case {
    std::string elements;
    int NBAND;
  };
  // NBAND is (D + 1) * NFG with D the largest node difference within an element. In the second
  // case D is 3 - 1 = 2 from the third element, so the result is 3 * 2 = 6 although the last
  // element has a difference of 1.
  const Case cases[] = {
      {elem(" ", "1", "1", "2", "1", "2") + elem(" ", "2", "", "", "2", "3") +
           elem(" ", "3", "", "", "1", "3") + elem("*", "4", "", "", "7", "3"),
       10},  // D = 4 from 7-3, whatever the order of the nodes
      {elem(" ", "1", "1", "2", "1", "2") + elem(" ", "2", "", "", "2", "3") +
           elem(" ", "3", "", "", "1", "3") + elem("*", "4", "", "", "3", "4"),
       6},
      {elem("*", "1", "1", "1", "7"), 4},             // a one-node element: d = 1
      {elem("*", "1", "1", "3", "6", "1", "4"), 12},  // triangle: 6 - 1 = 5
  };
  Workspace ws;
  std::string nodes = "KOOR\n";
  // Seven nodes cover the numbers used in the cases. They share one position, which is harmless
  // because the band width depends on numbers and not on coordinates.
  for (int n = 1; n <= 7; ++n) nodes += koor(n == 7 ? "*" : " ", std::to_string(n), "0.", "0.");
  for (const Case& c : cases) {
    run_eingab(nodes + "ELEM\n" + c.elements + refe_block() + rand_block() + bela_block() + ENDE);
    EXPECT_EQ(c.NBAND, M.NBAND) << c.elements;
  }
}

TEST(EingabDefaults, NodeChecksumDoesNotWrapAroundThirtyTwoBits) {
  // Nodes 1..9999 once, then repeats that add exactly 2^32: a 32-bit sum would match.
  std::string deck = "KOOR\n";
  deck.reserve(8'000'000);
  // Column 1 is the blank marker and the number is right-justified in columns 2 to 5, so node 7 is
  // written as four blanks and a 7. The coordinates are left off and read as zero.
  for (int n = 1; n <= 9999; ++n)
    deck += " " + std::string(4 - std::to_string(n).size(), ' ') + std::to_string(n) + "\n";
  // The repeats add 429539 * 9999 = 4294960461, and the 6835 on the closing record brings that to
  // 4294967296, exactly 2^32. The highest number stays 9999, so the expected sum does not move
  // with them.
  for (int k = 0; k < 429539; ++k) deck += " 9999\n";
  deck += "*6835\n" + elem_block() + refe_block() + rand_block() + bela_block() + ENDE;
  Workspace ws;
  const Input r = run_eingab(deck);
  // The message about XKN appears once although thousands of nodes past number 250 do not fit.
  EXPECT_EQ(XKN_TOO_SMALL + NODE_NUMBERING, r.report);
  EXPECT_EQ(9999, M.NKN);
}

// ---------------------------------------------------------------------------------------------
// The console and the files.

TEST(EingabFiles, AsksForTheStructureFileOnTheConsole) {
  Workspace ws;
  run_eingab(deck_without(""));
  // The prompt is the complete console output of a run, so the messages of the input have to go to
  // the report and not here.
  EXPECT_EQ(" Bitte Namen der Strukturdatei eingeben:\r\n", testing_support::console_out());
}

TEST(EingabFiles, NameIsTheWholeLineWithoutSurroundingBlanks) {
  Workspace ws;
  ws.write("S.DAT", deck_without(""));
  EXPECT_EQ(0, eingab_in_process("  S.DAT      \n").IFEHL);
  ws.write("STRUKTUR.DATEI", deck_without(""));
  EXPECT_EQ(0, eingab_in_process("STRUKTUR.DATEI\n").IFEHL);
  // From here on, cutting the name to twelve characters would open this file, which has no blocks,
  // and IFEHL would be 1.
  ws.write("STRUKTUR.DAT", "not a deck");  // the first twelve characters name another file
  EXPECT_EQ(0, eingab_in_process("STRUKTUR.DATEI\n").IFEHL);
}

TEST(EingabFiles, NoNameOnTheConsoleEndsTheRun) {
  // No line at all, an empty line and a line of blanks must each end in the same stop.
  for (const char* console : {"", "\n", "     \n"}) {
    Workspace ws;
    // The setup is written out here, with a model just large enough for the reader to start and no
    // structure file written, since the run must stop at the name.
    testing_support::fresh_run(console);
    M.NDIM = 2;
    M.NFG = 2;
    M.NTYP = 1;
    OPEN(UNIT_REPORT, "LPT1");
    try {
      read_structure_file(false);
      // Reached only if the reader returns. The failure is not fatal, so the remaining console
      // inputs are still tried.
      ADD_FAILURE() << "no failure for console input \"" << console << "\"";
    } catch (const ProgramStop& stop) { EXPECT_EQ(2, stop.status); }
  }
}

TEST(EingabFiles, FileThatDoesNotExistEndsTheRunAndNothingIsCreated) {
  Workspace ws;
  try {
    eingab_in_process("NEU.DAT\n");
    ADD_FAILURE() << "no failure for a name that names no file";
  } catch (const ProgramStop& stop) { EXPECT_EQ(2, stop.status); }
  // Opening a missing file for reading and writing could create it, which would leave an empty
  // deck under a mistyped name; the check on E covers the element file in the same way.
  EXPECT_FALSE(ws.exists("NEU.DAT"));
  EXPECT_FALSE(ws.exists("E"));
}

TEST(EingabFiles, ElementFileLeftByAnEarlierRunEndsTheRunUnchanged) {
  Workspace ws;
  ws.write("STRUKT.DAT", deck_without(""));
  ws.write("E", "alt");
  // The run is set up by hand because eingab_in_process removes E first and would take away the
  // very file this test is about.
  testing_support::fresh_run("STRUKT.DAT\n");
  M.NDIM = 2;
  M.NFG = 2;
  M.NTYP = 1;
  OPEN(UNIT_REPORT, "LPT1");
  try {
    read_structure_file(false);
    ADD_FAILURE() << "an existing E was overwritten";
  } catch (const ProgramStop& stop) { EXPECT_EQ(2, stop.status); }
  // The stop alone is not enough: a reader that emptied E before noticing it would also stop, so
  // the content is compared.
  EXPECT_EQ("alt", ws.read("E"));
}

TEST(EingabFiles, EndOfFileInsideABlockEndsTheRunNamingTheBlock) {
  Workspace ws;
  ::testing::internal::CaptureStderr();
  try {
    // The last ELEM record has a blank in column 1, so the block expects another record where the
    // file ends. This stops the run with status 2, whereas a file that ends between blocks without
    // ENDE gets only a warning.
    run_eingab(koor_block() + "ELEM\n" + elem(" ", "1", "1", "2", "1", "2"));
    ADD_FAILURE() << "end of file inside ELEM went unnoticed";
  } catch (const ProgramStop& stop) { EXPECT_EQ(2, stop.status); }
  // The cause goes to standard error and not into the report, so it is fetched after the stop and
  // must name the block and the column in which the star was expected.
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, err.find("ELEM")) << err;
  EXPECT_NE(std::string::npos, err.find("Spalte 1")) << err;
}

}  // namespace
