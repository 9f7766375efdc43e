// The field reader: numbers and texts from fixed columns, short records, conversion errors, and
// how many records a read takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "format/format.hpp"
#include "format/formats.hpp"

namespace {

// A record with each text starting at its 1-based column, blanks between.
std::string at_columns(std::initializer_list<std::pair<int, std::string>> parts) {
  // The record ends with the text that reaches furthest right, since no blanks are added after it.
  // Tests of short records depend on this: a last text of four characters at column 21 gives a
  // line of 24 columns.
  std::string r;
  for (const auto& [column, text] : parts) {
    // Columns count from 1, so column 1 becomes index 0. A column of 0 would wrap round to a huge
    // unsigned index.
    const std::size_t first = static_cast<std::size_t>(column - 1);
    // Growing first is needed because replace throws when its start lies beyond the end of the
    // string. The new characters are the blanks between the texts.
    if (r.size() < first + text.size()) r.resize(first + text.size(), ' ');
    // As many characters go out as come in, so texts already placed further right keep their
    // columns, whatever the order of the parts.
    r.replace(first, text.size(), text);
  }
  return r;
}

// The writer's tests have a struct of this name with other members; the unnamed namespaces keep
// the two apart.
struct RealCase {
  const char* fmt;
  const char* record;
  double expected;
};

class ReadReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(ReadReal, ReadsTheExpectedValue) {
  // The start value differs from each expected one, so a blank field must really store 0.0 to
  // pass.
  double v = 99.0;
  ASSERT_EQ(ReadResult::Ok, format_read_line(GetParam().fmt, GetParam().record, {v}))
      << GetParam().fmt << " [" << GetParam().record << "]";
  // The comparison is exact, with no tolerance: 1234 under F10.2 has to give the very double that
  // the literal 12.34 denotes.
  EXPECT_EQ(GetParam().expected, v) << GetParam().fmt << " [" << GetParam().record << "]";
}

// Implied decimals and an exponent work together: 12E1 under F10.2 is 0.12 times 10, so 1.2. In
// 1.5-3 the second sign starts the exponent, which gives 0.0015. A value too small for a double
// reads as zero, whereas one too large is refused in the ReadError cases.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReadReal,
    ::testing::Values(RealCase{"(F10.0)", "      12.5", 12.5},  // the point governs wherever it is
                      RealCase{"(F10.0)", "12.5      ", 12.5},
                      RealCase{"(F10.0)", "   12.5", 12.5},  // short record: blanks beyond
                      RealCase{"(F10.0)", "        12", 12.0},
                      RealCase{"(F10.0)", "          ", 0.0}, RealCase{"(F10.0)", "", 0.0},
                      RealCase{"(F10.2)", "      1234", 12.34},  // no point: d implied decimals
                      RealCase{"(F10.2)", "      12.5", 12.5},
                      RealCase{"(F10.2)", "      12E1", 1.2}, RealCase{"(F10.0)", "1.5E3", 1500.0},
                      RealCase{"(F10.0)", "1.5D3", 1500.0}, RealCase{"(F10.0)", "1.5e+3", 1500.0},
                      RealCase{"(F10.0)", "1.5+3", 1500.0},  // signed exponent without letter
                      RealCase{"(F10.0)", "1.5-3", 0.0015}, RealCase{"(F10.0)", "-.5e-1", -0.05},
                      RealCase{"(F10.0)", " 1 2 . 5", 12.5},  // blanks are ignored
                      RealCase{"(F10.0)", "   +4.", 4.0},
                      RealCase{"(E10.2)", "  -2.5E-2", -0.025},  // E reads as F
                      RealCase{"(F10.0)", "1.0E-400", 0.0},      // too small: the nearest double
                      RealCase{"(F2.0)", " 4", 4.0},
                      RealCase{"(F20.0)", "0.30000000000000004", 0.1 + 0.2},  // correctly rounded
                      RealCase{"(F10.0)", "0.1", 0.1}));

struct IntCase {
  const char* fmt;
  const char* record;
  int expected;
};

class ReadInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(ReadInt, ReadsTheExpectedValue) {
  // As with the reals, 99 is no expected result, so the empty record must write its 0.
  int v = 99;
  ASSERT_EQ(ReadResult::Ok, format_read_line(GetParam().fmt, GetParam().record, {v}))
      << GetParam().fmt << " [" << GetParam().record << "]";
  EXPECT_EQ(GetParam().expected, v);
}

