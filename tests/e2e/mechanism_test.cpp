// Mechanisms end to end: a structure that can move without strain is refused by every solver in
// the same words, naming the same equation, node and degree of freedom: the legacy mode, the
// large mode on the band solver and on CHOLMOD, whose refusal replays the band solver's. Well-posed but ill-conditioned structures are
// still solved, with the same report on every solver that can take them.
#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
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

// The three ways a deck is solved to the bit, and PETSc's, where it was built, which refuses a
// mechanism as they do.
enum class Solver { Legacy, LargeBand, LargeCholmod, LargePetsc };
const std::array<Solver, 3> EVERY_SOLVER{Solver::Legacy, Solver::LargeBand, Solver::LargeCholmod};
#ifdef TRAGWERK_PETSC_BUILT
const std::vector<Solver> REFUSING_SOLVERS{Solver::Legacy, Solver::LargeBand, Solver::LargeCholmod,
                                           Solver::LargePetsc};
#else
const std::vector<Solver> REFUSING_SOLVERS(EVERY_SOLVER.begin(), EVERY_SOLVER.end());
#endif

struct Solved {
  testing_support::ProgramRun run;
  std::map<std::string, std::string> files;
  std::string report;  // LPT1 as printed
};

Solved solve(const Deck& d, Solver s) {
  Workspace ws;
  ws.write("deck.bef", d.command_file());
  ws.write("deck.str", d.structure_file());
  std::vector<std::string> args{"deck.bef", "deck.str"};
  if (s == Solver::LargeBand) args.insert(args.begin(), {"--ohne-grenzen", "--loeser=band"});
  if (s == Solver::LargeCholmod) args.insert(args.begin(), {"--ohne-grenzen", "--loeser=cholmod"});
  if (s == Solver::LargePetsc) args.insert(args.begin(), {"--ohne-grenzen", "--loeser=petsc"});
  Solved r;
  r.run = run_binary(TRAGWERK_BINARY, args);
  r.files = e2e::folder_map(ws.path());
  r.report = testing_support::report_text(ws.read("LPT1"));
  return r;
}

std::set<std::string> names_of(const std::map<std::string, std::string>& files) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : files) names.insert(name);
  return names;
}

const std::array<double, 7> BAR{4, 2.1e8, 0.001, 0, 0, 0, 0};
const std::array<double, 7> BEAM{9, 2.1e8, 0.01, 1e-4, 0, 0, 0};

// A triangle of bars on nodes 1 (0,0), 2 (4,0), 3 (2,3), loaded at node 3.
Deck bar_triangle() {
  Deck d;
  d.nodes = {{1, {0, 0, 0}}, {2, {4, 0, 0}}, {3, {2, 3, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}, {3, 1, {1, 3}}};
  d.references = {{1, BAR}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {2, {{"UY", 0.0}}}};
  d.loads = {{3, 1, {10, -5}}};
  return d;
}

// A plane frame: two columns of 4 and a girder of 6.
Deck portal_frame() {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9};
  d.names = {"UX", "UY", "RZ"};
  d.nodes = {{1, {0, 0, 0}}, {2, {0, 4, 0}}, {3, {6, 4, 0}}, {4, {6, 0, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}, {3, 1, {3, 4}}};
  d.references = {{1, BEAM}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}, {4, {{"UX", 0.0}, {"UY", 0.0}}}};
  d.loads = {{2, 1, {10, 0, 0}}, {3, 2, {0, -10, 1}}};
  return d;
}

// A plate of nx*ny squares, two triangles each, nodes numbered column by column from x = 0;
// the nodes at x = 0 held when held.
Deck plate(int nx, int ny, bool held) {
  Deck d;
  d.type_codes = {1};
  const auto node = [ny](int i, int j) { return i * (ny + 1) + j + 1; };
  for (int i = 0; i <= nx; ++i)
    for (int j = 0; j <= ny; ++j) d.nodes.push_back({node(i, j), {1.0 * i, 1.0 * j, 0}});
  int e = 0;
  for (int i = 0; i < nx; ++i) {
    for (int j = 0; j < ny; ++j) {
      d.elements.push_back({++e, 1, {node(i, j), node(i + 1, j), node(i + 1, j + 1)}});
      d.elements.push_back({++e, 1, {node(i, j), node(i + 1, j + 1), node(i, j + 1)}});
    }
  }
  d.references = {{1, {1, 3e4, 0.2, 0.2, 0, 0, 0}}};
  if (held) {
    for (int j = 0; j <= ny; ++j) d.supports.push_back({node(0, j), {{"UX", 0.0}, {"UY", 0.0}}});
  } else {
    d.supports = {{1, {}}};  // the block needs an entry: one without slots holds nothing
  }
  d.loads = {{node(nx, ny), 1, {0, -1}}};
  return d;
}

