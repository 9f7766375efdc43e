// A quarter of a plate with a circular hole in tension, meshed in the test by each plane element
// kind of codes 2, 3 and 5, run by the built program in the large mode on the band solver and on
// CHOLMOD: the stress at the hole's edge against Kirsch's solution. The plate's outer edges carry
// the tractions of Kirsch's field (consistent nodal forces, 3 Gauss points per edge), so that
// its solution is the exact one whatever the plate's size: sigma_xx = 3 sigma_0 at the top of
// the hole, sigma_yy = -sigma_0 at its side. The quadratic elements within 1 % on a mesh of a
// few thousand nodes, every kind closer on the finer mesh, both solvers the same.
#include <cmath>
#include <map>
#include <numbers>
#include <regex>
#include <set>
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

constexpr double A = 1.0, W = 5.0, T = 0.1, E = 2.1e5, NU = 0.3, S0 = 100.0;
constexpr double PI = std::numbers::pi;

// Kirsch's stresses at (x, y): sxx, syy, sxy.
std::array<double, 3> kirsch(double x, double y) {
  const double r = std::hypot(x, y), th = std::atan2(y, x);
  const double q = A * A / (r * r), q2 = q * q;
  const double c2 = std::cos(2 * th), s2 = std::sin(2 * th);
  const double srr = S0 / 2 * (1 - q) + S0 / 2 * (1 - 4 * q + 3 * q2) * c2;
  const double stt = S0 / 2 * (1 + q) - S0 / 2 * (1 + 3 * q2) * c2;
  const double srt = -S0 / 2 * (1 + 2 * q - 3 * q2) * s2;
  const double c = std::cos(th), s = std::sin(th);
  return {srr * c * c + stt * s * s - 2 * srt * s * c, srr * s * s + stt * c * c + 2 * srt * s * c,
          (srr - stt) * s * c + srt * (c * c - s * s)};
}

struct Mesh {
  Deck deck;
  int top = 0, side = 0;  // the hole's nodes at (0, a) and (a, 0)
};

// The fine grid of points (i, j), i = 0..4m round the quarter (two blocks of angle pi/4), j =
// 0..2n from the hole out; the radial spacing graded towards the hole. The outer points lie on
// the plate's edges evenly in x or y, so that each outer edge's midside point is its middle.
std::array<double, 2> point(int i, int j, int m, int n) {
  const int block = i <= 2 * m ? 0 : 1;
  const double xi = (i - 2.0 * m * block) / (2.0 * m);
  const double th = (block + xi) * PI / 4;
  const double hx = A * std::cos(th), hy = A * std::sin(th);
  const double ox = block == 0 ? W : W * (1 - xi), oy = block == 0 ? W * xi : W;
  const double g = std::pow(j / (2.0 * n), 1.5);
  return {hx + g * (ox - hx), hy + g * (oy - hy)};
}

