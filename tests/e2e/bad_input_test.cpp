// Bad input end to end: every mistake gets its message on the report and a stop before any
// result is printed; the input files stay as they were; file-layer faults end the run with one
// line on standard error and a non-zero status, leaving every file as it is.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/deck.hpp"
#include "support/workspace.hpp"

using testing_support::Deck;
using testing_support::report_text;
using testing_support::run_program;
using testing_support::Workspace;

namespace {

// A sound plane truss: a triangle of three bars, node 1 fixed, node 2 held in Y.
Deck truss() {
  // The first reference value, 4, is the element type of a bar, and 2 in third place is its area.
  // The load record reads node 3, load case 1, components 1 and -2. The cases below index straight
  // into these lists (nodes[2], elements[1], loads[0]), so a change in order or length here
  // changes what they spoil.
  Deck d;
  d.nodes = {{1, {0, 0, 0}}, {2, {4, 0, 0}}, {3, {2, 3, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}, {3, 1, {3, 1}}};
  d.references = {{1, {4, 1000, 2, 0, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {2, {{"UY", 0.0}}}};
  d.loads = {{3, 1, {1, -2}}};
  return d;
}

// One mistake made in a fresh truss(). spoil edits the Deck before it is written as text, so the
// files keep their layout and only the values are wrong.
struct BadDeck {
  const char* name;
  std::function<void(Deck&)> spoil;
  std::vector<std::string> message;  // lines that must follow one empty line, in order
};

class BadStructure : public ::testing::TestWithParam<BadDeck> {};

TEST_P(BadStructure, ReportsItsMessageAndStopsBeforeAnyResult) {
  Workspace ws;
  Deck d = truss();
  GetParam().spoil(d);
  // Both texts are kept as they were written, since the end of the test compares the files with
  // them byte for byte.
  const std::string commands = d.command_file("NNJJJJ");
  const std::string structure = d.structure_file();
  ws.write("B", commands);
  ws.write("S", structure);
  const auto run = run_program("B\nS\n");
  // No result: status 1 and one line that points to the report; the console as always.
  EXPECT_EQ(1, run.status) << run.err;
  EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
  // Position 0, not merely found: together with the single newline counted above, standard error
  // holds this one line and nothing before it.
  EXPECT_EQ(0u, run.err.find("tragwerk: kein Ergebnis: ")) << run.err;
  EXPECT_NE(std::string::npos, run.err.find(", siehe LPT1\n")) << run.err;
  EXPECT_NE(std::string::npos, run.out.find("Execution terminated : 0"));
  const std::string report = report_text(ws.read("LPT1"));
  // The newline in front ties the first message line to the start of a line, and the one after
  // each line ties it to its end. A longer text on the same line, or another line between two
  // message lines, fails the search.
  std::string expected = "\n";
  for (const auto& line : GetParam().message) expected += line + "\n";
  EXPECT_NE(std::string::npos, report.find(expected)) << report;
  EXPECT_EQ(std::string::npos, report.find("ERGEBNISSE")) << report;
  // A bar of length zero or a triangle without area would divide by zero if the calculation went
  // on. NAN in the report would show that the stop came too late.
  EXPECT_EQ(std::string::npos, report.find("NAN")) << report;
  EXPECT_EQ(commands, ws.read("B"));
  EXPECT_EQ(structure, ws.read("S"));
  // P is the displacement file, so a run that stops on bad input must not have begun it.
  EXPECT_FALSE(ws.exists("P"));
}

// Numbers in the messages are padded to a fixed width and the blanks are compared too, as in
// "KNOTENNUMMER    7". The lambda at the end makes the case name the test name, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadStructure,
    ::testing::Values(
        BadDeck{"NodeNumberZero",
                [](Deck& d) { d.nodes[0].number = 0; },
                {"FEHLER: KNOTENNUMMER    0 IN KOOR KLEINER ALS 1"}},
        BadDeck{"ElementWithFourNodes",
                [](Deck& d) {
                  // All four numbers are nodes that exist, so only the count is wrong: a bar
                  // expects 2. The case with nine nodes gets another message, because there the
                  // limit is the 4 to 8 nodes of an element with a continuation record.
                  d.elements[1].nodes = {2, 3, 1, 2};
                },
                {"FEHLER: ELEMENT    2 HAT    4 KNOTEN, ERWARTET    2"}},
        BadDeck{"ElementWithNineNodes",
                [](Deck& d) { d.elements[1].nodes = {2, 3, 1, 2, 3, 1, 2, 3, 1}; },
                {"FEHLER: ELEMENT    2 MIT FOLGESATZ HAT    9 KNOTEN (ERLAUBT 4 BIS 8)"}},
        BadDeck{"ElementReference21",
                [](Deck& d) { d.elements[0].reference = 21; },
                {"FEHLER: ELEMENT    1 REFERENZNUMMER   21 NICHT ZWISCHEN 1 UND 20"}},
        BadDeck{"ElementNodeNegative",
                [](Deck& d) {
                  // A number below 1 is refused as such, with the element named. The positive
                  // number 4 in ElementOnMissingNode is refused only because no such node exists,
                  // and its message names the node instead.
                  d.elements[2].nodes = {3, -1};
                },
                {"FEHLER: ELEMENT    3 KNOTENNUMMER   -1 KLEINER ALS 1"}},
        BadDeck{"ReferenceNumber25",
                [](Deck& d) { d.references[0].number = 25; },
                {"FEHLER: REFERENZNUMMER   25 NICHT ZWISCHEN 1 UND 20"}},
        BadDeck{"LoadOnMissingNode",
                [](Deck& d) { d.loads[0].node = 9; },
                {"FEHLER: BELASTUNG AN KNOTEN    9 - KNOTEN NICHT VORHANDEN"}},
        BadDeck{"LoadOnNodeZero",
                [](Deck& d) { d.loads[0].node = 0; },
                {"FEHLER: BELASTUNG AN KNOTEN    0 - KNOTEN NICHT VORHANDEN"}},
        BadDeck{"SupportOnMissingNode",
                [](Deck& d) { d.supports[1].node = 7; },
                {"MOEGLICHER FEHLER: KNOTENNUMMER    7", "FUER RANDBEDINGUNG FALSCH"}},
        BadDeck{"SupportOnNodeZero",
                [](Deck& d) { d.supports[1].node = 0; },
                {"MOEGLICHER FEHLER: KNOTENNUMMER    0", "FUER RANDBEDINGUNG FALSCH"}},
        BadDeck{"ElementOnMissingNode",
                [](Deck& d) {
                  d.elements[1].nodes = {2, 4};
                },
                {"ENDE DES FELDES XKN GEFUNDEN ", "MOEGLICHER FEHLER: KNOTEN     4 FEHLT"}},
        BadDeck{"TriangleInATrussProblem",
                [](Deck& d) {
                  // The triangle type is declared and has a reference of its own, so neither is at
                  // fault. Element 1 still lists the two nodes of its bar, where type 1 expects
                  // three.
                  d.type_codes = {4, 1};
                  d.references.push_back({2, {1, 1, 1000, 0.3, 0, 0, 0}});
                  d.elements[0].reference = 2;
                },
                {"FEHLER: ELEMENT    1 HAT    2 KNOTEN, ERWARTET    3"}},
        BadDeck{"BeamWithTwoDegreesOfFreedom",
                [](Deck& d) {
                  // The type is changed in both places, the list of type codes and the first
                  // reference value. The degrees of freedom stay those of the truss, and it is
                  // this pairing that the message calls not available.
                  d.type_codes = {9};
                  d.references[0].values = {9, 1000, 2, 1, 0, 0, 0};
                },
                {"ELEMENTTYP  9.00 NICHT VORHANDEN"}},
        BadDeck{
            "BarOfZeroLength",
            [](Deck& d) {
              // Node 3 now lies on node 2, so element 2 between them has length zero. Elements 1
              // and 3 keep length 4, which is why the message names element 2.
              d.nodes[2].x = {4, 0, 0};
            },
            {"FEHLER: ELEMENT    2 NICHT BERECHENBAR (LAENGE, FLAECHE ODER QUERSCHNITTSWERT NULL)"}},
        BadDeck{
            "BarWithoutArea",
            [](Deck& d) { d.references[0].values[2] = 0.0; },
            {"FEHLER: ELEMENT    1 NICHT BERECHENBAR (LAENGE, FLAECHE ODER QUERSCHNITTSWERT NULL)"}},
        BadDeck{
            "TriangleOfZeroArea",
            [](Deck& d) {
              d.type_codes = {1};
              // Node 3 moves onto the line from (0, 0) to (4, 0), so the area is 4 * 0 / 2 = 0.
              d.nodes[2].x = {2, 0, 0};
              d.elements = {{1, 1, {1, 2, 3}}};
              d.references = {{1, {1, 0.1, 1000, 0.3, 0, 0, 0}}};
            },
            {"FEHLER: ELEMENT    1 NICHT BERECHENBAR (LAENGE, FLAECHE ODER QUERSCHNITTSWERT NULL)"}},
        BadDeck{
            "TriangleWithPoissonOne",
            [](Deck& d) {
              d.type_codes = {1};
              d.elements = {{1, 1, {1, 2, 3}}};
              // The nodes are untouched and the area is 4 * 3 / 2 = 6, so the Poisson ratio 1.0 in
              // fourth place is the only cause. It shares the message that speaks of length, area
              // and section value.
              d.references = {{1, {1, 0.1, 1000, 1.0, 0, 0, 0}}};
            },
            {"FEHLER: ELEMENT    1 NICHT BERECHENBAR (LAENGE, FLAECHE ODER QUERSCHNITTSWERT NULL)"}},
        BadDeck{
            "PlaneBeamWithoutInertia",
            [](Deck& d) {
              d.nfg = 3;
              d.names = {"UX", "UY", "RZ"};
              d.type_codes = {9};
              // For a plane beam the fourth value is the moment of inertia, here 0. as_frame below
              // has 1 in the same place and is sound.
              d.references = {{1, {9, 1000, 2, 0, 0, 0, 0}}};
              d.loads[0].components = {1, -2, 0, 0, 0, 0};
            },
            {"FEHLER: ELEMENT    1 NICHT BERECHENBAR (LAENGE, FLAECHE ODER QUERSCHNITTSWERT NULL)"}},
        BadDeck{
            "SpaceBeamWithPoissonMinusOne",
            [](Deck& d) {
              d.ndim = 3;
              d.nfg = 6;
              d.names = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
              d.type_codes = {9};
              // For a space beam the fourth value is the Poisson ratio, not the inertia as in the
              // plane. With -1 the shear modulus E / (2 * (1 + ratio)) would divide by zero.
              d.references = {{1, {9, 1000, 2, -1, 1, 1, 1}}};
              d.supports = {
                  {1,
                   {{"UX", 0.0}, {"UY", 0.0}, {"UZ", 0.0}, {"RX", 0.0}, {"RY", 0.0}, {"RZ", 0.0}}}};
              d.loads[0].components = {1, -2, 0, 0, 0, 0};
            },
            {"FEHLER: ELEMENT    1 NICHT BERECHENBAR (LAENGE, FLAECHE ODER QUERSCHNITTSWERT NULL)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The truss as a plane frame of beams: NFG 3, node 1 fixed.
void as_frame(Deck& d) {
  d.nfg = 3;
  d.names = {"UX", "UY", "RZ"};
  d.type_codes = {9};
  d.references = {{1, {9, 1000, 2, 1, 0, 0, 0}}};
  // Clamping node 1, rotation included, holds the whole frame, so the support of node 2 in Y is
  // not needed.
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}};
  d.loads[0].components = {1, -2, 0, 0, 0, 0};
}

// Shear values of REFE's continuation (line 11: KOOR, 3 nodes, ELEM, 3 elements, REFE, the
// record) that the reference cannot take.
INSTANTIATE_TEST_SUITE_P(
    ShearValues, BadStructure,
    ::testing::Values(
        BadDeck{"OnABar",
                [](Deck& d) {
                  // The entry belongs to reference 1. For a plane beam the pair is shear area and
                  // Poisson ratio; for a space beam it is the two shear areas, as the last case
                  // shows.
                  d.shear[1] = {1.5, 0.3};
                },
                {"FEHLER: SCHUBVERFORMUNG IN ZEILE   11 - REFERENZ    1 IST KEIN BALKEN"}},
        BadDeck{"OnATriangle",
                [](Deck& d) {
                  d.type_codes = {1};
                  d.elements = {{1, 1, {1, 2, 3}}};
                  d.references = {{1, {1, 0.1, 1000, 0.3, 0, 0, 0}}};
                  d.shear[1] = {1.5, 0.3};
                },
                {"FEHLER: SCHUBVERFORMUNG IN ZEILE    9 - REFERENZ    1 IST KEIN BALKEN"}},
        BadDeck{"NegativeArea",
                [](Deck& d) {
                  as_frame(d);
                  d.shear[1] = {-5, 0.3};
                },
                {"FEHLER: SCHUBFLAECHE -0.500E+01 IN ZEILE   11 NEGATIV"}},
        BadDeck{"PoissonMinusOne",
                [](Deck& d) {
                  as_frame(d);
                  // The limit itself: the ratio must be greater than -1, so exactly -1 is refused.
                  d.shear[1] = {5, -1};
                },
                {"FEHLER: QUERDEHNZAHL -0.100E+01 IN ZEILE   11 (ERLAUBT GROESSER ALS -1)"}},
        BadDeck{
            "SpaceBeamNegativeSecondArea",
            [](Deck& d) {
              // as_frame must come first, because the lines below replace its degrees of freedom,
              // names, reference and supports. Its load with six components is kept and already
              // fits NFG 6.
              as_frame(d);
              d.ndim = 3;
              d.nfg = 6;
              d.names = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
              d.references = {{1, {9, 1000, 2, 0.3, 1, 1, 1}}};
              d.supports = {
                  {1,
                   {{"UX", 0.0}, {"UY", 0.0}, {"UZ", 0.0}, {"RX", 0.0}, {"RY", 0.0}, {"RZ", 0.0}}}};
              d.shear[1] = {5, -2};
            },
            {"FEHLER: SCHUBFLAECHE -0.200E+01 IN ZEILE   11 NEGATIV"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LayerFault {
  const char* name;
  // Called after B and S are written, so it can read and change them as well as add files.
  std::function<void(Workspace&)> prepare;
  const char* console;  // the two names typed
  const char* says;     // part of the one line on standard error
};

class FileLayerFault : public ::testing::TestWithParam<LayerFault> {};

TEST_P(FileLayerFault, EndsWithOneLineOnStandardErrorAndLeavesEveryFile) {
  Workspace ws;
  Deck d = truss();
  ws.write("B", d.command_file("NNJJJJ"));
  ws.write("S", d.structure_file());
  GetParam().prepare(ws);
  // The state is taken after prepare, so a leftover file with the content "old" is among those
  // that must survive. Folders are passed over, as they have no content to compare.
  std::vector<std::pair<std::string, std::string>> before;
  for (const auto& entry : std::filesystem::directory_iterator(ws.path()))
    if (entry.is_regular_file())
      before.push_back(
          {entry.path().filename().string(), ws.read(entry.path().filename().string())});

  const auto run = run_program(GetParam().console);
  // Status 2 marks a fault of the file layer, in contrast to 1 for bad input that the report
  // explains.
  EXPECT_EQ(2, run.status);
  EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
  EXPECT_NE(std::string::npos, run.err.find(GetParam().says)) << run.err;
  for (const auto& [name, content] : before) {
    if (name == "LPT1") continue;  // the report of the failed run itself
    EXPECT_EQ(content, ws.read(name)) << name;
  }
}

// For a leftover E, P or G the message must hold the name in quotes, and the comparison in the
// test shows that the run did not overwrite it.
INSTANTIATE_TEST_SUITE_P(
    Files, FileLayerFault,
    ::testing::Values(LayerFault{"CommandFileIsAFolder",
                                 [](Workspace&) { std::filesystem::create_directory("DIR"); },
                                 "DIR\n", "Verzeichnis"},
                      LayerFault{"StructureFileIsAFolder",
                                 [](Workspace&) { std::filesystem::create_directory("DIR"); },
                                 "B\nDIR\n", "Verzeichnis"},
                      LayerFault{"LastBlockWithoutStar",
                                 [](Workspace& ws) {
                                   std::string s = ws.read("S");
                                   // Without ENDE the file stops right after the last load record,
                                   // so the reader comes to the end of the file while still
                                   // waiting for the star that closes the block.
                                   s = s.substr(0, s.find("ENDE"));
                                   // rfind gives the newline, so one further is the star itself. A
                                   // blank takes its place and the columns of the record do not
                                   // shift. This relies on the text having a line that begins with
                                   // a star.
                                   s[s.rfind("\n*") + 1] =
                                       ' ';  // the last BELA record loses its star
                                   ws.write("S", s);
                                 },
                                 "B\nS\n", "Stern"},
                      LayerFault{"ElementFileLeftOver", [](Workspace& ws) { ws.write("E", "old"); },
                                 "B\nS\n", "\"E\""},
                      LayerFault{"DisplacementFileLeftOver",
                                 [](Workspace& ws) { ws.write("P", "old"); }, "B\nS\n", "\"P\""},
                      LayerFault{"BandFileLeftOver", [](Workspace& ws) { ws.write("G", "old"); },
                                 "B\nS\n", "\"G\""},
                      LayerFault{"ReportNamedAsCommandFile",
                                 [](Workspace& ws) { ws.write("LPT1", "x"); }, "LPT1\n", "LPT1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Root reads every file, so as root the run is made as the unprivileged user nobody: the
// folder and its files are handed to nobody, and the program is copied out of the build tree,
// which nobody may not be allowed to reach.
using testing_support::read_file;
using testing_support::write_file;

// Works only as root, since both giving files away and changing the user need that right. The
// command does not change folder, so the program runs in the caller's current one, which must be
// the workspace.
testing_support::ProgramRun run_unprivileged(const Workspace& ws, const std::string& stdin_text) {
  namespace fs = std::filesystem;
  // The same number is written out in the setpriv command below; the two must agree, or the
  // program runs as a user who does not own the files.
  constexpr int NOBODY = 65534;
  // Beside the workspace, not in it, so that the program copy and the captured streams do not
  // appear among the run's own files.
  const fs::path io = ws.path().string() + "-io";
  fs::create_directories(io);
  fs::copy_file(TRAGWERK_BINARY, io / "tragwerk", fs::copy_options::overwrite_existing);
  write_file(io / "stdin", stdin_text);
  for (const auto& entry : fs::directory_iterator(ws.path()))
    EXPECT_EQ(0, ::chown(entry.path().c_str(), NOBODY, NOBODY)) << entry.path();
  // The folder itself must change owner too, or the program could not create its report there.
  EXPECT_EQ(0, ::chown(ws.path().c_str(), NOBODY, NOBODY));
  // The shell opens the redirected files while still root, before setpriv changes the user, so
  // they need not be open to nobody. --clear-groups drops root's supplementary groups, which could
  // otherwise still give access.
  const std::string cmd = "setpriv --reuid=65534 --regid=65534 --clear-groups '" +
                          (io / "tragwerk").string() + "' <'" + (io / "stdin").string() + "' >'" +
                          (io / "stdout").string() + "' 2>'" + (io / "stderr").string() + "'";
  const int raw = std::system(cmd.c_str());
  testing_support::ProgramRun run;
  // std::system returns a wait status, not the exit code. -1 stands for an end without a normal
  // exit and matches no status a test expects.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = read_file(io / "stdout");
  run.err = read_file(io / "stderr");
  fs::remove_all(io);
  return run;
}

// The cases above run under the suite name Files/FileLayerFault, so this plain TEST can use the
// bare name beside them.
TEST(FileLayerFault, UnreadableStructureFileEndsTheRun) {
  Workspace ws;
  Deck d = truss();
  ws.write("B", d.command_file("NNJJJJ"));
  ws.write("S", d.structure_file());
  // With no permission bits even the owner cannot open the file; only root still can. The relative
  // name relies on the workspace being the current folder.
  std::filesystem::permissions("S", std::filesystem::perms::none);
  const auto run = ::geteuid() == 0 ? run_unprivileged(ws, "B\nS\n") : run_program("B\nS\n");
  // Given back before the checks, so that S is an ordinary readable file again whatever their
  // outcome.
  std::filesystem::permissions("S", std::filesystem::perms::owner_all);
  EXPECT_EQ(2, run.status) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("\"S\"")) << run.err;
}

}  // namespace
