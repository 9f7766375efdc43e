// The structure the picture is drawn from: what the program's reader left in the model, and
// the hints on elements that cannot be seen as what they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "examples.hpp"
#include "plot/plot.hpp"
#include "support/deck.hpp"
#include "support/workspace.hpp"

namespace {

using namespace plot;

// Rahmen, read off the deck: nodes (0,0), (0,400), (600,400), (600,0); node 1 holds UX UY RZ,
// node 4 UX UY; loads 20 in X at node 2 (load case 1), 50 down at nodes 2 and 3 (load case 2).
TEST(PlotStructure, TakesNodesSupportsAndLoadsFromTheReader) {
  const Structure s = plot_tests::example("rahmen");
  EXPECT_EQ(2, s.NDIM);
  EXPECT_EQ(3, s.NFG);
  EXPECT_EQ((std::vector<std::string>{"UX", "UY", "RZ"}), s.dof_names);
  ASSERT_EQ(4u, s.nodes.size());
  EXPECT_EQ((Vec3{600.0, 400.0, 0.0}), s.nodes[2]);
  std::vector<std::pair<int, int>> held;
  for (const Constraint& c : s.constraints) {
    held.push_back({c.node, c.dof});
    EXPECT_EQ(0.0, c.value);
  }
  EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}, {4, 1}, {4, 2}}), held);
  ASSERT_EQ(3u, s.loads.size());
  EXPECT_EQ(2, s.loads[0].node);
  EXPECT_EQ(1, s.loads[0].load_case);
  EXPECT_EQ(20.0, s.loads[0].values[0]);
  EXPECT_EQ(3, s.loads[2].node);
  EXPECT_EQ(2, s.loads[2].load_case);  // the load case of the record before
  EXPECT_EQ(-50.0, s.loads[2].values[1]);
  EXPECT_EQ(1, s.LF1);
  EXPECT_EQ(2, s.LFMAX);
  ASSERT_EQ(4u, s.elements.size());
  EXPECT_EQ(ElementShape::Bar, s.elements[3].shape);
  EXPECT_EQ((std::vector<int>{1, 3}), s.elements[3].nodes);
}

TEST(PlotStructure, TriangleCarriesModulusAndPoissonsRatio) {
  const Structure s = plot_tests::example("scheibe");
  ASSERT_FALSE(s.elements.empty());
  EXPECT_EQ(30000.0, s.elements[0].E);  // REFE: type 1, thickness 0.2, E 30000, nu 0.2
  EXPECT_EQ(0.2, s.elements[0].nu);
}

TEST(PlotStructure, NamesElementsWithoutLengthOrArea) {
  Structure s;
  s.nodes = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {1.0, 1.0, 0.0}, {2.0, 2.0, 0.0}, {2.0, 0.0, 0.0}};
  s.elements = {{1, 1, ElementShape::Bar, {1, 2}},
                {2, 1, ElementShape::Beam, {1, 3}},
                {3, 1, ElementShape::Triangle, {1, 3, 4}},
                {4, 1, ElementShape::Triangle, {1, 3, 5}}};
  EXPECT_EQ((std::vector<std::string>{
                "Element 1 hat die Länge null",
                "Element 3 hat die Fläche null (die Ecken liegen auf einer Geraden)"}),
            degenerate_elements(s));
}

// The plane elements of codes 2, 3 and 5 are taken with their shape, all their nodes in the
// deck's order and their reference's E and nu.
TEST(PlotStructure, TakesThePlaneElementsWithTheirShapeAndNodes) {
  struct Case {
    double code;
    ElementShape shape;
    std::vector<int> nodes;
  };
  const std::vector<Case> cases = {{2.0, ElementShape::Triangle6, {1, 2, 3, 5, 6, 9}},
                                   {3.0, ElementShape::Quad4, {1, 2, 3, 4}},
                                   {5.0, ElementShape::Quad8, {1, 2, 3, 4, 5, 6, 7, 8}}};
  for (const Case& c : cases) {
    testing_support::Workspace ws;
    testing_support::Deck d;
    d.type_codes = {c.code};
    d.references = {{1, {c.code, 0.2, 30000.0, 0.25, 0, 0, 0}}};
    const std::vector<std::array<double, 2>> xy = {{0, 0}, {2, 0}, {2, 2}, {0, 2},
                                                   {1, 0}, {2, 1}, {1, 2}, {0, 1}};
    for (std::size_t n = 0; n < xy.size(); ++n)
      d.nodes.push_back({static_cast<int>(n) + 1, {xy[n][0], xy[n][1], 0.0}});
    d.nodes.push_back({9, {1.0, 1.0, 0.0}});
    d.elements = {{1, 1, c.nodes}};
    d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {4, {{"UX", 0.0}, {"UY", 0.0}}}};
    d.loads = {{2, 1, {1.0, 0.0}}};
    ws.write("d.bef", d.command_file());
    ws.write("d.str", d.structure_file());
    const tools::DeckRead read = tools::read_deck("d.bef", "d.str");
    ASSERT_TRUE(read.ok) << c.code << ":\n" << read.messages;
    const Structure s = plot::structure_from_model(read);
    ASSERT_EQ(1u, s.elements.size()) << c.code;
    EXPECT_EQ(c.shape, s.elements[0].shape) << c.code;
    EXPECT_EQ(c.nodes, s.elements[0].nodes) << c.code;
    EXPECT_EQ(30000.0, s.elements[0].E) << c.code;
    EXPECT_EQ(0.25, s.elements[0].nu) << c.code;
    EXPECT_TRUE(degenerate_elements(s).empty()) << c.code;
  }
}

TEST(PlotStructure, CommentIsTheFirstLineUnlessItIsAKeyword) {
  EXPECT_EQ("EBENER RAHMEN", comment_line("EBENER RAHMEN   \r\nKOOR\n"));
  EXPECT_EQ("", comment_line("KOOR KNOTEN\n    1\n"));
  EXPECT_EQ("EINE ZEILE", comment_line("EINE ZEILE"));
}

TEST(PlotNumbers, ShowFourDigitsWithoutTrailingZeros) {
  EXPECT_EQ("50", number_text(50.0));
  EXPECT_EQ("-50", number_text(-50.0));
  EXPECT_EQ("0.05", number_text(0.05));
  EXPECT_EQ("-0.002502", number_text(-0.0025021));
  EXPECT_EQ("1235", number_text(1234.5678));
  EXPECT_EQ("21000", number_text(21000.0));
  EXPECT_EQ("1.5e+08", number_text(1.5e8));
  EXPECT_EQ("1e-05", number_text(1e-5));
  EXPECT_EQ("0", number_text(-0.0));
}

}  // namespace
