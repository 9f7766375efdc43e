// The columns of a fixed-column record as its FORMAT lays them out, against the tables of the
// deck format (docs/deck.md): the columns the reader's warnings name.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/formats.hpp"
#include "input/input_notes.hpp"

namespace {

struct Layout {
  const char* name;
  FormatText fmt;
  std::size_t items;
  std::vector<std::pair<int, int>> columns;  // first, last of each field
};

class RecordFields : public ::testing::TestWithParam<Layout> {};

TEST_P(RecordFields, FollowTheFormatUpToTheItemsRead) {
  const Layout& c = GetParam();
  std::vector<std::pair<int, int>> got;
  for (const RecordField& f : record_fields(c.fmt.text, c.items))
    got.emplace_back(f.first, f.last());
  EXPECT_EQ(c.columns, got);
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordFields,
    ::testing::Values(
        // A plane node: marker, number, X, Y; columns 6-10 skipped, Z not read.
        Layout{"KoorPlane", F_KOOR_RECORD, 4, {{1, 1}, {2, 5}, {11, 20}, {21, 30}}},
        Layout{"Elem",
               F_ELEM_RECORD,
               7,
               {{1, 1}, {2, 5}, {6, 10}, {11, 15}, {16, 20}, {21, 25}, {26, 30}}},
        // The repeated group: name, eight columns skipped, value.
        Layout{"Rand",
               F_RAND_RECORD,
               8,
               {{1, 1}, {2, 5}, {11, 12}, {21, 30}, {31, 32}, {41, 50}, {51, 52}, {61, 70}}},
        Layout{"RandContinuation", F_RAND_CONTINUATION, 3, {{1, 1}, {11, 12}, {21, 30}}},
        Layout{"DruFlags",
               F_DRU_RECORD,
               7,
               {{1, 4}, {13, 13}, {20, 20}, {27, 27}, {34, 34}, {41, 41}, {48, 48}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordColumns, PadsWithBlanksBeyondTheEndOfTheRecord) {
  EXPECT_EQ("45  ", record_columns("  12345", 6, 9));
  EXPECT_EQ("    ", record_columns("", 1, 4));
}

}  // namespace
