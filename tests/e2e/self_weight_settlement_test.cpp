// The blocks EIGE and VERS end to end: the self-weight of bars, beams and the plane elements
// carried by reactions that sum to the weight worked out from the formula, a plane element's
// shared out to its nodes by its shape functions; a settlement given per load case
// in VERS against the same settlement given in RAND; each mistake refused with its line.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "in_process/deck_writer.hpp"
#include "support/deck.hpp"
#include "support/workspace.hpp"

using testing_support::Deck;
using testing_support::report_text;
using testing_support::run_binary;
using testing_support::Workspace;

namespace {

// An EIGE record and a VERS entry (up to three slots) in their fixed columns.
std::string eige(bool last, int LF, int IREF, double gamma, std::array<double, 3> g) {
  std::string s = std::string(last ? "*" : " ") + deck_writer::integer_field(LF, 4) +
                  deck_writer::integer_field(IREF, 5) + deck_writer::real_field(gamma);
  for (const double c : g) s += deck_writer::real_field(c);
  return s + "\n";
}
std::string vers(bool last, int node, int LF,
                 const std::vector<std::pair<std::string, double>>& slots) {
  std::string s = std::string(last ? "*" : " ") + deck_writer::integer_field(node, 4) +
                  deck_writer::integer_field(LF, 5);
  for (const auto& [name, value] : slots)
    s += (name + "  ").substr(0, 2) + "        " + deck_writer::real_field(value);
  return s + "\n";
}
// The structure file with blocks put before its ENDE line.
std::string with_blocks(const Deck& d, const std::string& blocks) {
  std::string s = d.structure_file();
  s.insert(s.rfind("ENDE"), blocks);
  return s;
}

using e2e::DeckRun;

// Every run exports its reactions, which the tests sum.
DeckRun run_deck(const std::string& commands, const std::string& structure,
                 std::vector<std::string> options) {
  options.insert(options.end(), {"--csv", "x"});
  return e2e::run_deck(commands, structure, options);
}

// Sums of the exported reactions by freedom name, for load case LF.
std::map<std::string, double> reaction_sums(const std::string& csv, int LF) {
  std::map<std::string, double> sums;
  std::stringstream in(csv);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream s(line);
    for (std::string x; std::getline(s, x, ',');) f.push_back(x);
    if (std::stoi(f[0]) == LF) sums[f[2]] += std::stod(f[3]);
  }
  return sums;
}

// Sums of the exported equivalent nodal loads by freedom name, for load case LF.
std::map<std::string, double> equivalent_load_sums(const std::string& csv, int LF) {
  std::map<std::string, double> sums;
  std::stringstream in(csv);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> header;
  std::stringstream h(line);
  for (std::string x; std::getline(h, x, ',');) header.push_back(x);
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream s(line);
    for (std::string x; std::getline(s, x, ',');) f.push_back(x);
    if (std::stoi(f[0]) != LF) continue;
    for (std::size_t k = 3; k < f.size(); ++k) sums[header.at(k)] += std::stod(f[k]);
  }
  return sums;
}

