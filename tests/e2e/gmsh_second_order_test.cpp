// A second-order Gmsh mesh end to end: a cantilever plate of 8-node quadrilaterals (or of
// 9-node ones, their centres left out) converted by tragwerk-gmsh, its edges' groups the
// supports and the consistent tip load, and run by tragwerk: the tip deflection against beam
// theory with shear deformation, every file of the folder, the consoles and the status.
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/workspace.hpp"
#include "tools/gmsh/meshes.hpp"

using testing_support::run_binary;
using testing_support::Workspace;

namespace {

constexpr double L = 8.0, H = 1.0, T = 0.2, E = 30000.0, NU = 0.2, P = 0.1;

double beam_deflection() {
  const double I = T * H * H * H / 12.0, A = T * H, G = E / (2.0 * (1.0 + NU));
  return P * L * L * L / (3.0 * E * I) + P * L / (5.0 / 6.0 * G * A);
}

// nx x 1 cells of 8 or 9 nodes along x; the left edge held, the right edge loaded with the
// total -P, its middle marked. The centre nodes of 9-node cells come after all others.
gmsh_test::TestMesh cantilever(int nx, int nodes_per_cell) {
  gmsh_test::TestMesh m;
  std::map<std::pair<int, int>, int> id;
  for (int i = 0; i <= 2 * nx; ++i)
    for (int j = 0; j <= 2; ++j)
      if (i % 2 == 0 || j != 1) id[{i, j}] = m.node(i * L / (2 * nx), j * H / 2);
  if (nodes_per_cell == 9)
    for (int i = 1; i < 2 * nx; i += 2) id[{i, 1}] = m.node(i * L / (2 * nx), H / 2);
  const auto at = [&](int i, int j) { return id.at({i, j}); };
  for (int e = 0; e < nx; ++e) {
    const int i = 2 * e;
    std::vector<int> cell = {at(i, 0),     at(i + 2, 0), at(i + 2, 2), at(i, 2),
                             at(i + 1, 0), at(i + 2, 1), at(i + 1, 2), at(i, 1)};
    if (nodes_per_cell == 9) cell.push_back(at(i + 1, 1));
    m.elements.push_back({nodes_per_cell == 9 ? 10 : 16, 1, cell});
  }
  m.elements.push_back({8, 2, {at(0, 2), at(0, 0), at(0, 1)}});
  m.elements.push_back({8, 3, {at(2 * nx, 0), at(2 * nx, 2), at(2 * nx, 1)}});
  m.elements.push_back({15, 4, {at(2 * nx, 1)}});
  m.group(2, 1, "PLATTE");
  m.group(1, 2, "LAGER UX UY");
  m.group(1, 3, "LASTSUMME 1 UY -0.1");
  m.group(0, 4, "SPITZE");
  return m;
}

TEST(GmshSecondOrder, CantileverOfQuadrilateralsRunsWithinBeamTheory) {
  std::string structures[2];
  for (const int nodes : {8, 9}) {
    Workspace ws;
    const std::string mesh = cantilever(4, nodes).text();
    ws.write("netz.msh", mesh);
    const auto gmsh = run_binary(TRAGWERK_GMSH_BINARY,
                                 {"netz.msh", "aus", "--referenz", "PLATTE=5,0.2,30000,0.2"});
    ASSERT_EQ(0, gmsh.status) << gmsh.err;
    EXPECT_EQ("", gmsh.err);
    EXPECT_NE(std::string::npos, gmsh.out.find("Knoten NKN 23, Elemente NEL 4 (0 Dreiecke, 4 "
                                               "Dreiecke mit 6 oder Vierecke mit 4 oder 8 Knoten"))
        << gmsh.out;
    EXPECT_EQ(nodes == 9, gmsh.out.find("4 Vierecke mit 9 Knoten als Vierecke mit 8 Knoten "
                                        "übernommen (ohne Mittelknoten)") != std::string::npos)
        << gmsh.out;
    const std::string marked = "Merkpunkt \"SPITZE\": Knoten ";
    const std::size_t mark = gmsh.out.find(marked);
    ASSERT_NE(std::string::npos, mark) << gmsh.out;
    const int tip = std::stoi(gmsh.out.substr(mark + marked.size()));
    structures[nodes - 8] = ws.read("aus.str");

    const auto run = run_binary(TRAGWERK_BINARY, {"--csv", "x", "aus.bef", "aus.str"});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ("", run.err);
    std::set<std::string> files;
    for (const auto& [name, content] : testing_support::tree_map(ws.path())) files.insert(name);
    EXPECT_EQ((std::set<std::string>{"netz.msh", "aus.bef", "aus.str", "LPT1", "P",
                                     "x-elemente.csv", "x-knoten.csv", "x-lasten.csv",
                                     "x-reaktionen.csv", "x-verschiebungen.csv",
                                     "x-knotenspannungen.csv"}),  // a plane mesh's nodal stresses
              files);
    EXPECT_EQ(mesh, ws.read("netz.msh"));
    std::istringstream u(ws.read("x-verschiebungen.csv"));
    std::string line;
    double uy = 0.0;
    while (std::getline(u, line))
      if (line.rfind("1," + std::to_string(tip) + ",", 0) == 0)
        uy = std::stod(line.substr(line.rfind(',') + 1));
    const double error = std::fabs(-uy - beam_deflection()) / beam_deflection();
    EXPECT_LT(error, 0.02) << uy << " against " << -beam_deflection();  // 1.41 %
  }
  EXPECT_EQ(structures[0], structures[1]);  // the centres left out, the same deck
}

// The self-weight option: an EIGE record of its own load case; the reactions carry the weight.
TEST(GmshSecondOrder, SelfWeightOptionGivesReactionsEqualToTheWeight) {
  Workspace ws;
  ws.write("netz.msh", cantilever(4, 8).text());
  const auto gmsh = run_binary(
      TRAGWERK_GMSH_BINARY,
      {"netz.msh", "aus", "--referenz", "PLATTE=5,0.2,30000,0.2", "--eigengewicht", "2,25,0,-1"});
  ASSERT_EQ(0, gmsh.status) << gmsh.err;
  EXPECT_EQ("", gmsh.err);
  EXPECT_NE(std::string::npos,
            gmsh.out.find("  Eigengewicht in Lastfall 2: Wichte 25, Richtung (0, -1, 0)\n"))
      << gmsh.out;
  const auto run = run_binary(TRAGWERK_BINARY, {"--csv", "x", "aus.bef", "aus.str"});
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_EQ("", run.err);  // the equilibrium check silent
  std::set<std::string> files;
  for (const auto& [name, content] : testing_support::tree_map(ws.path())) files.insert(name);
  EXPECT_EQ((std::set<std::string>{"netz.msh", "aus.bef", "aus.str", "LPT1", "P", "x-elemente.csv",
                                   "x-elementlasten.csv", "x-ersatzlasten.csv", "x-knoten.csv",
                                   "x-knotenspannungen.csv", "x-lasten.csv", "x-reaktionen.csv",
                                   "x-verschiebungen.csv"}),
            files);
  std::map<std::pair<int, std::string>, double> sum;  // (load case, freedom)
  std::istringstream in(ws.read("x-reaktionen.csv"));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string v; std::getline(fields, v, ',');) f.push_back(v);
    ASSERT_EQ(4u, f.size()) << line;
    sum[{std::stoi(f[0]), f[2]}] += std::stod(f[3]);
  }
  const double weight = 25 * T * L * H;
  const auto total = [&sum](int load_case, const char* freedom) {
    return sum[{load_case, freedom}];
  };
  EXPECT_NEAR(weight, total(2, "UY"), 1e-9 * weight);
  EXPECT_NEAR(0.0, total(2, "UX"), 1e-9 * weight);
  EXPECT_NEAR(P, total(1, "UY"), 1e-4 * P);  // the tip load, its shares in six digits
}

}  // namespace
