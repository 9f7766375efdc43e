// The line scan of the structure file: which line the reader takes for which record.
#include <gtest/gtest.h>

#include "nummer/deck_text.hpp"

namespace nummer {
void PrintTo(RecordKind k, std::ostream* os) {
  static const char* const names[] = {"Text", "Keyword", "Koor", "Elem",
                                      "Refe", "Rand",    "RandContinuation", "Bela"};
  *os << names[static_cast<int>(k)];
}
}  // namespace nummer

namespace {

using nummer::RecordKind;

std::vector<RecordKind> kinds(const std::string& file, int NFG) {
  std::vector<RecordKind> k;
  for (const auto& line : nummer::scan_structure(file, NFG)) k.push_back(line.kind);
  return k;
}

TEST(ScanStructure, TellsTitlesKeywordsAndRecordsApart) {
  const std::string file =
      "TITEL\n"
      "KOOR MIT TEXT\n"
      "    1\n"
      "*   2\n"
      "KOMMENTAR\n"
      "ELEM\n"
      "*   1\n"
      "REFE\n"
      "KOOR\n"  // data records up to the "*", whatever they hold
      "*   1\n"
      "BELA\n"
      "*   1\n"
      "ENDE\n"
      "KOOR\n";
  const std::vector<RecordKind> expected{
      RecordKind::Text,    RecordKind::Keyword, RecordKind::Koor,    RecordKind::Koor,
      RecordKind::Text,    RecordKind::Keyword, RecordKind::Elem,    RecordKind::Keyword,
      RecordKind::Refe,    RecordKind::Refe,    RecordKind::Keyword, RecordKind::Bela,
      RecordKind::Keyword, RecordKind::Text};
  EXPECT_EQ(expected, kinds(file, 2));
}

TEST(ScanStructure, RandEntriesTakeTwoRecordsAboveThreeFreedoms) {
  // With NFG 6 the "*" of an entry's first record does not end the block.
  const std::string file =
      "RAND\n"
      "*   1     UX\n"
      "          RX\n"
      "    2     UX\n"
      "*         RX\n"
      "BELA\n";
  EXPECT_EQ((std::vector<RecordKind>{RecordKind::Keyword, RecordKind::Rand,
                                     RecordKind::RandContinuation, RecordKind::Rand,
                                     RecordKind::RandContinuation, RecordKind::Keyword}),
            kinds(file, 6));
  EXPECT_EQ((std::vector<RecordKind>{RecordKind::Keyword, RecordKind::Rand, RecordKind::Text,
                                     RecordKind::Text, RecordKind::Text, RecordKind::Keyword}),
            kinds(file, 3));
}

TEST(ScanStructure, KeepsLineEndsAndJoinsBackByteForByte) {
  const std::string file = "KOOR\r\n*   1\r\nENDE\nREST";
  const auto lines = nummer::scan_structure(file, 2);
  ASSERT_EQ(4u, lines.size());
  EXPECT_EQ("*   1", lines[1].text);
  EXPECT_EQ("\r\n", lines[1].end);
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
