// checked_element_stiffness: the elements whose arithmetic is undefined are refused; the others
// get the element routine's matrix, computed once.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "model/model.hpp"
#include "elements/elements.hpp"
#include "stiffness_check.hpp"

using namespace element_tests;

namespace {

// One row of the table below. A row may give fewer numbers than the arrays hold: the language sets
// the rest to zero, so a two-node element gets a third node at the origin and its unused REF
// columns become 0.
struct DegenerateCase {
  const char* what;
  ElementKind kind;
  // Unknowns per node. It decides how many coordinates count for a bar, so the same two ends can
  // be a valid bar with 3 and one of zero length with 2.
  int nfg;
  double xyz[3][3];  // node coordinates
  double ref[6];     // REF(n,2..7)
  // True when checked_element_stiffness has to return false.
  bool degenerate;
};

class CheckedElementStiffness : public ::testing::TestWithParam<DegenerateCase> {};

// Runs each row through the checked call first and, if it is accepted, through the plain element
// routine, then compares the two matrices entry by entry. For a refused element only the return
// value is tested, not what is left in the matrix.
TEST_P(CheckedElementStiffness, RefusesUndefinedArithmeticOnly) {
  const DegenerateCase& k = GetParam();
  reset_model();
  M.NFG = k.nfg;
  const int n = 7;
  M.REF(n, 1) = 1.0;  // the code is not looked at: the kind is given
  // Column j takes ref[j - 2]: the bar {200, 2} puts 200 in column 2, 2 in column 3 and zeros in
  // columns 4 to 7.
  for (int j = 2; j <= 7; ++j) M.REF(n, j) = k.ref[j - 2];
  ElementCoordinates XE;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) XE(i, j) = k.xyz[i - 1][j - 1];
  }
  fill_garbage();
  EXPECT_EQ(k.degenerate, !checked_element_stiffness(k.kind, XE, n)) << k.what;
  if (k.degenerate) return;
  // The matrix is the routine's own, to the last bit: the same garbage beyond its square.
  const ElementSquare checked = M.ElementStiffness;
  // The matrix is global and the next call writes into it, hence the copy taken before. The refill
  // gives both runs the same start, so entries the routine leaves alone agree as well.
  fill_garbage();
  element_stiffness(k.kind, XE, n);
  for (int c = 1; c <= 12; ++c) {
    for (int r = 1; r <= 12; ++r) {
      const double a = checked(r, c), b = M.ElementStiffness(r, c);
      // NaN is unequal to itself, so a plain comparison would fail where both matrices hold NaN.
      // The assertion ends the test at the first difference instead of reporting up to 144.
      ASSERT_TRUE(a == b || (std::isnan(a) && std::isnan(b)))
          << k.what << " (" << r << "," << c << ")";
    }
  }
}

// Finite itself, but its square, 1e400, exceeds the largest double of about 1.8e308 and becomes
// infinite. This serves for a length from squared differences and for an area from a product of
// two sides.
constexpr double BIG = 1e200;
// Used for both factors of the bar's stiffness, whose product 1e600 is infinite although each
// factor is finite.
constexpr double HUGE_E = 1e300;

