// The scene of the example decks: one shape per element, nodes where the view puts them,
// supports on the held degrees of freedom, arrows for the loads, the deformed shape, the stress
// colours and labels that do not cover each other.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>

#include "examples.hpp"
#include "plot/plot.hpp"
#include "plot/scene_parts.hpp"

namespace {

using namespace plot;
using plot_tests::example;
using plot_tests::node_point;
using plot_tests::of_kind;

Scene scene_of(const Structure& s, int load_case = 1) {
  Picture p;
  p.load_case = load_case;
  return build_scene(s, p);
}

Translations no_translations(const Structure& s) {
  return Translations(s.nodes.size(), Vec3{0.0, 0.0, 0.0});
}

struct ElementShapes {
  const char* deck;
  Kind kind;                   // the shape of its elements,
  std::map<int, Kind> others;  // but for these, read off the deck by hand
};

void PrintTo(const ElementShapes& c, std::ostream* os) { *os << c.deck; }

class EveryExample : public ::testing::TestWithParam<ElementShapes> {};

TEST_P(EveryExample, HoldsOneShapePerElementOfItsKindAndOneLabelEach) {
  const ElementShapes& c = GetParam();
  const Structure s = example(c.deck);
  ASSERT_FALSE(s.elements.empty());
  for (const bool with_p : {false, true}) {
    Picture picture;
    if (with_p) picture.translations = Translations(s.nodes.size(), Vec3{0.01, 0.0, 0.0});
    const Scene scene = build_scene(s, picture);
    std::map<int, int> shapes, labels, deformed;
    for (const Primitive& p : scene.items) {
      if (p.kind == Kind::Bar || p.kind == Kind::Beam || p.kind == Kind::Triangle) {
        ++shapes[p.element];
        const Kind want = c.others.count(p.element) ? c.others.at(p.element) : c.kind;
        EXPECT_EQ(want, p.kind) << c.deck << " element " << p.element;
      }
      if (p.kind == Kind::ElementLabel) ++labels[p.element];
      if (p.kind == Kind::DeformedBar || p.kind == Kind::DeformedTriangle) ++deformed[p.element];
    }
    // Elements are numbered 1..NEL.
    ASSERT_EQ(s.elements.size(), shapes.size()) << c.deck;
    for (int e = 1; e <= static_cast<int>(s.elements.size()); ++e) {
      EXPECT_EQ(1, shapes[e]) << c.deck << " element " << e;
      EXPECT_EQ(1, labels[e]) << c.deck << " element " << e;
      EXPECT_EQ(with_p ? 1 : 0, deformed[e]) << c.deck << " element " << e;
    }
    EXPECT_EQ(s.nodes.size(), of_kind(scene, Kind::Node).size());
    EXPECT_EQ(s.nodes.size(), of_kind(scene, Kind::NodeLabel).size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Plot, EveryExample,
    ::testing::Values(ElementShapes{"fachwerk", Kind::Bar, {}},
                      ElementShapes{"rahmen", Kind::Beam, {{4, Kind::Bar}}},  // the diagonal
                      ElementShapes{"raumfach", Kind::Bar, {}},
                      ElementShapes{"scheibe", Kind::Triangle, {}},
                      ElementShapes{"raumrahm", Kind::Beam, {}}),
    [](const auto& info) { return std::string(info.param.deck); });

// Label boxes of the whole drawing, with and without the deformed shape.
TEST(PlotScene, LabelsOfEveryExampleStayClearOfEachOtherAndOnThePage) {
  for (const char* deck : {"fachwerk", "rahmen", "raumfach", "scheibe", "raumrahm"}) {
    const Structure s = example(deck);
    for (int LF = s.LF1; LF <= s.LFMAX; ++LF) {
      Picture picture;
      picture.load_case = LF;
      picture.translations = Translations(s.nodes.size(), Vec3{0.003, -0.002, 0.001});
      const Scene scene = build_scene(s, picture);
      std::vector<Primitive> labels;
      for (const Primitive& p : scene.items)
        if (p.kind == Kind::NodeLabel || p.kind == Kind::ElementLabel ||
            p.kind == Kind::LoadLabel || p.kind == Kind::SupportLabel)
          labels.push_back(p);
      for (std::size_t i = 0; i < labels.size(); ++i) {
        const Primitive& a = labels[i];
        EXPECT_GT(a.points[0].x - a.half_width, 0.0);
        EXPECT_LT(a.points[0].x + a.half_width, scene.width);
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
          const Primitive& b = labels[j];
          EXPECT_FALSE(plot_tests::labels_overlap(a, b))
              << deck << " LF " << LF << ": \"" << a.text << "\" and \"" << b.text << "\"";
        }
      }
    }
  }
}

// Rahmen: nodes (0,0), (0,400), (600,400), (600,0): one scale both ways, Y up.
TEST(PlotScene, PlaneFrameKeepsItsShapeWithYUp) {
  const Scene scene = scene_of(example("rahmen"));
  const Point n1 = node_point(scene, 1), n2 = node_point(scene, 2);
  const Point n3 = node_point(scene, 3), n4 = node_point(scene, 4);
  const double k = (n1.y - n2.y) / 400.0;
  ASSERT_GT(k, 0.0);
  EXPECT_DOUBLE_EQ(n1.x, n2.x);
  EXPECT_NEAR(600.0 * k, n3.x - n2.x, 1e-9);
  EXPECT_DOUBLE_EQ(n2.y, n3.y);
  EXPECT_NEAR(n1.x + 600.0 * k, n4.x, 1e-9);
  EXPECT_DOUBLE_EQ(n1.y, n4.y);
  // Centred on the page between the margins.
  EXPECT_NEAR(scene.width / 2.0, (n1.x + n4.x) / 2.0, 1e-9);
}

// Raumfach seen from AZ 30, EL 20: view x = x cos30 + y sin30,
// view y = -x sin30 sin20 + y cos30 sin20 + z cos20, computed by hand:
//   node 2 (200,0,0)     -> (173.2051, -34.2020)
//   node 4 (0,200,0)     -> (100.0000,  59.2396)
//   node 5 (0,0,250)     -> (  0.0000, 234.9232)
//   node 7 (200,200,250) -> (273.2051, 259.9608)
TEST(PlotScene, SpaceTrussNodesLieWhereTheAxonometricViewPutsThem) {
  const Scene scene = scene_of(example("raumfach"));
  const Point o = node_point(scene, 1);  // the origin
  const Point n2 = node_point(scene, 2);
  const double k = (n2.x - o.x) / 173.2051;
  const auto expect_at = [&](int n, double vx, double vy) {
    const Point p = node_point(scene, n);
    EXPECT_NEAR(o.x + k * vx, p.x, 1e-3) << "node " << n;
    EXPECT_NEAR(o.y - k * vy, p.y, 1e-3) << "node " << n;
  };
  expect_at(2, 173.2051, -34.2020);
  expect_at(4, 100.0, 59.2396);
  expect_at(5, 0.0, 234.9232);
  expect_at(7, 273.2051, 259.9608);
}

TEST(PlotScene, FrontViewHidesTheBackNodesBehindTheFrontOnes) {
  Picture p;
  p.view.azimuth = 0.0;
  p.view.elevation = 0.0;
  const Scene scene = build_scene(example("raumfach"), p);
  // Node 3 (200,200,0) is behind node 2 (200,0,0), node 8 (0,200,250) behind node 5 (0,0,250).
  EXPECT_NEAR(node_point(scene, 2).x, node_point(scene, 3).x, 1e-9);
  EXPECT_NEAR(node_point(scene, 2).y, node_point(scene, 3).y, 1e-9);
  EXPECT_NEAR(node_point(scene, 5).x, node_point(scene, 8).x, 1e-9);
  EXPECT_NEAR(node_point(scene, 5).x, node_point(scene, 1).x, 1e-9);
  EXPECT_LT(node_point(scene, 5).y, node_point(scene, 1).y);
}

TEST(PlotView, TopViewShowsXToTheRightAndYUp) {
  View top;
  top.space = true;
  top.azimuth = 0.0;
  top.elevation = 90.0;
  const Point p = project(top, {3.0, 4.0, 5.0});
  EXPECT_NEAR(3.0, p.x, 1e-12);
  EXPECT_NEAR(4.0, p.y, 1e-12);
  // A plane structure ignores the angles.
  View plane;
  plane.azimuth = 45.0;
  const Point q = project(plane, {3.0, 4.0, 0.0});
  EXPECT_EQ(3.0, q.x);
  EXPECT_EQ(4.0, q.y);
}

TEST(PlotScene, SupportsSitOnTheHeldDegreesOfFreedom) {
  // Fachwerk: node 1 holds UX and UY, node 5 only UY.
  const Scene truss = scene_of(example("fachwerk"));
  std::map<std::pair<int, int>, Primitive> held;
  for (const Primitive& p : of_kind(truss, Kind::SupportTranslation)) held[{p.node, p.dof}] = p;
  ASSERT_EQ(3u, held.size());
  ASSERT_TRUE(held.count({1, 1}) && held.count({1, 2}) && held.count({5, 2}));
  const Point n5 = node_point(truss, 5), n1 = node_point(truss, 1);
  const Primitive& roller = held[{5, 2}];
  EXPECT_DOUBLE_EQ(n5.x, roller.points[0].x);  // the apex at the node,
  EXPECT_DOUBLE_EQ(n5.y, roller.points[0].y);
  EXPECT_NEAR(n5.y + parts::SUPPORT_HEIGHT, roller.points[1].y, 1e-9);  // the base below it
  EXPECT_NEAR(n5.y + parts::SUPPORT_HEIGHT, roller.points[2].y, 1e-9);
  const Primitive& side = held[{1, 1}];
  EXPECT_NEAR(n1.x - parts::SUPPORT_HEIGHT, side.points[1].x, 1e-9);  // UX: the base to the left
  EXPECT_TRUE(of_kind(truss, Kind::SupportRotation).empty());

  // Rahmen: node 1 clamped (UX, UY, RZ), node 4 pinned (UX, UY).
  const Scene frame = scene_of(example("rahmen"));
  const std::vector<Primitive> squares = of_kind(frame, Kind::SupportRotation);
  ASSERT_EQ(1u, squares.size());
  EXPECT_EQ(1, squares[0].node);
  EXPECT_EQ(3, squares[0].dof);
  EXPECT_EQ(4u, of_kind(frame, Kind::SupportTranslation).size());

  // Raumrahm: four clamped feet, three translations and the rotations each.
  const Scene space = scene_of(example("raumrahm"));
  EXPECT_EQ(12u, of_kind(space, Kind::SupportTranslation).size());
  EXPECT_EQ(4u, of_kind(space, Kind::SupportRotation).size());
  std::vector<int> feet;
  for (const Primitive& p : of_kind(space, Kind::SupportRotation)) feet.push_back(p.node);
  EXPECT_EQ((std::vector<int>{1, 4, 5, 8}), feet);
}

TEST(PlotScene, LoadsOfTheChosenLoadCaseBecomeArrowsTowardsTheirNodes) {
  const Structure s = example("rahmen");
  // Load case 1: 20 in X at node 2.
  const Scene lf1 = scene_of(s, 1);
  const std::vector<Primitive> one = of_kind(lf1, Kind::Force);
  ASSERT_EQ(1u, one.size());
  EXPECT_EQ(2, one[0].node);
  EXPECT_EQ(1, one[0].dof);
  EXPECT_GT(one[0].points[1].x, one[0].points[0].x);
  EXPECT_DOUBLE_EQ(one[0].points[1].y, one[0].points[0].y);
  EXPECT_NEAR(parts::ARROW_LONGEST, one[0].points[1].x - one[0].points[0].x, 1e-9);

  // Load case 2: 50 downwards at nodes 2 and 3, equally long, tips just above the nodes.
  const Scene lf2 = scene_of(s, 2);
  const std::vector<Primitive> two = of_kind(lf2, Kind::Force);
  ASSERT_EQ(2u, two.size());
  for (const Primitive& f : two) {
    EXPECT_EQ(2, f.dof);
    const Point n = node_point(lf2, f.node);
    EXPECT_DOUBLE_EQ(f.points[0].x, f.points[1].x);
    EXPECT_NEAR(parts::ARROW_LONGEST, f.points[1].y - f.points[0].y, 1e-9);
    EXPECT_NEAR(parts::ARROW_GAP, n.y - f.points[1].y, 1e-9);
  }
  EXPECT_EQ(2, two[0].node);
  EXPECT_EQ(3, two[1].node);

  // The title names the load case.
  EXPECT_EQ("rahmen.str – Lastfall 2", lf2.decor.at(0).text);
}

TEST(PlotScene, SmallerLoadGetsAShorterArrowButStaysVisible) {
  // Fachwerk: 50 down at node 3, 10 in X at node 2.
  const Scene scene = scene_of(example("fachwerk"));
  std::map<int, double> lengths;
  for (const Primitive& f : of_kind(scene, Kind::Force))
    lengths[f.node] = std::hypot(f.points[1].x - f.points[0].x, f.points[1].y - f.points[0].y);
  EXPECT_NEAR(parts::ARROW_LONGEST, lengths.at(3), 1e-9);
  EXPECT_NEAR(parts::ARROW_SHORTEST, lengths.at(2), 1e-9);  // 56 * 10 / 50 is below the least
}

TEST(PlotScene, SpaceFrameLoadsDownwardsAlongZ) {
  const Scene scene = scene_of(example("raumrahm"), 2);
  const std::vector<Primitive> forces = of_kind(scene, Kind::Force);
  ASSERT_EQ(2u, forces.size());
  for (const Primitive& f : forces) {
    EXPECT_EQ(3, f.dof);
    EXPECT_NEAR(f.points[0].x, f.points[1].x, 1e-9);  // Z stays vertical in the view
    EXPECT_GT(f.points[1].y, f.points[0].y);
  }
}

// Fachwerk, size 800 (the span): node 3 moves by (0.02, -0.1), |u| = 0.10198; a tenth of the
// size wants 784.5, nearer to 1000 than to 500 in logarithm.
TEST(PlotScene, DeformedNodeMovesInTheDirectionOfItsDisplacement) {
  const Structure s = example("fachwerk");
  Translations u = no_translations(s);
  u[2] = {0.02, -0.1, 0.0};
  Picture picture;
  picture.translations = u;
  picture.translations_name = "P";
  const Scene scene = build_scene(s, picture);
  EXPECT_EQ(1000.0, scene.deformation_scale);
  const double k = (node_point(scene, 5).x - node_point(scene, 1).x) / 800.0;
  const Point from = node_point(scene, 3), to = node_point(scene, 3, Kind::DeformedNode);
  EXPECT_NEAR(k * 1000.0 * 0.02, to.x - from.x, 1e-9);
  EXPECT_NEAR(k * 1000.0 * 0.1, to.y - from.y, 1e-9);  // downwards on the page
  for (int n : {1, 2, 4, 5}) {
    EXPECT_DOUBLE_EQ(node_point(scene, n).x, node_point(scene, n, Kind::DeformedNode).x);
    EXPECT_DOUBLE_EQ(node_point(scene, n).y, node_point(scene, n, Kind::DeformedNode).y);
  }
  // The factor is printed, in the notes and in the legend.
  int mentions = 0;
  for (const Primitive& p : scene.decor) mentions += p.text.find("1000-fach") != std::string::npos;
  EXPECT_EQ(2, mentions);

  // A given scale is taken as it is.
  picture.scale = 50.0;
  const Scene given = build_scene(s, picture);
  EXPECT_EQ(50.0, given.deformation_scale);
  const double kg = (node_point(given, 5).x - node_point(given, 1).x) / 800.0;
  EXPECT_NEAR(kg * 50.0 * 0.1, node_point(given, 3, Kind::DeformedNode).y - node_point(given, 3).y,
              1e-9);
}

TEST(PlotScene, NoDeformedShapeWhenNothingMoves) {
  const Structure s = example("rahmen");
  Picture picture;
  picture.translations = no_translations(s);
  const Scene scene = build_scene(s, picture);
  EXPECT_EQ(0.0, scene.deformation_scale);
  EXPECT_TRUE(of_kind(scene, Kind::DeformedBar).empty());
}

struct ScaleCase {
  double size, largest, expected;
};
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << "size " << c.size << ", largest " << c.largest;
}

class AutomaticScaleCase : public ::testing::TestWithParam<ScaleCase> {};
TEST_P(AutomaticScaleCase, GivesOneTwoOrFiveTimesAPowerOfTen) {
  const ScaleCase& c = GetParam();
  const std::vector<Vec3> nodes = {{0.0, 0.0, 0.0}, {c.size, 0.0, 0.0}};
  const Translations u = {{0.0, 0.0, 0.0}, {0.0, c.largest, 0.0}};
  EXPECT_DOUBLE_EQ(c.expected, automatic_scale(nodes, u));
}
INSTANTIATE_TEST_SUITE_P(Plot, AutomaticScaleCase,
                         ::testing::Values(ScaleCase{800.0, 0.1, 1000.0},   // wants 800
                                           ScaleCase{100.0, 0.3, 50.0},     // wants 33.3
                                           ScaleCase{10.0, 1.0, 1.0},       // wants 1
                                           ScaleCase{4.0, 0.00115, 500.0},  // wants 347.8
                                           ScaleCase{10.0, 0.0, 0.0},       // nothing moves
                                           ScaleCase{10.0, 1e-28, 0.0}));   // only rounding moves

// Scheibe (E 30000, nu 0.2) stretched uniformly, ux = 0.001 x: sxx = E/(1-nu^2) 0.001 = 31.25,
// syy = nu sxx = 6.25, sv = sqrt(31.25^2 + 6.25^2 - 31.25 * 6.25) = 28.64109.
TEST(PlotScene, StressColoursTrianglesByTheirEquivalentStress) {
  const Structure s = example("scheibe");
  Translations u = no_translations(s);
  for (std::size_t n = 0; n < s.nodes.size(); ++n) u[n][0] = 0.001 * s.nodes[n][0];
  Picture picture;
  picture.translations = u;
  picture.stress = true;
  const Scene uniform = build_scene(s, picture);
  const std::vector<Primitive> faces = of_kind(uniform, Kind::Triangle);
  ASSERT_EQ(s.elements.size(), faces.size());
  for (const Primitive& f : faces) EXPECT_NEAR(28.64109, f.value, 1e-5) << f.element;

  // Stretched more towards the free end, ux = 0.0005 x^2: the farther, the more stress.
  for (std::size_t n = 0; n < s.nodes.size(); ++n) u[n][0] = 0.0005 * s.nodes[n][0] * s.nodes[n][0];
  picture.translations = u;
  const Scene growing = build_scene(s, picture);
  std::map<int, Primitive> by_element;
  for (const Primitive& f : of_kind(growing, Kind::Triangle)) by_element[f.element] = f;
  double lo = 1e300, hi = -1e300;
  const Primitive* nearest = nullptr;  // to the clamped edge x = 0
  const Primitive* farthest = nullptr;
  const auto centre = [](const Primitive& f) {
    return f.points[0].x + f.points[1].x + f.points[2].x;
  };
  for (const auto& [e, f] : by_element) {
    lo = std::min(lo, f.value);
    hi = std::max(hi, f.value);
    if (!nearest || centre(f) < centre(*nearest)) nearest = &f;
    if (!farthest || centre(f) > centre(*farthest)) farthest = &f;
  }
  EXPECT_GT(farthest->value, nearest->value);
  EXPECT_DOUBLE_EQ(lo, growing.stress_min);
  EXPECT_DOUBLE_EQ(hi, growing.stress_max);
  for (const auto& [e, f] : by_element) {
    const Colour want = stress_colour((f.value - lo) / (hi - lo));
    EXPECT_DOUBLE_EQ(want.r, f.fill.r) << e;
    EXPECT_DOUBLE_EQ(want.b, f.fill.b) << e;
  }
  // The colour bar is in the decor.
  int swatches = 0;
  for (const Primitive& p : growing.decor) swatches += p.kind == Kind::Swatch;
  EXPECT_GT(swatches, 0);
}

// A plane frame built by hand: a beam 1-2 along X, node 1 pushed down by 0.5 in UY, moments
// of +3 at node 2 and -3 at node 1 in load case 1.
Structure pushed_frame() {
  Structure s;
  s.NDIM = 2;
  s.NFG = 3;
  s.dof_names = {"UX", "UY", "RZ"};
  s.nodes = {{0.0, 0.0, 0.0}, {100.0, 0.0, 0.0}};
  s.elements = {{1, 1, ElementShape::Beam, {1, 2}}};
  s.constraints = {{1, 1, 0.0}, {1, 2, -0.5}};
  s.loads = {{2, 1, {0.0, 0.0, 3.0}}, {1, 1, {0.0, 0.0, -3.0}}};
  return s;
}

TEST(PlotScene, PrescribedDisplacementIsMarkedWithItsValue) {
  const Scene scene = scene_of(pushed_frame());
  int prescribed = 0;
  for (const Primitive& p : of_kind(scene, Kind::SupportTranslation))
    prescribed += p.prescribed ? p.dof : 0;
  EXPECT_EQ(2, prescribed);  // UY only
  const std::vector<Primitive> labels = of_kind(scene, Kind::SupportLabel);
  ASSERT_EQ(1u, labels.size());
  EXPECT_EQ("UY = -0.5", labels[0].text);
}

TEST(PlotScene, PlaneMomentTurnsCounterClockwiseWhenPositive) {
  // The arc leaves the bottom open: it ends lower left when turning counter-clockwise (from the
  // lower right over the top), lower right when turning clockwise.
  const Scene scene = scene_of(pushed_frame());
  const std::vector<Primitive> arcs = of_kind(scene, Kind::MomentArc);
  ASSERT_EQ(2u, arcs.size());
  for (const Primitive& a : arcs) {
    const Point n = node_point(scene, a.node);
    const Point end = a.points.back();
    double top = n.y;
    for (Point q : a.points) top = std::min(top, q.y);
    const double r = parts::MOMENT_RADIUS / std::sqrt(2.0);
    EXPECT_NEAR(n.x + (a.value > 0.0 ? -r : r), end.x, 1e-9) << "node " << a.node;
    EXPECT_NEAR(n.y + r, end.y, 1e-9);
    EXPECT_NEAR(n.y - parts::MOMENT_RADIUS, top, 0.1);  // over the top of the node (polyline)
  }
}

TEST(PlotColour, RunsFromBlueOverGreenToRedAndClampsOutside) {
  EXPECT_GT(stress_colour(0.0).b, stress_colour(0.0).r);
  EXPECT_GT(stress_colour(1.0).r, stress_colour(1.0).b);
  EXPECT_GT(stress_colour(0.5).g, stress_colour(0.5).r);
  EXPECT_DOUBLE_EQ(stress_colour(0.0).b, stress_colour(-3.0).b);
  EXPECT_DOUBLE_EQ(stress_colour(1.0).r, stress_colour(7.0).r);
  EXPECT_DOUBLE_EQ(stress_colour(0.0).b, stress_colour(std::nan("")).b);
}

}  // namespace

