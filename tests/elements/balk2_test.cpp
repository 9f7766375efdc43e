// BALK2: T'*k*T of the plane Bernoulli beam, the 21 entries r <= c of the 6 x 6 square.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "beam_reference.hpp"
#include "model/model.hpp"
#include "elements/elements.hpp"
#include "stiffness_check.hpp"

using namespace element_tests;

namespace {

// Each test starts from a reset global model with three unknowns per node and a stiffness matrix
// full of garbage, so that an entry BALK2 fails to set cannot pass as a leftover zero. A test that
// calls beam() more than once has to refill the garbage itself, or the earlier result would hide
// such an entry.
class Balk2 : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_model();
    M.NFG = 3;
    fill_garbage();
  }
  void beam(double x1, double y1, double x2, double y2, double E, double A, double I,
            double GA = 0.0) {
    M.XE(1, 1) = x1;
    M.XE(1, 2) = y1;
    M.XE(2, 1) = x2;
    M.XE(2, 2) = y2;
    BALK2(M.XE, E, A, I, GA);
  }
};

Dense plane_beam_reference(double x1, double y1, double x2, double y2, double E, double A, double I,
                           double GA = 0.0) {
  const double L = std::hypot(x2 - x1, y2 - y1);
  // GA = 0 stands for a beam without shear deformation, not for one without shear stiffness; the
  // case is split off because the formula would divide by zero.
  const double phi = GA == 0.0 ? 0.0 : 12 * E * I / (GA * L * L);
  return congruent(plane_beam_local(L, E, A, I, phi),
                   plane_beam_rotation((x2 - x1) / L, (y2 - y1) / L));
}

TEST_F(Balk2, BeamAlongXGivesTheWorkedEntries) {
  // With L = 2 and E = A = I = 1 the entries are EA/L = 0.5, 12EI/L^3 = 1.5, 6EI/L^2 = 1.5, 4EI/L
  // = 2 and 2EI/L = 1.
  beam(0, 0, 2, 0, 1, 1, 1);
  expect_upper_triangle(6, {{1, 1, 0.5},
                            {4, 4, 0.5},
                            {1, 4, -0.5},
                            {2, 2, 1.5},
                            {5, 5, 1.5},
                            {2, 5, -1.5},
                            {2, 3, 1.5},
                            {2, 6, 1.5},
                            {3, 5, -1.5},
                            {5, 6, -1.5},
                            {3, 3, 2.0},
                            {6, 6, 2.0},
                            {3, 6, 1.0}});
  expect_only_upper_triangle_written(6);
}

TEST_F(Balk2, BeamAlongYExchangesTheRolesOfUAndV) {
  // Direction (c, s) = (0, 1): the axial 0.5 moves to the global y entries and the bending 1.5 to
  // x. Local v points to -x, hence the minus in (1,3) and (1,6).
  beam(0, 0, 0, 2, 1, 1, 1);
  expect_upper_triangle(6, {{1, 1, 1.5},
                            {4, 4, 1.5},
                            {1, 4, -1.5},
                            {2, 2, 0.5},
                            {5, 5, 0.5},
                            {2, 5, -0.5},
                            {1, 3, -1.5},
                            {1, 6, -1.5},
                            {3, 4, 1.5},
                            {4, 6, 1.5},
                            {3, 3, 2.0},
                            {6, 6, 2.0},
                            {3, 6, 1.0}});
  expect_only_upper_triangle_written(6);
}

TEST_F(Balk2, ExchangedEndsFlipOnlyTheTranslationRotationCouplings) {
  // The ends differ by (3, 4), so L = 5 and (c, s) = (0.6, 0.8), with no zero to hide a wrong
  // sign. Translation entries are quadratic in c and s and survive the exchange; the couplings are
  // linear in them.
  beam(0.5, -1.0, 3.5, 3.0, 7.0, 2.0, 0.75);
  const Dense forward = symmetric_from_upper(6);
  fill_garbage();
  beam(3.5, 3.0, 0.5, -1.0, 7.0, 2.0, 0.75);
  const Dense backward = symmetric_from_upper(6);
  // c and s change sign: the entries coupling a translation with a rotation change sign.
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 6; ++c) {
      // Indices 2 and 5 are the rotations: (0,2) couples a translation with a rotation, (2,5)
      // joins two rotations and keeps its sign.
      const bool coupling = (r % 3 == 2) != (c % 3 == 2);
      const double want = coupling ? -forward[r][c] : forward[r][c];
      EXPECT_DOUBLE_EQ(want, backward[r][c]) << r + 1 << "," << c + 1;
    }
  }
}

TEST_F(Balk2, RandomOrientationsMatchTransformedLocalBeam) {
  // The fixed seed repeats the same beams in each run, so the trial number in a message is enough
  // to find a failing one. Adding or moving a draw changes the beams after it.
  std::mt19937 rng(99);
  for (int trial = 0; trial < 30; ++trial) {
    const double x1 = uniform(rng, -5, 5), y1 = uniform(rng, -5, 5);
    const double x2 = uniform(rng, -5, 5), y2 = uniform(rng, -5, 5);
    const double E = uniform(rng, 1, 200), A = uniform(rng, 0.1, 3), I = uniform(rng, 0.01, 2);
    fill_garbage();
    beam(x1, y1, x2, y2, E, A, I);
    expect_upper_triangle_near(plane_beam_reference(x1, y1, x2, y2, E, A, I), 1e-12,
                               "trial " + std::to_string(trial));
    expect_only_upper_triangle_written(6);
  }
}

// With a shear stiffness GA the Timoshenko beam: shear ratios from 1e-3 to 3.
TEST_F(Balk2, ShearStiffnessGivesTheTimoshenkoBeam) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 30; ++trial) {
    const double x1 = uniform(rng, -5, 5), y1 = uniform(rng, -5, 5);
    const double x2 = uniform(rng, -5, 5), y2 = uniform(rng, -5, 5);
    const double E = uniform(rng, 1, 200), A = uniform(rng, 0.1, 3), I = uniform(rng, 0.01, 2);
    const double L = std::hypot(x2 - x1, y2 - y1);
    // The exponent is drawn, not the ratio, so small and large ratios both get their share of the
    // trials. GA is then solved from phi, and the reference recovers phi from GA: with E = I = 1,
    // L = 2 and phi = 3, GA = 12/(3*4) = 1.
    const double phi = std::pow(10.0, uniform(rng, -3, 0.5));
    const double GA = 12 * E * I / (phi * L * L);
    fill_garbage();
    beam(x1, y1, x2, y2, E, A, I, GA);
    expect_upper_triangle_near(plane_beam_reference(x1, y1, x2, y2, E, A, I, GA), 1e-12,
                               "trial " + std::to_string(trial));
    expect_only_upper_triangle_written(6);
  }
}

}  // namespace