Deck plane_frame() {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9.0, 4.0};
  d.names = {"UX", "UY", "RZ"};
  d.nodes = {{1, {0, 0, 0}}, {2, {0, 400, 0}}, {3, {600, 400, 0}}, {4, {600, 0, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}, {3, 1, {3, 4}}, {4, 2, {1, 3}}};
  d.references = {{1, {9, 21000, 53.8, 8356, 0, 0, 0}}, {2, {4, 21000, 10, 0, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}, {4, {{"UX", 0.0}, {"UY", 0.0}}}};
  d.loads = {{2, 1, {0, 0, 0}}, {2, 2, {0, 0, 0}}};
  return d;
}

Deck plate() {
  Deck d;
  d.type_codes = {1.0};
  d.nodes = {{1, {0, 0, 0}}, {2, {2, 0, 0}}, {3, {2, 1, 0}}, {4, {0, 1, 0}}};
  d.elements = {{1, 1, {1, 2, 3}}, {2, 1, {1, 3, 4}}};
  d.references = {{1, {1, 0.2, 30000, 0.2, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {4, {{"UX", 0.0}, {"UY", 0.0}}}};
  d.loads = {{2, 1, {0, 0}}};
  return d;
}

// The trapezoid with corners (0,0), (3,0), (2,1), (0,1), area 2.5, as one plane element of type
// code `code` (3 or 5) or two of code 2, the midside nodes in the middle of the edges (and of the
// diagonal 1-3 for the triangles); held at the nodes of its left edge.
Deck plane_elements(double code) {
  Deck d;
  d.type_codes = {code};
  d.references = {{1, {code, 0.2, 30000, 0.2, 0, 0, 0}}};
  d.nodes = {{1, {0, 0, 0}}, {2, {3, 0, 0}}, {3, {2, 1, 0}}, {4, {0, 1, 0}}};
  const std::vector<std::array<double, 3>> middles = {
      {1.5, 0, 0}, {2.5, 0.5, 0}, {1, 1, 0}, {0, 0.5, 0}, {1, 0.5, 0}};  // 1-2 2-3 3-4 4-1 1-3
  const std::size_t used = code == 3.0 ? 0 : code == 5.0 ? 4 : 5;
  for (std::size_t i = 0; i < used; ++i)
    d.nodes.push_back({static_cast<int>(d.nodes.size()) + 1, middles[i]});
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {4, {{"UX", 0.0}, {"UY", 0.0}}}};
  if (code == 2.0) d.elements = {{1, 1, {1, 2, 3, 5, 6, 9}}, {2, 1, {1, 3, 4, 9, 7, 8}}};
  if (code == 3.0) d.elements = {{1, 1, {1, 2, 3, 4}}};
  if (code == 5.0) d.elements = {{1, 1, {1, 2, 3, 4, 5, 6, 7, 8}}};
  if (code != 3.0) d.supports.push_back({8, {{"UX", 0.0}, {"UY", 0.0}}});
  d.loads = {{2, 1, {0, 0}}};
  return d;
}

Deck space_frame() {
  Deck d = testing_support::two_beam_space_frame();
  d.loads = {{3, 1, {0, 0, 0, 0, 0, 0}}};
  return d;
}

constexpr double GAMMA = 7.85e-5;

struct WeightCase {
  const char* name;
  std::function<Deck()> deck;
  std::string blocks;
  int LF;
  std::map<std::string, double> sums;  // the reactions' sums: minus the weight along g
};

const WeightCase WEIGHTS[] = {
    {"FrameOfBeamsAndABar",
     plane_frame,
     "EIGE\n" + eige(true, 1, 0, GAMMA, {0, -2, 0}),
     1,
     {{"UX", 0.0}, {"UY", GAMMA*(53.8 * (400 + 600 + 400) + 10 * 721.11025509279784)}}},
    {"TheBarAloneInTheSecondCase",
     plane_frame,
     "EIGE\n" + eige(false, 1, 1, 0.0, {0, -1, 0}) + eige(true, 2, 2, GAMMA, {0, -1, 0}),
     2,
     {{"UX", 0.0}, {"UY", GAMMA * 10 * 721.11025509279784}}},
    {"SidewaysOnTheFrame",
     plane_frame,
     "EIGE\n" + eige(true, 1, 1, GAMMA, {3, 0, 0}),
     1,
     {{"UX", -GAMMA * 53.8 * 1400}, {"UY", 0.0}}},
    {"Triangles",
     plate,
     "EIGE\n" + eige(true, 1, 0, 25e-3, {0, -1, 0}),
     1,
     {{"UX", 0.0}, {"UY", 25e-3 * 0.2 * 2.0}}},
    {"SixNodeTriangles",
     [] { return plane_elements(2.0); },
     "EIGE\n" + eige(true, 1, 0, 25e-3, {0, -1, 0}),
     1,
     {{"UX", 0.0}, {"UY", 25e-3 * 0.2 * 2.5}}},
    {"FourNodeQuadrilateral",
     [] { return plane_elements(3.0); },
     "EIGE\n" + eige(true, 1, 1, 25e-3, {1, -1, 0}),
     1,
     {{"UX", -25e-3 * 0.2 * 2.5 / std::sqrt(2.0)}, {"UY", 25e-3 * 0.2 * 2.5 / std::sqrt(2.0)}}},
    {"EightNodeQuadrilateral",
     [] { return plane_elements(5.0); },
     "EIGE\n" + eige(true, 1, 0, 25e-3, {0, -1, 0}),
     1,
     {{"UX", 0.0}, {"UY", 25e-3 * 0.2 * 2.5}}},
    {"SpaceFrameSlanted",
     space_frame,
     "EIGE\n" + eige(true, 1, 0, GAMMA, {1, 0, -1}),
     1,
     {{"UX", -GAMMA * 53.8 * 700 / std::sqrt(2.0)},
      {"UY", 0.0},
      {"UZ", GAMMA * 53.8 * 700 / std::sqrt(2.0)}}},
};

class SelfWeight : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

const std::vector<std::vector<std::string>> MODES = {
    {}, {"--ohne-grenzen", "--loeser=band"}, {"--ohne-grenzen", "--loeser=cholmod"}};

TEST_P(SelfWeight, TheReactionsCarryTheWholeWeight) {
  const WeightCase& c = WEIGHTS[std::get<0>(GetParam())];
  const Deck d = c.deck();
  const DeckRun r =
      run_deck(d.command_file("NJJJJN"), with_blocks(d, c.blocks), MODES[std::get<1>(GetParam())]);
  ASSERT_EQ(0, r.run.status) << r.run.err;
  EXPECT_EQ("", r.run.err);
  // B, S, LPT1, the five tables, the element loads' two and, on beams, their section forces.
  std::set<std::string> names{"B",
                              "S",
                              "LPT1",
                              "x-knoten.csv",
                              "x-lasten.csv",
                              "x-verschiebungen.csv",
                              "x-elemente.csv",
                              "x-reaktionen.csv",
                              "x-elementlasten.csv",
                              "x-ersatzlasten.csv"};
  if (std::count(d.type_codes.begin(), d.type_codes.end(), 9.0) > 0)
    names.insert("x-schnittgroessen.csv");
  for (const double plane : {1.0, 2.0, 3.0, 5.0})  // a plane mesh: its nodal stresses
    if (std::count(d.type_codes.begin(), d.type_codes.end(), plane) > 0)
      names.insert("x-knotenspannungen.csv");
  std::set<std::string> written;
  for (const auto& [name, bytes] : r.files) written.insert(name);
  EXPECT_EQ(names, written);
  EXPECT_NE(std::string::npos, report_text(r.files.at("LPT1")).find("EIGENGEWICHT\n"));
  // The loads the self-weight became, each from its EIGE record: a beam's GL along a global
  // axis, a bar's or a plane element's EG without a direction.
  const std::string structure = with_blocks(d, c.blocks);
  std::set<std::string> eige_lines;
  for (int n = 1; n <= std::count(c.blocks.begin(), c.blocks.end(), '\n') - 1; ++n)
    eige_lines.insert(std::to_string(e2e::line_after(structure, "EIGE", n)));
  std::stringstream given(r.files.at("x-elementlasten.csv"));
  std::string line;
  std::getline(given, line);
  int made = 0;
  while (std::getline(given, line)) {
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string x; std::getline(fields, x, ',');) f.push_back(x);
    ASSERT_EQ(10u, f.size()) << line;
    EXPECT_EQ("EIGE", f[8]) << line;
    EXPECT_EQ(1u, eige_lines.count(f[9])) << line;
    EXPECT_TRUE((f[2] == "GL" && f[3].size() == 2 && f[3][0] == 'G') ||
                (f[2] == "EG" && f[3].empty()))
        << line;
    ++made;
  }
  EXPECT_LT(0, made);
  const auto sums = reaction_sums(r.files.at("x-reaktionen.csv"), c.LF);
  const auto loads = equivalent_load_sums(r.files.at("x-ersatzlasten.csv"), c.LF);
  for (const auto& [name, expected] : c.sums) {
    const double total = std::fabs(expected) + 1e-3;
    EXPECT_NEAR(expected, sums.count(name) ? sums.at(name) : 0.0, 1e-9 * total) << name;
    // The equivalent nodal loads are the weight: the reactions balance them.
    EXPECT_NEAR(-expected, loads.count(name) ? loads.at(name) : 0.0, 1e-9 * total) << name;
  }
}

const char* const MODE_NAMES[] = {"Legacy", "Band", "Cholmod"};
std::string weight_name(const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& i) {
  return std::string(WEIGHTS[std::get<0>(i.param)].name) + "_" + MODE_NAMES[std::get<1>(i.param)];
}
INSTANTIATE_TEST_SUITE_P(Structures, SelfWeight,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(WEIGHTS)),
                                            ::testing::Range<std::size_t>(0, 3)),
                         weight_name);

