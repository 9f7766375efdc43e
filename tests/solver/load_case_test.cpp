// The record of a load case and the right-hand side built from it: the loads of its own case on
// nodes of the structure, a prescribed value per constrained slot in the order of file R, and
// the fixed-end forces of loaded elements taken off the elements' equations.
#include <vector>

#include <gtest/gtest.h>

#include "model/load_case.hpp"
#include "solver_fixture.hpp"

namespace {

using solver_test::SolverTest;

class LoadCaseRecord : public SolverTest {
 protected:
  // Three nodes with UX, UY; loads of cases 1 and 2, one on a node that is none.
  void three_nodes_with_loads() {
    problem(2, {"UX", "UY"});
    node(1, {0.0, 0.0});
    node(2, {1.0, 0.0});
    node(3, {1.0, 1.0});
    load(2, 1, {10.0, 5.0});
    load(1, 2, {7.0, 7.0});
    load(4, 1, {100.0, 100.0});
    load(3, 1, {1.0, -1.0});
    load(2, 1, {0.5, 0.25});
  }
  std::vector<double> rs() const {
    std::vector<double> v;
    for (int q = 1; q <= M.NGL; ++q) v.push_back(M.RS(q));
    return v;
  }
};

TEST_F(LoadCaseRecord, HoldsTheLoadsOfItsCaseOnNodesOfTheStructureInBelaOrder) {
  three_nodes_with_loads();
  struct Want {
    int record, node;
    double x, y;
  };
  const std::vector<std::pair<int, std::vector<Want>>> cases = {
      {1, {{1, 2, 10.0, 5.0}, {4, 3, 1.0, -1.0}, {5, 2, 0.5, 0.25}}},
      {2, {{2, 1, 7.0, 7.0}}},
      {3, {}},
  };
  for (const auto& [LF, want] : cases) {
    const LoadCase lc = load_case_of(LF, NBEL);
    EXPECT_EQ(LF, lc.LF);
    ASSERT_EQ(want.size(), lc.nodal_loads.size()) << "load case " << LF;
    for (std::size_t l = 0; l < want.size(); ++l) {
      const NodalLoad& got = lc.nodal_loads[l];
      EXPECT_EQ(want[l].record, got.record) << "load case " << LF;
      EXPECT_EQ(want[l].node, got.node) << "load case " << LF;
      EXPECT_EQ((std::array<double, MAX_FG>{want[l].x, want[l].y, 0, 0, 0, 0}), got.values);
    }
    EXPECT_TRUE(lc.fixed_end_forces.empty());
  }
}

TEST_F(LoadCaseRecord, HoldsAPrescribedValuePerConstrainedSlotInTheOrderOfFileR) {
  three_nodes_with_loads();
  support(3, {{"UY", 0.5}, {"  ", 9.0}, {"UX", -0.25}});
  support(1, {{"UX", 0.0}});
  const LoadCase lc = load_case_of(1, NBEL);
  struct Want {
    int entry, slot, dof, node;
    double value;
  };
  const std::vector<Want> want = {{1, 1, 2, 3, 0.5}, {2, 1, 1, 1, 0.0}};  // slot 3 beyond NFG
  ASSERT_EQ(want.size(), lc.prescribed.size());
  for (std::size_t s = 0; s < want.size(); ++s) {
    EXPECT_EQ(want[s].entry, lc.prescribed[s].entry) << "slot " << s;
    EXPECT_EQ(want[s].slot, lc.prescribed[s].slot) << "slot " << s;
    EXPECT_EQ(want[s].dof, lc.prescribed[s].dof) << "slot " << s;
    EXPECT_EQ(want[s].node, lc.prescribed[s].node) << "slot " << s;
    EXPECT_EQ(want[s].value, lc.prescribed[s].value) << "slot " << s;
  }
}

TEST_F(LoadCaseRecord, NameGivenTwiceInTheCommandFileConstrainsTwice) {
  problem(2, {"UX", "UX"});
  node(1, {0.0, 0.0});
  support(1, {{"UX", 0.0}});
  const LoadCase lc = load_case_of(1, NBEL);
  ASSERT_EQ(2u, lc.prescribed.size());
  EXPECT_EQ(1, lc.prescribed[0].dof);
  EXPECT_EQ(2, lc.prescribed[1].dof);
}

// Element 2 on nodes 3, 1: its fixed-end forces f come off RS with the sign turned, node 3's
// first, after the nodal loads; the load a support finds is the sum.
TEST_F(LoadCaseRecord, FixedEndForcesComeOffTheEquationsOfTheirElement) {
  three_nodes_with_loads();
  reference(1, 4.0, {1.0, 1.0});
  elements({{1, {1, 2}}, {1, {3, 1}}});
  support(1, {{"UY", 0.0}});
  LoadCase lc = load_case_of(1, NBEL);
  lc.fixed_end_forces.push_back({.element = find_element(2), .values = {1.5, 2.5, 3.5, 4.5}});
  BELA1(lc, 0);
  // Nodal loads of case 1: node 2 (10.5, 5.25), node 3 (1, -1).
  EXPECT_EQ((std::vector<double>{-3.5, -4.5, 10.5, 5.25, 1.0 - 1.5, -1.0 - 2.5}), rs());
  ASSERT_EQ(1u, lc.prescribed.size());
  EXPECT_EQ(-4.5, lc.prescribed[0].load);
}

}  // namespace
