// The large mode in-process, beside the legacy mode on the same generated decks: within the legacy
// limits the displacements of CHOLMOD agree with the band solver's to 1e-10 of the largest for
// every element kind, and the large mode's choice by size gives the legacy mode's bits; beyond
// them (600+ equations) both solvers of the large mode agree with the dense reference solve to
// 1e-9.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/driver.hpp"
#include "driver/stop.hpp"
#include "format/format.hpp"
#include "model/model.hpp"
#include "sparse/large_mode/cholmod_solver.hpp"
#include "support/deck.hpp"
#include "support/dense_reference.hpp"
#include "support/workspace.hpp"
#include "units/units.hpp"

namespace {

using testing_support::Deck;
using testing_support::Workspace;

// A plate of triangles, nx x ny nodes row by row, held along its left edge; one load case.
Deck plate(int nx, int ny) {
  Deck d;
  d.type_codes = {1};
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i)
      d.nodes.push_back({j * nx + i + 1, {1.5 * i, 1.0 * j + 0.1 * i, 0}});
  int e = 0;
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      const int a = j * nx + i + 1, b = a + 1, c = a + nx, dd = c + 1;
      d.elements.push_back({++e, 1, {a, b, dd}});
      d.elements.push_back({++e, 1, {a, dd, c}});
    }
  d.references = {{1, {1, 0.2, 2.1e5, 0.3, 0, 0, 0}}};
  for (int j = 0; j < ny; ++j) d.supports.push_back({j * nx + 1, {{"UX", 0.0}, {"UY", 0.0}}});
  d.supports.push_back({nx * ny, {{"UX", 0.002}}});
  d.loads = {{nx, 1, {0.0, -50.0}}, {nx * (ny / 2), 1, {20.0, 10.0}}};
  return d;
}

// A plane truss: a chord pair of the given panels with verticals and diagonals, a continuous
// girder on a support every ten panels (so that its condition stays that of a short one).
Deck truss(int panels) {
  Deck d;
  d.type_codes = {4};
  for (int p = 0; p <= panels; ++p) {
    d.nodes.push_back({2 * p + 1, {3.0 * p, 0.0, 0}});
    d.nodes.push_back({2 * p + 2, {3.0 * p, 2.5 + 0.01 * (p % 3), 0}});
  }
  int e = 0;
  for (int p = 0; p <= panels; ++p) {
    d.elements.push_back({++e, 1, {2 * p + 1, 2 * p + 2}});
    if (p == panels) break;
    d.elements.push_back({++e, 1, {2 * p + 1, 2 * p + 3}});
    d.elements.push_back({++e, 2, {2 * p + 2, 2 * p + 4}});
    d.elements.push_back({++e, 2, {2 * p + 1, 2 * p + 4}});
  }
  d.references = {{1, {4, 2.1e8, 0.003, 0, 0, 0, 0}}, {2, {4, 2.1e8, 0.002, 0, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {2 * panels + 1, {{"UY", -0.001}}}};
  for (int p = 10; p < panels; p += 10) d.supports.push_back({2 * p + 1, {{"UY", 0.0}}});
  d.loads = {{panels + 1, 1, {0.0, -40.0}}, {2 * panels + 2, 1, {5.0, -10.0}}};
  return d;
}

// A space frame of beams: a 2 x 2 bay grid of columns, floor beams both ways, ground clamped.
Deck frame(int storeys) {
  Deck d;
  d.ndim = 3;
  d.nfg = 6;
  d.type_codes = {9};
  d.names = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
  for (int s = 0; s <= storeys; ++s)
    for (int k = 0; k < 9; ++k)
      d.nodes.push_back({s * 9 + k + 1, {4.0 * (k % 3), 5.0 * (k / 3), 3.2 * s}});
  int e = 0;
  for (int s = 1; s <= storeys; ++s)
    for (int k = 0; k < 9; ++k) {
      const int top = s * 9 + k + 1;
      d.elements.push_back({++e, 1, {top - 9, top}});
      if (k % 3 != 2) d.elements.push_back({++e, 2, {top, top + 1}});
      if (k / 3 != 2) d.elements.push_back({++e, 2, {top, top + 3}});
    }
  d.references = {{1, {9, 2.1e8, 0.01, 0.3, 8.0e-5, 4.0e-5, 1.0e-6}},
                  {2, {9, 2.1e8, 0.006, 0.3, 5.0e-5, 2.0e-5, 6.0e-7}}};
  for (int k = 1; k <= 9; ++k)
    d.supports.push_back({k,
                          {{"UX", 0.0},
                           {"UY", 0.0},
                           {"UZ", k == 5 ? -0.004 : 0.0},
                           {"RX", 0.0},
                           {"RY", 0.0},
                           {"RZ", 0.0}}});
  d.loads = {{storeys * 9 + 1, 1, {12.0, 0, 0, 0, 0, 0}},
             {storeys * 9 + 5, 1, {0, 0, -80.0, 0, 0, 3.0}}};
  return d;
}

// A plane frame of beams (BALK2) with a bar brace.
Deck plane_frame(int storeys) {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9, 4};
  d.names = {"UX", "UY", "RZ"};
  for (int s = 0; s <= storeys; ++s)
    for (int c = 0; c < 3; ++c) d.nodes.push_back({3 * s + c + 1, {6.0 * c, 3.5 * s, 0}});
  int e = 0;
  for (int s = 0; s < storeys; ++s) {
    for (int c = 0; c < 3; ++c) d.elements.push_back({++e, 1, {3 * s + c + 1, 3 * s + c + 4}});
    for (int c = 0; c < 2; ++c) d.elements.push_back({++e, 1, {3 * s + c + 4, 3 * s + c + 5}});
    d.elements.push_back({++e, 2, {3 * s + 1, 3 * s + 5}});
  }
  d.references = {{1, {9, 2.1e8, 0.0054, 8.4e-5, 0, 0, 0}}, {2, {4, 2.1e8, 0.0006, 0, 0, 0, 0}}};
  for (int c = 1; c <= 3; ++c) d.supports.push_back({c, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}});
  d.loads = {{3 * storeys + 1, 1, {15.0, -20.0, 0.0}}, {3 * storeys + 3, 1, {0.0, -30.0, 4.0}}};
  return d;
}