// The self-weight of a plane element goes to its nodes as its shape functions share it out
// (consistent nodal loads, the integrals of N_i over the element): a rectangle's four corners a
// quarter each; the 6-node triangle's corners nothing and its midside nodes a third; the 8-node
// quadrilateral's corners -1/12 and its midside nodes 1/3; the triangle's corners a third.
struct WeightShares {
  const char* name;
  double code;
  std::vector<std::vector<int>> elements;  // on the nodes of a 2 x 1 rectangle, see below
  double area;
  std::map<int, double> shares;  // of the weight of the element, node by node
};

const WeightShares SHARES[] = {
    {"Triangle", 1.0, {{1, 2, 3}}, 1.0, {{1, 1.0 / 3}, {2, 1.0 / 3}, {3, 1.0 / 3}}},
    {"SixNodeTriangle",
     2.0,
     {{1, 2, 3, 5, 6, 9}},
     1.0,
     {{1, 0.0}, {2, 0.0}, {3, 0.0}, {5, 1.0 / 3}, {6, 1.0 / 3}, {9, 1.0 / 3}}},
    {"FourNodeQuadrilateral",
     3.0,
     {{1, 2, 3, 4}},
     2.0,
     {{1, 0.25}, {2, 0.25}, {3, 0.25}, {4, 0.25}}},
    {"EightNodeQuadrilateral",
     5.0,
     {{1, 2, 3, 4, 5, 6, 7, 8}},
     2.0,
     {{1, -1.0 / 12},
      {2, -1.0 / 12},
      {3, -1.0 / 12},
      {4, -1.0 / 12},
      {5, 1.0 / 3},
      {6, 1.0 / 3},
      {7, 1.0 / 3},
      {8, 1.0 / 3}}},
};

