// The bending line of a loaded span drawn from the export of a solved deck: at a released end
// the line leaves the element end at its own rotation (the node's and the relative one across
// the hinge), so that a girder hinged onto its supports is drawn as beam theory has it; a
// shear-deformable beam adds its shear deflection, as Timoshenko's theory has it. The
// deck is solved by the built program with --csv in a fresh folder; the curve's page points
// are taken back to the beam's axis and checked against the closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/deck_reader.hpp"
#include "examples.hpp"
#include "plot/bending_lines.hpp"
#include "plot/plot.hpp"
#include "support/deck.hpp"
#include "support/workspace.hpp"

namespace {

using namespace plot;
using plot_tests::of_kind;
using testing_support::Deck;
using testing_support::ProgramRun;
using testing_support::Workspace;

constexpr double E = 21000.0, I = 8356.0, q = 0.3;

// A continuous beam along X on the nodes at xs, every node held in UY, the outer ones clamped;
// element `loaded` carries q downwards.
Deck girder(const std::vector<double>& xs, int loaded) {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9.0};
  d.names = {"UX", "UY", "RZ"};
  const int n = static_cast<int>(xs.size());
  for (int i = 1; i <= n; ++i)
    d.nodes.push_back({i, {xs[static_cast<std::size_t>(i - 1)], 0.0, 0.0}});
  for (int i = 1; i < n; ++i) d.elements.push_back({i, 1, {i, i + 1}});
  d.references = {{1, {9, E, 53.8, I, 0, 0, 0}}};
  for (int i = 1; i <= n; ++i)
    d.supports.push_back(
        i == 1 || i == n ? testing_support::DeckSupport{i, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}
                         : testing_support::DeckSupport{i, {{"UY", 0.0}}});
  d.loads = {{1, 1, {0, 0, 0}}};
  d.element_loads = {{loaded, 1, "GL", "GY", {-q}}};
  return d;
}

// The deck solved with --csv in the workspace and drawn from its export: the deformed line of
// element `loaded` as (x, w) on the beam's axis.
std::vector<std::array<double, 2>> drawn_line(const Workspace& ws, const Deck& d, int loaded) {
  ws.write("balken.bef", d.command_file());
  ws.write("balken.str", d.structure_file());
  const ProgramRun solved =
      testing_support::run_binary(TRAGWERK_BINARY, {"--csv", "b", "balken.bef", "balken.str"});
  EXPECT_EQ(0, solved.status) << solved.err;
  EXPECT_EQ("", solved.err);
  const tools::DeckRead read = tools::read_deck("balken.bef", "balken.str");
  EXPECT_TRUE(read.ok) << read.messages;
  const Structure s = structure_from_model(read);
  ExportedCase c = read_export("b", s, 1, std::nullopt, std::nullopt);
  Picture p;
  p.translations = c.translations;
  p.rotations = c.rotations;
  p.stations = c.stations;
  p.released_ends = c.released_ends;
  const Scene scene = build_scene(s, p);
  std::vector<std::array<double, 2>> line;
  Point a{}, b{};
  for (const Primitive& e : of_kind(scene, Kind::Beam))
    if (e.element == loaded) a = e.points[0], b = e.points[1];
  const Vec3 x1 = s.nodes[static_cast<std::size_t>(loaded - 1)];
  const Vec3 x2 = s.nodes[static_cast<std::size_t>(loaded)];
  const double k = (b.x - a.x) / (x2[0] - x1[0]), scale = scene.deformation_scale;
  EXPECT_GT(k, 0.0);
  EXPECT_GT(scale, 0.0);
  for (const Primitive& e : of_kind(scene, Kind::DeformedBeam))
    if (e.element == loaded)
      for (const Point& o : e.points)
        line.push_back({(o.x - a.x) / k, -(o.y - a.y) / (k * scale)});  // page y runs down
  return line;
}

struct HingedCase {
  const char* name;
  std::vector<double> xs;
  int loaded;
  std::vector<testing_support::DeckRelease> releases;
  std::function<double(double, double)> w;  // beam theory's deflection at x of span L
  double largest;                           // its largest value over q L^4 / EI
};