// A chain of n plane beams along x, 10 long in all, clamped at node 1 (a cantilever).
Deck cantilever(int n) {
  Deck d = portal_frame();
  d.nodes.clear();
  d.elements.clear();
  for (int i = 0; i <= n; ++i) d.nodes.push_back({i + 1, {10.0 * i / n, 0, 0}});
  for (int i = 1; i <= n; ++i) d.elements.push_back({i, 1, {i, i + 1}});
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}};
  d.loads = {{n + 1, 1, {1, -1, 0.5}}};
  return d;
}

struct Mechanism {
  const char* name;
  Deck deck;
  int node;             // the node the band solver meets first ...
  const char* freedom;  // ... and its degree of freedom
};

std::vector<Mechanism> mechanisms() {
  std::vector<Mechanism> m;

  // Held only vertically: all three nodes slide along x; node 3's UX completes that motion.
  Deck truss = bar_triangle();
  truss.supports = {{1, {{"UY", 0.0}}}, {2, {{"UY", 0.0}}}};
  m.push_back({"TrussWithoutHorizontalSupport", truss, 3, "UX"});

  // On one pin at node 1 the frame turns about it: the motion needs every node, node 4's RZ last.
  Deck pin = portal_frame();
  pin.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}};
  m.push_back({"FrameOnOnePin", pin, 4, "RZ"});

  // Without supports a plate moves as a rigid body. The band meets first the turn about the
  // last node (15, at (4,2)), in which node 14 straight below it moves only along x.
  m.push_back({"PlateWithoutSupports", plate(4, 2, false), 14, "UX"});

  // Node 4 belongs to no element and no support: its diagonal is zero.
  Deck loose = bar_triangle();
  loose.nodes.push_back({4, {7, 7, 0}});
  m.push_back({"UnconnectedNode", loose, 4, "UX"});

  // A second triangle (nodes 4, 5, 6) without supports: nodes 4 and 5 turn about node 6, the
  // first motion of the part that the band meets complete, at node 5's UY.
  Deck floating = bar_triangle();
  floating.nodes.insert(floating.nodes.end(), {{4, {10, 0, 0}}, {5, {14, 0, 0}}, {6, {12, 3, 0}}});
  floating.elements.insert(floating.elements.end(),
                           {{4, 1, {4, 5}}, {5, 1, {5, 6}}, {6, 1, {4, 6}}});
  floating.loads.push_back({6, 1, {1, 1}});
  m.push_back({"SubStructureFloatingFree", floating, 5, "UY"});

  // A space beam chain on pins at both ends turns about its own axis: every RX, node 5's last.
  Deck chain;
  chain.ndim = 3;
  chain.nfg = 6;
  chain.type_codes = {9};
  chain.names = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
  for (int i = 0; i <= 4; ++i) chain.nodes.push_back({i + 1, {1.0 * i, 0, 0}});
  for (int i = 1; i <= 4; ++i) chain.elements.push_back({i, 1, {i, i + 1}});
  chain.references = {{1, {9, 2.1e8, 0.01, 0.3, 1e-4, 1e-4, 1e-4}}};
  chain.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"UZ", 0.0}}}, {5, {{"UY", 0.0}, {"UZ", 0.0}}}};
  chain.loads = {{3, 1, {0, 0, -1, 0, 0, 0}}};
  m.push_back({"BeamChainWithFreeRotation", chain, 5, "RX"});

  // The frame on two pins with its girder hinged at both ends sways: the columns turn about
  // their feet, the girder slides; node 4's RZ completes the motion.
  Deck sway = portal_frame();
  sway.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {4, {{"UX", 0.0}, {"UY", 0.0}}}};
  sway.releases = {{2, 1, {{"MZ", 0.0}}}, {2, 2, {{"MZ", 0.0}}}};
  m.push_back({"FrameSwayingOnReleasedEnds", sway, 4, "RZ"});
  return m;
}

void PrintTo(const Mechanism& c, std::ostream* os) { *os << c.name; }

class Mechanisms : public ::testing::TestWithParam<Mechanism> {};