class SelfWeightShares : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SelfWeightShares, AreTheShapeFunctionsIntegrals) {
  const WeightShares& c = SHARES[GetParam()];
  Deck d;
  d.type_codes = {c.code};
  d.references = {{1, {c.code, 0.2, 30000, 0.2, 0, 0, 0}}};
  // The corners of the rectangle 2 x 1, then the middles of 1-2, 2-3, 3-4, 4-1 and of 1-3.
  d.nodes = {{1, {0, 0, 0}},   {2, {2, 0, 0}}, {3, {2, 1, 0}},   {4, {0, 1, 0}},  {5, {1, 0, 0}},
             {6, {2, 0.5, 0}}, {7, {1, 1, 0}}, {8, {0, 0.5, 0}}, {9, {1, 0.5, 0}}};
  for (const auto& nodes : c.elements)
    d.elements.push_back({static_cast<int>(d.elements.size()) + 1, 1, nodes});
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}},
                {2, {{"UX", 0.0}, {"UY", 0.0}}},
                {3, {{"UX", 0.0}, {"UY", 0.0}}},
                {4, {{"UX", 0.0}, {"UY", 0.0}}}};
  for (int n = 5; n <= 9; ++n)
    if (std::none_of(c.elements.begin(), c.elements.end(), [n](const std::vector<int>& e) {
          return std::find(e.begin(), e.end(), n) != e.end();
        }))
      d.supports.push_back({n, {{"UX", 0.0}, {"UY", 0.0}}});
  d.loads = {{2, 1, {0, 0}}};
  const double W = 25e-3 * 0.2 * c.area;
  const DeckRun r = run_deck(d.command_file("NJJJJN"),
                             with_blocks(d, "EIGE\n" + eige(true, 1, 0, 25e-3, {0, -1, 0})), {});
  ASSERT_EQ(0, r.run.status) << r.run.err;
  EXPECT_EQ("", r.run.err);
  std::map<int, double> shares;  // node -> the load along Y over W
  std::stringstream in(r.files.at("x-ersatzlasten.csv"));
  std::string line;
  std::getline(in, line);
  EXPECT_EQ("LASTFALL,ELEMENT,KNOTEN,UX,UY", line);
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string x; std::getline(fields, x, ',');) f.push_back(x);
    ASSERT_EQ(5u, f.size()) << line;
    EXPECT_EQ(0.0, std::stod(f[3])) << line;
    shares[std::stoi(f[2])] = -std::stod(f[4]) / W;
  }
  ASSERT_EQ(c.shares.size(), shares.size());
  for (const auto& [node, share] : c.shares)
    EXPECT_NEAR(share, shares.count(node) ? shares.at(node) : 99.0, 1e-12) << "node " << node;
}

