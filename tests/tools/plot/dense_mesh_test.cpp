// Dense meshes: where the outlines of the triangles would cover their colours, the triangles are
// drawn without them and without node dots, the mesh's rim (and its holes') instead, and the
// deformed shape as the displaced rim; a coarse mesh keeps every outline. --ohne-verformung
// keeps the colours and leaves the deformed shape out.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "examples.hpp"
#include "plot/plot.hpp"

namespace {

using namespace plot;
using plot_tests::of_kind;

// A plate of n x n squares, two triangles each, without the squares of `hole` (cells i, j).
Structure plate(int n, const std::set<std::pair<int, int>>& hole = {}) {
  Structure s;
  s.NDIM = 2;
  s.NFG = 2;
  s.dof_names = {"UX", "UY"};
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) s.nodes.push_back({1.0 * i, 1.0 * j, 0.0});
  auto at = [&](int i, int j) { return j * (n + 1) + i + 1; };
  int number = 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      if (hole.count({i, j})) continue;
      s.elements.push_back(
          {++number, 1, ElementShape::Triangle, {at(i, j), at(i + 1, j), at(i + 1, j + 1)}, 1, 0});
      s.elements.push_back(
          {++number, 1, ElementShape::Triangle, {at(i, j), at(i + 1, j + 1), at(i, j + 1)}, 1, 0});
    }
  s.structure_name = "platte.str";
  s.command_name = "platte.bef";
  return s;
}

Translations stretched(const Structure& s) {
  Translations u;
  for (const Vec3& x : s.nodes) u.push_back({1e-3 * x[0], 0.0, 0.0});
  return u;
}

struct Case {
  int n;                               // squares a side
  std::set<std::pair<int, int>> hole;  // squares left out
  bool dense;
  std::size_t rim;  // edges of one triangle only
};

TEST(PlotDenseMesh, LeavesTheOutlinesOutWhereTheyWouldCoverTheColours) {
  std::set<std::pair<int, int>> hole;
  for (int i = 50; i < 60; ++i)
    for (int j = 40; j < 45; ++j) hole.insert({i, j});
  const std::vector<Case> cases = {
      {4, {}, false, 0},
      {20, {}, false, 0},
      // 96 squares a side: well past the size at which the mean triangle on the page falls
      // below the dense threshold (between 50 and 64 on A4).
      {96, {}, true, 4 * 96},
      {96, hole, true, 4 * 96 + 2 * (10 + 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " squares, hole of " + std::to_string(c.hole.size()));
    const Structure s = plate(c.n, c.hole);
    Picture p;
    p.translations = stretched(s);
    const Scene scene = build_scene(s, p);
    const std::vector<Primitive> triangles = of_kind(scene, Kind::Triangle);
    ASSERT_EQ(s.elements.size(), triangles.size());
    for (const Primitive& t : triangles) ASSERT_EQ(!c.dense, t.outlined) << t.element;
    const std::vector<Primitive> rim = of_kind(scene, Kind::MeshEdge);
    const std::vector<Primitive> moved = of_kind(scene, Kind::DeformedMeshEdge);
    EXPECT_EQ(c.rim, rim.size());
    EXPECT_EQ(c.rim, moved.size());
    EXPECT_EQ(c.dense ? 0u : s.elements.size(), of_kind(scene, Kind::DeformedTriangle).size());
    EXPECT_EQ(c.dense ? 0u : s.nodes.size(), of_kind(scene, Kind::Node).size());
    // Every rim edge lies on the outer square or on the hole's rim: along x or y, one unit long.
    for (const Primitive& e : rim) {
      const Point d{e.points[1].x - e.points[0].x, e.points[1].y - e.points[0].y};
      EXPECT_TRUE(std::abs(d.x) < 1e-9 || std::abs(d.y) < 1e-9);
    }
  }
}

TEST(PlotDenseMesh, RimIsEveryEdgeOfOneTriangleOnce) {
  const Structure s = plate(3, {{1, 1}});  // a 3 x 3 plate without its middle square
  const std::vector<std::array<int, 2>> rim = mesh_rim(s);
  EXPECT_EQ(12u + 4u, rim.size());
  std::set<std::array<int, 2>> distinct(rim.begin(), rim.end());
  EXPECT_EQ(rim.size(), distinct.size());
  for (const auto& [a, b] : rim) EXPECT_LT(a, b);
  // The middle square's four edges: nodes 6, 7, 10, 11 of the 4 x 4 grid of nodes.
  for (const std::array<int, 2> e : {std::array<int, 2>{6, 7}, {10, 11}, {6, 10}, {7, 11}})
    EXPECT_TRUE(distinct.count(e)) << e[0] << "-" << e[1];
}

TEST(PlotDenseMesh, WithoutTheDeformedShapeTheColoursStay) {
  const Structure s = plate(4);
  for (const bool shape : {true, false}) {
    Picture p;
    p.translations = stretched(s);
    p.stress = true;
    p.deformed_shape = shape;
    const Scene scene = build_scene(s, p);
    EXPECT_EQ(shape ? s.elements.size() : 0u, of_kind(scene, Kind::DeformedTriangle).size());
    EXPECT_EQ(shape ? s.nodes.size() : 0u, of_kind(scene, Kind::DeformedNode).size());
    EXPECT_EQ(shape, scene.deformation_scale > 0.0);
    for (const Primitive& t : of_kind(scene, Kind::Triangle)) EXPECT_TRUE(std::isfinite(t.value));
  }
}

}  // namespace
