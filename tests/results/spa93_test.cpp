// SPA93: forces, moments and rotations of a space beam in its own axes, nine records, with the
// heading before the first record of the element file.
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
using element_tests::Point;
using element_tests::Section;

namespace {

// Checks the records SPA93 prints for one space beam: forces, moments and rotations of each end in
// local axes. The tests share end_forces, which fills the model M and the end coordinates, calls
// the routine and returns the captured lines. Beams along X, Z and Y with one simple section fix
// the exact text and the choice of local axes, and two tests fix when the heading appears. The
// last test parses the records of random beams and compares them with k * T * u from the reference
// helpers.
constexpr Section WORKED = {1.0, 1.0, 0.25, 2.0, 3.0, 4.0};  // G = 0.4

// Prints beam 5 from node 2 to node 6 (file position p) with the given displacements.
std::vector<std::string> end_forces(const Point& a, const Point& b, const Section& s,
                                    const double (&u1)[6], const double (&u2)[6], int p = 2) {
  ReportLines report;
  // Six freedoms per node: three displacements, then three rotations, in global axes. M keeps its
  // contents between calls, so both nodes are written anew each time.
  M.NFG = 6;
  displace(2, {u1[0], u1[1], u1[2], u1[3], u1[4], u1[5]});
  displace(6, {u2[0], u2[1], u2[2], u2[3], u2[4], u2[5]});
  int IEL = 5;
  ElementNodes KNE;
  KNE(1) = 2;
  KNE(2) = 6;
  ElementCoordinates XE;
  // XE counts nodes and coordinates from 1, Point from 0, hence the shift by one.
  for (int j = 1; j <= 3; ++j) {
    XE(1, j) = a[j - 1];
    XE(2, j) = b[j - 1];
  }
  double E = s.E, A = s.A, nu = s.nu, Iz = s.Iz, Iy = s.Iy, J = s.J;
  // The section values go in as E, A, nu, Iz, Iy, J, with Iz before Iy. Swapping the two would
  // exchange the bending stiffnesses about the local axes. p = 1 brings the heading, so the
  // default of 2 yields the nine records alone.
  SPA93(element_of_reference_1(IEL, KNE, 2, {E, A, nu, Iz, Iy, J}), XE, p, displacements_in_RS());
  return report.lines();
}

// The nine records as printed (the last is blank).
void expect_records(const std::vector<std::string>& want, const std::vector<std::string>& lines) {
  ASSERT_EQ(9u, lines.size());
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(want[i], lines[i]) << "record " << i + 1;
  EXPECT_TRUE(blank(lines[8])) << "[" << lines[8] << "]";
}

// With L = 2: EA/L = 0.5, GJ/L = 0.8, 12EIz/L^3 = 6EIz/L^2 = 3 and 12EIy/L^3 = 6EIy/L^2 = 4.5. So
// FQUERY at node 6 is 3 * 0.2 - 3 * 0.03 = 0.51 and FQUERZ is 4.5 * 0.3 + 4.5 * 0.02 = 1.44. The
// rotation term changes sign between the two bending planes.
TEST(Spa93, BeamAlongXPrintsTheSixComponentsOfEachEnd) {
  const double u2[6] = {0.1, 0.2, 0.3, 0.01, 0.02, 0.03};
  expect_records(
      {"    5       2   FLAENGS= -.50000E-01  FQUERY = -.51000E+00  FQUERZ = -.14400E+01",
       "                MTORS  = -.80000E-02  MBY    = 0.14100E+01  MBZ    = -.54000E+00",
       "                WX     = 0.00000E+00  WY     = 0.00000E+00  WZ     = 0.00000E+00", "",
       "            6   FLAENGS= 0.50000E-01  FQUERY = 0.51000E+00  FQUERZ = 0.14400E+01",
       "                MTORS  = 0.80000E-02  MBY    = 0.14700E+01  MBZ    = -.48000E+00",
       "                WX     = 0.10000E-01  WY     = 0.20000E-01  WZ     = 0.30000E-01", ""},
      end_forces({0, 0, 0}, {2, 0, 0}, WORKED, {0, 0, 0, 0, 0, 0}, u2));
}

// Bending about local y uses Iy = 3, so the shear is 4.5 * 0.1 = 0.45; Iz would give 0.3.
TEST(Spa93, BeamParallelToZBendsAboutLocalYForAnXDisplacement) {
  // Local y = global Y, local z = -X: the X displacement is -0.1 along local z.
  expect_records(
      {"    5       2   FLAENGS= 0.00000E+00  FQUERY = 0.00000E+00  FQUERZ = 0.45000E+00",
       "                MTORS  = 0.00000E+00  MBY    = -.45000E+00  MBZ    = 0.00000E+00",
       "                WX     = 0.00000E+00  WY     = 0.00000E+00  WZ     = 0.00000E+00", "",
       "            6   FLAENGS= 0.00000E+00  FQUERY = 0.00000E+00  FQUERZ = -.45000E+00",
       "                MTORS  = 0.00000E+00  MBY    = -.45000E+00  MBZ    = 0.00000E+00",
       "                WX     = 0.00000E+00  WY     = 0.00000E+00  WZ     = 0.00000E+00", ""},
      end_forces({0, 0, 0}, {0, 0, 2}, WORKED, {0, 0, 0, 0, 0, 0}, {0.1, 0, 0, 0, 0, 0}));
}

// Here Iz = 2 resists the same displacement: 3 * 0.1 = 0.3, and local z carries nothing.
TEST(Spa93, BeamAlongYBendsAboutLocalZForAnXDisplacement) {
  // Local y = -X: the X displacement is -0.1 along local y.
  expect_records(
      {"    5       2   FLAENGS= 0.00000E+00  FQUERY = 0.30000E+00  FQUERZ = 0.00000E+00",
       "                MTORS  = 0.00000E+00  MBY    = 0.00000E+00  MBZ    = 0.30000E+00",
       "                WX     = 0.00000E+00  WY     = 0.00000E+00  WZ     = 0.00000E+00", "",
       "            6   FLAENGS= 0.00000E+00  FQUERY = -.30000E+00  FQUERZ = 0.00000E+00",
       "                MTORS  = 0.00000E+00  MBY    = 0.00000E+00  MBZ    = 0.30000E+00",
       "                WX     = 0.00000E+00  WY     = 0.00000E+00  WZ     = 0.00000E+00", ""},
      end_forces({0, 0, 0}, {0, 2, 0}, WORKED, {0, 0, 0, 0, 0, 0}, {0.1, 0, 0, 0, 0, 0}));
}

TEST(Spa93, RigidMotionPrintsNoForcesAndTheCommonRotation) {
  // Translation t and rotation r (powers of two) about the first end at the origin: the second
  // end at (2, 0, 0) moves by t + r x (2, 0, 0) = t + (0, 2 rz, -2 ry).
  const double r[3] = {1.0 / 64, 1.0 / 128, 3.0 / 256};
  const double u1[6] = {0.5, -0.25, 0.125, r[0], r[1], r[2]};
  // The sums are exact in binary, so the forces cancel to true zeros. The rotations are still
  // printed: rz = 3/256 = 0.01171875 rounds to 0.11719E-01.
  const double u2[6] = {0.5, -0.25 + 2 * r[2], 0.125 - 2 * r[1], r[0], r[1], r[2]};
  const char* forces = "   FLAENGS= 0.00000E+00  FQUERY = 0.00000E+00  FQUERZ = 0.00000E+00";
  expect_records(
      {std::string("    5       2") + forces,
       "                MTORS  = 0.00000E+00  MBY    = 0.00000E+00  MBZ    = 0.00000E+00",
       "                WX     = 0.15625E-01  WY     = 0.78125E-02  WZ     = 0.11719E-01", "",
       std::string("            6") + forces,
       "                MTORS  = 0.00000E+00  MBY    = 0.00000E+00  MBZ    = 0.00000E+00",
       "                WX     = 0.15625E-01  WY     = 0.78125E-02  WZ     = 0.11719E-01", ""},
      end_forces({0, 0, 0}, {2, 0, 0}, WORKED, u1, u2));
}

TEST(Spa93, FirstRecordOfTheElementFileGetsTheHeadingFirst) {
  const double zero[6] = {};
  const std::vector<std::string> lines = end_forces({0, 0, 0}, {2, 0, 0}, WORKED, zero, zero, 1);
  // Three heading lines come before the nine records, so the first record is at index 3. Zero
  // displacements are enough, as only the layout is tested.
  ASSERT_EQ(12u, lines.size());
  EXPECT_EQ("                         LOKALE KRAEFTE,MOMENTE UND VERDREHUNGEN", lines[0]);
  EXPECT_EQ("", lines[1]);
  EXPECT_EQ("", lines[2]);
  EXPECT_EQ("    5       2   FLAENGS= 0.00000E+00  FQUERY = 0.00000E+00  FQUERZ = 0.00000E+00",
            lines[3]);
}

TEST(Spa93, LaterRecordsPrintNoHeading) {
  const double zero[6] = {};
  const std::vector<std::string> lines = end_forces({0, 0, 0}, {2, 0, 0}, WORKED, zero, zero, 2);
  ASSERT_EQ(9u, lines.size());
  EXPECT_EQ(0u, lines[0].find("    5       2   FLAENGS="));
}

// The printed forces and rotations against F = k * T * u with the local matrix and the local
// axes built by hand, and the equilibrium of the moments, for random beams and displacements.
TEST(Spa93, RandomEndForcesAreTheLocalStiffnessRelation) {
  std::mt19937 rng(77);
  auto uniform = [&rng](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  for (int trial = 0; trial < 25; ++trial) {
    const Point a = {uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)};
    Point b = {uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)};
    // Trials 0, 8, 16 and 24. Random ends would practically never lie exactly parallel to Z. The
    // end point is drawn first and then replaced, so the sequence of later draws stays the same.
    if (trial % 8 == 0) b = {a[0], a[1], a[2] + 2.5};  // also vertical beams
    const Section s = {uniform(1, 200), uniform(0.1, 3), uniform(0, 0.45),
                       uniform(0.1, 2), uniform(0.1, 2), uniform(0.1, 2)};
    double u1[6], u2[6];
    for (int d = 0; d < 6; ++d) {
      u1[d] = uniform(-0.01, 0.01);
      u2[d] = uniform(-0.01, 0.01);
    }
    const std::vector<std::string> lines = end_forces(a, b, s, u1, u2);
    ASSERT_EQ(9u, lines.size());
    // Printed: F(1..6), U(4..6), then F(7..12), U(10..12).
    std::vector<double> printed;
    // Skips the blank records 3 and 7 and the heading-free tail; six records of three values make
    // 18.
    for (int i : {0, 1, 2, 4, 5, 6}) {
      for (double v : numbers(lines[static_cast<std::size_t>(i)])) printed.push_back(v);
    }
    ASSERT_EQ(18u, printed.size());
    // Values 6 to 8 are the rotations of the first end, so the second end's forces start at 9.
    const double F[12] = {printed[0],  printed[1],  printed[2],  printed[3],
                          printed[4],  printed[5],  printed[9],  printed[10],
                          printed[11], printed[12], printed[13], printed[14]};
    const double W[6] = {printed[6], printed[7], printed[8], printed[15], printed[16], printed[17]};

    const double L = element_tests::distance(a, b);
    const element_tests::Dense k = element_tests::space_beam_local(L, s);
    const element_tests::Dense T =
        element_tests::space_beam_rotation(element_tests::space_beam_axes(a, b));
    const double u[12] = {u1[0], u1[1], u1[2], u1[3], u1[4], u1[5],
                          u2[0], u2[1], u2[2], u2[3], u2[4], u2[5]};
    double U[12] = {}, want[12] = {};
    // The local displacements are kept, not folded into the force product, because their rotation
    // entries are compared with the printed ones below.
    for (int r = 0; r < 12; ++r) {
      for (int m = 0; m < 12; ++m) U[r] += T[r][m] * u[m];
    }
    double scale = 0.0;
    for (int r = 0; r < 12; ++r) {
      for (int c = 0; c < 12; ++c) want[r] += k[r][c] * U[c];
      scale = std::max(scale, std::abs(want[r]));
    }
    for (int r = 0; r < 12; ++r) {
      EXPECT_NEAR(want[r], F[r], 6e-5 * std::abs(want[r]) + 1e-12 * scale)
          << "F" << r + 1 << ", trial " << trial;
    }
    // Positions of the rotations in U, counted from 0: entries 4 to 6 and 10 to 12.
    const int rotation[6] = {3, 4, 5, 9, 10, 11};
    for (int i = 0; i < 6; ++i) {
      // Rotations are only transformed, not multiplied by stiffness, so the tiny absolute term
      // does not need the force scale.
      EXPECT_NEAR(U[rotation[i]], W[i], 6e-5 * std::abs(U[rotation[i]]) + 1e-15)
          << "W" << i << ", trial " << trial;
    }
    // MBY(1) + MBY(2) = -L FQUERZ(1), MBZ(1) + MBZ(2) = L FQUERY(1).
    EXPECT_NEAR(-L * F[2], F[4] + F[10],
                1e-4 * (std::abs(F[4]) + std::abs(F[10]) + L * std::abs(F[2])));
    // The sign is opposite to the MBY sum. In the beam along X, MBZ gives -0.54 - 0.48 = -1.02 = 2
    // * -0.51, while MBY gives 1.41 + 1.47 = 2.88 = -2 * -1.44.
    EXPECT_NEAR(L * F[1], F[5] + F[11],
                1e-4 * (std::abs(F[5]) + std::abs(F[11]) + L * std::abs(F[1])));
  }
}

}  // namespace