TEST(PlotReleasedBendingLine, HingedSpansBendAsBeamTheoryHasThem) {
  const std::vector<HingedCase> cases = {
      // Clamped at 0, hinged at L onto a support whose node the unloaded span beyond holds
      // level: the propped cantilever, w = -q x^2 (3 L^2 - 5 L x + 2 x^2) / (48 EI).
      {"eingespannt und gelenkig",
       {0.0, 600.0, 900.0},
       1,
       {{1, 2, {{"MZ", 0.0}}}},
       [](double x, double L) {
         return -q * x * x * (3 * L * L - 5 * L * x + 2 * x * x) / (48 * E * I);
       },
       1.0 / 185.0},
      // Hinged at both ends between two unloaded spans: simply supported,
      // w = -q x (L^3 - 2 L x^2 + x^3) / (24 EI).
      {"beidseitig gelenkig",
       {-300.0, 0.0, 600.0, 900.0},
       2,
       {{2, 1, {{"MZ", 0.0}}}, {2, 2, {{"MZ", 0.0}}}},
       [](double x, double L) {
         return -q * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * E * I);
       },
       5.0 / 384.0},
  };
  for (const HingedCase& c : cases) {
    Workspace ws;
    Deck d = girder(c.xs, c.loaded);
    d.releases = c.releases;
    const double L =
        c.xs[static_cast<std::size_t>(c.loaded)] - c.xs[static_cast<std::size_t>(c.loaded - 1)];
    const std::vector<std::array<double, 2>> line = drawn_line(ws, d, c.loaded);
    ASSERT_GE(line.size(), 17u) << c.name;
    const double largest = c.largest * q * L * L * L * L / (E * I);
    double deepest = 0.0;
    for (const auto& [x, w] : line) {
      EXPECT_NEAR(c.w(x, L), w, 2e-3 * largest) << c.name << ", x = " << x;
      deepest = std::min(deepest, w);
    }
    EXPECT_NEAR(-largest, deepest, 2e-2 * largest) << c.name;
  }
}

// The built tragwerk-plot takes the relative rotations from the export: the hinged girder drawn
// from its export differs from the one whose D rows are set to 0 (the nodes' rotations alone);
// every file of the folder, the streams and the status checked.
TEST(PlotReleasedBendingLine, TheProgramDrawsTheHingesRotationsOfTheExport) {
  Workspace ws;
  Deck d = girder({-300.0, 0.0, 600.0, 900.0}, 2);
  d.releases = {{2, 1, {{"MZ", 0.0}}}, {2, 2, {{"MZ", 0.0}}}};
  ws.write("balken.bef", d.command_file());
  ws.write("balken.str", d.structure_file());
  const ProgramRun solved =
      testing_support::run_binary(TRAGWERK_BINARY, {"--csv", "b", "balken.bef", "balken.str"});
  ASSERT_EQ(0, solved.status) << solved.err;
  EXPECT_EQ("", solved.err);
  const auto plot = [&](const std::string& picture) {
    return testing_support::run_binary(TRAGWERK_PLOT_BINARY,
                                       {"--ergebnisse", "b", "balken.bef", "balken.str", picture});
  };
  std::map<std::string, std::string> before = testing_support::tree_map(ws.path());
  const ProgramRun hinged = plot("gelenkig.svg");
  EXPECT_EQ(0, hinged.status) << hinged.err;
  EXPECT_EQ("", hinged.out);
  EXPECT_EQ("", hinged.err);
  // The D rows' values (the last field) set to 0.
  std::string table = ws.read("b-elemente.csv"), zeroed;
  std::size_t rows = 0;
  for (std::size_t at = 0; at < table.size();) {
    const std::size_t end = table.find('\n', at);
    std::string line = table.substr(at, end - at);
    if (line.find(",DMZ,") != std::string::npos) {
      line = line.substr(0, line.rfind(',') + 1) + "0";
      ++rows;
    }
    zeroed += line + "\n";
    at = end + 1;
  }
  EXPECT_EQ(2u, rows);
  ws.write("b-elemente.csv", zeroed);
  const ProgramRun rigid = plot("starr.svg");
  EXPECT_EQ(0, rigid.status) << rigid.err;
  EXPECT_EQ("", rigid.err);
  EXPECT_NE(ws.read("gelenkig.svg"), ws.read("starr.svg"));
  before["b-elemente.csv"] = zeroed;
  before["gelenkig.svg"] = ws.read("gelenkig.svg");
  before["starr.svg"] = ws.read("starr.svg");
  EXPECT_EQ(before, testing_support::tree_map(ws.path()));
}

struct ShearCase {
  const char* name;
  std::vector<testing_support::DeckSupport> supports;
  double tip_force;  // 0: q along the span; else this force down at node 2 and no span load
  std::function<double(double, double, double)> w;  // at x of span L with shear stiffness GA
};

