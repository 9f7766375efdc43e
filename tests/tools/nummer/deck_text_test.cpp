// The structure file's lines with the kinds the program's reader gave them, and a number field
// rewritten in its columns.
#include <gtest/gtest.h>

#include "nummer/deck_text.hpp"

namespace {

using L = StructureLine;

TEST(SplitStructure, KeepsLineEndsTakesTheReadersKindsAndJoinsBackByteForByte) {
  const std::string file = "KOOR\r\n*   1\r\nENDE\nREST";
  const auto lines = nummer::split_structure(file, {L::Keyword, L::Koor, L::Keyword});
  ASSERT_EQ(4u, lines.size());
  EXPECT_EQ("*   1", lines[1].text);
  EXPECT_EQ("\r\n", lines[1].end);
  EXPECT_EQ(L::Koor, lines[1].kind);
  EXPECT_EQ(L::Keyword, lines[2].kind);
  EXPECT_EQ(L::Skipped, lines[3].kind);  // beyond the kinds given
  EXPECT_EQ("", lines[3].end);
  EXPECT_EQ(file, nummer::join_lines(lines));
}

TEST(PutNumber, RightJustifiesInItsColumnsAndPadsShortLines) {
  std::string line = "    1    1    2    7    3   X";
  nummer::put_number(line, 16, 5, 12);
  EXPECT_EQ("    1    1    2   12    3   X", line);
  std::string short_line = "*";
  nummer::put_number(short_line, 2, 4, 250);
  EXPECT_EQ("* 250", short_line);
  std::string narrow = "    1";
  EXPECT_THROW(nummer::put_number(narrow, 2, 4, 12345), std::invalid_argument);
}

}  // namespace
