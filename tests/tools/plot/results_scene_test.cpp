// The pictures of the CSV export: a beam's bending line is beam theory's, a moment diagram of a
// simply supported beam is its triangle, the end forces become section forces with the signs
// the legend states; the numbers thin out on large meshes; space views carry the axis triad.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "examples.hpp"
#include "plot/bending_lines.hpp"
#include "plot/plot.hpp"

namespace {

using namespace plot;
using plot_tests::example;
using plot_tests::node_point;
using plot_tests::of_kind;

// A plane frame of beams along X: nodes at x = 0, L/n, ..., L on y = 0.
Structure beam_along_x(double L, int parts) {
  Structure s;
  s.NDIM = 2;
  s.NFG = 3;
  s.dof_names = {"UX", "UY", "RZ"};
  for (int i = 0; i <= parts; ++i) s.nodes.push_back({L * i / parts, 0.0, 0.0});
  for (int i = 1; i <= parts; ++i)
    s.elements.push_back({i, 1, ElementShape::Beam, {i, i + 1}, 0.0, 0.0});
  s.structure_name = "balken.str";
  s.command_name = "balken.bef";
  return s;
}

// A cantilever clamped at x = 0, moment M at x = L: w(x) = M x^2 / (2 EI), the end rotation
// M L / EI. The points of the bending line, taken back from the page by the undrawn beam's
// ends and the scale, lie on the parabola.
TEST(PlotResults, BendingLineOfACantileverWithAnEndMomentIsTheParabola) {
  const double L = 300.0, EI = 2.1e4 * 8356.0, Mo = 1.5e4;
  const Structure s = beam_along_x(L, 1);
  Picture p;
  p.translations = Translations{{0, 0, 0}, {0, Mo * L * L / (2 * EI), 0}};
  p.rotations = std::vector<Vec3>{{0, 0, 0}, {0, 0, Mo * L / EI}};
  p.scale = 200.0;
  const Scene scene = build_scene(s, p);
  const std::vector<Primitive> beam = of_kind(scene, Kind::Beam);
  const std::vector<Primitive> line = of_kind(scene, Kind::DeformedBeam);
  ASSERT_EQ(1u, beam.size());
  ASSERT_EQ(1u, line.size());
  EXPECT_TRUE(of_kind(scene, Kind::DeformedBar).empty());
  const Point a = beam[0].points[0], b = beam[0].points[1];
  const double k = (b.x - a.x) / L;
  ASSERT_GT(k, 0.0);
  ASSERT_EQ(17u, line[0].points.size());
  for (std::size_t i = 0; i < line[0].points.size(); ++i) {
    const Point q = line[0].points[i];
    const double x = (q.x - a.x) / k;
    const double w = -(q.y - a.y) / (k * 200.0);  // page y runs down
    EXPECT_NEAR(L * static_cast<double>(i) / 16.0, x, 1e-9 * L) << "station " << i;
    EXPECT_NEAR(Mo * x * x / (2 * EI), w, 1e-9 * Mo * L * L / EI) << "station " << i;
  }
  // The chord alone would be a straight line: the middle lies off it by a quarter of w(L).
  const double w_middle = -(line[0].points[8].y - a.y) / (k * 200.0);
  EXPECT_NEAR(0.25 * Mo * L * L / (2 * EI), w_middle, 1e-9 * Mo * L * L / EI);
}

TEST(PlotResults, BendingLineFollowsTheEndSlopesInSpace) {
  // A beam along Z turned about X at its top: the tangent tilts by r x e = (0, -r, 0).
  const std::vector<Vec3> line =
      bending_line({0, 0, 0}, {0, 0, 2}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0.01, 0, 0}, 1.0, 3);
  ASSERT_EQ(3u, line.size());
  // w(xi) = H4 L t2 with H4(1/2) = -1/8: the middle moves +0.0025 in Y, the top stays.
  EXPECT_NEAR(0.0025, line[1][1], 1e-15);
  EXPECT_NEAR(1.0, line[1][2], 1e-15);
  EXPECT_NEAR(0.0, line[2][1], 1e-15);
}

