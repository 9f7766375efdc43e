// A cantilever plate in bending meshed by each plane element kind of codes 2, 3 and 5, run by the
// built program in the legacy mode and in the large mode on the band solver and on CHOLMOD: the
// tip deflection of a coarse mesh within a stated share of beam theory with shear deformation
// (the 4-node quadrilateral not locked), closer on the mesh twice as fine, and the same in every
// mode; the run's folder holds its inputs, the report, P and the export tables only.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "support/deck.hpp"
#include "support/workspace.hpp"

using testing_support::Deck;
using testing_support::report_text;
using testing_support::run_binary;
using testing_support::Workspace;

namespace {

// The plate: length, depth, thickness, material, the tip load (total, downwards).
constexpr double L = 8.0, H = 1.0, T = 0.2, E = 30000.0, NU = 0.2, P = 0.1;

// Beam theory with shear deformation: PL^3/(3EI) + PL/(k G A), k = 5/6 for a rectangle.
double beam_deflection() {
  const double I = T * H * H * H / 12.0, A = T * H, G = E / (2.0 * (1.0 + NU));
  return P * L * L * L / (3.0 * E * I) + P * L / (5.0 / 6.0 * G * A);
}

struct Mesh {
  Deck deck;
  int tip = 0;  // the node at the middle of the loaded end
};

// nx by ny cells of the kind (code 2: each cell two 6-node triangles); the nodes numbered
// column by column, the left end held, the load on the right end as the consistent nodal forces
// of a uniform shear (1/2, 1/2 per linear edge; 1/6, 4/6, 1/6 per quadratic edge).
Mesh cantilever(double code, int nx, int ny) {
  const bool quadratic = code != 3.0;
  const int f = quadratic ? 2 : 1;
  Mesh m;
  Deck& d = m.deck;
  d.type_codes = {code};
  d.references = {{1, {code, T, E, NU, 0, 0, 0}}};
  std::map<std::pair<int, int>, int> id;
  for (int i = 0; i <= f * nx; ++i) {
    for (int j = 0; j <= f * ny; ++j) {
      if (code == 5.0 && i % 2 == 1 && j % 2 == 1) continue;  // no centre node
      const int n = static_cast<int>(id.size()) + 1;
      id[{i, j}] = n;
      d.nodes.push_back({n, {i * L / (f * nx), j * H / (f * ny), 0.0}});
    }
  }
  const auto at = [&](int i, int j) { return id.at({i, j}); };
  for (int ex = 0; ex < nx; ++ex) {
    for (int ey = 0; ey < ny; ++ey) {
      const int i = f * ex, j = f * ey;
      std::vector<std::vector<int>> cells;
      if (code == 3.0) cells.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
      if (code == 5.0)
        cells.push_back({at(i, j), at(i + 2, j), at(i + 2, j + 2), at(i, j + 2), at(i + 1, j),
                         at(i + 2, j + 1), at(i + 1, j + 2), at(i, j + 1)});
      if (code == 2.0) {
        cells.push_back({at(i, j), at(i + 2, j), at(i + 2, j + 2), at(i + 1, j), at(i + 2, j + 1),
                         at(i + 1, j + 1)});
        cells.push_back({at(i, j), at(i + 2, j + 2), at(i, j + 2), at(i + 1, j + 1),
                         at(i + 1, j + 2), at(i, j + 1)});
      }
      for (const auto& c : cells)
        d.elements.push_back({static_cast<int>(d.elements.size()) + 1, 1, c});
    }
  }
  for (int j = 0; j <= f * ny; ++j) d.supports.push_back({at(0, j), {{"UX", 0.0}, {"UY", 0.0}}});
  std::map<int, double> share;
  for (int ey = 0; ey < ny; ++ey) {
    if (quadratic) {
      share[2 * ey] += 1.0 / 6.0 / ny;
      share[2 * ey + 1] += 4.0 / 6.0 / ny;
      share[2 * ey + 2] += 1.0 / 6.0 / ny;
    } else {
      share[ey] += 0.5 / ny;
      share[ey + 1] += 0.5 / ny;
    }
  }
  for (const auto& [j, s] : share) d.loads.push_back({at(f * nx, j), 1, {0.0, -P * s}});
  m.tip = at(f * nx, f * ny / 2);
  return m;
}

// The displacements of load case 1 from the --csv table, by node: UX, UY.
std::map<int, std::pair<double, double>> displacements(const std::string& csv) {
  std::map<int, std::pair<double, double>> u;
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string v; std::getline(fields, v, ',');) f.push_back(v);
    if (f.size() >= 4 && f[0] == "1") u[std::stoi(f[1])] = {std::stod(f[2]), std::stod(f[3])};
  }
  return u;
}

