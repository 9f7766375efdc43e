// BALK3: T'*k*T of the space Bernoulli beam; all 144 entries set, the blocks below the block
// diagonal 0.0.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "beam_reference.hpp"
#include "model/model.hpp"
#include "elements/elements.hpp"
#include "stiffness_check.hpp"

using namespace element_tests;

namespace {

// Iz, Iy and J all differ, so exchanging two of them in BALK3 changes the result. G = E/(2(1+nu))
// = 1/2.5.
constexpr Section WORKED = {1.0, 1.0, 0.25, 2.0, 3.0, 4.0};  // G = 0.4

class Balk3 : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_model();
    M.NFG = 6;
    fill_garbage();
  }
  // The order Iz before Iy matters, and so does that of the shear stiffnesses: GAy belongs to the
  // deflection along local y, which bends with Iz, and GAz to the one along z, with Iy.
  void beam(const Point& a, const Point& b, Section s, double GAy = 0.0, double GAz = 0.0) {
    for (int j = 1; j <= 3; ++j) {
      M.XE(1, j) = a[j - 1];
      M.XE(2, j) = b[j - 1];
    }
    BALK3(M.XE, s.E, s.A, s.nu, s.Iz, s.Iy, s.J, GAy, GAz);
  }
};

Dense space_beam_reference(const Axes& lambda, double L, const Section& s, double phi_y = 0.0,
                           double phi_z = 0.0) {
  return congruent(space_beam_local(L, s, phi_y, phi_z), space_beam_rotation(lambda));
}

// Takes the six values of one end and expects them at the other end too: e = 8 reads d[1], just as
// e = 2 does.
void expect_diagonal(const double (&d)[6]) {
  for (int e = 1; e <= 12; ++e) {
    EXPECT_DOUBLE_EQ(d[(e - 1) % 6], M.ElementStiffness(e, e)) << "diagonal " << e;
  }
}

// Blocks below the block diagonal are 0.0; the four diagonal blocks are symmetric in full.
void expect_block_layout() {
  for (int c = 1; c <= 12; ++c) {
    for (int r = c + 1; r <= 12; ++r) {
      // The quotient is the number of the 3 x 3 block: (5,4) lies in diagonal block 1 and must
      // equal (4,5) exactly, while (7,4) lies in block row 2, block column 1 and must be 0.0.
      if ((r - 1) / 3 == (c - 1) / 3) {
        EXPECT_EQ(M.ElementStiffness(c, r), M.ElementStiffness(r, c)) << r << "," << c;
      } else {
        EXPECT_EQ(0.0, M.ElementStiffness(r, c)) << r << "," << c;
      }
    }
  }
}

TEST_F(Balk3, BeamAlongXGivesTheWorkedEntries) {
  // With L = 2: EA/L = 0.5, 12EIz/L^3 = 3, 12EIy/L^3 = 4.5, GJ/L = 0.8, 4EIy/L = 6 and 4EIz/L = 4.
  // The couplings of w with the rotation about y have the opposite sign to those of v with the
  // rotation about z.
  beam({0, 0, 0}, {2, 0, 0}, WORKED);
  expect_upper_triangle(
      12, {{1, 1, 0.5}, {2, 2, 3},    {3, 3, 4.5},  {4, 4, 0.8},   {5, 5, 6},    {6, 6, 4},
           {7, 7, 0.5}, {8, 8, 3},    {9, 9, 4.5},  {10, 10, 0.8}, {11, 11, 6},  {12, 12, 4},
           {2, 6, 3},   {2, 12, 3},   {6, 8, -3},   {8, 12, -3},   {3, 5, -4.5}, {3, 11, -4.5},
           {5, 9, 4.5}, {9, 11, 4.5}, {1, 7, -0.5}, {2, 8, -3},    {3, 9, -4.5}, {4, 10, -0.8},
           {5, 11, 3},  {6, 12, 2}});
  expect_block_layout();
}

TEST_F(Balk3, BeamParallelToZTakesGlobalYAsLocalY) {
  beam({0, 0, 0}, {0, 0, 2}, WORKED);
  // Local x, y, z are global Z, Y and -X, so global X carries the bending with Iy (4.5) and global
  // Z the axial 0.5. The reversed z axis turns the local coupling -4.5 into +4.5 at (1,5).
  expect_diagonal({4.5, 3, 0.5, 4, 6, 0.8});
  EXPECT_DOUBLE_EQ(4.5, M.ElementStiffness(1, 5));
  EXPECT_DOUBLE_EQ(-3.0, M.ElementStiffness(2, 4));
  EXPECT_DOUBLE_EQ(-4.5, M.ElementStiffness(1, 7));
  EXPECT_DOUBLE_EQ(-0.8, M.ElementStiffness(6, 12));
  const Axes vertical = {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}};
  expect_upper_triangle_near(space_beam_reference(vertical, 2.0, WORKED), 1e-15, "parallel to Z");
  expect_block_layout();
}

