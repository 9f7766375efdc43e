// End releases and spring supports in the picture: an open circle just inside each released
// beam end (grey for a partial fixity), a zigzag from the node along a translation's spring to
// its ground line on the side free of elements, a spiral for a rotation's spring; and the
// built tragwerk-plot draws the bundled frame with both, every file and stream checked.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "examples.hpp"
#include "plot/plot.hpp"
#include "support/workspace.hpp"

namespace {

using namespace plot;
using plot_tests::example;
using plot_tests::node_point;
using plot_tests::of_kind;

TEST(PlotReleases, HingesSitJustInsideTheReleasedEndsAndSpringsPointAway) {
  const Structure s = example("gelenk");  // girder 2 from node 2 to 3 hinged at both ends
  ASSERT_EQ(2u, s.releases.size());
  ASSERT_EQ(4u, s.springs.size());  // UY and RZ at nodes 1 and 4
  const Scene scene = build_scene(s, Picture{});
  const std::vector<Primitive> hinges = of_kind(scene, Kind::Hinge);
  ASSERT_EQ(2u, hinges.size());
  const Point n2 = node_point(scene, 2), n3 = node_point(scene, 3);
  for (const Primitive& h : hinges) {
    EXPECT_EQ(2, h.element);
    EXPECT_EQ(6, h.dof);  // MZ in the order NX QY QZ MX MY MZ
    EXPECT_FALSE(h.prescribed);
    const Point end = h.node == 2 ? n2 : n3, other = h.node == 2 ? n3 : n2;
    EXPECT_NEAR(7.0, std::hypot(h.points[0].x - end.x, h.points[0].y - end.y), 1e-9);
    // On the girder, towards its other end.
    EXPECT_NEAR(end.y, h.points[0].y, 1e-9);
    EXPECT_LT(std::abs(h.points[0].x - other.x), std::abs(end.x - other.x));
  }
  const std::vector<Primitive> springs = of_kind(scene, Kind::Spring);
  ASSERT_EQ(2u, springs.size());
  for (const Primitive& z : springs) {
    const Point at = node_point(scene, z.node);
    EXPECT_EQ(2, z.dof);
    EXPECT_EQ(5000.0, z.value);
    // Below the node (the column stands above it): every point under it, within the zigzag's
    // width across; the ground line 24 points down.
    for (const Point& q : z.points) {
      EXPECT_GE(q.y, at.y);
      EXPECT_LE(std::abs(q.x - at.x), 10.0 + 1e-9);
    }
    EXPECT_NEAR(at.y + 24.0, z.points.back().y, 1e-9);
    EXPECT_NEAR(at.y + 24.0, z.points[z.points.size() - 2].y, 1e-9);
    bool zig = false;
    for (const Point& q : z.points) zig |= std::abs(q.x - at.x) > 3.0 && q.y < at.y + 20.0;
    EXPECT_TRUE(zig);
  }
  const std::vector<Primitive> spirals = of_kind(scene, Kind::RotationSpring);
  ASSERT_EQ(2u, spirals.size());
  EXPECT_EQ(2000000.0, spirals[0].value);
  bool legend_hinge = false, legend_spring = false;
  for (const Primitive& d : scene.decor) {
    legend_hinge |= d.text == "Gelenk (grau: Teileinspannung)";
    legend_spring |= d.text == "Feder";
  }
  EXPECT_TRUE(legend_hinge);
  EXPECT_TRUE(legend_spring);
}

TEST(PlotReleases, APartialFixityIsGreyAndAFrameWithoutReleasesHasNone) {
  Structure s = example("gelenk");
  s.releases[1].stiffness[5] = 1e5;  // the second end a spring in MZ
  const std::vector<Primitive> hinges = of_kind(build_scene(s, Picture{}), Kind::Hinge);
  ASSERT_EQ(2u, hinges.size());
  EXPECT_FALSE(hinges[0].prescribed);
  EXPECT_TRUE(hinges[1].prescribed);
  const Scene plain = build_scene(example("rahmen"), Picture{});
  EXPECT_TRUE(of_kind(plain, Kind::Hinge).empty());
  EXPECT_TRUE(of_kind(plain, Kind::Spring).empty());
}

TEST(PlotReleasesProgram, DrawsTheFrameWithHingesAndSprings) {
  testing_support::Workspace ws;
  ws.write("gelenk.bef", testing_support::source_file("examples/gelenk.bef"));
  ws.write("gelenk.str", testing_support::source_file("examples/gelenk.str"));
  const testing_support::ProgramRun r =
      testing_support::run_binary(TRAGWERK_PLOT_BINARY, {"gelenk.bef", "gelenk.str", "gelenk.svg"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  EXPECT_EQ("", r.out);
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(ws.path()))
    names.insert(e.path().filename().string());
  EXPECT_EQ((std::set<std::string>{"gelenk.bef", "gelenk.str", "gelenk.svg"}), names);
  const std::string svg = ws.read("gelenk.svg");
  EXPECT_NE(std::string::npos, svg.find("</svg>"));
  EXPECT_EQ(std::string::npos, svg.find("nan"));
}

}  // namespace
