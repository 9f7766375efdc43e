// The CSV tables of loads on elements end to end: the section forces along loaded beams at their
// stations against closed-form beams (simply supported: M(x) = q x (L - x) / 2; cantilevers from
// the part beyond the cut, so by other statics than the program's), the jumps at single loads,
// the ends against the exported end forces, the loads as given and the equivalent nodal loads in
// balance with the reactions; legacy mode and CHOLMOD.
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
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

constexpr double E = 21000.0, A = 53.8, I = 8356.0;
constexpr double IZ = 8356.0, IY = 604.0, J = 20.1, NU = 0.3;
constexpr double L = 600.0;

// Section forces N, QY, QZ, MT, MY, MZ at x, just before a single load there or just after it.
using Forces = std::array<double, 6>;
using Expected = std::function<Forces(double x, bool after)>;

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream s(line);
  for (std::string x; std::getline(s, x, ',');) f.push_back(x);
  return f;
}

std::vector<std::vector<std::string>> rows_of(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::stringstream in(csv);
  for (std::string line; std::getline(in, line);) rows.push_back(fields(line));
  return rows;
}

std::string g17(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// Simpson's rule on [lo, hi]: exact for the cubic integrands of linear loads.
double simpson(const std::function<double(double)>& f, double lo, double hi) {
  if (hi <= lo) return 0.0;
  return (hi - lo) / 6.0 * (f(lo) + 4.0 * f(0.5 * (lo + hi)) + f(hi));
}

Deck plane(std::vector<double> xs, std::vector<std::vector<std::string>> held) {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9.0};
  d.names = {"UX", "UY", "RZ"};
  for (std::size_t k = 0; k < xs.size(); ++k) d.nodes.push_back({int(k) + 1, {xs[k], 0, 0}});
  for (std::size_t k = 1; k < xs.size(); ++k)
    d.elements.push_back({int(k), 1, {int(k), int(k) + 1}});
  d.references = {{1, {9, E, A, I, 0, 0, 0}}};
  for (std::size_t k = 0; k < held.size(); ++k) {
    if (held[k].empty()) continue;
    testing_support::DeckSupport s{static_cast<int>(k) + 1, {}};
    for (const auto& name : held[k]) s.slots.push_back({name, 0.0});
    d.supports.push_back(s);
  }
  d.loads = {{1, 1, {0, 0, 0}}};
  return d;
}

Deck space_cantilever() {
  Deck d;
  d.ndim = 3;
  d.nfg = 6;
  d.type_codes = {9.0};
  d.names = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
  d.nodes = {{1, {0, 0, 0}}, {2, {L, 0, 0}}};
  d.elements = {{1, 1, {1, 2}}};
  d.references = {{1, {9, E, A, NU, IZ, IY, J}}};
  d.supports = {
      {1, {{"UX", 0.0}, {"UY", 0.0}, {"UZ", 0.0}, {"RX", 0.0}, {"RY", 0.0}, {"RZ", 0.0}}}};
  d.loads = {{1, 1, {0, 0, 0, 0, 0, 0}}};
  return d;
}

const std::vector<std::string> PIN = {"UX", "UY"}, ROLLER = {"UY"}, FIXED = {"UX", "UY", "RZ"};

struct Case {
  const char* name;
  std::function<Deck()> deck;
  Expected expected;         // along element 1, the one loaded
  std::set<double> singles;  // where a single load makes two rows
  std::size_t rows;          // the rows of element 1
};

const double q = -0.5, P = -10.0, M0 = 1000.0;

