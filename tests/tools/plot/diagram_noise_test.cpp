// A force diagram of values within the rounding noise of the load case's section forces is drawn
// as zero: moments of 1e-16 beside forces of 10 are no diagram scaled to full size, while a small
// but real moment keeps its ordinates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "examples.hpp"
#include "plot/plot.hpp"

namespace {

using namespace plot;
using plot_tests::of_kind;

// Two plane beams along X, 3 long each: nodes 1, 2, 3.
Structure two_beams() {
  Structure s;
  s.NDIM = 2;
  s.NFG = 3;
  s.dof_names = {"UX", "UY", "RZ"};
  for (int i = 0; i < 3; ++i) s.nodes.push_back({3.0 * i, 0.0, 0.0});
  s.elements.push_back({1, 1, ElementShape::Beam, {1, 2}, 0.0, 0.0});
  s.elements.push_back({2, 1, ElementShape::Beam, {2, 3}, 0.0, 0.0});
  s.structure_name = "balken.str";
  s.command_name = "balken.bef";
  return s;
}

// The end rows of both beams: axial force N at each end, moment m at each end.
std::vector<EndValue> rows(double N, double m) {
  std::vector<EndValue> r;
  for (int e = 1; e <= 2; ++e)
    for (int end = 0; end < 2; ++end) {
      const int node = e + end;
      r.push_back({e, "BALKEN2", node, "FLAENGS", end == 0 ? -N : N});
      r.push_back({e, "BALKEN2", node, "FQUER", 0.0});
      r.push_back({e, "BALKEN2", node, "MBZ", end == 0 ? -m : m});
    }
  return r;
}

struct Case {
  const char* what;
  char diagram;
  double N, m;
  bool drawn;
};

TEST(PlotDiagramNoise, ValuesInTheRoundingNoiseAreDrawnAsZero) {
  const Structure s = two_beams();
  const std::vector<Case> cases = {
      {"moments of 2e-16 beside a force of 10", 'M', 10.0, 2e-16, false},
      {"a moment of 1e-3 beside a force of 10", 'M', 10.0, 1e-3, true},
      {"moments alone, however small", 'M', 0.0, 2e-16, true},
      {"forces of 1e-15 beside moments of 30", 'N', 1e-15, 30.0, false},
      {"forces of 0.5 beside moments of 30", 'N', 0.5, 30.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ForceDiagram d = force_diagram(s, c.diagram, rows(c.N, c.m));
    ASSERT_EQ(2u, d.ends.size());
    const double given = c.diagram == 'M' ? c.m : c.N;
    for (const auto& [element, v] : d.ends) {
      EXPECT_EQ(c.drawn ? given : 0.0, std::abs(v[0])) << element;
      EXPECT_EQ(c.drawn ? given : 0.0, std::abs(v[1])) << element;
    }
    Picture p;
    p.diagram = d;
    const Scene scene = build_scene(s, p);
    EXPECT_EQ(c.drawn ? 2u : 0u, of_kind(scene, Kind::Diagram).size());
    EXPECT_EQ(c.drawn, !of_kind(scene, Kind::DiagramLabel).empty());
    bool zero_note = false;
    for (const Primitive& t : scene.decor)
      zero_note |= t.kind == Kind::Text && t.text.find("überall null") != std::string::npos;
    EXPECT_EQ(!c.drawn, zero_note);
  }
}

}  // namespace