// The two limits of int fill their fields exactly, 10 and 11 columns. In the record with the CR,
// the CR stands in column 5 of an I5 field and would spoil the number if it counted as a
// character.
INSTANTIATE_TEST_SUITE_P(Fields, ReadInt,
                         ::testing::Values(IntCase{"(I5)", "  -12", -12},
                                           IntCase{"(I5)", "   +7", 7}, IntCase{"(I5)", "", 0},
                                           IntCase{"(I5)", " 1 2 ", 12},
                                           IntCase{"(I1)", "12", 1},        // fixed columns
                                           IntCase{"(2X,I2)", "9912", 12},  // X skips
                                           IntCase{"(I5)", "  12\r", 12},   // CR is no column
                                           IntCase{"(I10)", "2147483647", INT_MAX},
                                           IntCase{"(I11)", "-2147483648", INT_MIN}));

// No expected value is needed here: the item has to keep what it held before the read.
struct ErrorCase {
  const char* fmt;
  const char* record;
};

class ReadError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ReadError, RefusesTheFieldAndKeepsTheItem) {
  int i = 99;
  double r = 99.0;
  // The character after the opening parenthesis picks the item's kind, so a FORMAT in this list
  // must begin directly with its descriptor. With a repeat count, as in (3I2), an integer field
  // would be given the real item and throw instead of returning Error.
  const bool integer = GetParam().fmt[1] == 'I';
  const ReadResult got = integer ? format_read_line(GetParam().fmt, GetParam().record, {i})
                                 : format_read_line(GetParam().fmt, GetParam().record, {r});
  EXPECT_EQ(ReadResult::Error, got) << GetParam().fmt << " [" << GetParam().record << "]";
  // One of the two variables was handed to the reader; the other stays 99 in any case, which
  // spares a second branch.
  EXPECT_EQ(99, i);
  EXPECT_EQ(99.0, r);
}

// The integers just outside the int range are refused, not wrapped, and the 20-digit one would not
// fit 64 bits either. A sign, a point or an exponent without digits is no number, although a
// wholly blank field is zero.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReadError,
    ::testing::Values(
        ErrorCase{"(I5)", "  1A "}, ErrorCase{"(I5)", "KOOR"}, ErrorCase{"(I5)", " 1.5 "},
        ErrorCase{"(I5)", "  -  "}, ErrorCase{"(I5)", " +-1 "}, ErrorCase{"(I5)", " 1-  "},
        ErrorCase{"(I10)", "2147483648"}, ErrorCase{"(I11)", "-2147483649"},
        ErrorCase{"(I20)", "99999999999999999999"}, ErrorCase{"(F10.0)", "1.0E400"},
        ErrorCase{"(F10.0)", "1.0+400"}, ErrorCase{"(F10.0)", "NaN"}, ErrorCase{"(F10.0)", "Inf"},
        ErrorCase{"(F10.0)", "+-1"}, ErrorCase{"(F10.0)", "1.5E"}, ErrorCase{"(F10.0)", "1.5E3.2"},
        ErrorCase{"(F10.0)", "1..2"}, ErrorCase{"(F10.0)", "-"}, ErrorCase{"(F10.0)", "."},
        ErrorCase{"(F10.0)", "E5"}, ErrorCase{"(F10.0)", "1.5 X"}, ErrorCase{"(F10.0)", "12,5"},
        ErrorCase{"(F5.0)", " 1\r2 "}));  // only a last CR goes

// len is the length of the receiving item, which may differ from the field width in fmt. It must
// stay below 16, because the test also looks at the character after the item.
struct TextCase {
  const char* fmt;
  const char* record;
  int len;
  const char* expected;
};

class ReadText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReadText, TakesTheColumnsAsTheyStand) {
  char t[16];
  // The filler makes both faults visible: a column of the item left unwritten and a write past its
  // end.
  std::fill(std::begin(t), std::end(t), '#');
  ASSERT_EQ(ReadResult::Ok,
            format_read_line(GetParam().fmt, GetParam().record, {InItem(t, GetParam().len)}));
  // The reader adds no terminator, so the string is built from the explicit length.
  EXPECT_EQ(GetParam().expected, std::string(t, static_cast<std::size_t>(GetParam().len)));
  EXPECT_EQ('#', t[GetParam().len]);  // nothing beyond the item
}

