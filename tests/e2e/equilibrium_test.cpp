// The equilibrium check end to end: a load case whose loads and reactions do not balance gets a
// warning after its results and the run status 1, naming the load case on standard error, on
// every solver; sound decks with the supports' every way of taking a load print nothing more.
#include <array>
#include <map>
#include <ostream>
#include <regex>
#include <set>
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

struct Solved {
  testing_support::ProgramRun run;
  std::set<std::string> names;
  std::string report;
};

Solved solve(const Deck& d, const std::vector<std::string>& mode, const std::string& flags) {
  Workspace ws;
  ws.write("deck.bef", d.command_file(flags));
  ws.write("deck.str", d.structure_file());
  std::vector<std::string> args = mode;
  args.insert(args.end(), {"deck.bef", "deck.str"});
  Solved s;
  s.run = run_binary(TRAGWERK_BINARY, args);
  for (const auto& [name, bytes] : e2e::folder_files(ws.path())) s.names.insert(name);
  s.report = testing_support::report_text(ws.read("LPT1"));
  EXPECT_EQ(d.command_file(flags), ws.read("deck.bef"));
  EXPECT_EQ(d.structure_file(), ws.read("deck.str"));
  return s;
}

// A triangle of bars on nodes 1 (0,0), 2 (4,0), 3 (2,3), held at 1 and vertically at 2.
Deck bar_triangle() {
  Deck d;
  d.nodes = {{1, {0, 0, 0}}, {2, {4, 0, 0}}, {3, {2, 3, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}, {3, 1, {1, 3}}};
  d.references = {{1, {4, 2.1e8, 0.001, 0, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {2, {{"UY", 0.0}}}};
  d.loads = {{3, 1, {10, -5}}, {3, 2, {-4, -8}}};
  return d;
}

struct Sound {
  const char* name;
  Deck deck;
  const char* flags;
};

void PrintTo(const Sound& c, std::ostream* os) { *os << c.name; }

std::vector<Sound> sound() {
  std::vector<Sound> s;
  s.push_back({"FixedSupports", bar_triangle(), "NJJJJJ"});
  Deck moved = bar_triangle();
  moved.supports[0].slots[0].second = 0.01;  // node 1 moved along x
  moved.supports[1].slots[0].second = -0.02;
  s.push_back({"PrescribedDisplacements", moved, "NJJJJJ"});
  Deck twice = bar_triangle();
  twice.supports.push_back({1, {{"UX", 0.0}}});  // the fixed support given again
  s.push_back({"FixedSupportGivenTwice", twice, "NJJJJJ"});
  Deck on_support = bar_triangle();
  on_support.loads.push_back({1, 1, {3, 7}});  // straight into the support
  on_support.loads.push_back({2, 2, {2, -6}});
  s.push_back({"LoadsOnTheSupports", on_support, "NJJJJJ"});
  Deck far = moved;
  for (auto& n : far.nodes) n.x = {n.x[0] + 1e5, n.x[1] - 2e5, 0};
  s.push_back({"FarFromTheOrigin", far, "NJJJJJ"});
  s.push_back({"ReactionsNotAskedFor", moved, "NJJJNJ"});
  return s;
}

class SoundDeck : public ::testing::TestWithParam<Sound> {};

TEST_P(SoundDeck, BalancesOnEverySolverAndPrintsNothingMore) {
  const Sound& c = GetParam();
  for (const auto& mode : EVERY_SOLVER) {
    const Solved s = solve(c.deck, mode, c.flags);
    EXPECT_EQ(0, s.run.status) << mode.size() << s.run.err;
    EXPECT_EQ("", s.run.err);
    EXPECT_EQ(std::string::npos, s.report.find("GLEICHGEWICHT")) << s.report;
    EXPECT_NE(std::string::npos, s.report.find("*ERGEBNISSE LASTFALL  2*")) << s.report;
    EXPECT_EQ((std::set<std::string>{"LPT1", "P", "deck.bef", "deck.str"}), s.names);
  }
}

INSTANTIATE_TEST_SUITE_P(Supports, SoundDeck, ::testing::ValuesIn(sound()),
                         [](const auto& info) { return std::string(info.param.name); });

// The lines of a report's text.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

TEST(Equilibrium, PrescribedDisplacementGivenTwiceIsWarnedAfterEachLoadCase) {
  // The same prescribed displacement in two entries adds its penalty term twice on the one
  // penalty diagonal: the support moves twice as far and the second slot's reaction is the
  // penalty's own force, 1E28, which nothing balances.
  Deck d = bar_triangle();
  d.supports = {{1, {{"UX", 0.01}, {"UY", 0.0}}}, {1, {{"UX", 0.01}}}, {2, {{"UY", 0.0}}}};
  const std::regex line(
      "tragwerk: Ergebnis pruefen: Lasten und Auflagerreaktionen nicht im Gleichgewicht, siehe "
      "LPT1 \\(Lastfall 1: Rest (\\S+) der Lasten, 1 weitere Lastfaelle\\)\n");
  for (const auto& mode : EVERY_SOLVER) {
    const Solved s = solve(d, mode, "NJJJJJ");
    EXPECT_EQ(1, s.run.status) << mode.size();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(s.run.err, m, line)) << s.run.err;
    EXPECT_GT(std::stod(m[1]), 1e-3);
    // Every result is there; the warning follows the last reaction of each load case.
    EXPECT_EQ((std::set<std::string>{"LPT1", "P", "deck.bef", "deck.str"}), s.names);
    const std::vector<std::string> lines = lines_of(s.report);
    std::vector<std::size_t> warnings;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind("WARNUNG: LASTFALL", 0) == 0) warnings.push_back(i);
    ASSERT_EQ(2u, warnings.size()) << s.report;
    for (int lf = 1; lf <= 2; ++lf) {
      const std::size_t w = warnings[static_cast<std::size_t>(lf - 1)];
      EXPECT_EQ("WARNUNG: LASTFALL    " + std::to_string(lf) + " NICHT IM GLEICHGEWICHT:",
                lines[w]);
      EXPECT_EQ(0u, lines[w + 1].rfind("REST VON LASTEN UND AUFLAGERREAKTIONEN ", 0));
      EXPECT_EQ("ERGEBNIS PRUEFEN", lines[w + 2]);
      // Just before it, after an empty line, the last reaction: node 2, UY.
      EXPECT_EQ("", lines[w - 1]);
      EXPECT_EQ(0u, lines[w - 2].rfind("    2     UY-KOMPONENTE: ", 0)) << lines[w - 2];
    }
    EXPECT_EQ(lines.size(), warnings[1] + 3 + (lines.back().empty() ? 1 : 0)) << s.report;
  }
}

// A chain of n plane beams of 1 on one pin at node 1: it turns about the pin. Beyond some 300
// beams the rounding remainder of its last pivot may pass the pivot rule; the loads and
// reactions then do not balance.
Deck pinned_chain(int n) {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9};
  d.names = {"UX", "UY", "RZ"};
  for (int i = 0; i <= n; ++i) d.nodes.push_back({i + 1, {1.0 * i, 0, 0}});
  for (int i = 1; i <= n; ++i) d.elements.push_back({i, 1, {i, i + 1}});
  d.references = {{1, {9, 2.1e8, 0.01, 1e-4, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}};
  d.loads = {{n + 1, 1, {1, -1, 0.5}}};
  return d;
}

TEST(Equilibrium, LongChainOnOnePinIsNeverPrintedAsSound) {
  const Deck d = pinned_chain(400);
  for (const auto& mode : EVERY_SOLVER) {
    if (mode.empty()) continue;  // 1203 equations: the large mode's
    const Solved s = solve(d, mode, "NJJJJJ");
    EXPECT_EQ(1, s.run.status) << mode.back();
    const bool refused = s.run.err.find("(Struktur verschieblich?)") != std::string::npos;
    const bool warned = s.run.err.find("nicht im Gleichgewicht") != std::string::npos;
    EXPECT_TRUE(refused != warned) << s.run.err;
    if (warned) { EXPECT_NE(std::string::npos, s.report.find("ERGEBNIS PRUEFEN")) << mode.back(); }
  }
}

}  // namespace
