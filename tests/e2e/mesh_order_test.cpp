// tragwerk-gmsh --ohne-grenzen above the legacy equations: the nodes keep the mesh's order (the
// large mode's sparse solver orders the equations itself), --umnummerieren searches the small
// band width anyway, and that band is the one tragwerk-nummer finds on the kept deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "in_process/in_process.hpp"
#include "model/model.hpp"
#include "support/workspace.hpp"
#include "tools/gmsh/meshes.hpp"

namespace {

using testing_support::run_binary;
using testing_support::tree_map;
using testing_support::Workspace;

// A plate of nx x ny squares, two triangles each, its node tags row by row along the long
// side, so that the mesh's order has about twice the band width of the best one.
gmsh_test::TestMesh long_plate(int nx, int ny) {
  gmsh_test::TestMesh plate;
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) plate.node(i, j);
  auto at = [&](int i, int j) { return j * (nx + 1) + i + 1; };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      plate.elements.push_back({2, 1, {at(i, j), at(i + 1, j), at(i + 1, j + 1)}});
      plate.elements.push_back({2, 1, {at(i, j), at(i + 1, j + 1), at(i, j + 1)}});
    }
  for (int j = 0; j <= ny; ++j) plate.elements.push_back({15, 2, {at(0, j)}});
  plate.elements.push_back({15, 3, {at(nx, ny)}});
  plate.group(2, 1, "PLATTE");
  plate.group(0, 2, "LAGER UX UY");
  plate.group(0, 3, "LAST 1 UY -5");
  return plate;
}

// The band width NBAND = (D + 1) * 2 of the triangles in the mesh's order of tags.
int mesh_band(const gmsh_test::TestMesh& mesh) {
  int D = 1;
  for (const auto& e : mesh.elements)
    for (int a : e.nodes)
      for (int b : e.nodes) D = std::max(D, std::abs(a - b));
  return (D + 1) * 2;
}

// The number after "NBAND" in the line of text that starts with head.
int band_in(const std::string& text, const std::string& head) {
  const std::size_t line = text.find(head);
  if (line == std::string::npos) return -1;
  const std::size_t at = text.find("NBAND", line);
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 5);
}

struct Converted {
  std::string structure;
  int band = 0;
};

TEST(MeshOrder, LargeModeKeepsItAboveTheLegacyEquationsUnlessAskedToRenumber) {
  const gmsh_test::TestMesh mesh = long_plate(30, 10);  // 341 nodes, 682 equations
  const std::string msh = mesh.text();
  const int unordered = mesh_band(mesh);
  std::map<bool, Converted> by_renumbering;
  for (const bool renumber : {false, true}) {
    SCOPED_TRACE(renumber ? "--umnummerieren" : "mesh order");
    Workspace ws;
    ws.write("platte.msh", msh);
    std::vector<std::string> args = {"platte.msh", "platte", "--referenz", "PLATTE=1,1,21000,0.3",
                                     "--ohne-grenzen"};
    if (renumber) args.emplace_back("--umnummerieren");
    const testing_support::ProgramRun r = run_binary(TRAGWERK_GMSH_BINARY, args);
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    const std::map<std::string, std::string> files = tree_map(ws.path());
    ASSERT_EQ(3u, files.size());
    EXPECT_EQ(msh, files.at("platte.msh"));
    const std::string& str = files.at("platte.str");
    EXPECT_NE(std::string::npos, files.at("platte.bef").find("*TYP"));

    const DeckReading read =
        read_deck_files(ws.path() / "platte.bef", ws.path() / "platte.str", DeckMode::Large);
    ASSERT_TRUE(read.ok) << read.report;
    EXPECT_EQ(341, read.NKN);
    EXPECT_EQ(682, read.NGL);
    const int band = band_in(r.out, "  Bandbreite");
    EXPECT_EQ(read.NBAND, band) << r.out;
    EXPECT_EQ(band, band_in(str, renumber ? "KNOTEN NACH KLEINER BANDBREITE NUMMERIERT (341 KNOTEN"
                                          : "KNOTEN IN DER REIHENFOLGE DES NETZES (341 KNOTEN"))
        << str.substr(0, 200);
    if (renumber) {
      EXPECT_LT(band, unordered);
      EXPECT_NE(std::string::npos,
                r.out.find("in der Reihenfolge des Netzes " + std::to_string(unordered) + ")"))
          << r.out;
    } else {
      EXPECT_EQ(unordered, band);
      EXPECT_NE(std::string::npos, r.out.find("nicht umnummeriert")) << r.out;
      // Node n of the deck is the mesh's node of tag n.
      for (int n = 1; n <= read.NKN; ++n) {
        const auto& x = mesh.nodes[static_cast<std::size_t>(n - 1)];
        ASSERT_EQ(x[0], M.XKN(2 * n - 1)) << n;
        ASSERT_EQ(x[1], M.XKN(2 * n)) << n;
      }
    }
    by_renumbering[renumber] = {str, band};
  }
  EXPECT_NE(by_renumbering[false].structure, by_renumbering[true].structure);

  // tragwerk-nummer on the kept deck finds the band of --umnummerieren.
  Workspace ws;
  ws.write("platte.msh", msh);
  ASSERT_EQ(0, run_binary(TRAGWERK_GMSH_BINARY, {"platte.msh", "platte", "--referenz",
                                                 "PLATTE=1,1,21000,0.3", "--ohne-grenzen"})
                   .status);
  const testing_support::ProgramRun n =
      run_binary(TRAGWERK_NUMMER_BINARY, {"platte.bef", "platte.str", "neu.str", "--ohne-grenzen"});
  ASSERT_EQ(0, n.status) << n.err;
  EXPECT_EQ("", n.err);
  EXPECT_EQ(by_renumbering[true].band, band_in(n.out, "nachher:")) << n.out;
  EXPECT_EQ(unordered, band_in(n.out, "vorher:")) << n.out;
  EXPECT_EQ(4u, tree_map(ws.path()).size());
}

// Within the legacy equations, and without --ohne-grenzen, the deck is the one of least band
// width whatever --umnummerieren says.
TEST(MeshOrder, SmallMeshesAreRenumberedInEitherMode) {
  const std::string msh = long_plate(12, 4).text();  // 65 nodes, 130 equations
  std::map<std::string, std::string> first;
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{}, std::vector<std::string>{"--ohne-grenzen"},
        std::vector<std::string>{"--ohne-grenzen", "--umnummerieren"},
        std::vector<std::string>{"--umnummerieren"}}) {
    Workspace ws;
    ws.write("p.msh", msh);
    std::vector<std::string> args = {"p.msh", "p", "--referenz", "PLATTE=1,1,21000,0.3"};
    args.insert(args.end(), extra.begin(), extra.end());
    const testing_support::ProgramRun r = run_binary(TRAGWERK_GMSH_BINARY, args);
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    const std::map<std::string, std::string> files = tree_map(ws.path());
    ASSERT_EQ(3u, files.size());
    EXPECT_NE(std::string::npos, files.at("p.str").find("KNOTEN NACH KLEINER BANDBREITE"));
    if (first.empty()) first = files;
    EXPECT_EQ(first, files);
  }
}

}  // namespace
