// What tragwerk-nummer writes, read by tragwerk: the renumbered decks of the examples run as the
// originals do, without a hint or a warning on standard error (the reader's checks of suspicious
// fields must not take the tool's own layout for one).
#include <string>

#include <gtest/gtest.h>

#include "nummer_run.hpp"
#include "support/workspace.hpp"

namespace {

class RenumberedExample : public ::testing::TestWithParam<const char*> {};

TEST_P(RenumberedExample, ReadsAndRunsWithoutAWordOnStandardError) {
  const std::string name = GetParam();
  testing_support::Workspace ws;
  ws.write("bef", testing_support::source_file("examples/" + name + ".bef"));
  ws.write("str", testing_support::source_file("examples/" + name + ".str"));
  const auto renumbered = nummer_test::run_tool(TRAGWERK_NUMMER_BINARY, {"bef", "str", "neu"});
  ASSERT_EQ(0, renumbered.status) << renumbered.err;
  const auto run = testing_support::run_binary(TRAGWERK_BINARY, {"bef", "neu"});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ("", run.err);
  EXPECT_TRUE(ws.exists("LPT1"));
  EXPECT_FALSE(ws.exists("E"));  // a complete run
}

INSTANTIATE_TEST_SUITE_P(Examples, RenumberedExample,
                         ::testing::Values("fachwerk", "rahmen", "raumfach", "raumrahm", "scheibe",
                                           "gmsh/streifen", "gmsh/loch"),
                         [](const auto& info) {
                           std::string n = info.param;
                           std::erase(n, '/');
                           return n;
                         });

}  // namespace