// A fine mesh loaded node by node along an edge: in a thinned picture the load values that
// would cover each other are left out, the arrows all stay, and a note says so.
TEST(PlotScene, CrowdedLoadValuesOfAThinnedPictureAreLeftOutRatherThanOverlapping) {
  Structure s;
  s.dof_names = {"UX", "UY"};
  const int n = 400;
  for (int i = 0; i < n; ++i) s.nodes.push_back({1.0 * i, 0.0, 0.0});
  for (int i = 1; i < n; ++i) s.elements.push_back({i, 1, ElementShape::Bar, {i, i + 1}});
  for (int i = 1; i <= n; ++i) s.loads.push_back({i, 1, {0.0, -12.5 - i}});
  const Scene scene = scene_of(s);
  EXPECT_EQ(static_cast<std::size_t>(n), of_kind(scene, Kind::Force).size());
  const std::vector<Primitive> values = of_kind(scene, Kind::LoadLabel);
  EXPECT_GT(values.size(), 10u);
  EXPECT_LT(values.size(), static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < values.size(); ++i)
    for (std::size_t j = i + 1; j < values.size(); ++j) {
      const Primitive &a = values[i], &b = values[j];
      EXPECT_FALSE(plot_tests::labels_overlap(a, b)) << a.text << " and " << b.text;
    }
  bool noted = false;
  for (const Primitive& p : scene.decor)
    noted = noted || p.text.find("Last- und Lagerwerte nur, wo sie") != std::string::npos;
  EXPECT_TRUE(noted);
}
