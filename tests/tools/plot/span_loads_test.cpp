// Loads between the nodes in the picture: the export's stations give the true curves of N, Q and
// M (a parabola under a uniform load with its peak where beam theory has it, a jump under a
// single force), the bending line includes the deflection of the loaded span, and the loads are
// drawn: arrows onto the member under a line load, an arrow for a single force, a curved arrow
// for a moment.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "examples.hpp"
#include "plot/bending_lines.hpp"
#include "plot/plot.hpp"

namespace {

using namespace plot;
using plot_tests::node_point;
using plot_tests::of_kind;

// A simply supported beam of span L along X, one element, EI given.
Structure beam(double L, double EI) {
  Structure s;
  s.NDIM = 2;
  s.NFG = 3;
  s.dof_names = {"UX", "UY", "RZ"};
  s.nodes = {{0.0, 0.0, 0.0}, {L, 0.0, 0.0}};
  Element e{1, 1, ElementShape::Beam, {1, 2}, 0.0, 0.0};
  e.local_y = {0.0, 1.0, 0.0};
  e.local_z = {0.0, 0.0, 1.0};
  e.EIz = EI;
  s.elements = {e};
  s.constraints = {{1, 1, 0.0}, {1, 2, 0.0}, {2, 2, 0.0}};
  s.structure_name = "balken.str";
  s.command_name = "balken.bef";
  return s;
}

// The stations of a uniform load q (downwards) on the simply supported beam: the tenths and the
// middle, N 0, Q = -(q L/2 - q x) (the export's: dM/dx = -Q), M = q x (L - x) / 2.
Stations uniform_stations(double q, double L) {
  Stations st;
  for (int i = 0; i <= 10; ++i) {
    const double x = L * i / 10.0;
    st[1].push_back({x, {0.0, -(q * L / 2.0 - q * x), 0.0, 0.0, 0.0, q * x * (L - x) / 2.0}});
  }
  return st;
}

TEST(PlotSpanLoads, MomentUnderAUniformLoadIsTheParabolaWithItsPeakAtMidspan) {
  const double L = 600.0, q = 0.3;
  const Structure s = beam(L, 1.0);
  ForceDiagram m;
  m.what = 'M';
  m.component = "MBZ";
  m.ends[1] = {0.0, 0.0};
  add_stations(s, uniform_stations(q, L), m);
  ASSERT_EQ(11u, m.stations.at(1).size());
  Picture p;
  p.diagram = m;
  const Scene scene = build_scene(s, p);
  const std::vector<Primitive> d = of_kind(scene, Kind::Diagram);
  ASSERT_EQ(1u, d.size());
  ASSERT_EQ(13u, d[0].points.size());  // the ends, and an ordinate at each station
  const Point a = node_point(scene, 1), b = node_point(scene, 2);
  for (int i = 0; i <= 10; ++i) {
    const double x = L * i / 10.0;
    const Point o = d[0].points[static_cast<std::size_t>(i) + 1];
    // Sagging on the tension side, below the beam; the peak q L^2 / 8 is DIAGRAM_LARGEST long.
    EXPECT_NEAR(a.x + (b.x - a.x) * x / L, o.x, 1e-9) << "station " << i;
    EXPECT_NEAR(a.y + 40.0 * (x * (L - x) / 2.0) / (L * L / 8.0), o.y, 1e-9) << "station " << i;
  }
  const std::vector<Primitive> labels = of_kind(scene, Kind::DiagramLabel);
  ASSERT_EQ(1u, labels.size());
  EXPECT_EQ(number_text(q * L * L / 8.0), labels[0].text);
  EXPECT_NEAR(a.x + (b.x - a.x) / 2.0, labels[0].points[0].x, 1e-9);
  EXPECT_GT(labels[0].points[0].y, a.y + 40.0);
}

TEST(PlotSpanLoads, ShearJumpsUnderASingleForceAndTheSignsAreTheDiagrams) {
  const double L = 4.0, F = 10.0, at = 1.0;
  const Structure s = beam(L, 1.0);
  // The export's rows: Q = -dM/dx, before and after the force at x = 1.
  Stations st;
  const double left = F * (L - at) / L, right = F * at / L;
  st[1] = {{0.0, {0, -left, 0, 0, 0, 0}},
           {at, {0, -left, 0, 0, 0, left * at}},
           {at, {0, right, 0, 0, 0, left * at}},
           {L, {0, right, 0, 0, 0, 0}}};
  ForceDiagram d;
  d.what = 'Q';
  d.ends[1] = {left, -right};
  d.noise = 1e-9 * F;
  add_stations(s, st, d);
  const std::vector<std::array<double, 2>> want = {
      {0.0, left}, {at, left}, {at, -right}, {L, -right}};
  EXPECT_EQ(want, d.stations.at(1));
  Picture p;
  p.diagram = d;
  const Scene scene = build_scene(s, p);
  const std::vector<Primitive> faces = of_kind(scene, Kind::Diagram);
  ASSERT_EQ(1u, faces.size());
  ASSERT_EQ(6u, faces[0].points.size());
  // The jump: one page x, the ordinate from +left (above, +y) to -right (below).
  EXPECT_NEAR(faces[0].points[2].x, faces[0].points[3].x, 1e-12);
  EXPECT_LT(faces[0].points[2].y, node_point(scene, 1).y);
  EXPECT_GT(faces[0].points[3].y, node_point(scene, 1).y);
  // Values within the noise are zero; a bar or an element without stations takes none.
  ForceDiagram n;
  n.what = 'N';
  n.ends[1] = {0.0, 0.0};
  n.noise = 1e-6;
  Stations tiny;
  tiny[1] = {{0.0, {1e-7, 0, 0, 0, 0, 0}}, {L, {2.0, 0, 0, 0, 0, 0}}};
  tiny[7] = {{0.0, {5.0, 0, 0, 0, 0, 0}}};
  add_stations(s, tiny, n);
  EXPECT_EQ((std::vector<std::array<double, 2>>{{0.0, 0.0}, {L, 2.0}}), n.stations.at(1));
  EXPECT_FALSE(n.stations.count(7));
}

TEST(PlotSpanLoads, StationsAreReadForTheirLoadCaseAndFaultsNamed) {
  const std::string plane =
      "LASTFALL,ELEMENT,X,N,Q,M\n1,5,0,1.5,-2,-3\n2,5,0,9,9,9\n1,5,60,1.5,-1,4\n1,6,0,0,0,0\n";
  const Stations st = read_stations(plane, "s.csv", 1, false);
  ASSERT_EQ(2u, st.size());
  ASSERT_EQ(2u, st.at(5).size());
  EXPECT_EQ(60.0, st.at(5)[1].x);
  EXPECT_EQ((std::array<double, 6>{1.5, -1, 0, 0, 0, 4}), st.at(5)[1].values);
  const Stations space =
      read_stations("LASTFALL,ELEMENT,X,N,QY,QZ,MT,MY,MZ\n3,1,2,1,2,3,4,5,6\n", "s.csv", 3, true);
  EXPECT_EQ((std::array<double, 6>{1, 2, 3, 4, 5, 6}), space.at(1)[0].values);
  const std::vector<std::pair<std::string, std::string>> faults = {
      {"LASTFALL,ELEMENT,X,N,QY,QZ,MT,MY,MZ\n",
       "Datei \"s.csv\", Zeile 1: Kopfzeile \"LASTFALL,ELEMENT,X,N,Q,M\" erwartet"},
      {"LASTFALL,ELEMENT,X,N,Q,M\n1,5,0,1\n", "Datei \"s.csv\", Zeile 2: 4 Felder statt 6"},
      {"LASTFALL,ELEMENT,X,N,Q,M\n1,5,0,1,2,x\n",
       "Datei \"s.csv\", Zeile 2: Feld 6 ist keine Zahl"},
      {"", "Datei \"s.csv\", Zeile 0: die Datei ist leer"}};
  for (const auto& [text, message] : faults) {
    try {
      read_stations(text, "s.csv", 1, false);
      ADD_FAILURE() << text;
    } catch (const PlotError& e) { EXPECT_EQ(message, std::string(e.what())); }
  }
}

TEST(PlotSpanLoads, BendingLineIncludesTheDeflectionOfTheLoadedSpan) {
  const double L = 600.0, q = 0.3, EI = 21000.0 * 8356.0;
  // Simply supported, uniform load down: end slopes -+ q L^3 / (24 EI), w = -5 q L^4 / (384 EI).
  const double slope = q * L * L * L / (24.0 * EI);
  std::vector<std::array<double, 2>> moments;
  const Stations stations = uniform_stations(q, L);
  for (const Station& st : stations.at(1)) moments.push_back({st.x, st.values[5]});
  const std::vector<Vec3> line = loaded_bending_line({0, 0, 0}, {L, 0, 0}, {0, 0, 0}, -slope,
                                                     {0, 0, 0}, slope, 1.0, moments, EI, 17);
  double middle = 0.0;
  for (const Vec3& p : line) {
    const double x = p[0];
    const double w = -q * x * (L * L * L - 2.0 * L * x * x + x * x * x) / (24.0 * EI);
    EXPECT_NEAR(w, p[1], 2e-3 * 5.0 * q * L * L * L * L / (384.0 * EI)) << "x " << x;
    if (std::abs(x - L / 2.0) < 1e-9) middle = p[1];
  }
  EXPECT_NEAR(-5.0 * q * L * L * L * L / (384.0 * EI), middle, 1e-3 * std::abs(middle));
  // Without loads (M linear, here an end moment Mo at L on a cantilever) it is the cubic of
  // the ends, as bending_line draws it.
  const double Mo = 1.5e4;
  const std::vector<std::array<double, 2>> linear = {{0.0, Mo}, {L, Mo}};
  const std::vector<Vec3> a =
      loaded_bending_line({0, 0, 0}, {L, 0, 0}, {0, 0, 0}, 0.0, {0, Mo * L * L / (2 * EI), 0},
                          Mo * L / EI, 1.0, linear, EI, 17);
  const std::vector<Vec3> b =
      bending_line({0, 0, 0}, {L, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, Mo * L * L / (2 * EI), 0},
                   {0, 0, Mo * L / EI}, 1.0, 17);
  ASSERT_EQ(19u, a.size());  // 17 even stations and the table's two ends
  for (const Vec3& p : a) {
    const double x = p[0];
    EXPECT_NEAR(Mo * x * x / (2 * EI), p[1], 1e-12 * Mo * L * L / EI) << "x " << x;
  }
  EXPECT_NEAR(b[8][1], a[9][1], 1e-12 * Mo * L * L / EI);
}

TEST(PlotSpanLoads, BendingLineInSpaceSagsAcrossEachPlaneByItsOwnMoment) {
  // A space beam along X, local z up: a uniform load q down gives MY = -q x (L - x) / 2 (the
  // fibre of -z pulled) and the sag w = -q x (L^3 - 2 L x^2 + x^3) / (24 EIy) along Z; a load
  // along +Y of p gives MZ = -p x (L - x) / 2 and v = +p x (...) / (24 EIz) along Y.
  const double L = 400.0, q = 0.2, pY = 0.05, EIy = 3.0e7, EIz = 1.0e7;
  std::vector<Station> stations;
  for (int i = 0; i <= 10; ++i) {
    const double x = L * i / 10.0;
    stations.push_back({x, {0, 0, 0, 0, -q * x * (L - x) / 2.0, -pY * x * (L - x) / 2.0}});
  }
  const double ty = q * L * L * L / (24.0 * EIy), tz = pY * L * L * L / (24.0 * EIz);
  // Rotations: about +Y the tangent turns from X towards -Z (w' = -ry), about +Z towards +Y.
  const std::vector<Vec3> line =
      loaded_bending_line({0, 0, 0}, {L, 0, 0}, {0, 0, 0}, {0, ty, tz}, {0, 0, 0}, {0, -ty, -tz},
                          1.0, stations, EIz, EIy, {0, 1, 0}, {0, 0, 1}, 17);
  ASSERT_EQ(28u, line.size());  // 17 even places and the table's 11
  for (const Vec3& p : line) {
    const double x = p[0], shape = x * (L * L * L - 2.0 * L * x * x + x * x * x) / 24.0;
    EXPECT_NEAR(-q * shape / EIy, p[2], 2e-3 * 5.0 * q * L * L * L * L / (384.0 * EIy)) << x;
    EXPECT_NEAR(pY * shape / EIz, p[1], 2e-3 * 5.0 * pY * L * L * L * L / (384.0 * EIz)) << x;
  }
}

TEST(PlotSpanLoads, LoadsBetweenTheNodesAreDrawnAsTheyAct) {
  const double L = 600.0;
  Structure s = beam(L, 1.0);
  s.span_loads = {{SpanLoad::Line, 1, 1, false, 2, -0.3, -0.3, 0.0, L},
                  {SpanLoad::Line, 1, 1, true, 2, 0.0, 0.6, 0.0, 300.0},
                  {SpanLoad::Force, 1, 1, true, 2, -50.0, 0.0, 200.0, 200.0},
                  {SpanLoad::Moment, 1, 1, false, 3, 20.0, 0.0, 450.0, 450.0},
                  {SpanLoad::Temperature, 1, 1, true, 2, 20.0, -5.0, 0.0, L},
                  {SpanLoad::Line, 1, 2, false, 2, -1.0, -1.0, 0.0, L}};  // another load case
  Picture p;
  const Scene scene = build_scene(s, p);
  const std::vector<Primitive> lines = of_kind(scene, Kind::LineLoad);
  ASSERT_EQ(2u, lines.size());
  const Point a = node_point(scene, 1), b = node_point(scene, 2);
  // Downwards: tails above, tips on the beam, all as long; the row spans the beam.
  const std::vector<Point>& down = lines[0].points;
  ASSERT_GE(down.size(), 6u);
  EXPECT_NEAR(a.x, down[1].x, 1e-9);
  EXPECT_NEAR(b.x, down[down.size() - 1].x, 1e-9);
  for (std::size_t k = 0; k + 1 < down.size(); k += 2) {
    EXPECT_NEAR(a.y, down[k + 1].y, 1e-9);
    EXPECT_NEAR(down[0].y, down[k].y, 1e-9);
    EXPECT_LT(down[k].y, a.y - 10.0);
  }
  // The trapezoid from 0 to 0.6 up (local +y): tails below, growing to twice the other's height.
  const std::vector<Point>& up = lines[1].points;
  EXPECT_NEAR(up[0].y, up[1].y, 1e-9);  // no arrow where q = 0
  EXPECT_NEAR(up[up.size() - 1].x, a.x + (b.x - a.x) / 2.0, 1e-9);
  EXPECT_NEAR(2.0 * (down[1].y - down[0].y), up[up.size() - 2].y - up[up.size() - 1].y, 1e-9);
  const std::vector<Primitive> forces = of_kind(scene, Kind::SpanForce);
  ASSERT_EQ(1u, forces.size());
  EXPECT_NEAR(a.x + (b.x - a.x) / 3.0, forces[0].points[1].x, 1e-9);  // at a = L/3, pointing down
  EXPECT_GT(forces[0].points[1].y, forces[0].points[0].y);
  const std::vector<Primitive> moments = of_kind(scene, Kind::SpanMoment);
  ASSERT_EQ(1u, moments.size());
  EXPECT_GT(moments[0].points.size(), 4u);
  // The values beside them, and no "no loads" note.
  std::vector<std::string> texts;
  for (const Primitive& q : of_kind(scene, Kind::LoadLabel)) texts.push_back(q.text);
  for (const char* t : {"0.3", "0 … 0.6", "50", "20", "ΔT 20, ΔT quer -5 (LY)"})
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), t)) << t;
  for (const Primitive& d : scene.decor) EXPECT_EQ(std::string::npos, d.text.find("keine Lasten"));
}

}  // namespace
