// The checks of the 6-node triangle and the 4- and 8-node quadrilaterals: sound shapes either
// way round are taken, an element without area or with nu = +-1 is degenerate, a Jacobian that
// vanishes or changes sign (a bow-tie, a reflex corner, a folded midside) or a midside node far
// from its edge's middle is distorted, and both are refused by the checked stiffness.
#include <gtest/gtest.h>

#include <vector>

#include "elements/elements.hpp"
#include "model/model.hpp"

namespace {

enum class Verdict { Sound, Degenerate, Distorted };

struct ShapeCase {
  const char* what;
  ElementKind kind;
  std::vector<std::array<double, 2>> xy;  // the nodes in the element's order
  double nu;
  Verdict verdict;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.what; }

// The midside nodes at their edges' middles, node m+corners between corners m and m+1, moved
// by the offsets given (in node order).
std::vector<std::array<double, 2>> with_midsides(std::vector<std::array<double, 2>> corners,
                                                 std::vector<std::array<double, 2>> offsets) {
  const std::size_t n = corners.size();
  for (std::size_t m = 0; m < n; ++m) {
    const auto& a = corners[m];
    const auto& b = corners[(m + 1) % n];
    const auto off = m < offsets.size() ? offsets[m] : std::array<double, 2>{0.0, 0.0};
    corners.push_back({0.5 * (a[0] + b[0]) + off[0], 0.5 * (a[1] + b[1]) + off[1]});
  }
  return corners;
}

class PlaneChecks : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PlaneChecks, TakeSoundShapesAndRefuseDegenerateAndDistortedOnes) {
  const ShapeCase& c = GetParam();
  reset_model();
  M.NFG = 2;
  M.REF(1, 1) = kind_row(c.kind).type_code;
  M.REF(1, 2) = 0.5;
  M.REF(1, 3) = 2.1e5;
  M.REF(1, 4) = c.nu;
  ASSERT_EQ(static_cast<std::size_t>(kind_row(c.kind).nodes), c.xy.size()) << c.what;
  ElementCoordinates XE;
  for (std::size_t i = 0; i < c.xy.size(); ++i) {
    XE(static_cast<int>(i) + 1, 1) = c.xy[i][0];
    XE(static_cast<int>(i) + 1, 2) = c.xy[i][1];
  }
  EXPECT_EQ(c.verdict == Verdict::Sound, checked_element_stiffness(c.kind, XE, 1)) << c.what;
  EXPECT_EQ(c.verdict == Verdict::Distorted, element_distorted(c.kind, XE, 1)) << c.what;
  EXPECT_EQ(c.verdict != Verdict::Degenerate, kind_row(c.kind).usable(XE, 1)) << c.what;
}

using XY = std::vector<std::array<double, 2>>;
const XY QUAD = {{0, 0}, {4, 0.5}, {3.5, 3}, {0.5, 2.5}};
const XY QUAD_CLOCKWISE = {{0, 0}, {0.5, 2.5}, {3.5, 3}, {4, 0.5}};
const XY BOW_TIE = {{0, 0}, {4, 0}, {1, 3}, {3, 3.5}};  // edges 2-3 and 4-1 cross
const XY REFLEX = {{0, 0}, {4, 0}, {1, 1}, {0, 4}};     // corner 3 points inwards
const XY TRIANGLE = {{0, 0}, {3, 1}, {1, 4}};
const XY TRIANGLE_CLOCKWISE = {{0, 0}, {1, 4}, {3, 1}};

INSTANTIATE_TEST_SUITE_P(
    Shapes, PlaneChecks,
    ::testing::Values(
        ShapeCase{"quad4", ElementKind::Quad4, QUAD, 0.3, Verdict::Sound},
        ShapeCase{"quad4 clockwise", ElementKind::Quad4, QUAD_CLOCKWISE, 0.3, Verdict::Sound},
        ShapeCase{"quad4 nu = 1", ElementKind::Quad4, QUAD, 1.0, Verdict::Degenerate},
        ShapeCase{"quad4 on a line",
                  ElementKind::Quad4,
                  {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
                  0.3,
                  Verdict::Degenerate},
        ShapeCase{"quad4 bow-tie", ElementKind::Quad4, BOW_TIE, 0.3, Verdict::Distorted},
        ShapeCase{"quad4 reflex corner", ElementKind::Quad4, REFLEX, 0.3, Verdict::Distorted},
        ShapeCase{"quad8", ElementKind::Quad8, with_midsides(QUAD, {{0.2, 0.1}}), 0.3,
                  Verdict::Sound},
        ShapeCase{"quad8 clockwise", ElementKind::Quad8, with_midsides(QUAD_CLOCKWISE, {}), 0.3,
                  Verdict::Sound},
        ShapeCase{"quad8 reflex corner", ElementKind::Quad8, with_midsides(REFLEX, {}), 0.3,
                  Verdict::Distorted},
        // Edge 1-2 about 4 long: a quarter of it is about 1.
        ShapeCase{"quad8 midside node at a quarter point", ElementKind::Quad8,
                  with_midsides({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{-0.999, 0}}), 0.3,
                  Verdict::Sound},
        ShapeCase{"quad8 midside node beyond a quarter", ElementKind::Quad8,
                  with_midsides({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{-1.01, 0}}), 0.3,
                  Verdict::Distorted},
        ShapeCase{"quad8 midside node far off its edge", ElementKind::Quad8,
                  with_midsides({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{0, 0}, {1.5, 0}}), 0.3,
                  Verdict::Distorted},
        ShapeCase{"quad8 all nodes on one point", ElementKind::Quad8, XY(8, {1.0, 2.0}), 0.3,
                  Verdict::Degenerate},
        ShapeCase{"triangle6", ElementKind::Triangle6, with_midsides(TRIANGLE, {{0.1, -0.1}}), 0.3,
                  Verdict::Sound},
        ShapeCase{"triangle6 clockwise", ElementKind::Triangle6,
                  with_midsides(TRIANGLE_CLOCKWISE, {}), 0.3, Verdict::Sound},
        ShapeCase{"triangle6 nu = -1", ElementKind::Triangle6, with_midsides(TRIANGLE, {}), -1.0,
                  Verdict::Degenerate},
        ShapeCase{"triangle6 midside node across the element", ElementKind::Triangle6,
                  with_midsides(TRIANGLE, {{0, 0}, {-1.2, -1.2}}), 0.3, Verdict::Distorted},
        ShapeCase{"triangle6 corners on a line", ElementKind::Triangle6,
                  with_midsides({{0, 0}, {1, 1}, {2, 2}}, {}), 0.3, Verdict::Degenerate}));

}  // namespace
