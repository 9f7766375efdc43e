// SPA92: the end forces of a plane beam in its own axes, three records.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model/model.hpp"
#include "elements/beam_reference.hpp"
#include "report_lines.hpp"
#include "results/results.hpp"

using namespace result_tests;

namespace {

// Checks the three lines SPA92 prints for one plane beam, first against fixed text, then against a
// reference stiffness matrix. Both tests go through end_forces, which stores the displacements of
// the two ends in the shared model M, calls the routine and returns the captured lines. The
// parameterized cases compare whole lines, so they fix signs and columns as well as values. The
// random test reads the numbers back from the text, so its tolerances depend on the printed
// digits.
struct PlaneBeam {
  double x1, y1, x2, y2;
  double E, A, I;
};

// Prints beam 3 from node 4 to node 7 with the given displacements (u, v, rotation of each end).
std::vector<std::string> end_forces(const PlaneBeam& b, const double (&u1)[3],
                                    const double (&u2)[3]) {
  ReportLines report;
  // Three freedoms per node, matching the three values in each displace call. Nodes 4 and 7 differ
  // from the end numbers 1 and 2, so reading displacements by end number would not give the
  // expected forces.
  M.NFG = 3;
  displace(4, {u1[0], u1[1], u1[2]});
  displace(7, {u2[0], u2[1], u2[2]});
  int IEL = 3;
  ElementNodes KNE;
  KNE(1) = 4;
  KNE(2) = 7;
  ElementCoordinates XE;
  XE(1, 1) = b.x1;
  XE(1, 2) = b.y1;
  XE(2, 1) = b.x2;
  XE(2, 2) = b.y2;
  double E = b.E, A = b.A, I = b.I;
  SPA92(element_of_reference_1(IEL, KNE, 2, {E, A, I}), XE, 1, displacements_in_RS());
  return report.lines();
}

// EI = 3000 and L = 2 make 12 * 3000 / 8 and 6 * 3000 / 4 equal, so a deflection of 0.002 gives 9
// for shear and moment alike.
constexpr PlaneBeam ALONG_X = {0, 0, 2, 0, 1000, 1, 3};  // EA/L = 500, 12EI/L^3 = 6EI/L^2 = 4500

struct PrintedCase {
  const char* what;
  PlaneBeam beam;
  double u1[3], u2[3];
  const char* first;
  const char* second;
};

class Spa92Lines : public ::testing::TestWithParam<PrintedCase> {};

TEST_P(Spa92Lines, PrintsBothEndsAndAnEmptyLine) {
  const PrintedCase& k = GetParam();
  const std::vector<std::string> lines = end_forces(k.beam, k.u1, k.u2);
  // Ends the test on a wrong count, since the lines are indexed below without a bounds check.
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ(k.first, lines[0]);
  EXPECT_EQ(k.second, lines[1]);
  EXPECT_TRUE(blank(lines[2])) << "[" << lines[2] << "]";
}

// A negative value loses the zero before its point, so both signs take 11 characters. The rigid
// motions use binary fractions: with r = 1/1024 the shear terms 4500 * 2r and 4500 * (r + r)
// cancel to exactly zero, with no rounding remainder in the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, Spa92Lines,
    ::testing::Values(
        // Elongation 0.001 and deflection 0.002 at the second end.
        PrintedCase{
            "along X",
            ALONG_X,
            {0, 0, 0},
            {0.001, 0.002, 0},
            "       3       4   FLAENGS= -.50000E+00   FQUER= -.90000E+01   MBZ=  -.90000E+01",
            "               7   FLAENGS= 0.50000E+00   FQUER= 0.90000E+01   MBZ=  -.90000E+01"},
        // The same in the element's axes: local x = global Y, local y = -X.
        PrintedCase{
            "along Y",
            {0, 0, 0, 2, 1000, 1, 3},
            {0, 0, 0},
            {-0.002, 0.001, 0},
            "       3       4   FLAENGS= -.50000E+00   FQUER= -.90000E+01   MBZ=  -.90000E+01",
            "               7   FLAENGS= 0.50000E+00   FQUER= 0.90000E+01   MBZ=  -.90000E+01"},
        // 6EI/L^2 * 0.001 = 4.5, 2EI/L * 0.001 = 3, 4EI/L * 0.001 = 6.
        PrintedCase{
            "rotation of the second end",
            ALONG_X,
            {0, 0, 0},
            {0, 0, 0.001},
            "       3       4   FLAENGS= 0.00000E+00   FQUER= 0.45000E+01   MBZ=  0.30000E+01",
            "               7   FLAENGS= 0.00000E+00   FQUER= -.45000E+01   MBZ=  0.60000E+01"},
        PrintedCase{
            "rigid translation",
            ALONG_X,
            {0.25, -0.5, 0},
            {0.25, -0.5, 0},
            "       3       4   FLAENGS= 0.00000E+00   FQUER= 0.00000E+00   MBZ=  0.00000E+00",
            "               7   FLAENGS= 0.00000E+00   FQUER= 0.00000E+00   MBZ=  0.00000E+00"},
        // A rotation r = 2^-10 about the first end moves the second end by 2r along Y.
        PrintedCase{
            "rigid rotation",
            ALONG_X,
            {0, 0, 1.0 / 1024},
            {0, 2.0 / 1024, 1.0 / 1024},
            "       3       4   FLAENGS= 0.00000E+00   FQUER= 0.00000E+00   MBZ=  0.00000E+00",
            "               7   FLAENGS= 0.00000E+00   FQUER= 0.00000E+00   MBZ=  0.00000E+00"}),
    [](const ::testing::TestParamInfo<PrintedCase>& info) { return case_name(info.param.what); });