// A simply supported beam of span L, load P at the middle: the export's end forces of the two
// halves (the forces on each element at its ends) give M = 0 at the supports and P L / 4 at
// the middle, drawn on the tension side (below the beam), the peak DIAGRAM_LARGEST long.
TEST(PlotResults, MomentDiagramOfASimplySupportedBeamIsTheTriangleWithItsPeak) {
  const double L = 600.0, P = 50.0, peak = P * L / 4.0;
  const Structure s = beam_along_x(L, 2);
  const std::vector<EndValue> rows{
      {1, "BALKEN2", 1, "FLAENGS", 0.0},  {1, "BALKEN2", 1, "FQUER", P / 2},
      {1, "BALKEN2", 1, "MBZ", 0.0},      {1, "BALKEN2", 2, "FLAENGS", 0.0},
      {1, "BALKEN2", 2, "FQUER", -P / 2}, {1, "BALKEN2", 2, "MBZ", peak},
      {2, "BALKEN2", 2, "FLAENGS", 0.0},  {2, "BALKEN2", 2, "FQUER", -P / 2},
      {2, "BALKEN2", 2, "MBZ", -peak},    {2, "BALKEN2", 3, "FLAENGS", 0.0},
      {2, "BALKEN2", 3, "FQUER", P / 2},  {2, "BALKEN2", 3, "MBZ", 0.0}};
  const ForceDiagram m = force_diagram(s, 'M', rows);
  EXPECT_EQ("MBZ", m.component);
  ASSERT_EQ(2u, m.ends.size());
  EXPECT_EQ((std::array<double, 2>{0.0, peak}), m.ends.at(1));
  EXPECT_EQ((std::array<double, 2>{peak, 0.0}), m.ends.at(2));
  // Q = dM/dx: +P/2 on the left half, -P/2 on the right.
  const ForceDiagram q = force_diagram(s, 'Q', rows);
  EXPECT_EQ((std::array<double, 2>{P / 2, P / 2}), q.ends.at(1));
  EXPECT_EQ((std::array<double, 2>{-P / 2, -P / 2}), q.ends.at(2));

  Picture p;
  p.diagram = m;
  const Scene scene = build_scene(s, p);
  const std::vector<Primitive> d = of_kind(scene, Kind::Diagram);
  ASSERT_EQ(2u, d.size());
  const Point n1 = node_point(scene, 1), n2 = node_point(scene, 2), n3 = node_point(scene, 3);
  // Element 1: base n1 -> n2, ordinates 0 at n1 and the peak at n2, downwards on the page.
  EXPECT_EQ(n1.x, d[0].points[0].x);
  EXPECT_NEAR(n1.y, d[0].points[1].y, 1e-12);
  EXPECT_NEAR(n2.x, d[0].points[2].x, 1e-12);
  EXPECT_NEAR(n2.y + 40.0, d[0].points[2].y, 1e-12);
  EXPECT_NEAR(n2.y + 40.0, d[1].points[1].y, 1e-12);
  EXPECT_NEAR(n3.y, d[1].points[2].y, 1e-12);
  // One label, at the peak, naming P L / 4; none at the zero ends.
  const std::vector<Primitive> labels = of_kind(scene, Kind::DiagramLabel);
  ASSERT_EQ(1u, labels.size());
  EXPECT_EQ(number_text(peak), labels[0].text);
  EXPECT_GT(labels[0].points[0].y, n2.y + 40.0);
  // The legend's words: which value and its sign.
  bool convention = false, legend = false;
  for (const Primitive& t : scene.decor) {
    convention |= t.text.find("Biegemoment M aus MBZ") != std::string::npos;
    legend |= t.text == "M (auf der gezogenen Seite)";
  }
  EXPECT_TRUE(convention);
  EXPECT_TRUE(legend);
}