INSTANTIATE_TEST_SUITE_P(PlaneKinds, SelfWeightShares,
                         ::testing::Range<std::size_t>(0, std::size(SHARES)),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                           return std::string(SHARES[i.param].name);
                         });

// The rows of a table by load case, each its fields after the load case.
std::map<int, std::vector<std::vector<std::string>>> rows(const std::string& csv) {
  std::map<int, std::vector<std::vector<std::string>>> out;
  std::stringstream in(csv);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream s(line);
    for (std::string x; std::getline(s, x, ',');) f.push_back(x);
    out[std::stoi(f[0])].emplace_back(f.begin() + 1, f.end());
  }
  return out;
}
// The same texts, and the same numbers within 1e-9 of the largest of the rows.
bool same_rows(const std::vector<std::vector<std::string>>& a,
               const std::vector<std::vector<std::string>>& b) {
  if (a.size() != b.size()) return false;
  double scale = 0.0;
  const auto number = [](const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0';
  };
  for (const auto& row : a)
    for (const auto& f : row)
      if (double v = 0.0; number(f, v)) scale = std::max(scale, std::fabs(v));
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (std::size_t k = 0; k < a[i].size(); ++k) {
      double x = 0.0, y = 0.0;
      if (number(a[i][k], x) && number(b[i][k], y)) {
        if (std::fabs(x - y) > 1e-9 * scale) return false;
      } else if (a[i][k] != b[i][k]) {
        return false;
      }
    }
  }
  return true;
}