// The printed values against the local stiffness relation built by hand, and the equilibrium
// S4 = -S1, S5 = -S2, S3 + S6 = L * S2, for random beams and displacements.
TEST(Spa92, RandomEndForcesAreTheLocalStiffnessRelation) {
  std::mt19937 rng(5);
  auto uniform = [&rng](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  for (int trial = 0; trial < 25; ++trial) {
    const PlaneBeam b = {uniform(-5, 5),   uniform(-5, 5),  uniform(-5, 5),  uniform(-5, 5),
                         uniform(1, 1000), uniform(0.1, 3), uniform(0.01, 2)};
    const double u1[3] = {uniform(-0.01, 0.01), uniform(-0.01, 0.01), uniform(-0.01, 0.01)};
    const double u2[3] = {uniform(-0.01, 0.01), uniform(-0.01, 0.01), uniform(-0.01, 0.01)};
    const std::vector<std::string> lines = end_forces(b, u1, u2);
    ASSERT_EQ(3u, lines.size());
    const std::vector<double> first = numbers(lines[0]), second = numbers(lines[1]);
    ASSERT_EQ(3u, first.size());
    ASSERT_EQ(3u, second.size());
    // Axial force, shear and moment of the first end, then of the second, in the row order of k. A
    // beam or node number counted among the values would shift them, which the size checks above
    // rule out.
    const double S[6] = {first[0], first[1], first[2], second[0], second[1], second[2]};

    // Reference: k * T * u.
    const double L = std::hypot(b.x2 - b.x1, b.y2 - b.y1);
    const element_tests::Dense k = element_tests::plane_beam_local(L, b.E, b.A, b.I);
    const element_tests::Dense T =
        element_tests::plane_beam_rotation((b.x2 - b.x1) / L, (b.y2 - b.y1) / L);
    const double u[6] = {u1[0], u1[1], u1[2], u2[0], u2[1], u2[2]};
    double scale = 0.0;
    double want[6] = {};
    for (int r = 0; r < 6; ++r) {
      for (int c = 0; c < 6; ++c) {
        for (int m = 0; m < 6; ++m) want[r] += k[r][c] * T[c][m] * u[m];
      }
      scale = std::max(scale, std::abs(want[r]));
    }
    for (int r = 0; r < 6; ++r) {
      // Five printed digits leave a relative error of up to 5e-5, reached near a mantissa of
      // 0.10000; the scale term covers components that nearly cancel.
      EXPECT_NEAR(want[r], S[r], 6e-5 * std::abs(want[r]) + 1e-12 * scale)
          << "S" << r + 1 << ", trial " << trial;
    }
    // No tolerance: both ends must print the same digits with opposite signs.
    EXPECT_EQ(-S[0], S[3]);
    EXPECT_EQ(-S[1], S[4]);
    // Three rounded numbers enter, so the tolerance adds up their sizes. In the "along X" case
    // both sides are -18: 2 * -9 and -9 + -9.
    EXPECT_NEAR(L * S[1], S[2] + S[5],
                1e-4 * (std::abs(S[2]) + std::abs(S[5]) + L * std::abs(S[1])));
  }
}

}  // namespace