// The rows come in pairs around each limit. A zero matrix alone is no reason to refuse: the bar
// with E = 0 passes, the one with A = 0 does not. A clockwise triangle passes, since only a zero
// area counts: (0,0), (1,1), (3,3) gives 1*3 - 3*1 = 0. For the triangle nu = 1 and -1 are refused
// but 0.5 is not, as fits a divisor 1 - nu^2. The bar of length 1e-170 has a square that
// underflows to 0; the space beam of length 1e-120 has a finite length, but 12EI/L^3 overflows.
INSTANTIATE_TEST_SUITE_P(
    EachElement, CheckedElementStiffness,
    ::testing::Values(
        DegenerateCase{"bar", ElementKind::Truss, 2, {{0, 0, 0}, {3, 4, 0}}, {200, 2}, false},
        DegenerateCase{
            "bar of zero length", ElementKind::Truss, 2, {{1, 2, 0}, {1, 2, 0}}, {200, 2}, true},
        // With NFG = 2 the third coordinate does not enter: the plane bar has zero length.
        DegenerateCase{"plane bar, ends above each other",
                       ElementKind::Truss,
                       2,
                       {{1, 2, 0}, {1, 2, 5}},
                       {200, 2},
                       true},
        DegenerateCase{
            "space bar along Z", ElementKind::Truss, 3, {{1, 2, 0}, {1, 2, 5}}, {200, 2}, false},
        DegenerateCase{"space-frame bar along Z",
                       ElementKind::Truss,
                       6,
                       {{1, 2, 0}, {1, 2, 5}},
                       {200, 2},
                       false},
        DegenerateCase{"space-frame bar of zero length",
                       ElementKind::Truss,
                       6,
                       {{1, 2, 3}, {1, 2, 3}},
                       {200, 2},
                       true},
        DegenerateCase{
            "bar without area", ElementKind::Truss, 2, {{0, 0, 0}, {3, 4, 0}}, {200, 0}, true},
        DegenerateCase{"bar without stiffness but with area",
                       ElementKind::Truss,
                       2,
                       {{0, 0, 0}, {3, 4, 0}},
                       {0, 2},
                       false},
        DegenerateCase{"bar whose length underflows",
                       ElementKind::Truss,
                       2,
                       {{0, 0, 0}, {1e-170, 0, 0}},
                       {200, 2},
                       true},
        DegenerateCase{"bar whose length overflows",
                       ElementKind::Truss,
                       2,
                       {{-BIG, 0, 0}, {BIG, 0, 0}},
                       {200, 2},
                       true},
        DegenerateCase{"bar whose stiffness overflows",
                       ElementKind::Truss,
                       2,
                       {{0, 0, 0}, {1, 0, 0}},
                       {HUGE_E, HUGE_E},
                       true},
        DegenerateCase{"triangle",
                       ElementKind::Triangle,
                       2,
                       {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}},
                       {1, 1000, 0.25},
                       false},
        DegenerateCase{"triangle clockwise",
                       ElementKind::Triangle,
                       2,
                       {{0, 0, 0}, {0, 3, 0}, {4, 0, 0}},
                       {1, 1000, 0.25},
                       false},
        DegenerateCase{"triangle on a line",
                       ElementKind::Triangle,
                       2,
                       {{0, 0, 0}, {1, 1, 0}, {3, 3, 0}},
                       {1, 1000, 0.25},
                       true},
        DegenerateCase{"triangle with two equal corners",
                       ElementKind::Triangle,
                       2,
                       {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}},
                       {1, 1000, 0.25},
                       true},
        DegenerateCase{"triangle with nu = 1",
                       ElementKind::Triangle,
                       2,
                       {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}},
                       {1, 1000, 1.0},
                       true},
        DegenerateCase{"triangle with nu = -1",
                       ElementKind::Triangle,
                       2,
                       {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}},
                       {1, 1000, -1.0},
                       true},
        DegenerateCase{"triangle with nu = 0.5",
                       ElementKind::Triangle,
                       2,
                       {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}},
                       {1, 1000, 0.5},
                       false},
        DegenerateCase{"triangle whose area overflows",
                       ElementKind::Triangle,
                       2,
                       {{0, 0, 0}, {BIG, 0, 0}, {0, BIG, 0}},
                       {1, 1000, 0.25},
                       true},
        DegenerateCase{
            "plane beam", ElementKind::PlaneBeam, 3, {{0, 0, 0}, {2, 0, 0}}, {1000, 1, 3}, false},
        DegenerateCase{"plane beam without I",
                       ElementKind::PlaneBeam,
                       3,
                       {{0, 0, 0}, {2, 0, 0}},
                       {1000, 1, 0},
                       true},
        DegenerateCase{"plane beam of zero length",
                       ElementKind::PlaneBeam,
                       3,
                       {{2, 1, 0}, {2, 1, 0}},
                       {1000, 1, 3},
                       true},
        DegenerateCase{"space beam",
                       ElementKind::SpaceBeam,
                       6,
                       {{0, 0, 0}, {0, 0, 2}},
                       {1, 1, 0.25, 2, 3, 4},
                       false},
        DegenerateCase{"space beam with nu = -1",
                       ElementKind::SpaceBeam,
                       6,
                       {{0, 0, 0}, {0, 0, 2}},
                       {1, 1, -1.0, 2, 3, 4},
                       true},
        DegenerateCase{"space beam of zero length",
                       ElementKind::SpaceBeam,
                       6,
                       {{1, 2, 3}, {1, 2, 3}},
                       {1, 1, 0.25, 2, 3, 4},
                       true},
        DegenerateCase{"space beam whose stiffness overflows",
                       ElementKind::SpaceBeam,
                       6,
                       {{0, 0, 0}, {1e-120, 0, 0}},
                       {1, 1, 0.25, 2, 3, 4},
                       true}),
    [](const ::testing::TestParamInfo<DegenerateCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and needs them to
      // be unique, so two rows must still differ after the replacement. The rows nu = 1 and nu =
      // -1 do so by one underscore: nu___1 and nu____1.
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

}  // namespace

