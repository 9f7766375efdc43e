// A plate from tragwerk-gmsh without a support group: the converter warns, and tragwerk refuses
// it on every solver with the same equation, node and degree of freedom, printing no results.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "meshes.hpp"
#include "support/workspace.hpp"

namespace {

using testing_support::run_binary;
using testing_support::Workspace;

// A plate of 4 x 2 squares, two triangles each, loaded at one corner, with no LAGER group.
std::string plate_without_supports() {
  gmsh_test::TestMesh m;
  int node[5][3];
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 2; ++j) node[i][j] = m.node(i, j);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 2; ++j) {
      m.elements.push_back({2, 1, {node[i][j], node[i + 1][j], node[i + 1][j + 1]}});
      m.elements.push_back({2, 1, {node[i][j], node[i + 1][j + 1], node[i][j + 1]}});
    }
  }
  m.elements.push_back({15, 2, {node[4][2]}});
  m.group(2, 1, "PLATTE");
  m.group(0, 2, "LAST 1 UY -1");
  return m.text();
}

TEST(GmshPlateWithoutSupports, IsRefusedByEverySolverNamingTheSameNode) {
  Workspace ws;
  ws.write("platte.msh", plate_without_supports());
  const testing_support::ProgramRun converted = run_binary(
      TRAGWERK_GMSH_BINARY, {"platte.msh", "platte", "--referenz", "PLATTE=1,0.2,30000,0.2"});
  ASSERT_EQ(0, converted.status) << converted.err;
  EXPECT_NE(std::string::npos, converted.err.find("keine Gruppe LAGER")) << converted.err;
  const std::string commands = ws.read("platte.bef"), structure = ws.read("platte.str");

  std::string named;  // the first solver's line on standard error
  for (const std::vector<std::string>& mode :
       {std::vector<std::string>{}, std::vector<std::string>{"--ohne-grenzen", "--loeser=band"},
        std::vector<std::string>{"--ohne-grenzen", "--loeser=cholmod"}}) {
    Workspace run;
    run.write("platte.bef", commands);
    run.write("platte.str", structure);
    std::vector<std::string> args = mode;
    args.insert(args.end(), {"platte.bef", "platte.str"});
    const testing_support::ProgramRun r = run_binary(TRAGWERK_BINARY, args);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(0u, r.err.rfind("tragwerk: kein Ergebnis: das Gleichungssystem ist singulaer "
                              "(Struktur verschieblich?), siehe LPT1 (Gleichung ",
                              0))
        << r.err;
    if (named.empty()) named = r.err;
    EXPECT_EQ(named, r.err);
    const std::string report = testing_support::report_text(run.read("LPT1"));
    EXPECT_EQ(std::string::npos, report.find("ERGEBNISSE LASTFALL")) << report;
    EXPECT_EQ(commands, run.read("platte.bef"));
    EXPECT_EQ(structure, run.read("platte.str"));
    EXPECT_FALSE(run.exists("P"));
  }
}

}  // namespace