TEST(PlotReleasedBendingLine, AShearBeamAddsItsShearDeflection) {
  // A_Q small enough that the shear part is a tenth to a fourth of the deflection;
  // G = E / (2 (1 + nu)).
  const double L = 600.0, AQ = 2.0, nu = 0.3, GA = E / (2.0 * (1.0 + nu)) * AQ;
  const std::vector<ShearCase> cases = {
      // Simply supported: the Bernoulli line and q x (L - x) / (2 G A_Q), at midspan
      // 5 q L^4 / (384 EI) + q L^2 / (8 G A_Q).
      {"gelenkig gelagert",
       {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {2, {{"UY", 0.0}}}},
       0.0,
       [](double x, double l, double ga) {
         return -q * x * (l * l * l - 2 * l * x * x + x * x * x) / (24 * E * I) -
                q * x * (l - x) / (2 * ga);
       }},
      // A cantilever: the section stays square to the wall, the line leaves it at the shear
      // angle: q x^2 (6 L^2 - 4 L x + x^2) / (24 EI) + q (L x - x^2 / 2) / (G A_Q).
      {"Kragarm",
       {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}},
       0.0,
       [](double x, double l, double ga) {
         return -q * x * x * (6 * l * l - 4 * l * x + x * x) / (24 * E * I) -
                q * (l * x - x * x / 2) / ga;
       }},
      // The same cantilever under a tip force alone, drawn from its end values:
      // P (L x^2 / 2 - x^3 / 6) / EI + P x / (G A_Q).
      {"Kragarm mit Einzellast",
       {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}},
       30.0,
       [](double x, double l, double ga) {
         return -30.0 * (l * x * x / 2 - x * x * x / 6) / (E * I) - 30.0 * x / ga;
       }},
  };
  for (const ShearCase& c : cases) {
    Workspace ws;
    Deck d = girder({0.0, L}, 1);
    d.supports = c.supports;
    d.shear[1] = {AQ, nu};
    if (c.tip_force != 0.0) {
      d.element_loads.clear();
      d.loads = {{2, 1, {0, -c.tip_force, 0}}};
    }
    const std::vector<std::array<double, 2>> line = drawn_line(ws, d, 1);
    ASSERT_GE(line.size(), 17u) << c.name;
    double largest = 0.0, shear_part = 0.0;
    for (const auto& [x, w] : line) {
      largest = std::max(largest, std::abs(c.w(x, L, GA)));
      shear_part = std::max(shear_part, std::abs(c.w(x, L, GA) - c.w(x, L, 1e300)));
    }
    ASSERT_GT(shear_part, 0.05 * largest) << c.name;  // large enough to be seen
    for (const auto& [x, w] : line)
      EXPECT_NEAR(c.w(x, L, GA), w, 2e-3 * largest) << c.name << ", x = " << x;
  }
}

TEST(PlotReleasedBendingLine, ASpaceShearBeamAddsEachPlanesShearDeflection) {
  // Along X, local z up: q down gives MY = -q x (L - x) / 2 and QZ = dMY/dx, the sag by bending
  // and by q x (L - x) / (2 G A_Qz) along -Z; p along +Y gives MZ = -p x (L - x) / 2, QY =
  // -dMZ/dx, and the same along +Y with G A_Qy. The ends turn by the sections' rotations.
  const double L = 400.0, pY = 0.05, EIy = 3.0e7, EIz = 1.0e7, GAz = 2.0e4, GAy = 5.0e3;
  std::vector<Station> stations;
  for (int i = 0; i <= 10; ++i) {
    const double x = L * i / 10.0;
    stations.push_back({x,
                        {0, pY * (L / 2 - x), q * (x - L / 2), 0, -q * x * (L - x) / 2.0,
                         -pY * x * (L - x) / 2.0}});
  }
  const double ty = q * L * L * L / (24.0 * EIy), tz = pY * L * L * L / (24.0 * EIz);
  const std::vector<Vec3> line =
      loaded_bending_line({0, 0, 0}, {L, 0, 0}, {0, 0, 0}, {0, ty, tz}, {0, 0, 0}, {0, -ty, -tz},
                          1.0, stations, EIz, EIy, {0, 1, 0}, {0, 0, 1}, 17, GAy, GAz);
  ASSERT_EQ(28u, line.size());
  for (const Vec3& p : line) {
    const double x = p[0], shape = x * (L * L * L - 2.0 * L * x * x + x * x * x) / 24.0;
    const double w = -q * shape / EIy - q * x * (L - x) / (2.0 * GAz);
    const double v = pY * shape / EIz + pY * x * (L - x) / (2.0 * GAy);
    EXPECT_NEAR(w, p[2], 2e-3 * q * L * L * (5.0 * L * L / (384.0 * EIy) + 1.0 / (8.0 * GAz))) << x;
    EXPECT_NEAR(v, p[1], 2e-3 * pY * L * L * (5.0 * L * L / (384.0 * EIz) + 1.0 / (8.0 * GAy)))
        << x;
  }
}

}  // namespace