TEST_P(Mechanisms, EverySolverRefusesItNamingTheSameNodeAndNoResults) {
  const Mechanism& c = GetParam();
  const int q = (c.node - 1) * c.deck.nfg +
                static_cast<int>(std::find(c.deck.names.begin(), c.deck.names.end(), c.freedom) -
                                 c.deck.names.begin()) +
                1;
  const std::string expected_err =
      "tragwerk: kein Ergebnis: das Gleichungssystem ist singulaer (Struktur verschieblich?), "
      "siehe LPT1 (Gleichung " +
      std::to_string(q) + ": Knoten " + std::to_string(c.node) + ", Freiheitsgrad " + c.freedom +
      ")\n";
  std::ostringstream row;
  row << "\nDA IN DER ZEILE " << std::string(5 - std::to_string(q).size(), ' ') << q
      << " DAS DIAGONALELEMENT\n";

  std::map<Solver, Solved> runs;
  for (const Solver s : REFUSING_SOLVERS) {
    const Solved r = solve(c.deck, s);
    EXPECT_EQ(1, r.run.status) << static_cast<int>(s);
    EXPECT_EQ(expected_err, r.run.err) << static_cast<int>(s);
    EXPECT_EQ(r.run.out, runs.empty() ? r.run.out : runs.begin()->second.run.out);
    // The legacy message or its sibling, the row, and not one number as a result.
    const bool legacy_text =
        r.report.find("\nGLEICH.-SYSTEM MIT CHOLESKY NICHT LOESBAR, ") != std::string::npos;
    const bool vanishing_text =
        r.report.find("\nSTRUKTUR VERSCHIEBLICH: GLEICH.-SYSTEM") != std::string::npos;
    EXPECT_NE(legacy_text, vanishing_text) << r.report;
    // The refusal, to the end of the report, is the band solver's on every solver.
    const std::size_t refusal = r.report.find(legacy_text ? "\nGLEICH.-SYSTEM" : "\nSTRUKTUR VER");
    if (!runs.empty()) {
      const std::string& band = runs.begin()->second.report;
      const std::size_t band_refusal = band.find(
          band.find("\nSTRUKTUR VER") != std::string::npos ? "\nSTRUKTUR VER" : "\nGLEICH.-SYSTEM");
      EXPECT_EQ(band.substr(band_refusal), r.report.substr(refusal)) << static_cast<int>(s);
    }
    EXPECT_NE(std::string::npos, r.report.find(row.str())) << r.report;
    EXPECT_EQ(std::string::npos, r.report.find("ERGEBNISSE LASTFALL")) << r.report;
    runs.emplace(s, r);
  }
  // The band solver's work files stay for the inquiry, as they always have; CHOLMOD has none.
  const std::set<std::string> band_files{"E", "G", "LPT1", "R", "deck.bef", "deck.str"};
  EXPECT_EQ(band_files, names_of(runs.at(Solver::Legacy).files));
  EXPECT_EQ(band_files, names_of(runs.at(Solver::LargeBand).files));
  EXPECT_EQ((std::set<std::string>{"E", "LPT1", "deck.bef", "deck.str"}),
            names_of(runs.at(Solver::LargeCholmod).files));
  if (runs.count(Solver::LargePetsc)) {
    EXPECT_EQ((std::set<std::string>{"E", "LPT1", "deck.bef", "deck.str"}),
              names_of(runs.at(Solver::LargePetsc).files));
  }
  for (const Solver s : REFUSING_SOLVERS) {
    EXPECT_EQ(c.deck.command_file(), runs.at(s).files.at("deck.bef"));
    EXPECT_EQ(c.deck.structure_file(), runs.at(s).files.at("deck.str"));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Mechanisms, ::testing::ValuesIn(mechanisms()),
                         [](const auto& info) { return std::string(info.param.name); });

// The report after the size report: the input echo, then every load case.
std::string after_size_report(const std::string& report) {
  const std::size_t at = report.find("ERGEBNISSE LASTFALL");
  return at == std::string::npos ? "" : report.substr(at);
}

struct WellPosed {
  const char* name;
  Deck deck;
  bool legacy;  // within the legacy limits
};

std::vector<WellPosed> well_posed() {
  std::vector<WellPosed> w;
  // Two bars of 1e8 times the stiffness of the triangle beside them, and the reverse.
  for (const double ratio : {1e8, 1e-8}) {
    Deck d = bar_triangle();
    d.nodes.push_back({4, {8, 0, 0}});
    d.elements.insert(d.elements.end(), {{4, 2, {2, 4}}, {5, 2, {3, 4}}});
    d.references.push_back({2, {4, 2.1e8 * ratio, 0.001, 0, 0, 0, 0}});
    d.loads = {{4, 1, {10, -5}}};
    w.push_back({ratio > 1 ? "BarsStifferBy1e8" : "BarsSofterBy1e8", d, true});
  }
  // A frame with a diagonal bar, its girder 1e8 times stiffer than its columns.
  Deck mixed = portal_frame();
  mixed.type_codes = {9, 4};
  mixed.elements = {{1, 1, {1, 2}}, {2, 2, {2, 3}}, {3, 1, {3, 4}}, {4, 3, {1, 3}}};
  mixed.references = {{1, BEAM}, {2, {9, 2.1e8 * 1e8, 0.01, 1e-4, 0, 0, 0}}, {3, BAR}};
  w.push_back({"MixedFrameGirderStifferBy1e8", mixed, true});
  Deck mixed_soft = mixed;
  mixed_soft.references[1].values[1] = 2.1e8 * 1e-8;
  w.push_back({"MixedFrameGirderSofterBy1e8", mixed_soft, true});
  w.push_back({"PlateHeldAlongOneEdge", plate(4, 2, true), true});
  // The swaying frame of the mechanisms, braced by a diagonal bar: sound.
  Deck braced = mixed;
  braced.references[1] = {2, BEAM};
  braced.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {4, {{"UX", 0.0}, {"UY", 0.0}}}};
  braced.releases = {{2, 1, {{"MZ", 0.0}}}, {2, 2, {{"MZ", 0.0}}}};
  w.push_back({"HingedFrameBracedByABar", braced, true});
  w.push_back({"SlenderCantileverOf1000Beams", cantilever(1000), false});
  return w;
}

