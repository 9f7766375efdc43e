// Every bundled deck solved in-process and exported in the CSV layout: each load case is in
// equilibrium to 1e-9 of its loads (a reaction off by a millionth is not), and a combination equals the combined loads run as one
// load case, to 1e-12.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "auswertung/auswertung.hpp"
#include "export.hpp"

namespace {

using testing_support::source_file;
using testing_support::Workspace;

class BundledDeck : public ::testing::TestWithParam<std::string> {
 protected:
  std::string commands() const { return source_file("examples/" + GetParam() + ".bef"); }
  std::string structure() const { return source_file("examples/" + GetParam() + ".str"); }
};

TEST_P(BundledDeck, EveryLoadCaseIsInEquilibrium) {
  Workspace ws;
  const auswertung_test::SolvedDeck solved =
      auswertung_test::solve_deck(ws, commands(), structure());
  ASSERT_FALSE(solved.cases.empty());
  solved.files().write(ws, "stamm");
  auswertung::Results r;
  ASSERT_EQ("", auswertung::read_results("stamm", r));
  ASSERT_EQ(solved.cases.size(), r.cases.size());
  for (const auswertung::Case& c : r.cases) {
    const auswertung::Equilibrium e = auswertung::equilibrium(r, c);
    EXPECT_GT(e.scale, 0.0) << c.name;
    EXPECT_LE(e.relative, 1e-9) << c.name;
  }
  // One reaction off by a millionth of the largest is caught.
  auswertung::Case tampered = r.cases.front();
  ASSERT_FALSE(tampered.reactions.empty());
  double largest = 0.0;
  for (double v : tampered.reactions) largest = std::max(largest, std::abs(v));
  tampered.reactions.back() += 1e-6 * largest;
  EXPECT_GT(auswertung::equilibrium(r, tampered).relative, 1e-8);
}

// The combination of the first and the last load case, factors summing to one so that
// prescribed displacements, which every load case carries whole, superpose as well.
TEST_P(BundledDeck, CombinationEqualsTheCombinedLoadsAsOneLoadCase) {
  Workspace ws;
  const auswertung_test::SolvedDeck plain =
      auswertung_test::solve_deck(ws, commands(), structure());
  ASSERT_FALSE(plain.cases.empty());
  const int first = plain.cases.front().lf, last = plain.cases.back().lf;
  std::map<int, double> factors{{first, 1.35}};
  factors[last] += -0.35;
  const auswertung_test::SolvedDeck with_sum =
      auswertung_test::solve_deck(ws, commands(), structure(), factors);
  ASSERT_EQ(plain.cases.size() + 1, with_sum.cases.size());
  plain.files().write(ws, "stamm");

  auswertung::Results r;
  ASSERT_EQ("", auswertung::read_results("stamm", r));
  auswertung::Combination k;
  const std::string text =
      "K = 1.35*LF" + std::to_string(first) + " - 0.35*LF" + std::to_string(last);
  ASSERT_EQ("", auswertung::parse_combination(text, k));
  auswertung::Case combined;
  ASSERT_EQ("", auswertung::combine(r, k, combined));
  EXPECT_LE(auswertung::equilibrium(r, combined).relative, 1e-9);

  const auswertung_test::SolvedDeck::LoadCase& direct = with_sum.cases.back();
  double largest = 0.0;
  for (const auto& u : direct.u)
    for (double x : u) largest = std::max(largest, std::abs(x));
  ASSERT_GT(largest, 0.0);
  for (std::size_t n = 0; n < direct.u.size(); ++n)
    for (std::size_t k2 = 0; k2 < direct.u[n].size(); ++k2)
      EXPECT_NEAR(direct.u[n][k2], combined.displacements.at(static_cast<int>(n + 1))[k2],
                  1e-12 * largest)
          << "node " << n + 1 << " component " << k2 + 1;
  double largest_reaction = 0.0;
  for (const auto& [key, v] : direct.reactions)
    largest_reaction = std::max(largest_reaction, std::abs(v));
  for (std::size_t i = 0; i < r.reaction_keys.size(); ++i) {
    const auto same =
        std::find_if(direct.reactions.begin(), direct.reactions.end(), [&](const auto& d) {
          return d.first.first == r.reaction_keys[i].node &&
                 d.first.second == r.reaction_keys[i].dof;
        });
    ASSERT_NE(direct.reactions.end(), same);
    EXPECT_NEAR(same->second, combined.reactions[i], 1e-12 * largest_reaction)
        << "node " << r.reaction_keys[i].node << " " << r.reaction_keys[i].dof;
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, BundledDeck,
                         ::testing::Values("fachwerk", "rahmen", "raumfach", "raumrahm",
                                           "scheibe"));

}  // namespace
