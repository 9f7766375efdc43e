// The plane elements' stresses averaged at the nodes (STAMM-knotenspannungen.csv) end to end:
// a plate in pure bending, every node held at the exact displacements, gives every element the
// exact stresses, so that each node of the 6-node triangles and the 4- and 8-node
// quadrilaterals, corner or midside, has sigma_xx = -E kappa y and nothing else; constant-strain
// triangles average their elements' own stresses; legacy mode and CHOLMOD.
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "support/deck.hpp"

using testing_support::Deck;

namespace {

constexpr double E = 30000.0, NU = 0.5, KAPPA = 0.002;  // short decimals: exact in F10.0

std::vector<std::vector<std::string>> rows_of(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::stringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::stringstream s(line);
    for (std::string x; std::getline(s, x, ',');) f.push_back(x);
    rows.push_back(f);
  }
  return rows;
}

// A plate 4 by 2 of nx by ny cells on a grid of (2 nx + 1) by (2 ny + 1) points; each cell one
// element of the kind (two for the triangles), its nodes in the program's order; the grid points
// the elements use are the nodes, numbered row by row.
struct Mesh {
  Deck deck;
  std::map<int, int> elements_at;  // node, the elements that have it
};

Mesh plate(double code, int nx, int ny) {
  const int columns = 2 * nx + 1;
  const auto point = [&](int i, int j) { return j * columns + i; };
  std::vector<std::vector<int>> cells;  // by grid point
  for (int cj = 0; cj < ny; ++cj) {
    for (int ci = 0; ci < nx; ++ci) {
      const int i = 2 * ci, j = 2 * cj;
      const int a = point(i, j), b = point(i + 2, j), c = point(i + 2, j + 2), d = point(i, j + 2);
      const int ab = point(i + 1, j), bc = point(i + 2, j + 1), cd = point(i + 1, j + 2),
                da = point(i, j + 1), mid = point(i + 1, j + 1);
      if (code == 3.0) cells.push_back({a, b, c, d});
      if (code == 5.0) cells.push_back({a, b, c, d, ab, bc, cd, da});
      if (code == 2.0) {
        cells.push_back({a, b, c, ab, bc, mid});
        cells.push_back({a, c, d, mid, cd, da});
      }
      if (code == 1.0) {
        cells.push_back({a, b, c});
        cells.push_back({a, c, d});
      }
    }
  }
  std::map<int, int> number;  // grid point, node
  for (const auto& cell : cells)
    for (const int g : cell) number[g] = 0;
  int next = 0;
  for (auto& [g, n] : number) n = ++next;

  Mesh m;
  Deck& d = m.deck;
  d.type_codes = {code};
  for (std::size_t e = 0; e < cells.size(); ++e) {
    std::vector<int> nodes;
    for (const int g : cells[e]) {
      nodes.push_back(number.at(g));
      ++m.elements_at[number.at(g)];
    }
    d.elements.push_back({static_cast<int>(e) + 1, 1, nodes});
  }
  // Each node held at the exact displacements of pure bending: u = -kappa x y,
  // v = kappa (x^2 + nu y^2) / 2, so that sigma_xx = -E kappa y and no other stress.
  for (const auto& [g, n] : number) {
    const double x = 4.0 * (g % columns) / (2 * nx), y = 2.0 * (g / columns) / (2 * ny) - 1.0;
    d.nodes.push_back({n, {x, y, 0}});
    d.supports.push_back({n, {{"UX", -KAPPA * x * y}, {"UY", KAPPA * (x * x + NU * y * y) / 2}}});
  }
  d.references = {{1, {code, 0.1, E, NU, 0, 0, 0}}};
  d.loads = {{1, 1, {0, 0}}};
  return m;
}

const std::vector<std::vector<std::string>> MODES = {{}, {"--ohne-grenzen", "--loeser=cholmod"}};

class NodalStresses : public ::testing::TestWithParam<std::tuple<double, std::size_t>> {};

