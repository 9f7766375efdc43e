// The band-width search on element graphs whose best band is known by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "nummer/ordering.hpp"

namespace {

using nummer::ElementNodeList;
using nummer::Numbering;

// Entry 0 of a Numbering is unused: node k has its new number in n[k], so NKN nodes need NKN + 1
// entries.
bool is_permutation_of_nodes(const Numbering& n, int NKN) {
  if (static_cast<int>(n.size()) != NKN + 1) return false;
  std::set<int> seen(n.begin() + 1, n.end());
  // NKN distinct values with smallest 1 and largest NKN can only be 1..NKN. A duplicate shrinks
  // the set: 1, 2, 2, 4 leaves three values for NKN = 4.
  return static_cast<int>(seen.size()) == NKN && *seen.begin() == 1 && *seen.rbegin() == NKN;
}

// Triangles of an m-row strip of c columns, node of (column, row) given.
template <typename NodeOf>
std::vector<ElementNodeList> triangle_strip(int columns, int rows, NodeOf node) {
  std::vector<ElementNodeList> el;
  for (int c = 0; c + 1 < columns; ++c)
    for (int r = 0; r + 1 < rows; ++r) {
      // Both triangles of a cell share the diagonal from (c, r) to (c+1, r+1), the pair of nodes
      // furthest apart in the strip test below.
      el.push_back({node(c, r), node(c + 1, r), node(c + 1, r + 1)});
      el.push_back({node(c, r), node(c + 1, r + 1), node(c, r + 1)});
    }
  return el;
}

TEST(LargestDifference, FollowsTheProgramsExample) {
  // Bars 1-2, 2-3, 1-3, 3-7: D = 4; numbering node 7 as 4 instead gives D = 2.
  const std::vector<ElementNodeList> bars{{1, 2}, {2, 3}, {1, 3}, {3, 7}};
  EXPECT_EQ(4, nummer::largest_difference(bars, nummer::identity_numbering(7)));
  Numbering seven_as_four = nummer::identity_numbering(7);
  // Swapping 4 and 7 keeps the numbering a permutation. Node 4 is in no bar, so its new number 7
  // does not count, and D = 2 comes from bar 1-3.
  seven_as_four[7] = 4;
  seven_as_four[4] = 7;
  EXPECT_EQ(2, nummer::largest_difference(bars, seven_as_four));
}

TEST(LargestDifference, IsOneWithoutPairsAndIgnoresNodeOrder) {
  // The result has a floor of 1. The lists {3} and {2} hold one node each, so they give no pair
  // either.
  EXPECT_EQ(1, nummer::largest_difference({}, nummer::identity_numbering(3)));
  EXPECT_EQ(1, nummer::largest_difference({{3}, {2}}, nummer::identity_numbering(3)));
  EXPECT_EQ(nummer::largest_difference({{7, 3}}, nummer::identity_numbering(7)),
            nummer::largest_difference({{3, 7}}, nummer::identity_numbering(7)));
  // NBAND = (D + 1) * 2 = 63 * 2 = 126 for two unknowns per node.
  EXPECT_EQ(126, nummer::band_width(62, 2));
  EXPECT_EQ(240LL * 126 * 126 / 2, nummer::band_work(240, 126));
}

TEST(BestNumbering, ChainNumberedAtRandomGetsDifferenceOne) {
  // The bars run through the labels in shuffled order. A chain can be numbered with D = 1 from end
  // to end, so the expected value holds for whatever order std::shuffle yields.
  std::vector<int> label(41);
  for (int i = 0; i < 41; ++i) label[static_cast<std::size_t>(i)] = i + 1;
  std::shuffle(label.begin(), label.end(), std::mt19937(7));
  std::vector<ElementNodeList> bars;
  for (std::size_t i = 0; i + 1 < label.size(); ++i) bars.push_back({label[i], label[i + 1]});
  const Numbering n = nummer::best_numbering(41, bars);
  ASSERT_TRUE(is_permutation_of_nodes(n, 41));
  EXPECT_EQ(1, nummer::largest_difference(bars, n));
}

TEST(BestNumbering, LongStripNumberedAlongItsLengthGetsTheShortSide) {
  // 30 x 4 nodes numbered row by row: D = 31. Column by column it is 5 (the diagonal).
  const int columns = 30, rows = 4;
  const auto el = triangle_strip(columns, rows, [&](int c, int r) { return r * columns + c + 1; });
  EXPECT_EQ(31, nummer::largest_difference(el, nummer::identity_numbering(columns * rows)));
  const Numbering n = nummer::best_numbering(columns * rows, el);
  ASSERT_TRUE(is_permutation_of_nodes(n, columns * rows));
  EXPECT_LE(nummer::largest_difference(el, n), rows + 1);
}

TEST(BestNumbering, SeparatePartsAreNumberedOneAfterTheOther) {
  // Two chains interleaved (odd and even nodes) and an isolated node 9.
  const std::vector<ElementNodeList> bars{{1, 3}, {3, 5}, {5, 7}, {2, 4}, {4, 6}, {6, 8}};
  const Numbering n = nummer::best_numbering(9, bars);
  ASSERT_TRUE(is_permutation_of_nodes(n, 9));
  EXPECT_EQ(1, nummer::largest_difference(bars, n));
  // The part of node 1 first, then that of node 2, then node 9.
  for (int odd : {1, 3, 5, 7}) EXPECT_LE(n[static_cast<std::size_t>(odd)], 4);
  // Ranges instead of exact numbers, because a chain numbered from either end has D = 1.
  for (int even : {2, 4, 6, 8}) {
    EXPECT_GE(n[static_cast<std::size_t>(even)], 5);
    EXPECT_LE(n[static_cast<std::size_t>(even)], 8);
  }
  EXPECT_EQ(9, n[9]);
}

TEST(BestNumbering, IsAPermutationForRandomMeshes) {
  // The fixed seed repeats the same meshes in each run of one build. Elements may name a node
  // twice, and nodes may be in no element; they still need a number.
  std::mt19937 rng(11);
  for (int trial = 0; trial < 20; ++trial) {
    const int NKN = 5 + static_cast<int>(rng() % 60);
    std::uniform_int_distribution<int> node(1, NKN);
    std::vector<ElementNodeList> el;
    for (int e = 0; e < NKN; ++e)
      el.push_back(rng() % 2 ? ElementNodeList{node(rng), node(rng)}
                             : ElementNodeList{node(rng), node(rng), node(rng)});
    const Numbering n = nummer::best_numbering(NKN, el);
    EXPECT_TRUE(is_permutation_of_nodes(n, NKN)) << "trial " << trial;
  }
}

}  // namespace