// A propped beam with a force at its middle; its prop settles by 2 in load case 2 (VERS), or in
// the one load case of a deck that gives the settlement in RAND.
Deck propped(double settlement) {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9.0};
  d.names = {"UX", "UY", "RZ"};
  d.nodes = {{1, {0, 0, 0}}, {2, {300, 0, 0}}, {3, {600, 0, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}};
  d.references = {{1, {9, 21000, 53.8, 8356, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}, {3, {{"UY", settlement}}}};
  d.loads = {{2, 1, {0, -10, 0}}};
  return d;
}

TEST(Settlement, ALoadCaseOfItsOwnAsTheSameSettlementGivenInRand) {
  Deck with_vers = propped(0.0);
  with_vers.loads.push_back({2, 2, {0, -10, 0}});
  const std::string structure = with_blocks(with_vers, "VERS\n" + vers(true, 3, 2, {{"UY", -2.0}}));
  const Deck in_rand = propped(-2.0);
  const Deck none = propped(0.0);
  for (const auto& mode : MODES) {
    const DeckRun r = run_deck(with_vers.command_file("NJJJJN"), structure, mode);
    const DeckRun rand = run_deck(in_rand.command_file("NJJJJN"), in_rand.structure_file(), mode);
    const DeckRun plain = run_deck(none.command_file("NJJJJN"), none.structure_file(), mode);
    ASSERT_EQ(0, r.run.status) << r.run.err;
    ASSERT_EQ(0, rand.run.status) << rand.run.err;
    EXPECT_EQ("", r.run.err);
    // Load case 2 is the RAND deck's, load case 1 the deck's without a settlement: each table
    // row the same after its load-case number, its numbers to rounding.
    for (const char* table : {"x-verschiebungen.csv", "x-elemente.csv", "x-reaktionen.csv"}) {
      const auto by_case = rows(r.files.at(table));
      EXPECT_TRUE(same_rows(rows(rand.files.at(table)).at(1), by_case.at(2))) << table;
      EXPECT_TRUE(same_rows(rows(plain.files.at(table)).at(1), by_case.at(1))) << table;
    }
    EXPECT_NE(std::string::npos,
              report_text(r.files.at("LPT1")).find("     3        2   UY=-.20E+01"))
        << report_text(r.files.at("LPT1"));
  }
}

// In the large mode both blocks read as free-field records as they read in the fixed columns.
TEST(SelfWeightAndSettlement, FreeFieldRecordsReadAsTheFixedOnes) {
  Deck d = propped(0.0);
  d.loads.push_back({2, 2, {0, -10, 0}});
  const std::string fixed = with_blocks(d, "EIGE\n" + eige(true, 1, 0, GAMMA, {0, -1, 0}) +
                                               "VERS\n" + vers(true, 3, 2, {{"UY", -2.0}}));
  const std::string free =
      with_blocks(d, "EIGE FREI\n*,1,0,7.85E-5,0.,-1.\nVERS FREI\n*,3,2,UY,-2.\n");
  const DeckRun a = run_deck(d.command_file("NJJJJN"), fixed, {"--ohne-grenzen"});
  const DeckRun b = run_deck(d.command_file("NJJJJN"), free, {"--ohne-grenzen"});
  ASSERT_EQ(0, b.run.status) << b.run.err;
  EXPECT_EQ("", b.run.err);
  EXPECT_EQ(a.run.out, b.run.out);
  for (const char* file : {"LPT1", "x-verschiebungen.csv", "x-reaktionen.csv"})
    EXPECT_EQ(a.files.at(file), b.files.at(file)) << file;
  EXPECT_NE(std::string::npos,
            report_text(b.files.at("LPT1")).find("EIGENGEWICHTE =     1, SETZUNGEN =     1"));
}

struct BadBlock {
  const char* name;
  std::function<Deck()> deck;
  std::string blocks;  // the record spoilt is the first after the keyword line
  std::string message;
};
class BadSelfWeightOrSettlement : public ::testing::TestWithParam<BadBlock> {};

TEST_P(BadSelfWeightOrSettlement, ReportsItsMessageNamingTheLineAndStops) {
  const BadBlock& c = GetParam();
  const Deck d = c.deck();
  const std::string structure = with_blocks(d, c.blocks);
  std::istringstream in(structure);
  std::string line;
  int number = 0, record = 0;
  while (std::getline(in, line) && record == 0) {
    ++number;
    if (line.rfind("EIGE", 0) == 0 || line.rfind("VERS", 0) == 0) record = number + 1;
  }
  char at[16];
  std::snprintf(at, sizeof at, "%5d", record);
  std::string expected = c.message;
  expected.replace(expected.find('@'), 1, at);
  for (const auto& mode : std::vector<std::vector<std::string>>{{}, {"--ohne-grenzen"}}) {
    Workspace ws;
    ws.write("B", d.command_file("NNJJJJ"));
    ws.write("S", structure);
    std::vector<std::string> args = mode;
    args.insert(args.end(), {"B", "S"});
    const auto run = run_binary(TRAGWERK_BINARY, args);
    const auto files = e2e::folder_map(ws.path());
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("tragwerk: kein Ergebnis: die Eingabe hat Fehler, siehe LPT1\n", run.err);
    const std::string report = report_text(files.at("LPT1"));
    EXPECT_NE(std::string::npos, report.find("\n" + expected + "\n")) << report;
    EXPECT_EQ(report.find("FEHLER"), report.rfind("FEHLER")) << report;
    EXPECT_EQ(std::string::npos, report.find("ERGEBNISSE"));
    EXPECT_EQ(4u, files.size());  // B, S, E, LPT1
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadSelfWeightOrSettlement,
    ::testing::Values(
        BadBlock{"NegativeGamma", plane_frame, "EIGE\n" + eige(true, 1, 0, -1.0, {0, -1, 0}),
                 "FEHLER: WICHTE -0.100E+01 IN ZEILE@ NEGATIV"},
        BadBlock{"ReferenceMissing", plane_frame, "EIGE\n" + eige(true, 1, 7, 1.0, {0, -1, 0}),
                 "FEHLER: REFERENZ    7 IN ZEILE@ NICHT VORHANDEN (0 FUER ALLE)"},
        BadBlock{"NoDirection", plane_frame, "EIGE\n" + eige(true, 1, 0, 1.0, {0, 0, 0}),
                 "FEHLER: SCHWERERICHTUNG IN ZEILE@ NULL ODER AUSSERHALB DER EBENE"},
        BadBlock{"OutOfThePlane", plane_frame, "EIGE\n" + eige(true, 1, 0, 1.0, {0, -1, 1}),
                 "FEHLER: SCHWERERICHTUNG IN ZEILE@ NULL ODER AUSSERHALB DER EBENE"},
        BadBlock{"WeightBeyondTheRun", plane_frame, "EIGE\n" + eige(true, 3, 0, 1.0, {0, -1, 0}),
                 "FEHLER: LASTFALL    3 DES EIGENGEWICHTS IN ZEILE@ NICHT IM LAUF (LASTFAELLE    1 "
                 "BIS    2 AUS BELA)"},
        BadBlock{"WeightWithoutItsFields", plane_frame, "EIGE\n*   1    0\n",
                 "FEHLER: ZU WENIGE FELDER IN ZEILE@ (LASTFALL, REFERENZ, GAMMA, GX, GY, GZ)"},
        BadBlock{"SettlementNotASupport", plane_frame, "VERS\n" + vers(true, 4, 1, {{"RZ", 0.1}}),
                 "FEHLER: RZ AN KNOTEN    4 IN ZEILE@ IST KEIN LAGER (RAND): NUR EIN LAGER KANN "
                 "SICH SETZEN"},
        BadBlock{"SettlementNameUnknown", plane_frame, "VERS\n" + vers(true, 4, 1, {{"UZ", 0.1}}),
                 "FEHLER: FALSCHER NAME UZ FUER EINE VERSCHIEBUNG IN ZEILE@"},
        BadBlock{"SettlementNodeMissing", plane_frame, "VERS\n" + vers(true, 9, 1, {{"UX", 0.1}}),
                 "FEHLER: VERSCHIEBUNG AN KNOTEN    9 IN ZEILE@ - KNOTEN NICHT VORHANDEN"},
        BadBlock{"SettlementBeyondTheRun", plane_frame, "VERS\n" + vers(true, 4, 5, {{"UX", 0.1}}),
                 "FEHLER: LASTFALL    5 DER VERSCHIEBUNG IN ZEILE@ NICHT IM LAUF (LASTFAELLE    1 "
                 "BIS    2 AUS BELA)"}),
    [](const ::testing::TestParamInfo<BadBlock>& info) { return std::string(info.param.name); });

}  // namespace