const std::vector<std::vector<std::string>> MODES{
    {}, {"--ohne-grenzen", "--loeser=band"}, {"--ohne-grenzen", "--loeser=cholmod"}};

struct ModeRun {
  std::map<int, std::pair<double, double>> u;
  std::string report;
};

ModeRun run_mesh(const Mesh& m, const std::vector<std::string>& mode) {
  Workspace ws;
  ws.write("B", m.deck.command_file("NNJJJJ"));
  ws.write("S", m.deck.structure_file());
  std::vector<std::string> args = mode;
  args.insert(args.end(), {"--csv=x", "B", "S"});
  const testing_support::ProgramRun run = run_binary(TRAGWERK_BINARY, args);
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ("", run.err);
  std::set<std::string> files;
  for (const auto& [name, content] : testing_support::tree_map(ws.path())) files.insert(name);
  EXPECT_EQ((std::set<std::string>{"B", "S", "LPT1", "P", "x-elemente.csv", "x-knoten.csv",
                                   "x-lasten.csv", "x-reaktionen.csv", "x-verschiebungen.csv",
                                   "x-knotenspannungen.csv"}),
            files);
  EXPECT_EQ(ws.read("B"), m.deck.command_file("NNJJJJ"));
  EXPECT_EQ(ws.read("S"), m.deck.structure_file());
  return {displacements(ws.read("x-verschiebungen.csv")), report_text(ws.read("LPT1"))};
}

struct CantileverCase {
  const char* name;
  double code;
  int nx, ny;        // the coarse mesh; the fine one has twice as many cells each way
  double tolerance;  // of the coarse mesh's tip deflection against beam theory
};

class PlaneCantilever : public ::testing::TestWithParam<CantileverCase> {};

TEST_P(PlaneCantilever, TipDeflectionNearBeamTheoryInEveryModeAndCloserWhenFiner) {
  const CantileverCase& c = GetParam();
  const double beam = beam_deflection();
  double error[2] = {};
  for (int fine = 0; fine <= 1; ++fine) {
    const Mesh m = cantilever(c.code, c.nx << fine, c.ny << fine);
    std::vector<ModeRun> runs;
    for (const auto& mode : MODES) {
      SCOPED_TRACE(std::string(c.name) + (mode.empty() ? " legacy" : " " + mode.back()));
      runs.push_back(run_mesh(m, mode));
    }
    ASSERT_EQ(m.deck.nodes.size(), runs[0].u.size());
    const double tip = -runs[0].u.at(m.tip).second;
    error[fine] = std::abs(tip - beam) / beam;
    // Every mode the same field, to rounding.
    for (std::size_t k = 1; k < runs.size(); ++k) {
      ASSERT_EQ(runs[0].u.size(), runs[k].u.size());
      for (const auto& [node, uv] : runs[0].u) {
        EXPECT_NEAR(uv.first, runs[k].u.at(node).first, 1e-9 * beam) << c.name << " " << node;
        EXPECT_NEAR(uv.second, runs[k].u.at(node).second, 1e-9 * beam) << c.name << " " << node;
      }
    }
    // Each element's centre line and a line for each corner.
    std::size_t centres = 0, corners = 0;
    for (std::size_t at = 0; (at = runs[0].report.find(" MITTE ", at)) != std::string::npos; ++at)
      ++centres;
    for (std::size_t at = 0; (at = runs[0].report.find(" KNOTEN ", at)) != std::string::npos; ++at)
      ++corners;
    EXPECT_EQ(m.deck.elements.size(), centres) << c.name;
    EXPECT_EQ(m.deck.elements.size() * (c.code == 2.0 ? 3 : 4), corners) << c.name;
  }
  EXPECT_LT(error[0], c.tolerance) << c.name << ": " << error[0] * 100 << " %";
  EXPECT_LT(error[1], error[0]) << c.name;
}