// With ABCD read by A4 into two characters, the last two columns win and CD is stored. With A1
// into two characters, the single column goes to the left and a blank follows. Plain A takes its
// width from the item, here 3 columns of XYZW.
INSTANTIATE_TEST_SUITE_P(Fields, ReadText,
                         ::testing::Values(TextCase{"(A4)", "*DRU", 4, "*DRU"},
                                           TextCase{"(A4)", "ABCD", 2, "CD"},  // wider: rightmost
                                           TextCase{"(A1)", "AB", 2, "A "},    // narrower: padded
                                           TextCase{"(A12)", "P.DAT", 12, "P.DAT       "},
                                           TextCase{"(A)", "XYZW", 3, "XYZ"},
                                           TextCase{"(A2)", "X\r", 2, "X "},
                                           TextCase{"(A2)", "", 2, "  "}));

TEST(FormatRead, ShortCoordinateLineReadsBlankFieldsAsZero) {
  char marker = '#';
  int KN = 0;
  double x = 99.0, y = 99.0, z = 99.0;
  // This record is 24 columns long, so the field starting at column 21 has its first four columns
  // only. Reading -2.0 from it shows that the missing columns are not taken as zeros, which would
  // have multiplied the value.
  const std::string record = at_columns({{1, "*"}, {2, "   3"}, {11, "       1.5"}, {21, "  -2"}});
  EXPECT_EQ(ReadResult::Ok, format_read_line(F_KOOR_RECORD, record, {marker, KN, x, y, z}));
  EXPECT_EQ('*', marker);
  EXPECT_EQ(3, KN);
  EXPECT_EQ(1.5, x);
  EXPECT_EQ(-2.0, y);  // a field cut by the line end
  EXPECT_EQ(0.0, z);   // a field wholly beyond it
}

TEST(FormatRead, TypRecordFieldsComeFromTheirColumns) {
  char keyword[4];
  int NDIM = 0, NFG = 0, NTYP = 0;
  double ETYP1 = 0.0, ETYP2 = 0.0;
  Name2 n[6];
  // The last text holds six names of two characters without separators, in columns 46 to 57, one
  // pair for each element of n.
  const std::string record = at_columns(
      {{1, "*TYP"}, {14, "3"}, {21, "6"}, {28, "2"}, {35, " 9"}, {37, "4."}, {46, "UXUYUZRXRYRZ"}});
  ASSERT_EQ(ReadResult::Ok, format_read_line(F_TYP_RECORD, record,
                                             {InItem(keyword, 4), NDIM, NFG, NTYP, ETYP1, ETYP2,
                                              n[0], n[1], n[2], n[3], n[4], n[5]}));
  EXPECT_EQ("*TYP", std::string(keyword, 4));
  EXPECT_EQ(3, NDIM);
  EXPECT_EQ(6, NFG);
  EXPECT_EQ(2, NTYP);
  EXPECT_EQ(9.0, ETYP1);
  EXPECT_EQ(4.0, ETYP2);
  EXPECT_EQ("UX", std::string(n[0].c, 2));
  EXPECT_EQ("UZ", std::string(n[2].c, 2));
  EXPECT_EQ("RZ", std::string(n[5].c, 2));
}

TEST(FormatRead, TypRecordWithTwoNamesLeavesTheOthersBlank) {
  char keyword[4];
  int NDIM = 0, NFG = 0, NTYP = 0;
  // ETYP2 starts at 7.0 so that the 0.0 expected below proves the blank field was stored and not
  // skipped.
  double ETYP1 = 0.0, ETYP2 = 7.0;
  Name2 n[6];
  // X stands in column 46 and Y in column 48. The second name therefore begins with the last
  // character of the record and gets its blank from beyond the line end.
  const std::string record =
      at_columns({{1, "*TYP"}, {14, "2"}, {21, "2"}, {28, "1"}, {35, " 4"}, {46, "X Y"}});
  ASSERT_EQ(ReadResult::Ok, format_read_line(F_TYP_RECORD, record,
                                             {InItem(keyword, 4), NDIM, NFG, NTYP, ETYP1, ETYP2,
                                              n[0], n[1], n[2], n[3], n[4], n[5]}));
  EXPECT_EQ(0.0, ETYP2);
  EXPECT_EQ("X ", std::string(n[0].c, 2));
  EXPECT_EQ("Y ", std::string(n[1].c, 2));
  EXPECT_TRUE(n[2].blank());
  EXPECT_TRUE(n[5].blank());
}

