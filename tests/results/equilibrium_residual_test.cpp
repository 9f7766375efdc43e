// equilibrium_residual: loads and reactions worked out by hand from statics balance to rounding
// in every kind of structure (plane and space, with and without rotations); the same structures
// with a reaction wrong are out of balance by the share the statics give.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/load_case.hpp"
#include "model/model.hpp"
#include "results/results.hpp"

namespace {

struct Force {
  int node;
  std::vector<double> components;  // one per degree of freedom
};

struct Statics {
  const char* name;
  int ndim;
  std::vector<std::string> freedoms;
  std::vector<std::vector<double>> nodes;
  std::vector<Force> loads;      // load case 1
  std::vector<Force> reactions;  // every component a constrained slot, in order
  double residual;               // expected: 0 for a balanced case, else the share by hand
};

void PrintTo(const Statics& c, std::ostream* os) { *os << c.name; }

// The model and the load case: nodes, the loads, one prescribed value (zero) per reaction
// component, in the order of the reactions.
LoadCase set_up(const Statics& c, std::vector<double>& reactions) {
  reset_model();
  M.NDIM = c.ndim;
  M.NFG = static_cast<int>(c.freedoms.size());
  M.NKN = static_cast<int>(c.nodes.size());
  for (int n = 1; n <= M.NKN; ++n)
    for (int j = 1; j <= M.NDIM; ++j)
      M.XKN(coordinate_index(n, j)) =
          c.nodes[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(j - 1)];
  LoadCase lc;
  lc.LF = 1;
  for (const Force& f : c.loads) {
    NodalLoad load{static_cast<int>(lc.nodal_loads.size()) + 1, f.node, {}};
    for (std::size_t k = 0; k < f.components.size(); ++k) load.values[k] = f.components[k];
    lc.nodal_loads.push_back(load);
  }
  int entry = 0;
  for (const Force& r : c.reactions) {
    ++entry;
    for (int k = 1; k <= M.NFG; ++k) {
      lc.prescribed.push_back({entry, k, k, r.node, 0.0, 0.0});
      reactions.push_back(r.components[static_cast<std::size_t>(k - 1)]);
    }
  }
  return lc;
}

class EquilibriumResidual : public ::testing::TestWithParam<Statics> {};

TEST_P(EquilibriumResidual, IsTheShareOfTheSumsOutOfBalance) {
  const Statics& c = GetParam();
  std::vector<double> reactions;
  const LoadCase lc = set_up(c, reactions);
  const double r = equilibrium_residual(lc, reactions);
  if (c.residual == 0.0) {
    EXPECT_LE(r, 1e-15) << c.name;
  } else {
    EXPECT_NEAR(c.residual, r, 1e-15) << c.name;
  }
}

const std::vector<std::string> PLANE{"UX", "UY"};
const std::vector<std::string> FRAME{"UX", "UY", "RZ"};
const std::vector<std::string> SPACE{"UX", "UY", "UZ"};
const std::vector<std::string> SPACE_FRAME{"UX", "UY", "UZ", "RX", "RY", "RZ"};

INSTANTIATE_TEST_SUITE_P(
    ByHand, EquilibriumResidual,
    ::testing::Values(
        // A beam of 4 on two supports, 10 down at x = 1: 7.5 and 2.5 up.
        Statics{"PlaneTruss",
                2,
                PLANE,
                {{0, 0}, {1, 0}, {4, 0}},
                {{2, {0, -10}}},
                {{1, {0, 7.5}}, {3, {0, 2.5}}},
                0.0},
        // The reactions swapped: the forces balance, the moments about z do not: the sum 20
        // against the terms 10 + 30 and the forces 20 times the size 4.
        Statics{"PlaneTrussReactionsSwapped",
                2,
                PLANE,
                {{0, 0}, {1, 0}, {4, 0}},
                {{2, {0, -10}}},
                {{1, {0, 2.5}}, {3, {0, 7.5}}},
                20.0 / 120.0},
        // A cantilever of 2 clamped at the origin, 3 down and a moment 1 at its tip: the
        // clamp gives 3 up and the moment 6 - 1 = 5, counter-clockwise positive.
        Statics{"PlaneFrameWithMoment",
                2,
                FRAME,
                {{0, 0}, {2, 0}},
                {{2, {0, -3, 1}}},
                {{1, {0, 3, 5}}},
                0.0},
        // The clamp's moment of the wrong sense: the sum 10 against 6 + 1 + 5 and 6 * 2.
        Statics{"PlaneFrameMomentReversed",
                2,
                FRAME,
                {{0, 0}, {2, 0}},
                {{2, {0, -3, 1}}},
                {{1, {0, 3, -5}}},
                10.0 / 24.0},
        // A space cantilever of 3 along x, 2 down (z) and a torque 1 at its tip: the clamp
        // gives 2 up, the torque -1 and the moment about y -6 (x times force is (0, 6, 0)).
        Statics{"SpaceFrame",
                3,
                SPACE_FRAME,
                {{0, 0, 0}, {3, 0, 0}},
                {{2, {0, 0, -2, 1, 0, 0}}},
                {{1, {0, 0, 2, -1, -6, 0}}},
                0.0},
        // A column in space from (1,2,0) to (1,2,5), 10 down and 4 along y at its top: its foot
        // takes the 10, a tie at the top the 4.
        Statics{"SpaceTruss",
                3,
                SPACE,
                {{1, 2, 0}, {1, 2, 5}},
                {{2, {0, 4, -10}}},
                {{1, {0, 0, 10}}, {2, {0, -4, 0}}},
                0.0},
        // The 4 taken at the foot instead: a couple of 20 about x left, against the terms
        // 20+20+10+4 of the loads, 20+10+4 of the reactions and the forces 28 times the size 5.
        Statics{"SpaceTrussCoupleLeft",
                3,
                SPACE,
                {{1, 2, 0}, {1, 2, 5}},
                {{2, {0, 4, -10}}},
                {{1, {0, -4, 10}}, {2, {0, 0, 0}}},
                20.0 / (88.0 + 28.0 * 5.0)},
        // Far from the origin: the same beam as the first at x = 1e6, balanced to rounding.
        Statics{"PlaneTrussFarFromTheOrigin",
                2,
                PLANE,
                {{1e6, 0}, {1e6 + 1, 0}, {1e6 + 4, 0}},
                {{2, {0, -10}}},
                {{1, {0, 7.5}}, {3, {0, 2.5}}},
                0.0},
        // A pair of couples on a cantilever, one at its clamp (a load on a support, as a
        // temperature gradient puts it there), balanced with no force at all: the force of
        // rounding a solver leaves at the clamp is no imbalance of the forces, which are set
        // against the couples over the size too.
        Statics{"CouplesWithAForceOfRoundingOnly",
                2,
                FRAME,
                {{0, 0}, {2, 0}},
                {{1, {0, 0, 1}}, {2, {0, 0, -1}}},
                {{1, {0, -1.5e-44, 0}}},
                0.0},
        // A plane truss typed with three coordinates: moments about x and y, which no freedom
        // can carry, are not judged.
        Statics{"PlaneTrussInSpaceCoordinates",
                3,
                PLANE,
                {{0, 0, 0}, {0, 0, 5}},
                {{2, {1, 0}}},
                {{1, {-1, 0}}},
                0.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