INSTANTIATE_TEST_SUITE_P(EachPlaneElement, PlaneCantilever,
                         ::testing::Values(CantileverCase{"quad4_8x2", 3.0, 8, 2, 0.015},
                                           CantileverCase{"quad8_4x1", 5.0, 4, 1, 0.02},
                                           CantileverCase{"triangle6_4x1", 2.0, 4, 1, 0.02}),
                         [](const auto& info) { return std::string(info.param.name); });

// A midside node moved from its edge's middle by more than a quarter of the edge, a corner
// moved across the element: refused by the assembly in every mode, naming the element, with
// no results.
TEST(PlaneCantilever, DistortedElementIsRefusedWithItsNumberInEveryMode) {
  for (const double code : {2.0, 3.0, 5.0}) {
    Mesh m = cantilever(code, 4, 1);
    // Element 1's first midside node (node 4 of the triangle, 5 of the 8-node quadrilateral)
    // moved along its edge to near corner 1; the 4-node one's corner 4 moved across corner 1.
    testing_support::DeckElement& e = m.deck.elements.at(0);
    const std::size_t moved = code == 5.0 ? 4 : 3;
    testing_support::DeckNode& n = m.deck.nodes.at(static_cast<std::size_t>(e.nodes.at(moved) - 1));
    if (code == 3.0) {
      n.x[1] -= 1.5 * H;
    } else {
      n.x = m.deck.nodes.at(static_cast<std::size_t>(e.nodes.at(0) - 1)).x;
      n.x[0] += 0.1 * L / 4.0;
    }
    for (const auto& mode : MODES) {
      SCOPED_TRACE(std::to_string(code) + (mode.empty() ? " legacy" : " " + mode.back()));
      Workspace ws;
      ws.write("B", m.deck.command_file("NNJJJJ"));
      ws.write("S", m.deck.structure_file());
      std::vector<std::string> args = mode;
      args.insert(args.end(), {"B", "S"});
      const testing_support::ProgramRun run = run_binary(TRAGWERK_BINARY, args);
      EXPECT_EQ(1, run.status);
      const std::string report = report_text(ws.read("LPT1"));
      EXPECT_NE(std::string::npos,
                report.find("\nFEHLER: ELEMENT    1 VERZERRT (JACOBI-DETERMINANTE NICHT POSITIV "
                            "ODER\nSEITENMITTENKNOTEN ZU WEIT VON DER MITTE SEINER KANTE)\n"))
          << report.substr(report.find("FEHLER"));
      EXPECT_EQ(std::string::npos, report.find("ERGEBNISSE"));
      EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
      EXPECT_NE(std::string::npos, run.err.find("LPT1")) << run.err;
      std::set<std::string> files;
      for (const auto& [name, content] : testing_support::tree_map(ws.path())) files.insert(name);
      // The work files stay as after any refused assembly: E, and the band's G.
      std::set<std::string> expected{"B", "S", "LPT1", "E"};
      if (mode.empty() || mode.back() == "--loeser=band") expected.insert("G");
      EXPECT_EQ(expected, files);
    }
  }
}

}  // namespace