TEST_F(Balk3, BeamAlongYTakesMinusXAsLocalY) {
  beam({0, 0, 0}, {0, 2, 0}, WORKED);
  expect_diagonal({3, 0.5, 4.5, 6, 0.8, 4});
  // The rows hold only 0, 1 and -1, so rotating by them adds no rounding of its own; the tolerance
  // here is 1e-15 against 1e-12 for the random directions.
  const Axes along_y = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};
  expect_upper_triangle_near(space_beam_reference(along_y, 2.0, WORKED), 1e-15, "along Y");
  expect_block_layout();
}

TEST_F(Balk3, RandomOrientationsMatchTransformedLocalBeam) {
  std::mt19937 rng(2024);
  for (int trial = 0; trial < 30; ++trial) {
    const Point a = {uniform(rng, -5, 5), uniform(rng, -5, 5), uniform(rng, -5, 5)};
    Point b = {uniform(rng, -5, 5), uniform(rng, -5, 5), uniform(rng, -5, 5)};
    // Trials 0, 10 and 20 copy x and y exactly, so the horizontal part of the axis is exactly 0
    // and the reference takes global Y as local y, a branch that random ends would hardly ever
    // reach.
    if (trial % 10 == 0) b = {a[0], a[1], a[2] - 3.0};  // also vertical beams, pointing down
    // A braced list is evaluated from left to right, which fixes the order of the draws; the
    // arguments of a function call have no such order.
    const Section s = {uniform(rng, 1, 200), uniform(rng, 0.1, 3), uniform(rng, 0, 0.45),
                       uniform(rng, 0.1, 2), uniform(rng, 0.1, 2), uniform(rng, 0.1, 2)};
    const double L = distance(a, b);
    fill_garbage();
    beam(a, b, s);
    expect_upper_triangle_near(space_beam_reference(space_beam_axes(a, b), L, s), 1e-12,
                               "trial " + std::to_string(trial));
    expect_block_layout();
  }
}

// With shear stiffnesses the Timoshenko beam, each plane its own ratio (one of them 0 at times).
TEST_F(Balk3, ShearStiffnessesGiveTheTimoshenkoBeamInEachPlane) {
  std::mt19937 rng(11);
  for (int trial = 0; trial < 30; ++trial) {
    const Point a = {uniform(rng, -5, 5), uniform(rng, -5, 5), uniform(rng, -5, 5)};
    Point b = {uniform(rng, -5, 5), uniform(rng, -5, 5), uniform(rng, -5, 5)};
    if (trial % 10 == 0) b = {a[0], a[1], a[2] - 3.0};
    const Section s = {uniform(rng, 1, 200), uniform(rng, 0.1, 3), uniform(rng, 0, 0.45),
                       uniform(rng, 0.1, 2), uniform(rng, 0.1, 2), uniform(rng, 0.1, 2)};
    const double L = distance(a, b);
    // Trials with remainder 1 have no shear deformation along y, those with remainder 2 none along
    // z, the others have both. The vertical trials 0, 10 and 20 have remainders 0, 1 and 2, so
    // they meet all three combinations.
    const double phi_y = trial % 3 == 1 ? 0.0 : std::pow(10.0, uniform(rng, -3, 0.5));
    const double phi_z = trial % 3 == 2 ? 0.0 : std::pow(10.0, uniform(rng, -3, 0.5));
    // A ratio of 0 is passed on as GA = 0, since solving for GA would divide by zero. Each ratio
    // uses the moment of inertia of its own plane, as the reference does.
    const double GAy = phi_y == 0.0 ? 0.0 : 12 * s.E * s.Iz / (phi_y * L * L);
    const double GAz = phi_z == 0.0 ? 0.0 : 12 * s.E * s.Iy / (phi_z * L * L);
    fill_garbage();
    beam(a, b, s, GAy, GAz);
    expect_upper_triangle_near(space_beam_reference(space_beam_axes(a, b), L, s, phi_y, phi_z),
                               1e-12, "trial " + std::to_string(trial));
    expect_block_layout();
  }
}

}  // namespace