TEST_P(NodalStresses, ArePureBendingAtEveryNode) {
  const double code = std::get<0>(GetParam());
  const Mesh m = plate(code, 2, 2);
  std::vector<std::string> options = MODES[std::get<1>(GetParam())];
  options.insert(options.end(), {"--csv", "x"});
  const e2e::DeckRun r =
      e2e::run_deck(m.deck.command_file("NNJJJN"), m.deck.structure_file(), options);
  ASSERT_EQ(0, r.run.status) << r.run.err;
  EXPECT_EQ("", r.run.err);
  EXPECT_EQ(9u, r.files.size());  // B, S, LPT1, the five tables and the nodal stresses
  const auto rows = rows_of(r.files.at("x-knotenspannungen.csv"));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ((std::vector<std::string>{"LASTFALL", "KNOTEN", "SIGMAXX", "SIGMAYY", "TAUXY", "SIGV",
                                      "ELEMENTE"}),
            rows[0]);
  std::map<int, double> y_of;
  for (const auto& n : m.deck.nodes) y_of[n.number] = n.x[1];
  std::set<int> nodes;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(7u, rows[i].size());
    EXPECT_EQ("1", rows[i][0]);
    const int n = std::stoi(rows[i][1]);
    nodes.insert(n);
    const double sxx = -E * KAPPA * y_of.at(n), scale = 1e-9 * E * KAPPA;
    EXPECT_NEAR(sxx, std::stod(rows[i][2]), scale) << "node " << n;
    EXPECT_NEAR(0.0, std::stod(rows[i][3]), scale) << "node " << n;
    EXPECT_NEAR(0.0, std::stod(rows[i][4]), scale) << "node " << n;
    EXPECT_NEAR(std::fabs(sxx), std::stod(rows[i][5]), scale) << "node " << n;
    EXPECT_EQ(m.elements_at.at(n), std::stoi(rows[i][6])) << "node " << n;
  }
  std::set<int> expected;
  for (const auto& [n, count] : m.elements_at) expected.insert(n);
  EXPECT_EQ(expected, nodes);
}

std::string kind_name(const ::testing::TestParamInfo<std::tuple<double, std::size_t>>& info) {
  const double code = std::get<0>(info.param);
  return std::string(code == 2.0   ? "Triangle6"
                     : code == 3.0 ? "Quad4"
                                   : "Quad8") +
         (std::get<1>(info.param) == 0 ? "_Legacy" : "_Cholmod");
}

INSTANTIATE_TEST_SUITE_P(Kinds, NodalStresses,
                         ::testing::Combine(::testing::Values(2.0, 3.0, 5.0),
                                            ::testing::Range<std::size_t>(0, 2)),
                         kind_name);

// Constant-strain triangles under a load that makes their stresses differ: each node has the
// mean of the stresses of its triangles, the equivalent stress of the mean components.
TEST(NodalStresses, OfTrianglesAreTheMeanOfTheirElements) {
  Mesh m = plate(1.0, 2, 1);
  Deck& d = m.deck;
  d.supports.clear();
  for (const auto& n : d.nodes)
    if (n.x[0] == 0.0) d.supports.push_back({n.number, {{"UX", 0.0}, {"UY", 0.0}}});
  d.loads = {{d.nodes.back().number, 1, {0.0, -1.0}}};
  const e2e::DeckRun r =
      e2e::run_deck(d.command_file("NNJJJN"), d.structure_file(), {"--csv", "x"});
  ASSERT_EQ(0, r.run.status) << r.run.err;
  std::map<int, std::map<std::string, double>> own;  // element, its stresses
  for (const auto& row : rows_of(r.files.at("x-elemente.csv")))
    if (row[0] == "1") own[std::stoi(row[1])][row[4]] = std::stod(row[5]);
  std::map<int, std::array<double, 3>> sum;
  std::map<int, int> count;
  for (const auto& e : d.elements) {
    for (const int n : e.nodes) {
      sum[n][0] += own.at(e.number).at("SIGMAXX");
      sum[n][1] += own.at(e.number).at("SIGMAYY");
      sum[n][2] += own.at(e.number).at("TAUXY");
      ++count[n];
    }
  }
  const auto rows = rows_of(r.files.at("x-knotenspannungen.csv"));
  ASSERT_EQ(d.nodes.size() + 1, rows.size());
  bool differ = false;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const int n = std::stoi(rows[i][1]);
    const double sxx = sum[n][0] / count[n], syy = sum[n][1] / count[n], txy = sum[n][2] / count[n];
    const double scale = 1e-12 * (1.0 + std::fabs(sxx) + std::fabs(syy) + std::fabs(txy));
    EXPECT_NEAR(sxx, std::stod(rows[i][2]), scale) << n;
    EXPECT_NEAR(syy, std::stod(rows[i][3]), scale) << n;
    EXPECT_NEAR(txy, std::stod(rows[i][4]), scale) << n;
    EXPECT_NEAR(std::sqrt(sxx * sxx + syy * syy - sxx * syy + 3 * txy * txy), std::stod(rows[i][5]),
                scale)
        << n;
    EXPECT_EQ(count[n], std::stoi(rows[i][6])) << n;
    differ = differ || (count[n] > 1 && std::fabs(sxx - own.at(1).at("SIGMAXX")) > 1e-6);
  }
  EXPECT_TRUE(differ);  // the mean is not one element's value everywhere
}

}  // namespace