TEST(PlotResults, NormalForceOfBarsAndBeamsIsTensionPositive) {
  const Structure s = example("rahmen");  // beams 1-3, bar 4
  const std::vector<EndValue> rows{{1, "BALKEN2", 1, "FLAENGS", -7.0},
                                   {1, "BALKEN2", 2, "FLAENGS", 7.0},
                                   {4, "STAB", 0, "F", -3.0},
                                   {4, "STAB", 0, "SIGMA", -0.3}};
  const ForceDiagram n = force_diagram(s, 'N', rows);
  EXPECT_EQ((std::array<double, 2>{7.0, 7.0}), n.ends.at(1));  // pulled at both ends: tension
  EXPECT_EQ((std::array<double, 2>{-3.0, -3.0}), n.ends.at(4));
  EXPECT_TRUE(force_diagram(s, 'M', {{4, "STAB", 0, "F", -3.0}}).ends.empty());
}

TEST(PlotResults, NumbersThinOutAboveSixtyNodesAndCanBeLeftOut) {
  const Structure s = beam_along_x(100.0, 130);  // 131 nodes: every third number
  Picture p;
  const Scene scene = build_scene(s, p);
  const std::vector<Primitive> nodes = of_kind(scene, Kind::NodeLabel);
  ASSERT_EQ(44u, nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i)
    EXPECT_EQ(static_cast<int>(3 * i + 1), nodes[i].node);
  // Element numbers of the same step, those left out that would cover another label.
  const std::vector<Primitive> elements = of_kind(scene, Kind::ElementLabel);
  EXPECT_LE(elements.size(), 44u);
  EXPECT_GE(elements.size(), 22u);
  std::vector<Primitive> labels = nodes;
  for (const Primitive& e : elements) {
    EXPECT_EQ(1, e.element % 3) << e.element;
    labels.push_back(e);
  }
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const Primitive &a = labels[i], &b = labels[j];
      EXPECT_FALSE(plot_tests::labels_overlap(a, b)) << a.text << " and " << b.text;
    }
  p.numbers = false;
  const Scene bare = build_scene(s, p);
  EXPECT_TRUE(of_kind(bare, Kind::NodeLabel).empty());
  EXPECT_TRUE(of_kind(bare, Kind::ElementLabel).empty());
  EXPECT_EQ(60u, of_kind(build_scene(beam_along_x(100.0, 59), Picture{}), Kind::NodeLabel).size());
}

TEST(PlotResults, SpaceViewsCarryTheAxisTriad) {
  std::vector<std::string> names;
  for (const Primitive& p : build_scene(example("raumrahm"), Picture{}).decor)
    if (p.kind == Kind::Axis) names.push_back(p.text);
  EXPECT_EQ((std::vector<std::string>{"X", "Y", "Z"}), names);
  for (const Primitive& p : build_scene(example("rahmen"), Picture{}).decor)
    EXPECT_NE(Kind::Axis, p.kind);
}

TEST(PlotResults, TrianglesTakeTheColoursOfTheGivenComponent) {
  const Structure s = example("scheibe");
  Picture p;
  p.stress = true;
  p.stress_component = "TAUXY";
  for (const Element& e : s.elements) p.triangle_values[e.number] = e.number == 1 ? -4.0 : 2.0;
  const Scene scene = build_scene(s, p);
  EXPECT_EQ(-4.0, scene.stress_min);
  EXPECT_EQ(2.0, scene.stress_max);
  for (const Primitive& t : of_kind(scene, Kind::Triangle)) {
    const Colour want = stress_colour(t.element == 1 ? 0.0 : 1.0);
    EXPECT_EQ(want.r, t.fill.r) << t.element;
    EXPECT_EQ(want.b, t.fill.b) << t.element;
  }
  bool bar_name = false;
  for (const Primitive& t : scene.decor) bar_name |= t.kind == Kind::Text && t.text == "TAUXY";
  EXPECT_TRUE(bar_name);
}

}  // namespace