struct InProcessRun {
  int status = -1;
  int NGL = 0;
  std::vector<double> u;  // the displacements of the last load case, RS(1..NGL)
  std::string report;     // LPT1
};

// The deck run in-process in a fresh folder, legacy or large (with the solver given), reports
// printed.
InProcessRun run(const Deck& deck, bool large, LargeSolver solver = LargeSolver::Sparse) {
  Workspace ws;
  ws.write("B", deck.command_file("NNJJJN"));
  ws.write("S", deck.structure_file());
  testing_support::fresh_run("B\nS\n");
  RunMode mode;
  if (large) mode.unbounded = cholmod_solver;
  mode.solver = solver;
  InProcessRun r;
  try {
    MAIN(mode);
  } catch (const ProgramStop& stop) { r.status = stop.status; }
  reset_units();
  set_integer_overflow(IntegerOverflow::Stars);  // the large mode's rule ends with its run
  r.NGL = M.NGL;
  // A refused structure may have more equations than RS has room for.
  if (r.status == 0)
    for (int q = 1; q <= M.NGL; ++q) r.u.push_back(M.RS(q));
  r.report = ws.read("LPT1");
  return r;
}

double largest(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::abs(x));
  return m;
}

struct KindCase {
  const char* name;
  Deck (*make)();
};

class LargeModeWithinLimits : public ::testing::TestWithParam<KindCase> {};

TEST_P(LargeModeWithinLimits, DisplacementsEqualTheBandSolversToTenDigits) {
  const Deck deck = GetParam().make();
  const InProcessRun legacy = run(deck, false);
  const InProcessRun large = run(deck, true);
  ASSERT_EQ(0, legacy.status);
  ASSERT_EQ(0, large.status);
  ASSERT_EQ(legacy.u.size(), large.u.size());
  ASSERT_LE(legacy.NGL, LEGACY_LIMITS.equations);
  const double scale = largest(legacy.u);
  ASSERT_GT(scale, 0.0);
  for (std::size_t q = 0; q < legacy.u.size(); ++q)
    EXPECT_NEAR(legacy.u[q], large.u[q], 1e-10 * scale) << "equation " << q + 1;
  // Chosen by size, the band solver: the same bits.
  const InProcessRun by_size = run(deck, true, LargeSolver::BySize);
  ASSERT_EQ(0, by_size.status);
  EXPECT_EQ(legacy.u, by_size.u);
}