const Case CASES[] = {
    {"SimplySupportedUniform",  // the extreme at L/2 is a tenth: eleven rows
     [] {
       Deck d = plane({0, L}, {PIN, ROLLER});
       d.element_loads = {{1, 1, "GL", "LY", {q}}};
       return d;
     },
     [](double x, bool) { return Forces{0, q * (L - 2 * x) / 2, 0, 0, 0, -q * x * (L - x) / 2}; },
     {},
     11},
    {"HingedEndOnACantilever",  // a hinge at its second end: simply supported all the same
     [] {
       Deck d = plane({0, L, L + 300}, {ROLLER, {}, FIXED});
       d.releases = {{1, 2, {{"MZ", 0.0}}}};
       d.element_loads = {{1, 1, "GL", "GY", {q}}};
       return d;
     },
     [](double x, bool) { return Forces{0, q * (L - 2 * x) / 2, 0, 0, 0, -q * x * (L - x) / 2}; },
     {},
     11},
    {"SimplySupportedSingleForce",  // the force at 200 between the tenths 180 and 240
     [] {
       Deck d = plane({0, L}, {PIN, ROLLER});
       d.element_loads = {{1, 1, "EF", "GY", {P, 200}}};
       return d;
     },
     [](double x, bool after) {
       const double R1 = -P * (L - 200) / L;
       const bool on = x > 200 || (after && x == 200);
       return Forces{0, -R1 - (on ? P : 0), 0, 0, 0, x * R1 + (on ? (x - 200) * P : 0)};
     },
     {200},
     13},
    {"SimplySupportedSingleMoment",
     [] {
       Deck d = plane({0, L}, {PIN, ROLLER});
       d.element_loads = {{1, 1, "EM", "LZ", {M0, 250}}};
       return d;
     },
     [](double x, bool after) {
       const bool on = x > 250 || (after && x == 250);
       return Forces{0, -M0 / L, 0, 0, 0, M0 * x / L - (on ? M0 : 0)};
     },
     {250},
     13},
    {"CantileverPartialTrapezoidAndAxial",  // a second, unloaded span beyond the free end
     [] {
       Deck d = plane({0, L, 900}, {FIXED});
       d.element_loads = {{1, 1, "TR", "LY", {-0.2, -0.6, 100, 500}}, {1, 1, "GL", "LX", {0.1}}};
       return d;
     },
     [](double x, bool) {
       // The part beyond x carries what is there: f = its loads, m = their moments about x.
       const auto py = [](double s) { return -0.2 + (-0.6 + 0.2) * (s - 100) / 400; };
       const double lo = std::max(x, 100.0);
       const double Q = simpson(py, lo, 500);
       const double Mz = simpson([&](double s) { return (s - x) * py(s); }, lo, 500);
       return Forces{0.1 * (L - x), Q, 0, 0, 0, Mz};
     },
     {},
     0},
    {"SpaceCantilever",
     [] {
       Deck d = space_cantilever();
       d.element_loads = {{1, 1, "GL", "LZ", {-0.3}},
                          {1, 1, "EF", "LY", {5.0, 450}},
                          {1, 1, "EM", "LX", {200.0, 300}}};
       return d;
     },
     [](double x, bool after) {
       const bool force = x < 450 || (!after && x == 450), torque = x < 300 || (!after && x == 300);
       const double qz = -0.3;
       return Forces{0,
                     force ? 5.0 : 0.0,
                     qz * (L - x),
                     torque ? 200.0 : 0.0,
                     -qz * (L - x) * (L - x) / 2,
                     force ? 5.0 * (450 - x) : 0.0};
     },
     {300, 450},
     0},
};

const std::vector<std::vector<std::string>> MODES = {{}, {"--ohne-grenzen", "--loeser=cholmod"}};

class SectionForces : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(SectionForces, FollowTheClosedFormAlongTheLoadedBeam) {
  const Case& c = CASES[std::get<0>(GetParam())];
  const Deck d = c.deck();
  const bool space = d.nfg == 6;
  const std::string S = d.structure_file();
  std::vector<std::string> options = MODES[std::get<1>(GetParam())];
  options.insert(options.end(), {"--csv", "x"});
  const e2e::DeckRun r = e2e::run_deck(d.command_file("NNJJJN"), S, options);
  ASSERT_EQ(0, r.run.status) << r.run.err;
  EXPECT_EQ("", r.run.err);
  ASSERT_EQ(11u, r.files.size());  // B, S, LPT1, the five tables and the three of the loads

