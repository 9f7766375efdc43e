// The printer model: carriage-control byte streams as a printer prints them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "druck/druck.hpp"

namespace {

// The bytes tragwerk sends for records on the report: the first character of a record is the
// carriage control, sent as the printer commands in front of the rest of the record.
std::string stream(const std::vector<std::string_view>& records) {
  // The commands stand in front of each record and nothing follows the last one, so {" A", "0B"}
  // gives "\r\nA\r\n\r\nB". An empty record counts as one with a blank control character.
  std::string s;
  for (const std::string_view r : records) {
    if (r.empty()) {
      s += "\r\n";
      continue;
    }
    switch (r[0]) {
      case '0': s += "\r\n\r\n"; break;
      case '1': s += "\f\r"; break;
      // A carriage return without a line feed stays on the line, so the rest of the record
      // overprints it.
      case '+': s += "\r"; break;
      default: s += "\r\n";
    }
    // A record of the control character alone adds no text: "1" only starts a page.
    s += r.substr(1);
  }
  return s;
}

std::string printed(const std::string& bytes) { return druck::plain_text(druck::print(bytes)); }

// Checks the helper itself, because most of the expected texts below rest on the bytes it builds.
TEST(DruckStream, TestStreamSendsTheCarriageControlCommandsBeforeEachRecord) {
  EXPECT_EQ("\r\nA\r\n\r\nB\f\rC\rD\r\n\r\nE", stream({" A", "0B", "1C", "+D", "", "XE"}));
}

// name becomes part of the test's name, where googletest accepts only letters, digits and, with
// restrictions, underscores.
struct StreamCase {
  const char* name;
  std::string bytes;
  std::string text;
};

// googletest finds this by argument-dependent lookup; without it, a failure would show the struct
// as raw bytes.
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class PrintedText : public ::testing::TestWithParam<StreamCase> {};

TEST_P(PrintedText, IsTheTextThePrinterPrints) {
  EXPECT_EQ(GetParam().text, printed(GetParam().bytes));
}

// The heading is 5 + 6 + 9 + 12 + 9 + 12 = 53 characters long. With 9 more blanks the next column
// starts after 62, the number of blanks the overprinted record begins with.
const std::string HEADING = std::string(5, ' ') + "KNOTEN" + std::string(9, ' ') + "X-KOORDINATE" +
                            std::string(9, ' ') + "Y-KOORDINATE";

// In the expected texts each line ends with "\n" and each page after the first starts with "\f".
// The first line feed only brings line one, so "\r\nA" has no empty line before A. Bytes outside
// printable ASCII give one question mark each: the tab gives one, \x01, \xC3, \x84 and \x7F give
// four. A lone line feed keeps the column, so C lands below the position after AB.
INSTANTIATE_TEST_SUITE_P(
    CarriageControl, PrintedText,
    ::testing::Values(
        StreamCase{"BlankStartsTheNextLine", stream({" A", " B"}), "A\nB\n"},
        StreamCase{"ZeroLeavesOneEmptyLineFirst", stream({" A", "0B"}), "A\n\nB\n"},
        StreamCase{"OneStartsANewPageWithFormFeed", stream({" A", "1B", " C"}), "A\n\fB\nC\n"},
        StreamCase{"PlusFillsTheRightPartOfTheLine",
                   stream({" " + HEADING, "+" + std::string(62, ' ') + "Z-KOORDINATE"}),
                   HEADING + std::string(9, ' ') + "Z-KOORDINATE\n"},
        StreamCase{"OverprintBlanksEraseNothing", stream({" A B C", "+ x y"}), "AxByC\n"},
        StreamCase{"OverprintNonBlankReplacesTheEarlierCharacter", stream({" A-C", "+ B"}),
                   "ABC\n"},
        StreamCase{"OverprintLongerThanTheLineExtendsIt", stream({" AB", "+    XY"}), "AB  XY\n"},
        StreamCase{"OtherControlCharacterActsAsBlank", stream({" A", "XB", "9C", "-D"}),
                   "A\nB\nC\nD\n"},
        StreamCase{"EmptyRecordFeedsOneLine", stream({" A", "", " B"}), "A\n\nB\n"},
        StreamCase{"FirstLineFeedBringsLineOne", stream({" A"}), "A\n"},
        StreamCase{"ZeroFirstLeavesLineOneEmpty", stream({"0A"}), "\nA\n"},
        StreamCase{"FormFeedFirstStartsNoEmptyPage", stream({"1TITEL", " A"}), "TITEL\nA\n"},
        StreamCase{"EmptyPageBetweenTwoFormFeedsIsKept", stream({" A", "1", "1B"}), "A\n\f\n\fB\n"},
        StreamCase{"LastRecordWithoutTerminatorEndsTheText", "\r\nA\r\nB", "A\nB\n"},
        StreamCase{"EmptyRecordAtTheEndLeavesAnEmptyLastLine", "\r\nA\r\n", "A\n\n"},
        StreamCase{"TrailingBlanksAreRemoved", stream({" A   ", " B  C   ", "    "}),
                   "A\nB  C\n\n"},
        StreamCase{"OtherBytesPrintAsQuestionMarks", "\r\nA\tB\x01\xC3\x84\x7F", "A?B????\n"},
        StreamCase{"LoneLineFeedKeepsTheColumn", "\r\nAB\nC", "AB\n  C\n"},
        StreamCase{"CarriageReturnFirstPrintsOnLineOne", "\rA\r\nB", "A\nB\n"},
        StreamCase{"EmptyStreamPrintsNothing", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DruckPrint, FormFeedsSplitThePagesAndEveryPageKeepsItsLines) {
  // The record "1" alone still makes a page, which holds one empty line rather than no lines.
  const druck::Report pages = druck::print(stream({" A", "0B", "1C", " D", "1", "1E"}));
  const druck::Report expected{{"A", "", "B"}, {"C", "D"}, {""}, {"E"}};
  EXPECT_EQ(expected, pages);
}

TEST(DruckPrint, EmptyStreamHasNoPage) {
  // No page at all differs from a page with one empty line, which is what a form feed with nothing
  // after it leaves.
  EXPECT_TRUE(druck::print("").empty());
  EXPECT_TRUE(druck::print("\r\r").empty());  // a carriage return alone moves no paper
}

}  // namespace