// Records handed out one by one, counting what the reader takes.
struct RecordSource {
  std::vector<std::string> records;
  // Index of the next record and, at the same time, the number handed out. It stays at
  // records.size() once the source is exhausted, however often it is called.
  std::size_t taken = 0;
  std::optional<std::string_view> operator()() {
    if (taken == records.size()) return std::nullopt;
    // The view points into records, so the source must outlive the read and its vector must not
    // change meanwhile.
    return records[taken++];
  }
};

TEST(FormatRead, SlashTakesTheNextRecord) {
  RecordSource src{{"1", "2", "3"}};
  int a = 0, b = 0;
  // std::ref makes the reader call src itself. Counting in a copy would leave src.taken at 0.
  EXPECT_EQ(ReadResult::Ok, format_read("(I1/I1)", std::ref(src), std::vector<InItem>{a, b}));
  EXPECT_EQ(1, a);
  EXPECT_EQ(2, b);
  EXPECT_EQ(2u, src.taken);
}

TEST(FormatRead, SlashWithoutARecordIsEnd) {
  RecordSource src{{"1"}};
  int a = 0, b = 0;
  EXPECT_EQ(ReadResult::End, format_read("(I1/I1)", std::ref(src), std::vector<InItem>{a, b}));
  // The item filled before the records ran out keeps its new value, so End does not mean that
  // nothing was stored.
  EXPECT_EQ(1, a);
}

TEST(FormatRead, NoRecordIsEnd) {
  RecordSource src{{}};
  int a = 5;
  EXPECT_EQ(ReadResult::End, format_read("(I1)", std::ref(src), std::vector<InItem>{a}));
  EXPECT_EQ(5, a);
}

// Each pass of (I1) uses column 1 and then drops the rest of the record, so the second digits 2, 4
// and 6 do not appear.
TEST(FormatRead, ItemsLeftAtTheEndRevertToANewRecord) {
  RecordSource src{{"12", "34", "56"}};
  int a = 0, b = 0, c = 0;
  EXPECT_EQ(ReadResult::Ok, format_read("(I1)", std::ref(src), std::vector<InItem>{a, b, c}));
  EXPECT_EQ(1, a);
  EXPECT_EQ(3, b);
  EXPECT_EQ(5, c);
  EXPECT_EQ(3u, src.taken);
}

// The FORMAT goes on with fields for which no item was given. The read must end there without
// asking for the second record.
TEST(FormatRead, StopsAtTheFirstDescriptorWithoutItem) {
  RecordSource src{{"*   1", "*   2"}};
  char marker = ' ';
  int KN = 0;
  EXPECT_EQ(ReadResult::Ok,
            format_read(F_KOOR_RECORD, std::ref(src), std::vector<InItem>{marker, KN}));
  EXPECT_EQ(1, KN);
  EXPECT_EQ(1u, src.taken);
}

TEST(FormatRead, ErrorStopsTheListAtTheBadField) {
  int a = 0, b = 0, c = 0;
  // The fields are 1, X and 3 with a blank before each. The third is valid, yet c stays 0 because
  // the list is abandoned at the second.
  EXPECT_EQ(ReadResult::Error, format_read_line("(3I2)", " 1 X 3", {a, b, c}));
  EXPECT_EQ(1, a);
  EXPECT_EQ(0, b);
  EXPECT_EQ(0, c);
}

// Bad data comes back as ReadResult::Error, while a FORMAT that does not suit the item list
// throws, even where the record itself would be readable.
TEST(FormatRead, WrongItemKindOrLiteralIsAProgramFault) {
  int i = 0;
  double r = 0.0;
  char t = ' ';
  EXPECT_THROW(format_read_line("(I5)", "1", {r}), FormatError);
  EXPECT_THROW(format_read_line("(F5.0)", "1", {i}), FormatError);
  EXPECT_THROW(format_read_line("(A1)", "1", {i}), FormatError);
  EXPECT_THROW(format_read_line("(I1)", "1", {t}), FormatError);
  EXPECT_THROW(format_read_line("('A',I1)", "1", {i}), FormatError);
  // Going back to the start of this FORMAT would not use up the item however often it was done, so
  // the mismatch has to end in an exception.
  EXPECT_THROW(format_read_line("(1X)", "1", {i}), FormatError);  // no descriptor for the item
}

}  // namespace
