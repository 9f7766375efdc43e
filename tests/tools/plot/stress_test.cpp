// The equivalent stress of a triangle, checked against the plane-stress law by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "plot/plot.hpp"

namespace {

using plot::equivalent_stress;
using Corners = std::array<std::array<double, 2>, 3>;

// Nodes (0,0), (4,0), (0,3) with the uniform strains ex = 0.001, ey = -0.0005, gxy = 0.002.
// E = 1000, nu = 0.25: sxx = E/(1-nu^2) (ex + nu ey) = 14/15, syy = E/(1-nu^2) (ey + nu ex)
// = -4/15, txy = E/(2(1+nu)) gxy = 0.8, so sv^2 = sxx^2 + syy^2 - sxx syy + 3 txy^2 = 28/9.
const Corners XY = {{{0.0, 0.0}, {4.0, 0.0}, {0.0, 3.0}}};
const Corners U = {{{0.0, 0.0}, {0.004, 0.008}, {0.0, -0.0015}}};

TEST(PlotStress, EquivalentStressFollowsThePlaneStressLaw) {
  EXPECT_NEAR(std::sqrt(28.0) / 3.0, equivalent_stress(XY, U, 1000.0, 0.25), 1e-12);
}

TEST(PlotStress, CornersClockwiseGiveTheSameStress) {
  const Corners xy = {{XY[0], XY[2], XY[1]}};
  const Corners u = {{U[0], U[2], U[1]}};
  EXPECT_NEAR(std::sqrt(28.0) / 3.0, equivalent_stress(xy, u, 1000.0, 0.25), 1e-12);
}

TEST(PlotStress, WithoutPoissonEffectStressesAreModulusTimesStrain) {
  // sxx = 1, syy = -0.5, txy = 1: sv = sqrt(1 + 0.25 + 0.5 + 3).
  EXPECT_NEAR(std::sqrt(4.75), equivalent_stress(XY, U, 1000.0, 0.0), 1e-12);
}

TEST(PlotStress, RigidBodyMotionIsFreeOfStress) {
  const Corners shift = {{{0.3, -0.2}, {0.3, -0.2}, {0.3, -0.2}}};
  EXPECT_NEAR(0.0, equivalent_stress(XY, shift, 1000.0, 0.25), 1e-12);
  // A small rotation by w: u = -w y, v = w x.
  const double w = 1e-6;
  Corners turn{};
  for (std::size_t j = 0; j < 3; ++j) turn[j] = {-w * XY[j][1], w * XY[j][0]};
  EXPECT_NEAR(0.0, equivalent_stress(XY, turn, 1000.0, 0.25), 1e-12);
}

TEST(PlotStress, CollinearCornersHaveNoStress) {
  const Corners line = {{{0.0, 0.0}, {1.0, 1.0}, {2.0, 2.0}}};
  EXPECT_TRUE(std::isnan(equivalent_stress(line, U, 1000.0, 0.25)));
}

}  // namespace