// A beam whose shear area is so small beside its bending stiffness that 1 + phi rounds to phi
// (phi = 12EI/(GA_Q L^2)) carries its bending only in rounding, and its end forces overflow:
// refused like a beam of zero length. Shear areas of sense, and none (the Bernoulli beam), pass.
struct ShearCase {
  ElementKind kind;
  double shear_area;  // QREF(n,1) and, for the space beam, QREF(n,2)
  bool degenerate;
};

// Here 12EI/L^2 = 12*21000*8356/300^2, about 23397. With G = 21000/2.6, about 8077, phi is roughly
// 2.9 divided by the shear area: 2.9e9 for 1e-9, where 1 + phi still differs from phi in a double,
// and 2.9e300 for 1e-300, where the 1 is lost. The shear area 0 must pass because it means no
// shear deformation.
TEST(CheckedElementStiffness, RefusesBeamsWhoseShearAreaLeavesNoBending) {
  const ShearCase cases[] = {
      {ElementKind::PlaneBeam, 0.0, false},   {ElementKind::PlaneBeam, 1250.0, false},
      {ElementKind::PlaneBeam, 1e-9, false},  {ElementKind::PlaneBeam, 1e-300, true},
      {ElementKind::SpaceBeam, 0.0, false},   {ElementKind::SpaceBeam, 20.0, false},
      {ElementKind::SpaceBeam, 1e-300, true},
  };
  for (const ShearCase& k : cases) {
    // Every case starts from an empty model, so no reference value of the case before, plane or
    // space, stays behind.
    reset_model();
    const bool plane = k.kind == ElementKind::PlaneBeam;
    M.NFG = plane ? 3 : 6;
    const int n = 3;
    M.REF(n, 1) = 9.0;
    const double plane_ref[6] = {21000, 53.8, 8356, 0, 0, 0};
    const double space_ref[6] = {21000, 53.8, 0.3, 8356, 604, 20.1};
    for (int j = 2; j <= 7; ++j) M.REF(n, j) = (plane ? plane_ref : space_ref)[j - 2];
    M.QREF(n, 1) = k.shear_area;
    // For the plane beam this column is not a second shear area and stays at 0.3 in each case; the
    // space beam gets the same area in both planes, so both ratios reach the limit together.
    M.QREF(n, 2) = plane ? 0.3 : k.shear_area;
    ElementCoordinates XE;
    // Only one coordinate is set: the beam of length 300 along X relies on a new
    // ElementCoordinates being zero elsewhere.
    XE(2, 1) = 300.0;
    EXPECT_EQ(k.degenerate, !checked_element_stiffness(k.kind, XE, n))
        << (plane ? "plane" : "space") << " beam, shear area " << k.shear_area;
  }
}
