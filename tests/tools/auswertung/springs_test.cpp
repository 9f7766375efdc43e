// tragwerk-auswertung on the export of a structure with spring supports and hinges: the springs'
// forces are reactions (their rows marked "-FEDER"), so the equilibrium balances with them and
// fails without them; the relative rotations across the hinges are element values like others.
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/deck.hpp"
#include "support/workspace.hpp"

namespace {

using testing_support::Deck;
using testing_support::run_binary;
using testing_support::Workspace;

// A beam on two vertical springs, held in UX at node 1, hinged in the middle where it is loaded
// and held by a third spring.
Deck sprung_beam() {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9.0};
  d.names = {"UX", "UY", "RZ"};
  d.references = {{1, {9, 21000, 10, 8000, 0, 0, 0}}};
  d.nodes = {{1, {0, 0, 0}}, {2, {300, 0, 0}}, {3, {600, 0, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}};
  d.supports = {{1, {{"UX", 0.0}}}};
  d.springs = {{1, {{"UY", 40.0}}}, {2, {{"UY", 25.0}}}, {3, {{"UY", 90.0}}}};
  d.releases = {{1, 2, {{"MZ", 0.0}}}};
  d.loads = {{2, 1, {3, -100, 0}}};
  return d;
}

// The relative rest of load case 1 in the equilibrium table.
double rest_of_case_one(const std::string& out) {
  const std::regex line(R"(\nLF1 +\S+ +\S+ +\S+ +(\S+)( +ZU GROSS)?\n)");
  std::smatch m;
  if (!std::regex_search(out, m, line)) {
    ADD_FAILURE() << out;
    return 1.0;
  }
  return std::stod(m[1].str());
}

TEST(AuswertungWithSprings, BalancesWithTheSpringForcesAndNotWithout) {
  Workspace ws;
  const Deck d = sprung_beam();
  ws.write("B", d.command_file("NNJJJJ"));
  ws.write("S", d.structure_file());
  ASSERT_EQ(0, run_binary(TRAGWERK_BINARY, {"--csv=x", "B", "S"}).status);
  const std::string reactions = ws.read("x-reaktionen.csv");
  for (const char* node : {"1", "2", "3"})
    EXPECT_NE(std::string::npos, reactions.find("\n1," + std::string(node) + ",UY-FEDER,"))
        << reactions;
  EXPECT_NE(std::string::npos, ws.read("x-elemente.csv").find("\n1,1,BALKEN2,2,DMZ,"));

  const auto with = run_binary(TRAGWERK_AUSWERTUNG_BINARY, {"x"});
  ASSERT_EQ(0, with.status) << with.err;
  EXPECT_EQ("", with.err);
  EXPECT_LT(rest_of_case_one(with.out), 1e-12) << with.out;
  EXPECT_NE(std::string::npos, with.out.find("UY-FEDER")) << with.out;
  EXPECT_NE(std::string::npos, with.out.find("DMZ")) << with.out;

  // The same export without the springs' rows: the loads stand alone.
  std::istringstream in(reactions);
  std::string rigid;
  for (std::string row; std::getline(in, row);)
    if (row.find("-FEDER") == std::string::npos) rigid += row + "\n";
  ws.write("x-reaktionen.csv", rigid);
  const auto without = run_binary(TRAGWERK_AUSWERTUNG_BINARY, {"x"});
  EXPECT_EQ(1, without.status) << without.err;
  EXPECT_NE(std::string::npos, without.err.find("LF1 nicht im Gleichgewicht")) << without.err;
  EXPECT_GT(rest_of_case_one(without.out), 0.1) << without.out;
}

}  // namespace
