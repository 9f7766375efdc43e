// tragwerk --ohne-grenzen --zeiten: the same run, console, files and status as without it, and
// on standard error one line a phase in the order of the run, then their sum; a failed run keeps
// its one line; without --ohne-grenzen the option is refused before any file is touched.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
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

// Checks that asking for phase times changes nothing but standard error, by running the same deck
// with and without --zeiten and comparing the results. Each run gets its own folder through
// run_in_fresh_folder, which returns the program's output together with the bytes of the files
// left there. The timed output is then parsed line by line, and the phase names, their order and
// their sum are checked. Two further tests cover a run that fails and the option given without
// --ohne-grenzen.
struct TimedRun {
  testing_support::ProgramRun run;
  std::map<std::string, std::string> files;
};

// Options are taken by value because the two file names are appended to them, which puts the
// options first on the command line. The folder is read while ws still exists, and the result is
// keyed by name, so two runs compare equal whatever the directory order.
TimedRun run_in_fresh_folder(const std::string& commands, const std::string& structure,
                             std::vector<std::string> options) {
  Workspace ws;
  ws.write("deck.bef", commands);
  ws.write("deck.str", structure);
  options.push_back("deck.bef");
  options.push_back("deck.str");
  TimedRun r;
  r.run = run_binary(TRAGWERK_BINARY, options);
  r.files = e2e::folder_map(ws.path());
  return r;
}

}  // namespace

// The phases are listed in the order they must be printed, without the closing "zusammen" line,
// which the test handles apart.
struct SolverPhases {
  const char* name;
  std::vector<std::string> options;
  std::vector<std::string> phases;
};

class PhaseTimes : public ::testing::TestWithParam<SolverPhases> {};

TEST_P(PhaseTimes, EachPhaseOnceInTheOrderOfTheRunAndTheRunUnchanged) {
  const std::string commands = source_file("examples/scheibe.bef");
  const std::string structure = source_file("examples/scheibe.str");
  ASSERT_NE("", structure);
  std::vector<std::string> options = GetParam().options;
  const TimedRun plain = run_in_fresh_folder(commands, structure, options);
  options.push_back("--zeiten");
  const TimedRun timed = run_in_fresh_folder(commands, structure, options);
  // Two runs that failed alike would satisfy the comparisons below, so success is required first.
  ASSERT_EQ(0, plain.run.status) << plain.run.err;
  EXPECT_EQ(plain.run.status, timed.run.status);
  EXPECT_EQ(plain.run.out, timed.run.out);
  // This covers LPT1 too: times may not find their way into the report.
  EXPECT_EQ(plain.files, timed.files);
  EXPECT_EQ("", plain.run.err);

  // Every line on standard error has to match, so a stray warning fails the test as well. The time
  // needs exactly six decimals.
  const std::regex line(R"(tragwerk: Zeit +(\d+\.\d{6}) s (.+))");
  std::vector<std::string> phases;
  // The total starts at -1 so that a missing "zusammen" line fails: the sum of the times is never
  // negative, and the tolerance is only about 3.5 microseconds for seven phases.
  double sum = 0.0, total = -1.0;
  std::istringstream err(timed.run.err);
  for (std::string text; std::getline(err, text);) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, line)) << text;
    // The total is kept out of both the sum and the list of phases; otherwise it would count twice
    // and appear as an extra phase.
    if (m[2] == "zusammen") total = std::stod(m[1]);
    else sum += std::stod(m[1]), phases.push_back(m[2]);
  }
  EXPECT_EQ(GetParam().phases, phases) << timed.run.err;
  // The sum of the printed times, each rounded to a microsecond.
  EXPECT_NEAR(total, sum, 0.0000005 * static_cast<double>(phases.size()) + 1e-9) << timed.run.err;
}

// BandBySize names no solver and relies on the small deck being given the band solver. CHOLMOD has
// two more phases, the element check and the pattern, both before the stiffness.
INSTANTIATE_TEST_SUITE_P(
    Solvers, PhaseTimes,
    ::testing::Values(SolverPhases{"BandBySize",
                                   {"--ohne-grenzen"},
                                   {"Eingabe", "GESAMT (Steifigkeit)", "RAND (Lager)",
                                    "CHOLBA (Zerlegung)", "BELA (Lastfall)", "VORRUE (Lastfall)",
                                    "Bericht (Lastfall)"}},
                      SolverPhases{"Cholmod",
                                   {"--ohne-grenzen", "--loeser=cholmod"},
                                   {"Eingabe", "GESAMT (Elemente pruefen)", "GESAMT (Muster)",
                                    "GESAMT (Steifigkeit)", "RAND (Lager)", "CHOLBA (Zerlegung)",
                                    "BELA (Lastfall)", "VORRUE (Lastfall)", "Bericht (Lastfall)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhaseTimesOfAFailure, AFailedRunKeepsItsOneLine) {
  testing_support::Deck d;  // two bars in a line, free to move sideways: singular
  d.nodes = {{1, {0, 0, 0}}, {2, {1, 0, 0}}, {3, {2, 0, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}};
  d.references = {{1, {4, 2.1e8, 0.001, 0, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}};
  // The load acts along the bars, so only the unsupported sideways freedom of nodes 2 and 3 makes
  // the system singular.
  d.loads = {{3, 1, {10.0, 0.0}}};
  for (const char* solver : {"--loeser=band", "--loeser=cholmod"}) {
    // The expected text comes from an untimed run with the same solver, since the two solvers may
    // name different equations for the same mechanism.
    const TimedRun plain =
        run_in_fresh_folder(d.command_file(), d.structure_file(), {"--ohne-grenzen", solver});
    const TimedRun timed = run_in_fresh_folder(d.command_file(), d.structure_file(),
                                               {"--ohne-grenzen", solver, "--zeiten"});
    EXPECT_EQ(1, timed.run.status) << solver;
    EXPECT_EQ(plain.run.err, timed.run.err) << solver;
    EXPECT_EQ(plain.run.out, timed.run.out) << solver;
    EXPECT_EQ(plain.files, timed.files) << solver;
  }
}

// Status 2 sets a refused option apart from a failed calculation, which gives 1. The empty console
// shows that the run never began, and the exact file map that not even LPT1 was created.
TEST(PhaseTimesOption, RefusedWithoutTheLargeModeBeforeAnyFileIsTouched) {
  const std::string commands = source_file("examples/scheibe.bef");
  const std::string structure = source_file("examples/scheibe.str");
  const TimedRun r = run_in_fresh_folder(commands, structure, {"--zeiten"});
  EXPECT_EQ(2, r.run.status);
  EXPECT_EQ("", r.run.out);
  EXPECT_EQ("tragwerk: die Option --zeiten gilt nur mit --ohne-grenzen (Hilfe: tragwerk --help)\n",
            r.run.err);
  const std::map<std::string, std::string> untouched{{"deck.bef", commands},
                                                     {"deck.str", structure}};
  EXPECT_EQ(untouched, r.files);
}