INSTANTIATE_TEST_SUITE_P(EveryElementKind, LargeModeWithinLimits,
                         ::testing::Values(KindCase{"PlateOfTriangles",
                                                    [] { return plate(10, 8); }},
                                           KindCase{"PlaneTruss", [] { return truss(20); }},
                                           KindCase{"PlaneFrame", [] { return plane_frame(6); }},
                                           KindCase{"SpaceFrame", [] { return frame(3); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A strip of triangles, nodes 1..n in a zigzag, and a bar from node 1 to node 1+reach that
// sets the band width: 2 * (reach + 1) with two degrees of freedom.
Deck strip(int n, int reach) {
  Deck d;
  d.type_codes = {4};
  for (int i = 1; i <= n; ++i) d.nodes.push_back({i, {1.0 * i, 1.0 * (i % 2), 0}});
  int e = 0;
  for (int i = 1; i < n; ++i) d.elements.push_back({++e, 1, {i, i + 1}});
  for (int i = 1; i + 2 <= n; ++i) d.elements.push_back({++e, 1, {i, i + 2}});
  d.elements.push_back({++e, 1, {1, 1 + reach}});
  d.references = {{1, {4, 2.1e8, 0.001, 0, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {2, {{"UY", 0.0}}}};
  d.loads = {{n, 1, {0.0, -10.0}}};
  return d;
}

// The choice by size at its bounds: 500 equations and a band of 110 the band solver, one
// equation pair or one band step more CHOLMOD.
TEST(LargeModeSolverChoice, TheBandSolverUpToTheLegacyLimitsCholmodBeyond) {
  struct Case {
    int nodes, reach;
    bool band;
  };
  for (const Case& c :
       {Case{250, 10, true}, Case{251, 10, false}, Case{200, 54, true}, Case{200, 55, false}}) {
    const InProcessRun r = run(strip(c.nodes, c.reach), true, LargeSolver::BySize);
    ASSERT_EQ(0, r.status) << r.report;
    EXPECT_EQ(c.band, r.report.find("CHOLESKY-ZERLEGUNG DES BANDES") != std::string::npos)
        << c.nodes << " nodes, reach " << c.reach;
    EXPECT_EQ(!c.band, r.report.find("DUENN BESETZTE CHOLESKY-ZERLEGUNG") != std::string::npos)
        << c.nodes << " nodes, reach " << c.reach;
  }
}

class LargeModeBeyondLimits : public ::testing::TestWithParam<KindCase> {};

TEST_P(LargeModeBeyondLimits, AgreesWithTheDenseReferenceToNineDigits) {
  const Deck deck = GetParam().make();
  // The legacy mode refuses the structure; the large mode solves it, on CHOLMOD (chosen by
  // size) and on the band solver asked for.
  EXPECT_EQ(1, run(deck, false).status);
  const InProcessRun band = run(deck, true, LargeSolver::Band);
  const InProcessRun by_size = run(deck, true, LargeSolver::BySize);
  // The reference assembles from the model the last run read.
  std::vector<testing_support::ReferenceElement> elements;
  for (const auto& e : deck.elements) elements.push_back({e.reference, e.nodes});
  const auto dense =
      testing_support::dense_reference(elements, 1, static_cast<int>(deck.loads.size()));
  ASSERT_FALSE(dense.singular);
  const double scale = largest(dense.u);
  ASSERT_GT(scale, 0.0);
  for (const InProcessRun* large : {&by_size, &band}) {
    const char* solver = large == &band ? " (band)" : " (CHOLMOD)";
    ASSERT_EQ(0, large->status) << solver;
    ASSERT_GT(large->NGL, LEGACY_LIMITS.equations);
    ASSERT_EQ(dense.u.size(), large->u.size());
    for (std::size_t q = 0; q < dense.u.size(); ++q)
      EXPECT_NEAR(dense.u[q], large->u[q], 1e-9 * scale) << "equation " << q + 1 << solver;
  }
}

INSTANTIATE_TEST_SUITE_P(PlateFrameTruss, LargeModeBeyondLimits,
                         ::testing::Values(KindCase{"PlateOfTriangles",
                                                    [] { return plate(25, 14); }},
                                           // a band of 126, wider than the legacy block holds
                                           KindCase{"WidePlate", [] { return plate(61, 6); }},
                                           KindCase{"SpaceFrame", [] { return frame(12); }},
                                           KindCase{"PlaneTruss", [] { return truss(160); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