Mesh plate(double code, int m, int n) {
  Mesh h;
  Deck& d = h.deck;
  d.type_codes = {code};
  d.references = {{1, {code, T, E, NU, 0, 0, 0}}};
  const bool quadratic = code != 3.0;
  std::map<std::pair<int, int>, int> id;
  for (int j = 0; j <= 2 * n; ++j) {
    for (int i = 0; i <= 4 * m; ++i) {
      if (code == 5.0 && i % 2 == 1 && j % 2 == 1) continue;
      const auto p = point(i, j, m, n);
      id[{i, j}] = static_cast<int>(id.size()) + 1;
      d.nodes.push_back({id[{i, j}], {p[0], p[1], 0.0}});
    }
  }
  const auto at = [&](int i, int j) { return id.at({i, j}); };
  const int step = quadratic ? 2 : 1;
  for (int j = 0; j < 2 * n; j += step) {
    for (int i = 0; i < 4 * m; i += step) {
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
  // Symmetry: u = 0 on x = 0 (i = 4m), v = 0 on y = 0 (i = 0).
  for (int j = 0; j <= 2 * n; ++j) {
    if (id.count({0, j})) d.supports.push_back({at(0, j), {{"UY", 0.0}}});
    if (id.count({4 * m, j})) d.supports.push_back({at(4 * m, j), {{"UX", 0.0}}});
  }
  // The outer edges' tractions as consistent nodal forces: along each edge of the outer ring
  // (points i, i+1, i+2 for the quadratic kinds, i, i+1 for the 4-node one).
  std::map<int, std::array<double, 2>> force;
  const double g[3] = {-std::sqrt(0.6), 0.0, std::sqrt(0.6)}, w[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
  for (int i = 0; i < 4 * m; i += step) {
    const auto p0 = point(i, 2 * n, m, n), p1 = point(i + step, 2 * n, m, n);
    const double len = std::hypot(p1[0] - p0[0], p1[1] - p0[1]);
    const bool right = i < 2 * m;  // x = W, normal +x; else y = W, normal +y
    for (int k = 0; k < 3; ++k) {
      const double e = g[k];
      const double x = p0[0] + (e + 1) / 2 * (p1[0] - p0[0]);
      const double y = p0[1] + (e + 1) / 2 * (p1[1] - p0[1]);
      const auto s = kirsch(x, y);
      const double tx = right ? s[0] : s[2], ty = right ? s[2] : s[1];
      std::vector<std::pair<int, double>> shape;
      if (quadratic) shape = {{i, e * (e - 1) / 2}, {i + 1, 1 - e * e}, {i + 2, e * (e + 1) / 2}};
      else shape = {{i, (1 - e) / 2}, {i + 1, (1 + e) / 2}};
      for (const auto& [pi, N] : shape) {
        force[at(pi, 2 * n)][0] += w[k] * len / 2 * T * N * tx;
        force[at(pi, 2 * n)][1] += w[k] * len / 2 * T * N * ty;
      }
    }
  }
  for (const auto& [node, fxy] : force) d.loads.push_back({node, 1, {fxy[0], fxy[1]}});
  h.top = at(4 * m, 0);
  h.side = at(0, 0);
  return h;
}

// SIGMAXX and SIGMAYY of the report's corner line of the node (the one element meeting there).
std::array<double, 2> corner_stress(const std::string& report, int node) {
  const std::regex line("KNOTEN *" + std::to_string(node) +
                        " SIGMAXX= *(-?[0-9.]+) +SIGMAYY= *(-?[0-9.]+)");
  std::smatch m;
  if (!std::regex_search(report, m, line)) {
    ADD_FAILURE() << "no corner line of node " << node;
    return {0.0, 0.0};
  }
  return {std::stod(m[1]), std::stod(m[2])};
}

struct HoleCase {
  const char* name;
  double code;
  int m, n;          // the finer mesh: 4m by 2n points; the coarser one half each way
  double tolerance;  // of the finer mesh at the hole, share of 3 sigma_0
};

class PlateWithHole : public ::testing::TestWithParam<HoleCase> {};

TEST_P(PlateWithHole, HoleStressNearKirschOnBothSolversAndCloserWhenFiner) {
  const HoleCase& c = GetParam();
  double error[2] = {};
  for (int fine = 0; fine <= 1; ++fine) {
    const Mesh h = plate(c.code, c.m >> (1 - fine), c.n >> (1 - fine));
    std::vector<std::array<double, 4>> found;
    for (const char* solver : {"--loeser=band", "--loeser=cholmod"}) {
      SCOPED_TRACE(std::string(c.name) + " " + solver);
      Workspace ws;
      ws.write("B", h.deck.command_file("NNNJNN"));
      ws.write("S", h.deck.structure_file());
      const auto run = run_binary(TRAGWERK_BINARY, {"--ohne-grenzen", solver, "B", "S"});
      ASSERT_EQ(0, run.status) << run.err;
      EXPECT_EQ("", run.err);
      std::set<std::string> files;
      for (const auto& [name, content] : testing_support::tree_map(ws.path())) files.insert(name);
      EXPECT_EQ((std::set<std::string>{"B", "S", "LPT1"}), files);
      const std::string report = report_text(ws.read("LPT1"));
      const auto top = corner_stress(report, h.top), side = corner_stress(report, h.side);
      found.push_back({top[0], top[1], side[0], side[1]});
    }
    EXPECT_EQ(found[0], found[1]) << c.name << ": the solvers' reports differ";
    // Kirsch: sxx = 3 s0 at the top, syy = -s0 at the side; each against 3 s0.
    error[fine] = std::max(std::abs(found[0][0] - 3 * S0), std::abs(found[0][3] + S0)) / (3 * S0);
    if (fine == 1) {
      EXPECT_GT(h.deck.nodes.size(), 1500u) << c.name;  // a few thousand nodes
    }
  }
  EXPECT_LT(error[1], c.tolerance) << c.name << ": " << error[1] * 100 << " %";
  EXPECT_LT(error[1], error[0]) << c.name;
}

INSTANTIATE_TEST_SUITE_P(EachPlaneElement, PlateWithHole,
                         ::testing::Values(HoleCase{"triangle6", 2.0, 16, 16, 0.01},
                                           HoleCase{"quad8", 5.0, 16, 16, 0.01},
                                           HoleCase{"quad4", 3.0, 16, 16, 0.05}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
