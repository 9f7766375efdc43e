// Displacements beyond the range of the numbers end to end: loads, element loads or settlements
// so large that the solve overflows are refused after the solve, naming the load case and the
// first equation, with status 1 and no number of that load case in the report, on every
// solver; the load cases before it are reported as always.
#include <array>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "support/deck.hpp"
#include "support/workspace.hpp"

using testing_support::Deck;
using testing_support::run_binary;
using testing_support::Workspace;

namespace {

const std::array<std::vector<std::string>, 3> EVERY_SOLVER{
    std::vector<std::string>{}, std::vector<std::string>{"--ohne-grenzen", "--loeser=band"},
    std::vector<std::string>{"--ohne-grenzen", "--loeser=cholmod"}};

// A plane frame: two columns of 4 and a girder of 6, load case 1 a modest horizontal force.
Deck portal_frame() {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9};
  d.names = {"UX", "UY", "RZ"};
  d.nodes = {{1, {0, 0, 0}}, {2, {0, 4, 0}}, {3, {6, 4, 0}}, {4, {6, 0, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}, {3, 1, {3, 4}}};
  d.references = {{1, {9, 2.1e8, 0.01, 1e-4, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}, {4, {{"UX", 0.0}, {"UY", 0.0}}}};
  d.loads = {{2, 1, {10, 0, 0}}, {3, 2, {0, 0, 0}}};
  return d;
}

struct OutOfRange {
  const char* name;
  std::string structure;  // the structure file
};

std::vector<OutOfRange> cases() {
  std::vector<OutOfRange> c;
  Deck nodal = portal_frame();  // of a material a 1e8th as stiff
  nodal.references = {{1, {9, 2.1, 0.01, 1e-4, 0, 0, 0}}};
  nodal.loads = {{2, 1, {10, 0, 0}}, {3, 2, {1e308, -1e308, 0}}};
  c.push_back({"NodalLoads", nodal.structure_file()});
  Deck span = portal_frame();
  span.element_loads = {{2, 2, "GL", "GY", {-1e308}}};
  c.push_back({"UniformLoadOnTheGirder", span.structure_file()});
  // Node 4 settles by 1e308 in load case 2 (the block after the others, before ENDE).
  std::string settled = portal_frame().structure_file();
  settled.insert(settled.rfind("ENDE"), "VERS\n*   4    2UY            1.E308\n");
  c.push_back({"Settlement", settled});
  return c;
}

class ResultsOutOfRange : public ::testing::TestWithParam<OutOfRange> {};

TEST_P(ResultsOutOfRange, AreRefusedAfterTheSolveWithoutANumberOfTheirLoadCase) {
  const OutOfRange& c = GetParam();
  const std::regex err_line(
      "tragwerk: kein Ergebnis: Verschiebungen ausserhalb des Zahlenbereichs, siehe LPT1 "
      "\\(Lastfall 2, Gleichung [0-9]+: Knoten [1-4], Freiheitsgrad (UX|UY|RZ)\\)\n");
  for (const auto& mode : EVERY_SOLVER) {
    Workspace ws;
    const std::string commands = portal_frame().command_file("NJJJJN");
    ws.write("deck.bef", commands);
    ws.write("deck.str", c.structure);
    std::vector<std::string> args = mode;
    args.insert(args.end(), {"deck.bef", "deck.str"});
    const testing_support::ProgramRun run = run_binary(TRAGWERK_BINARY, args);
    const std::string where = mode.empty() ? "legacy" : mode.back();
    EXPECT_EQ(1, run.status) << where;
    EXPECT_TRUE(std::regex_match(run.err, err_line)) << where << ": " << run.err;
    std::set<std::string> names;
    for (const auto& [name, bytes] : e2e::folder_files(ws.path())) names.insert(name);
    // The work files stay for the inquiry as after any stop; CHOLMOD keeps no R.
    std::set<std::string> expected{"E", "LPT1", "R", "deck.bef", "deck.str"};
    if (where == "--loeser=cholmod") expected.erase("R");
    EXPECT_EQ(expected, names) << where;
    EXPECT_EQ(commands, ws.read("deck.bef"));
    EXPECT_EQ(c.structure, ws.read("deck.str"));

    // Load case 1 reported as always, load case 2 its banner and the refusal alone.
    const std::string report = testing_support::report_text(ws.read("LPT1"));
    const std::size_t first = report.find("*ERGEBNISSE LASTFALL  1*");
    const std::size_t second = report.find("*ERGEBNISSE LASTFALL  2*");
    ASSERT_NE(std::string::npos, first) << where;
    ASSERT_NE(std::string::npos, second) << where;
    EXPECT_NE(std::string::npos, report.find("VERSCHIEBUNGEN DER STRUKTUR", first)) << where;
    const std::string tail = report.substr(second);
    EXPECT_NE(std::string::npos,
              tail.find("\nVERSCHIEBUNGEN DES LASTFALLS    2 AUSSERHALB DES ZAHLENBEREICHS,"))
        << where << tail;
    EXPECT_EQ(std::string::npos, tail.find("VERSCHIEBUNGEN DER STRUKTUR")) << where << tail;
    EXPECT_EQ(std::string::npos, tail.find("AUFLAGERREAKTIONEN")) << where << tail;
    // No number field of stars in load case 2: the only stars are its banner's.
    std::istringstream lines(tail);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("**") == std::string::npos) continue;
      EXPECT_TRUE(std::regex_match(line, std::regex(" *\\*+ *|\\*ERGEBNISSE LASTFALL +2\\* *")))
          << where << ": " << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(E2E, ResultsOutOfRange, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Finite displacements whose forces overflow (loads of 1e308 on the stiff frame): the sums of
// the equilibrium check are no numbers, which is no balance: status 1 and the warning.
TEST(ResultsOutOfRange, ForcesBeyondTheRangeAreNeverReportedAsBalanced) {
  Deck d = portal_frame();
  d.loads = {{2, 1, {10, 0, 0}}, {3, 2, {1e308, -1e308, 0}}};
  for (const auto& mode : EVERY_SOLVER) {
    Workspace ws;
    ws.write("deck.bef", d.command_file("NJJJJN"));
    ws.write("deck.str", d.structure_file());
    std::vector<std::string> args = mode;
    args.insert(args.end(), {"deck.bef", "deck.str"});
    const testing_support::ProgramRun run = run_binary(TRAGWERK_BINARY, args);
    const std::string where = mode.empty() ? "legacy" : mode.back();
    EXPECT_EQ(1, run.status) << where;
    EXPECT_EQ(
        "tragwerk: Ergebnis pruefen: Lasten und Auflagerreaktionen nicht im Gleichgewicht, siehe "
        "LPT1 (Lastfall 2: Rest INF der Lasten)\n",
        run.err)
        << where;
    std::set<std::string> names;
    for (const auto& [name, bytes] : e2e::folder_files(ws.path())) names.insert(name);
    EXPECT_EQ((std::set<std::string>{"LPT1", "deck.bef", "deck.str"}), names) << where;
    const std::string report = testing_support::report_text(ws.read("LPT1"));
    EXPECT_NE(std::string::npos,
              report.find("\nWARNUNG: LASTFALL    2 NICHT IM GLEICHGEWICHT:\n"
                          "REST VON LASTEN UND AUFLAGERREAKTIONEN*********** DER LASTEN\n"))
        << where << report;
    EXPECT_EQ(std::string::npos, report.find("WARNUNG: LASTFALL    1")) << where;
  }
}

}  // namespace

#ifdef TRAGWERK_PETSC_BUILT
// PETSc's iterations on loads beyond the range end with a residual that is no number: the run
// is refused as not converged, its line on standard error saying so in words, not "nan".
TEST(ResultsOutOfRange, PetscSaysAResidualThatIsNoNumberInWords) {
  Deck d = portal_frame();
  d.element_loads = {{2, 1, "GL", "GY", {-1e308}}};
  Workspace ws;
  ws.write("deck.bef", d.command_file("NJJJJN"));
  ws.write("deck.str", d.structure_file());
  const testing_support::ProgramRun run =
      run_binary(TRAGWERK_BINARY, {"--ohne-grenzen", "--loeser=petsc", "deck.bef", "deck.str"});
  EXPECT_EQ(1, run.status);
  EXPECT_TRUE(std::regex_match(
      run.err, std::regex("tragwerk: kein Ergebnis: das Gleichungssystem wurde nicht geloest "
                          "\\(nicht konvergiert\\), siehe LPT1 \\(Lastfall 1, [0-9]+ "
                          "Iterationen, Residuum keine Zahl\\)\n")))
      << run.err;
  std::set<std::string> names;
  for (const auto& [name, bytes] : e2e::folder_files(ws.path())) names.insert(name);
  EXPECT_EQ((std::set<std::string>{"E", "LPT1", "deck.bef", "deck.str"}), names);
  const std::string report = testing_support::report_text(ws.read("LPT1"));
  EXPECT_NE(std::string::npos, report.find("\nGLEICH.-SYSTEM NICHT GELOEST: LASTFALL     1"));
  EXPECT_EQ(std::string::npos, report.find("VERSCHIEBUNGEN DER STRUKTUR"));
}
#endif
