// decode_run_flags: each of the six *DRU flags read once, flag 5 as its two meanings.
#include <string>

#include <gtest/gtest.h>

#include "driver/driver.hpp"

namespace {

struct FlagCase {
  const char* flags;  // FLAGS(1..6) as typed
  RunOptions expected;
};

RunFlags flags_of(const std::string& six) {
  RunFlags FLAGS;
  for (int k = 1; k <= 6; ++k) FLAGS(k) = six[static_cast<std::size_t>(k - 1)];
  return FLAGS;
}

TEST(RunOptions, EachFlagTurnsOnlyItsOwnSwitch) {
  //                      check echo   displ  elem   print  keep   P
  const FlagCase cases[] = {
      {"NJJJJJ", {false, true, true, true, true, true, true}},
      {"TNNNNN", {true, false, false, false, false, false, false}},
      {"      ", {false, true, false, false, false, true, true}},
      {"JJJJ J", {false, true, true, true, false, true, true}},    // blank 5: R kept, not printed
      {"JJJJNJ", {false, true, true, true, false, false, true}},   // N: neither
      {"tjjjjn", {false, true, false, false, false, true, true}},  // lower case is not J, T or N
  };
  for (const FlagCase& c : cases) {
    const RunOptions o = decode_run_flags(flags_of(c.flags));
    const RunOptions& e = c.expected;
    EXPECT_EQ(e.check_only, o.check_only) << c.flags;
    EXPECT_EQ(e.echo_input, o.echo_input) << c.flags;
    EXPECT_EQ(e.print_displacements, o.print_displacements) << c.flags;
    EXPECT_EQ(e.print_element_results, o.print_element_results) << c.flags;
    EXPECT_EQ(e.print_reactions, o.print_reactions) << c.flags;
    EXPECT_EQ(e.keep_reaction_rows, o.keep_reaction_rows) << c.flags;
    EXPECT_EQ(e.write_p, o.write_p) << c.flags;
  }
}

}  // namespace
