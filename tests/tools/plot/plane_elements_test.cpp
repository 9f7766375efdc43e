// The isoparametric plane elements in the picture: their rims pass through the midside nodes,
// the stresses at the nodes are the elements' own averaged, the bands of a contour cut the
// field at their levels, a strip under a linear stress is coloured band by band where the
// stress lies in the band, a mesh of 10^4 elements is drawn without outlines but with its rim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "examples.hpp"
#include "plot/plane_elements.hpp"
#include "plot/plot.hpp"

namespace {

using namespace plot;
using plot_tests::of_kind;

// Node order of the kinds: the corners counter-clockwise, then the midside nodes from side 1-2.
int nodes_of(ElementShape k) {
  return k == ElementShape::Triangle6 ? 6 : k == ElementShape::Quad4 ? 4 : 8;
}

// A strip of n elements of the kind along x, each 1 by 1 (a 6-node triangle pair a square):
// nodes numbered as they are made, the midside ones at the middle of their sides but for
// `bow`, which moves the midside node of the bottom side of the first element down by it.
Structure strip(ElementShape kind, int n, double bow = 0.0) {
  Structure s;
  s.NDIM = 2;
  s.NFG = 2;
  s.dof_names = {"UX", "UY"};
  s.structure_name = "streifen.str";
  s.command_name = "streifen.bef";
  std::map<std::pair<int, int>, int> id;  // half-steps (i, j)
  const auto node = [&](int i, int j) {
    const auto [at, fresh] = id.try_emplace({i, j}, static_cast<int>(s.nodes.size()) + 1);
    if (fresh) s.nodes.push_back({0.5 * i, 0.5 * j - (i == 1 && j == 0 ? bow : 0.0), 0.0});
    return at->second;
  };
  int number = 0;
  for (int e = 0; e < n; ++e) {
    const int a = 2 * e;
    Element el{++number, 1, kind, {}, 1000.0, 0.0};
    if (kind == ElementShape::Quad4) {
      el.nodes = {node(a, 0), node(a + 2, 0), node(a + 2, 2), node(a, 2)};
    } else if (kind == ElementShape::Quad8) {
      el.nodes = {node(a, 0),     node(a + 2, 0), node(a + 2, 2), node(a, 2),
                  node(a + 1, 0), node(a + 2, 1), node(a + 1, 2), node(a, 1)};
    } else {
      el.nodes = {node(a, 0),     node(a + 2, 0), node(a + 2, 2),
                  node(a + 1, 0), node(a + 2, 1), node(a + 1, 1)};
      s.elements.push_back(el);
      el.number = ++number;
      el.nodes = {node(a, 0),     node(a + 2, 2), node(a, 2),
                  node(a + 1, 1), node(a + 1, 2), node(a, 1)};
    }
    s.elements.push_back(el);
  }
  return s;
}

// u = c x^2 / 2, v = 0: with nu = 0 the stress sigma_xx = E c x, linear, which each kind of
// quadratic displacements holds exactly.
Translations bent(const Structure& s, double c) {
  Translations u;
  for (const Vec3& x : s.nodes) u.push_back({c * x[0] * x[0] / 2.0, 0.0, 0.0});
  return u;
}

TEST(PlotPlaneElements, RimRunsCornerToCornerThroughTheMidsideNodes) {
  for (const ElementShape kind :
       {ElementShape::Triangle6, ElementShape::Quad4, ElementShape::Quad8}) {
    const Structure s = strip(kind, 1, 0.2);
    const Element& e = s.elements[0];
    const int corners = corner_count(kind);
    const std::vector<Planar> rim = plane_outline(s, e, 4);
    const int steps = kind == ElementShape::Quad4 ? 1 : 4;
    ASSERT_EQ(static_cast<std::size_t>(corners * steps), rim.size()) << nodes_of(kind);
    for (int j = 0; j < corners; ++j) {
      const Vec3& corner =
          s.nodes[static_cast<std::size_t>(e.nodes[static_cast<std::size_t>(j)] - 1)];
      const Planar at = rim[static_cast<std::size_t>(j * steps)];
      EXPECT_NEAR(corner[0], at[0], 1e-12) << nodes_of(kind) << " corner " << j;
      EXPECT_NEAR(corner[1], at[1], 1e-12) << nodes_of(kind) << " corner " << j;
      if (kind == ElementShape::Quad4) continue;
      const Vec3& mid =
          s.nodes[static_cast<std::size_t>(e.nodes[static_cast<std::size_t>(corners + j)] - 1)];
      const Planar half = rim[static_cast<std::size_t>(j * steps + steps / 2)];
      EXPECT_NEAR(mid[0], half[0], 1e-12) << nodes_of(kind) << " side " << j;
      EXPECT_NEAR(mid[1], half[1], 1e-12) << nodes_of(kind) << " side " << j;
    }
    if (kind != ElementShape::Quad4) {
      // The bowed side is a parabola: a quarter along it lies 3/4 of the bow below the chord.
      EXPECT_NEAR(-0.75 * 0.2, rim[1][1], 1e-12) << nodes_of(kind);
    }
  }
}

TEST(PlotPlaneElements, NodalStressesAreTheElementsOwnAveraged) {
  // Exact fields: every node carries E c x of the bent strip, for each kind.
  for (const ElementShape kind : {ElementShape::Triangle6, ElementShape::Quad8}) {
    const Structure s = strip(kind, 3);
    const std::vector<NodalStress> at = nodal_stresses(s, bent(s, 0.01));
    ASSERT_EQ(s.nodes.size(), at.size());
    for (std::size_t n = 0; n < at.size(); ++n) {
      EXPECT_GE(at[n].elements, 1) << nodes_of(kind) << " node " << n + 1;
      EXPECT_NEAR(1000.0 * 0.01 * s.nodes[n][0], at[n].sxx, 1e-9) << nodes_of(kind) << " " << n + 1;
      EXPECT_NEAR(0.0, at[n].syy, 1e-9) << nodes_of(kind) << " node " << n + 1;
      EXPECT_NEAR(0.0, at[n].txy, 1e-9) << nodes_of(kind) << " node " << n + 1;
      EXPECT_NEAR(std::abs(at[n].sxx), stress_value(at[n], "SIGV"), 1e-12);
    }
  }
  // Two 4-node elements stretched by 1e-3 and 3e-3: the shared side carries the mean.
  const Structure s = strip(ElementShape::Quad4, 2);
  Translations u;
  for (const Vec3& x : s.nodes)
    u.push_back({x[0] <= 1.0 ? 1e-3 * x[0] : 1e-3 + 3e-3 * (x[0] - 1.0), 0.0, 0.0});
  const std::vector<NodalStress> at = nodal_stresses(s, u);
  for (std::size_t n = 0; n < at.size(); ++n) {
    const double x = s.nodes[n][0];
    const double expected = x == 0.0 ? 1.0 : x == 1.0 ? 2.0 : 3.0;
    EXPECT_EQ(x == 1.0 ? 2 : 1, at[n].elements) << "node " << n + 1;
    EXPECT_NEAR(expected, at[n].sxx, 1e-12) << "node " << n + 1;
    EXPECT_NEAR(expected, stress_value(at[n], "SIGMAXX"), 1e-12);
    EXPECT_NEAR(0.0, stress_value(at[n], "SIGMAYY"), 1e-12);
    EXPECT_NEAR(0.0, stress_value(at[n], "TAUXY"), 1e-12);
  }
}

// The value of the linear field of t at a point of its plane.
double value_at(const ValuedTriangle& t, Planar p) {
  const auto [a, b, c] = t.xy;
  const double det = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
  const double l1 = ((p[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (p[1] - a[1])) / det;
  const double l2 = ((b[0] - a[0]) * (p[1] - a[1]) - (p[0] - a[0]) * (b[1] - a[1])) / det;
  return t.v[0] + l1 * (t.v[1] - t.v[0]) + l2 * (t.v[2] - t.v[0]);
}

double area(const std::vector<Planar>& p) {
  double twice = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i)
    twice += p[i][0] * p[(i + 1) % p.size()][1] - p[(i + 1) % p.size()][0] * p[i][1];
  return std::abs(twice) / 2.0;
}

TEST(PlotPlaneElements, BandsCutATriangleAtTheirLevels) {
  struct Case {
    std::array<double, 3> v;
    std::vector<double> levels;
    std::set<int> bands;
  };
  const std::vector<Case> cases = {
      {{0.0, 1.0, 2.0}, {0.0, 0.5, 1.0, 1.5, 2.0}, {0, 1, 2, 3}},
      {{0.2, 0.3, 0.4}, {0.0, 0.5, 1.0}, {0}},      // within one band
      {{-5.0, 0.7, 9.0}, {0.0, 0.5, 1.0}, {0, 1}},  // beyond the levels: the end bands
      {{1.0, 0.0, 1.0}, {0.0, 0.25, 0.5, 0.75, 1.0}, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    const ValuedTriangle t{{{{0.0, 0.0}, {3.0, 0.0}, {1.0, 2.0}}}, c.v};
    const std::vector<BandPiece> pieces = band_pieces(t, c.levels);
    std::set<int> bands;
    double covered = 0.0;
    for (const BandPiece& p : pieces) {
      bands.insert(p.band);
      ASSERT_GE(p.polygon.size(), 3u);
      covered += area(p.polygon);
      const double lo = p.band == 0 ? -1e300 : c.levels[static_cast<std::size_t>(p.band)];
      const double hi = p.band + 2 == static_cast<int>(c.levels.size())
                            ? 1e300
                            : c.levels[static_cast<std::size_t>(p.band) + 1];
      for (const Planar& q : p.polygon) {
        EXPECT_GE(value_at(t, q), lo - 1e-12) << c.v[0] << " band " << p.band;
        EXPECT_LE(value_at(t, q), hi + 1e-12) << c.v[0] << " band " << p.band;
      }
    }
    EXPECT_EQ(c.bands, bands) << c.v[0];
    EXPECT_NEAR(3.0, covered, 1e-12) << c.v[0];  // the triangle's area, once
  }
}

// Page x back to the structure's x, by the nodes' markers of the undeformed mesh.
struct PageToX {
  double x0 = 0.0, k = 1.0;
};
PageToX page_to_x(const Scene& scene, const Structure& s) {
  const Point a = plot_tests::node_point(scene, 1);
  std::size_t far = 0;
  for (std::size_t n = 0; n < s.nodes.size(); ++n)
    if (s.nodes[n][0] > s.nodes[far][0]) far = n;
  const Point b = plot_tests::node_point(scene, static_cast<int>(far) + 1);
  const double k = (b.x - a.x) / (s.nodes[far][0] - s.nodes[0][0]);
  return {a.x - k * s.nodes[0][0], k};
}

TEST(PlotPlaneElements, ContoursColourEachBandWhereTheStressLiesInIt) {
  for (const ElementShape kind : {ElementShape::Triangle6, ElementShape::Quad8}) {
    const Structure s = strip(kind, 4);
    Picture p;
    p.translations = bent(s, 0.01);  // sigma_xx = 10 x on 0 <= x <= 4: SIGV the same
    p.stress = true;
    const Scene scene = build_scene(s, p);
    ASSERT_EQ(static_cast<std::size_t>(CONTOUR_BANDS + 1), scene.contour_levels.size());
    EXPECT_NEAR(0.0, scene.contour_levels.front(), 1e-9);
    EXPECT_NEAR(40.0, scene.contour_levels.back(), 1e-9);
    const PageToX back = page_to_x(scene, s);
    std::set<int> bands;
    std::size_t pieces = 0;
    for (const Primitive& q : scene.items) {
      const bool band = q.kind == Kind::ContourBand;
      if (!band && !(q.kind == Kind::PlaneElement && q.filled)) continue;
      ASSERT_GE(q.dof, 1) << "a face coloured by its band";
      const int b = q.dof - 1;
      bands.insert(b);
      pieces += band;
      // sigma = 10 x: band b covers 4 b / 10 <= x <= 4 (b + 1) / 10.
      for (const Point& pt : q.points) {
        const double x = (pt.x - back.x0) / back.k;
        EXPECT_GE(x, 0.4 * b - 1e-6) << nodes_of(kind) << " band " << b;
        EXPECT_LE(x, 0.4 * (b + 1) + 1e-6) << nodes_of(kind) << " band " << b;
      }
      const Colour want = stress_colour((b + 0.5) / CONTOUR_BANDS);
      EXPECT_EQ(want.r, q.fill.r);
      EXPECT_EQ(want.g, q.fill.g);
      EXPECT_EQ(want.b, q.fill.b);
    }
    EXPECT_EQ(static_cast<std::size_t>(CONTOUR_BANDS), bands.size()) << nodes_of(kind);
    EXPECT_GT(pieces, 0u) << nodes_of(kind);
    // The rims above the bands, unfilled where bands lie under them.
    EXPECT_EQ(s.elements.size(), of_kind(scene, Kind::PlaneElement).size());
    // The colour bar: a swatch a band and the levels beside it.
    std::size_t swatches = 0, ticks = 0;
    for (const Primitive& d : scene.decor) {
      swatches += d.kind == Kind::Swatch;
      for (double level : scene.contour_levels)
        ticks += d.kind == Kind::Text && d.text == number_text(level);
    }
    EXPECT_EQ(static_cast<std::size_t>(CONTOUR_BANDS), swatches);
    EXPECT_GE(ticks, static_cast<std::size_t>(CONTOUR_BANDS + 1));
    bool note = false;
    for (const Primitive& d : scene.decor)
      note |=
          d.text.find("Scheibenelemente gefärbt nach der Vergleichsspannung SIGV in 10 Stufen") !=
          std::string::npos;
    EXPECT_TRUE(note);
  }
}

TEST(PlotPlaneElements, DeformedRimPassesThroughTheDisplacedMidsideNodes) {
  const Structure s = strip(ElementShape::Quad8, 1);
  Picture p;
  Translations u(s.nodes.size(), Vec3{0.0, 0.0, 0.0});
  u[4][1] = -0.1;  // node 5, the midside node of the bottom side
  p.translations = u;
  p.scale = 1.0;
  const Scene scene = build_scene(s, p);
  const std::vector<Primitive> moved = of_kind(scene, Kind::DeformedPlane);
  ASSERT_EQ(1u, moved.size());
  const Point mid = plot_tests::node_point(scene, 5, Kind::DeformedNode);
  const auto through = std::any_of(moved[0].points.begin(), moved[0].points.end(), [&](Point q) {
    return std::hypot(q.x - mid.x, q.y - mid.y) < 1e-9;
  });
  EXPECT_TRUE(through);
  EXPECT_GT(moved[0].points.size(), 8u);  // curved: more than the eight nodes
}

TEST(PlotPlaneElements, TenThousandElementsShowTheirBandsAndTheirRim) {
  // 100 x 100 4-node squares.
  Structure s;
  s.NDIM = 2;
  s.NFG = 2;
  s.dof_names = {"UX", "UY"};
  s.structure_name = "netz.str";
  s.command_name = "netz.bef";
  const int n = 100;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) s.nodes.push_back({1.0 * i, 1.0 * j, 0.0});
  const auto at = [&](int i, int j) { return j * (n + 1) + i + 1; };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      s.elements.push_back({j * n + i + 1,
                            1,
                            ElementShape::Quad4,
                            {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)},
                            1000.0,
                            0.0});
  Picture p;
  Translations u;
  for (const Vec3& x : s.nodes) u.push_back({1e-5 * x[0] * x[1], 0.0, 0.0});
  p.translations = u;
  p.stress = true;
  p.numbers = false;
  const Scene scene = build_scene(s, p);
  const std::vector<Primitive> rims = of_kind(scene, Kind::PlaneElement);
  ASSERT_EQ(10000u, rims.size());
  EXPECT_TRUE(
      std::none_of(rims.begin(), rims.end(), [](const Primitive& q) { return q.outlined; }));
  EXPECT_EQ(400u, of_kind(scene, Kind::MeshEdge).size());
  EXPECT_EQ(400u, of_kind(scene, Kind::DeformedMeshEdge).size());
  EXPECT_TRUE(of_kind(scene, Kind::DeformedPlane).empty());
  std::set<int> bands;
  for (const Primitive& q : scene.items)
    if (q.kind == Kind::ContourBand || (q.kind == Kind::PlaneElement && q.filled))
      bands.insert(q.dof);
  EXPECT_EQ(static_cast<std::size_t>(CONTOUR_BANDS), bands.size());
}

}  // namespace