  // The section forces: element 1's rows only, x in order, two rows at each single load.
  const auto rows = rows_of(r.files.at("x-schnittgroessen.csv"));
  EXPECT_EQ(space ? "LASTFALL,ELEMENT,X,N,QY,QZ,MT,MY,MZ" : "LASTFALL,ELEMENT,X,N,Q,M",
            r.files.at("x-schnittgroessen.csv")
                .substr(0, r.files.at("x-schnittgroessen.csv").find('\n')));
  const std::vector<std::size_t> columns =
      space ? std::vector<std::size_t>{0, 1, 2, 3, 4, 5} : std::vector<std::size_t>{0, 1, 5};
  std::map<double, int> seen;
  double before = -1.0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(3 + columns.size(), rows[i].size());
    EXPECT_EQ("1", rows[i][0]);
    EXPECT_EQ("1", rows[i][1]);
    const double x = std::stod(rows[i][2]);
    EXPECT_LE(before, x);
    before = x;
    const bool after = ++seen[x] == 2;
    const Forces f = c.expected(x, after);
    for (std::size_t k = 0; k < columns.size(); ++k)
      EXPECT_NEAR(f[columns[k]], std::stod(rows[i][3 + k]), 1e-9 * (1e3 + std::fabs(f[columns[k]])))
          << "x = " << x << " value " << k << (after ? " after" : "");
  }
  if (c.rows != 0) { EXPECT_EQ(c.rows, rows.size() - 1); }
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(1u, seen.count(L * i / 10.0)) << "tenth " << i;
  for (const auto& [x, count] : seen) EXPECT_EQ(c.singles.count(x) ? 2 : 1, count) << x;

  // The first row is minus the end forces of end 1, the last those of end 2.
  std::map<std::pair<std::string, std::string>, double> ends;
  for (const auto& row : rows_of(r.files.at("x-elemente.csv")))
    if (row[1] == "1") ends[{row[3], row[4]}] = std::stod(row[5]);
  const std::vector<std::string> names =
      space ? std::vector<std::string>{"FLAENGS", "FQUERY", "FQUERZ", "MTORS", "MBY", "MBZ"}
            : std::vector<std::string>{"FLAENGS", "FQUER", "MBZ"};
  for (std::size_t k = 0; k < names.size(); ++k) {
    const double first = ends.at({"1", names[k]}), last = ends.at({"2", names[k]});
    EXPECT_NEAR(-first, std::stod(rows[1][3 + k]), 1e-9 * (1e3 + std::fabs(first))) << names[k];
    EXPECT_NEAR(last, std::stod(rows.back()[3 + k]), 1e-9 * (1e3 + std::fabs(last))) << names[k];
  }

  // The loads as given, with the line each was read from.
  const auto given = rows_of(r.files.at("x-elementlasten.csv"));
  ASSERT_EQ(d.element_loads.size() + 1, given.size());
  EXPECT_EQ(
      "LASTFALL,ELEMENT,ART,RICHTUNG,WERT1,WERT2,WERT3,WERT4,HERKUNFT,ZEILE",
      r.files.at("x-elementlasten.csv").substr(0, r.files.at("x-elementlasten.csv").find('\n')));
  for (std::size_t n = 0; n < d.element_loads.size(); ++n) {
    const auto& load = d.element_loads[n];
    std::vector<std::string> expected{"1", "1", load.kind, load.direction};
    for (std::size_t v = 0; v < 4; ++v)
      expected.push_back(g17(v < load.values.size() ? load.values[v] : 0.0));
    expected.push_back("STLA");
    expected.push_back(std::to_string(e2e::line_after(S, "STLA", int(n) + 1)));
    EXPECT_EQ(expected, given[n + 1]);
  }

  // The equivalent nodal loads of element 1 at its two nodes and the reactions in balance.
  std::map<std::string, double> sum;
  const auto equivalent = rows_of(r.files.at("x-ersatzlasten.csv"));
  ASSERT_EQ(3u, equivalent.size());
  EXPECT_EQ("1", equivalent[1][2]);
  EXPECT_EQ("2", equivalent[2][2]);
  for (std::size_t i = 1; i < equivalent.size(); ++i)
    for (std::size_t k = 3; k < equivalent[i].size(); ++k)
      sum[equivalent[0][k]] += std::stod(equivalent[i][k]);
  for (const auto& row : rows_of(r.files.at("x-reaktionen.csv")))
    if (row[0] == "1") sum[row[2]] += std::stod(row[3]);
  for (const char* force : {"UX", "UY", "UZ"})
    if (sum.count(force)) { EXPECT_NEAR(0.0, sum.at(force), 1e-9 * 1e3) << force; }
}

const char* const MODE_NAMES[] = {"Legacy", "Cholmod"};
std::string case_name(const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& info) {
  return std::string(CASES[std::get<0>(info.param)].name) + "_" +
         MODE_NAMES[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Beams, SectionForces,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(CASES)),
                                            ::testing::Range<std::size_t>(0, 2)),
                         case_name);

// A deck without loads on elements writes none of their tables.
TEST(SectionForces, NoTablesWithoutLoadsOnElements) {
  Deck d = plane({0, L}, {PIN, ROLLER});
  d.loads = {{2, 1, {0, -5, 0}}};
  const e2e::DeckRun r =
      e2e::run_deck(d.command_file("NNJJJN"), d.structure_file(), {"--csv", "x"});
  ASSERT_EQ(0, r.run.status) << r.run.err;
  std::set<std::string> names;
  for (const auto& [name, bytes] : r.files) names.insert(name);
  EXPECT_EQ((std::set<std::string>{"B", "S", "LPT1", "x-knoten.csv", "x-lasten.csv",
                                   "x-verschiebungen.csv", "x-elemente.csv", "x-reaktionen.csv"}),
            names);
}

}  // namespace