void PrintTo(const WellPosed& c, std::ostream* os) { *os << c.name; }

class WellPosedButIllConditioned : public ::testing::TestWithParam<WellPosed> {};

TEST_P(WellPosedButIllConditioned, IsSolvedByEverySolverWithTheSameReport) {
  const WellPosed& c = GetParam();
  std::vector<Solved> runs;
  for (const Solver s : EVERY_SOLVER) {
    if (s == Solver::Legacy && !c.legacy) continue;
    Solved r = solve(c.deck, s);
    EXPECT_EQ(0, r.run.status) << static_cast<int>(s) << r.run.err;
    EXPECT_EQ("", r.run.err);
    EXPECT_EQ(std::string::npos, r.report.find("WARNUNG")) << r.report;
    EXPECT_EQ(std::string::npos, r.report.find("VERSCHIEBLICH")) << r.report;
    EXPECT_EQ((std::set<std::string>{"LPT1", "P", "deck.bef", "deck.str"}), names_of(r.files));
    runs.push_back(std::move(r));
  }
  // Every load case's results; the legacy mode and the large band solver print them alike.
  const int cases = c.deck.loads.back().load_case;
  for (const Solved& r : runs) {
    for (int lf = 1; lf <= cases; ++lf)
      EXPECT_NE(std::string::npos,
                r.report.find("*ERGEBNISSE LASTFALL " + std::string(lf < 10 ? " " : "") +
                              std::to_string(lf) + "*"))
          << r.report;
    EXPECT_NE(std::string::npos, r.report.find("AUFLAGERREAKTIONEN"));
  }
  if (c.legacy) {
    EXPECT_EQ(after_size_report(runs[0].report), after_size_report(runs[1].report));
    EXPECT_EQ(runs[0].files.at("P"), runs[1].files.at("P"));
  }
}

#ifdef TRAGWERK_PETSC_BUILT
// On PETSc's GAMG too: solved, every load case in balance, no warning; where no answer in double
// precision reaches the relative residual of 1e-10 (the stiffness ratios of 1e8, the slender
// cantilever), the answer is taken by its backward error, and the report says the residual.
TEST_P(WellPosedButIllConditioned, IsSolvedByPetscInBalance) {
  const WellPosed& c = GetParam();
  const Solved r = solve(c.deck, Solver::LargePetsc);
  EXPECT_EQ(0, r.run.status) << r.run.err;
  EXPECT_EQ("", r.run.err);
  EXPECT_EQ(std::string::npos, r.report.find("WARNUNG")) << r.report;
  EXPECT_EQ((std::set<std::string>{"LPT1", "P", "deck.bef", "deck.str"}), names_of(r.files));
  const int cases = c.deck.loads.back().load_case;
  std::size_t solves = 0;
  for (std::size_t at = r.report.find("GLEICH.-SYSTEM GELOEST IN"); at != std::string::npos;
       at = r.report.find("GLEICH.-SYSTEM GELOEST IN", at + 1))
    ++solves;
  EXPECT_EQ(static_cast<std::size_t>(cases), solves) << r.report;
}
#endif

INSTANTIATE_TEST_SUITE_P(Table, WellPosedButIllConditioned, ::testing::ValuesIn(well_posed()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
