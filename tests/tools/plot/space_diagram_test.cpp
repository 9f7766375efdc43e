// Section forces of space beams in the member's own plane: N, QY, MT and MZ across the local y
// axis, QZ and MY across the local z axis, each as the view projects that axis; the signs from
// the end forces per section force; moments of rounding noise drawn as zero; and the built
// tragwerk-plot drawing every one of them for the bundled space frame, refusing QZ in the plane.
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

// The end rows of column 1 (node 1 at the foot, node 2 at the top) of raumrahm.
std::vector<EndValue> column_rows() {
  std::vector<EndValue> rows;
  const std::vector<std::pair<std::string, std::array<double, 2>>> ends = {
      {"FLAENGS", {-4.0, 4.0}}, {"FQUERY", {1.5, -1.5}},   {"FQUERZ", {2.0, -2.0}},
      {"MTORS", {-0.5, 0.5}},   {"MBY", {-300.0, -200.0}}, {"MBZ", {1e-14, 2e-14}}};
  for (const auto& [name, v] : ends) {
    rows.push_back({1, "BALKEN3", 1, name, v[0]});
    rows.push_back({1, "BALKEN3", 2, name, v[1]});
  }
  return rows;
}

TEST(PlotSpaceDiagram, EachSectionForceLiesInTheMembersOwnPlane) {
  const Structure s = example("raumrahm");
  const Element& column = s.elements[0];
  struct Case {
    std::string quantity;
    std::array<double, 2> ends;  // the section force at the foot and the top
    int axis;                    // 2 local y, 3 local z
    double side;
  };
  const std::vector<Case> cases = {{"N", {4.0, 4.0}, 2, 1.0},  {"QY", {1.5, 1.5}, 2, 1.0},
                                   {"Q", {1.5, 1.5}, 2, 1.0},  {"QZ", {-2.0, -2.0}, 3, 1.0},
                                   {"MT", {0.5, 0.5}, 2, 1.0}, {"MY", {300.0, -200.0}, 3, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity);
    const ForceDiagram d = force_diagram(s, c.quantity, column_rows());
    ASSERT_TRUE(d.ends.count(1));
    EXPECT_EQ(c.ends, d.ends.at(1));
    Picture p;
    p.diagram = d;
    const Scene scene = build_scene(s, p);
    const std::vector<Primitive> faces = of_kind(scene, Kind::Diagram);
    ASSERT_EQ(1u, faces.size());
    // The ordinate at each end: value / largest * 40 points along the projected local axis.
    View view;
    view.space = true;
    const Vec3 axis = c.axis == 3 ? column.local_z : column.local_y;
    const Point v = project(view, axis);
    const double largest = std::max(std::abs(c.ends[0]), std::abs(c.ends[1]));
    const Point foot = node_point(scene, 1), top = node_point(scene, 2);
    for (int end = 0; end < 2; ++end) {
      const Point base = end == 0 ? foot : top;
      const Point tip = faces[0].points[end == 0 ? 1 : 2];
      const double k = c.side * c.ends[static_cast<std::size_t>(end)] / largest * 40.0;
      EXPECT_NEAR(base.x + k * v.x, tip.x, 1e-9) << "end " << end + 1;
      EXPECT_NEAR(base.y - k * v.y, tip.y, 1e-9) << "end " << end + 1;
    }
  }
}

TEST(PlotSpaceDiagram, MomentsOfRoundingNoiseAreNoDiagram) {
  const Structure s = example("raumrahm");
  const ForceDiagram mz = force_diagram(s, "MZ", column_rows());
  EXPECT_EQ((std::array<double, 2>{0.0, 0.0}), mz.ends.at(1));
  Picture p;
  p.diagram = mz;
  const Scene scene = build_scene(s, p);
  bool zero = false;
  for (const Primitive& t : scene.decor)
    zero |=
        t.text.find("Biegemoment MZ aus MBZ der Elementenden: überall null") != std::string::npos;
  EXPECT_TRUE(zero);
  EXPECT_TRUE(of_kind(scene, Kind::DiagramLabel).empty());
}

TEST(PlotSpaceDiagramProgram, DrawsEverySectionForceOfTheSpaceFrame) {
  testing_support::Workspace ws;
  for (const char* f : {"raumrahm.bef", "raumrahm.str", "rahmen.bef", "rahmen.str"})
    ws.write(f, testing_support::source_file(std::string("examples/") + f));
  const testing_support::ProgramRun solved = testing_support::run_binary(
      TRAGWERK_BINARY, {"--csv", "raum", "raumrahm.bef", "raumrahm.str"});
  ASSERT_EQ(0, solved.status) << solved.err;
  std::set<std::string> expected;
  for (const auto& e : std::filesystem::directory_iterator(ws.path()))
    expected.insert(e.path().filename().string());
  std::set<std::string> pictures;
  for (const char* q : {"N", "QY", "QZ", "MT", "MY", "MZ"}) {
    const std::string picture = std::string(q) + ".svg";
    const testing_support::ProgramRun r = testing_support::run_binary(
        TRAGWERK_PLOT_BINARY,
        {"--ergebnisse", "raum", "--schnittgroesse", q, "raumrahm.bef", "raumrahm.str", picture});
    EXPECT_EQ(0, r.status) << q << ": " << r.err;
    EXPECT_EQ("", r.err) << q;
    EXPECT_EQ("", r.out) << q;
    expected.insert(picture);
    pictures.insert(ws.read(picture));
  }
  EXPECT_EQ(6u, pictures.size());  // six different pictures
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(ws.path()))
    names.insert(e.path().filename().string());
  EXPECT_EQ(expected, names);
  // A plane frame has no QZ: a wrong call, nothing written.
  const testing_support::ProgramRun plane = testing_support::run_binary(
      TRAGWERK_PLOT_BINARY,
      {"--ergebnisse", "raum", "--schnittgroesse", "QZ", "rahmen.bef", "rahmen.str", "qz.svg"});
  EXPECT_EQ(2, plane.status);
  EXPECT_EQ(
      "tragwerk-plot: --schnittgroesse QZ gibt es nur bei räumlichen Balken; eben: N, Q oder M\n",
      plane.err);
  EXPECT_FALSE(ws.exists("qz.svg"));
}

}  // namespace
