// The record writer: single fields at their edges, whole records of the report's FORMATs, and
// the format-control rules (stop, reversion, slashes, X at the end).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "format/format.hpp"
#include "format/formats.hpp"

namespace {

using Records = std::vector<std::string>;

std::string line(std::string_view fmt, std::initializer_list<OutItem> items) {
  const Records r = format_records(fmt, items);
  // EXPECT is used because the ASSERT macros return without a value and cannot stand in a function
  // that returns a string. The check thus lets execution go on, and the next line has to cope with
  // an empty list.
  EXPECT_EQ(1u, r.size()) << fmt;
  return r.empty() ? std::string() : r.front();
}

// n must not be negative: the cast would turn it into a huge length and the string constructor
// would throw.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string repeated(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// 123 needs three columns and I2 has two. The literal behind the field shows that exactly two
// stars are written and nothing is pushed to the right.
TEST(FormatWrite, IntegerTooWideGivesStars) { EXPECT_EQ("**<", line("(I2,'<')", {123})); }

// The value stands before the expected image here, unlike the reader's struct of the same name,
// where the expected value comes last.
struct RealCase {
  const char* fmt;
  double value;
  const char* expected;
};

class RealField : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealField, PrintsTheExpectedImage) {
  EXPECT_EQ(GetParam().expected, line(GetParam().fmt, {GetParam().value}))
      << GetParam().fmt << " of " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Fixed, RealField,
    ::testing::Values(RealCase{"(F7.2)", 0.5, "   0.50"},  // room: zero before the point
                      RealCase{"(F4.2)", 0.5, "0.50"},     // exactly room for it
                      RealCase{"(F3.2)", 0.5, ".50"},      // no room: the zero goes
                      RealCase{"(F4.2)", -0.5, "-.50"}, RealCase{"(F3.2)", -0.5, "***"},
                      RealCase{"(F5.2)", 0.125, " 0.12"},  // exact tie: to the even digit
                      RealCase{"(F5.2)", 0.375, " 0.38"}, RealCase{"(F4.0)", 2.5, "  2."},
                      RealCase{"(F4.0)", 3.5, "  4."},
                      RealCase{"(F5.2)", 0.135, " 0.14"},   // 0.135 is a bit above the tie
                      RealCase{"(F5.2)", -0.001, " 0.00"},  // all-zero digits: no minus
                      RealCase{"(F5.2)", -0.0, " 0.00"},
                      RealCase{"(F2.0)", 0.4, "0."},  // a number keeps one digit
                      RealCase{"(F1.0)", 0.4, "*"}, RealCase{"(F7.2)", 1234.567, "1234.57"},
                      RealCase{"(F7.2)", 9999.996, "*******"},  // rounds up to 8 columns
                      RealCase{"(F12.3)", -1234.5, "   -1234.500"},
                      RealCase{"(F9.2)", 1e300, "*********"}, RealCase{"(F5.2)", NaN, "*****"},
                      RealCase{"(F5.2)", -INF, "*****"}));

// The mantissa lies between 0.1 and 1, so 9.999996 is 0.9999996 times 10; five digits round it up
// to 1.00000, which is written as 0.10000E+02. An exponent of three digits takes the place of the
// letter E, which keeps the width: 1e150 gives 0.10000+151. For -0.5, E8.2 has just room for
// -.50E+00, while E7.2 is one column short and gives stars.
INSTANTIATE_TEST_SUITE_P(
    Exponential, RealField,
    ::testing::Values(
        RealCase{"(E11.5)", 0.0012346, "0.12346E-02"},
        RealCase{"(E11.5)", -0.0012346, "-.12346E-02"},  // fits by losing the zero
        RealCase{"(E12.5)", -0.0012346, "-0.12346E-02"}, RealCase{"(E11.5)", 0.0, "0.00000E+00"},
        RealCase{"(E11.5)", -0.0, "0.00000E+00"}, RealCase{"(E11.5)", 123456.5, "0.12346E+06"},
        RealCase{"(E11.5)", 9.999996, "0.10000E+02"},     // rounding carries into the exponent
        RealCase{"(E11.5)", 9.999996e98, "0.10000+100"},  // ... and past 99
        RealCase{"(E11.5)", 1e150, "0.10000+151"}, RealCase{"(E11.5)", -1e-150, "-.10000-149"},
        RealCase{"(E11.5)", 5e-324, "0.49407-323"}, RealCase{"(E8.2)", 0.5, "0.50E+00"},
        RealCase{"(E8.2)", -0.5, "-.50E+00"}, RealCase{"(E7.2)", 0.5, ".50E+00"},
        RealCase{"(E7.2)", -0.5, "*******"}, RealCase{"(E12.3)", -2.5e-5, "  -0.250E-04"},
        RealCase{"(E17.10)", 4.0, " 0.4000000000E+01"}, RealCase{"(E11.5)", NaN, "***********"},
        RealCase{"(E11.5)", INF, "***********"}));

// The length is given separately, so trailing blanks count as part of the item and no terminator
// is looked for.
struct TextCase {
  const char* fmt;
  const char* text;
  int len;
  const char* expected;
};

class TextField : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextField, PrintsTheExpectedImage) {
  EXPECT_EQ(GetParam().expected, line(GetParam().fmt, {OutItem(GetParam().text, GetParam().len)}));
}

// A field narrower than the item keeps the left end when writing, so A1 prints the U of UX. The
// reader does it the other way round and keeps the right end of a field wider than its item.
INSTANTIATE_TEST_SUITE_P(
    Alpha, TextField,
    ::testing::Values(TextCase{"(A2)", "UX", 2, "UX"},
                      TextCase{"(A4)", "UX", 2, "  UX"},  // wider field: right-justified
                      TextCase{"(A1)", "UX", 2, "U"},     // narrower field: the first w
                      TextCase{"(A)", "P.DAT", 5, "P.DAT"},
                      TextCase{"(A12)", "P.DAT       ", 12, "P.DAT       "}));

TEST(FormatWrite, IntegerRightJustifiedWithMinus) {
  // The fields follow each other without a gap. -10 needs three columns, so its I2 field alone
  // turns to stars and the 0 after it still stands in its own column.
  EXPECT_EQ("   42  -42-9**0", line("(I5,I5,I2,I2,I1)", {42, -42, -9, -10, 0}));
}

TEST(FormatWrite, NameAndCharacterItemsPrintAsText) {
  Name2 n;
  // The two characters are set singly because a name has no terminator, and the writer must take
  // exactly two.
  n.c[0] = 'R';
  n.c[1] = 'Z';
  EXPECT_EQ(" RZ=*", line("(1H ,A2,'=',A1)", {n, '*'}));
}

struct RecordsCase {
  // This becomes part of the test's name through the lambda at the end of each list, so it must be
  // unique within the list and hold only letters, digits and underscores.
  const char* name;
  // A view without ownership: the FORMAT must be a catalogue constant or a string literal, which
  // lasts as long as the program.
  std::string_view fmt;
  std::vector<OutItem> items;
  Records expected;
};

class WriteRecords : public ::testing::TestWithParam<RecordsCase> {};

TEST_P(WriteRecords, GivesTheExpectedRecords) {
  // Comparing whole vectors also checks the number of records, so a missing or surplus empty
  // record fails.
  EXPECT_EQ(GetParam().expected, format_records(GetParam().fmt, GetParam().items))
      << GetParam().fmt;
}

// Bottom line of the banner: a blank for carriage control, 25 blanks and 24 stars, as wide as the
// text line above it. The top line differs in its first character, a 0, and is therefore spelled
// out.
const std::string STARS = " " + blanks(25) + repeated('*', 24);

// Load case 123 overflows its two columns, and the two stars run into the closing star of the
// frame, which makes three. The first character of a non-empty record is carriage control and
// belongs to the expected text. Slashes at either end of a FORMAT give empty records: one in front
// in the size report, three at the end of the message.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, WriteRecords,
    ::testing::Values(
        RecordsCase{"BannerOfLoadCase3",
                    F_LOAD_CASE_BANNER,
                    {3},
                    {"0" + blanks(25) + repeated('*', 24),
                     " " + blanks(25) + "*ERGEBNISSE LASTFALL  3*", STARS}},
        RecordsCase{"BannerOfLoadCase123",
                    F_LOAD_CASE_BANNER,
                    {123},
                    {"0" + blanks(25) + repeated('*', 24),
                     " " + blanks(25) + "*ERGEBNISSE LASTFALL ***", STARS}},
        RecordsCase{"SizeReportStartsWithAnEmptyRecord",
                    F_SIZE_REPORT,
                    {12, 40, 110, 500},
                    {"", "0" + blanks(20) + "DIE BANDBREITE DER STRUKTUR IST    12",
                     " " + blanks(20) + "DIE LAENGE DER GS-MATRIX IST    40",
                     " " + blanks(20) + "DIE IM PROGRAMM FESTGELEGTEN GRENZEN SIND:",
                     " " + blanks(20) + "BANDBREITE =   110, LAENGE DER GS-MATRIX =   500"}},
        // The 1X after the last value belongs to it; the third E11.5 has no item.
        RecordsCase{"DisplacementLineEndsAfterTheLastValue",
                    F_DISPLACEMENT_LINE,
                    {7, 0.0012346, -1.5},
                    {"     7   0.12346E-02 -.15000E+01 "}},
        // Literals and X before the next item descriptor are produced: the 2X of the
        // third pass ends the line, its A2 has no item.
        RecordsCase{"LoadHeadingWithTwoNames",
                    F_BELA_HEADING,
                    {OutItem("XX", 2), OutItem("YY", 2)},
                    {"0" + blanks(25) + "BELASTUNGEN", " " + blanks(25) + repeated('=', 11),
                     " KNOTEN LASTFALL  XX-KOMP.  YY-KOMP.  "}},
        RecordsCase{"ThreeEmptyRecordsAfterAMessage",
                    F_TOO_MANY_REFS,
                    {},
                    {"0MEHR ALS 20 VERSCHIEDENE REFERENZEN", "", "", ""}},
        RecordsCase{"ProgressWordWithoutItems", F_WORD_EINGAB, {}, {" EINGAB"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reversion repeats the last top-level group with its count: after 11 2 3 the group 2(1X,I1) takes
// two items for each further record. In (I1,(I1,(I1))) the outer of the two groups is repeated, so
// the second record has 4 and 5 and the third only 6. A slash ends a record and the end of the
// FORMAT ends another, hence two records for a lone slash. The 5H text counts its comma and quote
// as ordinary characters, and 1.25 under F4.1 is a tie that goes to the even digit.
INSTANTIATE_TEST_SUITE_P(
    Control, WriteRecords,
    ::testing::Values(
        RecordsCase{
            "RevertsToTheBeginningWithoutGroup", "(1H ,I3)", {1, 2, 3}, {"   1", "   2", "   3"}},
        RecordsCase{"RevertsToTheLastTopLevelGroupWithItsCount",
                    "(1H ,I2,2(1X,I1))",
                    {11, 2, 3, 4, 5, 6, 7},
                    {" 11 2 3", " 4 5", " 6 7"}},
        RecordsCase{"RevertsToTheTopLevelGroupNotTheInner",
                    "(I1,(I1,(I1)))",
                    {1, 2, 3, 4, 5, 6},
                    {"123", "45", "6"}},
        RecordsCase{"StopsAtTheFirstDescriptorWithoutItem", "(I2,'A',I2,'B')", {1}, {" 1A"}},
        RecordsCase{"LiteralsBeforeTheFirstItemWithEmptyList", "('A',I2,'B')", {}, {"A"}},
        RecordsCase{"XBeforeTheNextItemIsWritten", "(I1,2X,I1)", {1}, {"1  "}},
        RecordsCase{"OnlyXGivesBlanks", "(6X)", {}, {"      "}},
        RecordsCase{"LoneSlashGivesTwoEmptyRecords", "(/)", {}, {"", ""}},
        RecordsCase{"DoubleSlashGivesAnEmptyRecordBetween", "('A'//'B')", {}, {"A", "", "B"}},
        RecordsCase{"RepeatedSlash", "(2/'B')", {}, {"", "", "B"}},
        RecordsCase{"TrailingSlashGivesAnEmptyLastRecord", "('A'/)", {}, {"A", ""}},
        RecordsCase{"CommasAroundASlash", "('A',/,'B'/,'C')", {}, {"A", "B", "C"}},
        RecordsCase{"HollerithTakesExactlyNCharacters", "(5H a,*',I1)", {4}, {" a,*'4"}},
        RecordsCase{"DoubledQuoteIsOneQuote", "('IT''S','''')", {}, {"IT'S'"}},
        RecordsCase{"RepeatedLiteralGroups", "(3(1H*),2('='),2(2('-'),1X))", {}, {"***==-- -- "}},
        RecordsCase{
            "RepeatedDescriptors", "(3I2,2F4.1)", {1, 2, 3, 0.5, 1.25}, {" 1 2 3 0.5 1.2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Printed columns first..last of a report record: column 1 follows the carriage-control character.
std::string printed(const std::string& record, std::size_t first, std::size_t last) {
  // The carriage-control character occupies index 0, so a printed column number is also the string
  // index. The test on the length avoids the exception substr throws for a start beyond the end; a
  // record that stops inside the range gives a shorter text and fails the comparison.
  return first < record.size() ? record.substr(first, last - first + 1) : std::string();
}

TEST(FormatWrite, SpaceBeamRecordsHoldTheirFieldsInTheirColumns) {
  // The list has 21 items: two integers and nine reals for the first block, one integer and nine
  // reals for the second.
  std::vector<OutItem> items = {12, 3};
  // The nine values differ from one another, so a field printed in the wrong place shows up. They
  // fill three lines of three: 0.5 to 1.5, 2.0 to 3.0 and 3.5 to 4.5.
  for (int k = 1; k <= 9; ++k) items.emplace_back(k * 0.5);  // F(1..6), U(4..6)
  items.emplace_back(4);
  // Negative values test the tighter case, since the minus has to find room in the same eleven
  // columns.
  for (int k = 1; k <= 9; ++k) items.emplace_back(-k * 0.25);  // F(7..12), U(10..12)
  const Records r = format_records(F_BEAM3_FORCES, items);
  // Two blocks of three lines, each followed by an empty record, and a last record of blanks make
  // nine. The checks below index r directly, so a wrong count must stop the test here.
  ASSERT_EQ(9u, r.size());

  EXPECT_EQ("   12", printed(r[0], 1, 5));
  EXPECT_EQ("    3", printed(r[0], 9, 13));
  EXPECT_EQ("FLAENGS= ", printed(r[0], 17, 25));
  EXPECT_EQ("0.50000E+00", printed(r[0], 26, 36));
  EXPECT_EQ("FQUERY = ", printed(r[0], 39, 47));
  EXPECT_EQ("0.10000E+01", printed(r[0], 48, 58));
  EXPECT_EQ("FQUERZ = ", printed(r[0], 61, 69));
  EXPECT_EQ("0.15000E+01", printed(r[0], 70, 80));
  // 80 printed columns and the carriage-control character: the line ends with its third value and
  // has no blanks after it.
  EXPECT_EQ(81u, r[0].size());

  // Continuation lines leave the columns of the two integers blank, so the labels stand under
  // those of the first line.
  EXPECT_EQ(blanks(17), r[1].substr(0, 17));
  EXPECT_EQ("MTORS  = ", printed(r[1], 17, 25));
  EXPECT_EQ("0.20000E+01", printed(r[1], 26, 36));
  EXPECT_EQ("MBY    = ", printed(r[1], 39, 47));
  EXPECT_EQ("MBZ    = ", printed(r[1], 61, 69));
  EXPECT_EQ("0.30000E+01", printed(r[1], 70, 80));

  EXPECT_EQ("WX     = ", printed(r[2], 17, 25));
  EXPECT_EQ("WZ     = ", printed(r[2], 61, 69));
  EXPECT_EQ("0.45000E+01", printed(r[2], 70, 80));

  EXPECT_EQ("", r[3]);
  // The second block does not repeat the 12 of the first; its own integer stands where the 3
  // stood.
  EXPECT_EQ(blanks(9), r[4].substr(0, 9));
  EXPECT_EQ("    4", printed(r[4], 9, 13));
  // -0.25000E+00 would take twelve columns, so the zero before the point is dropped.
  EXPECT_EQ("-.25000E+00", printed(r[4], 26, 36));
  EXPECT_EQ("-.75000E+00", printed(r[4], 70, 80));
  EXPECT_EQ("-.15000E+01", printed(r[5], 70, 80));
  EXPECT_EQ("-.22500E+01", printed(r[6], 70, 80));
  EXPECT_EQ(81u, r[6].size());
  EXPECT_EQ("", r[7]);
  // The whole record is compared here, so it must be six blanks long: blanks made by X at the end
  // are not trimmed.
  EXPECT_EQ(blanks(6), r[8]);
}

TEST(FormatWrite, EveryRecordGoesToEmitInOrder) {
  std::string seen;
  format_write("(I1/I1)", std::vector<OutItem>{1, 2}, [&](std::string_view r) {
    // The text is copied during the call, so nothing depends on how long the view stays valid. The
    // bar after each record makes the boundaries visible, which plain joining would hide.
    seen += r;
    seen += '|';
  });
  EXPECT_EQ("1|2|", seen);
}

struct MismatchCase {
  const char* fmt;
  OutItem item;
};

class WriteMismatch : public ::testing::TestWithParam<MismatchCase> {};

TEST_P(WriteMismatch, IsAProgramFault) {
  EXPECT_THROW(format_records(GetParam().fmt, {GetParam().item}), FormatError) << GetParam().fmt;
}

// Numbers are not converted to suit the descriptor: the integer 1 is refused by F5.2 and the real
// 1.0 by I5. In the last case no descriptor could ever take the item.
INSTANTIATE_TEST_SUITE_P(KindOrCount, WriteMismatch,
                         ::testing::Values(MismatchCase{"(F5.2)", OutItem(1)},
                                           MismatchCase{"(E11.5)", OutItem(1)},
                                           MismatchCase{"(I5)", OutItem(1.0)},
                                           MismatchCase{"(I5)", OutItem('c')},
                                           MismatchCase{"(A2)", OutItem(1)},
                                           MismatchCase{"('NO ITEM HERE')", OutItem(1)}));

TEST(FormatWrite, ItemsLeftForAGroupWithoutDescriptorIsAProgramFault) {
  // The FORMAT does have a descriptor, and 1 is printed with it. Reversion then goes to (1X),
  // which cannot use up the 2, so without the exception records would be produced for ever.
  EXPECT_THROW(format_records("(I1,(1X))", {1, 2}), FormatError);
}

// A FORMAT whose pass has more steps than are laid out in advance is walked node by node: the
// same rules, the records built here one column at a time.
struct LongFormatCase {
  const char* name;
  // Owned text, unlike the view in RecordsCase, so a FORMAT put together at run time could be used
  // as well.
  std::string fmt;
  // How many items to print, not their values: the test makes these itself, item k being the last
  // digit of k.
  int items;
  Records expected;
};

class LongFormat : public ::testing::TestWithParam<LongFormatCase> {};

TEST_P(LongFormat, FollowsTheSameRules) {
  std::vector<OutItem> items;
  // The remainder keeps each value to one digit. From 10 on, an I1 field would print a star.
  for (int k = 0; k < GetParam().items; ++k) items.emplace_back(k % 10);
  EXPECT_EQ(GetParam().expected, format_records(GetParam().fmt, items)) << GetParam().fmt;
}

// " d" for items first..last-1, each "1X,I1".
std::string spaced_digits(int first, int last) {
  std::string s;
  // The digit follows the same rule as the items made in the test, so first and last are item
  // numbers counted from 0. For 1 and 5 the result holds the digits 1 to 4.
  for (int k = first; k < last; ++k) s += " " + std::to_string(k % 10);
  return s;
}

// Of the 302 items, number 0 goes to the leading I1 and numbers 1 to 300 to the group. Number 301
// starts a second record, prints as 1, and is followed by the blank of the next 1X. In the last
// case the 200 blanks after the only item must be kept, which gives a record of 201 characters.
INSTANTIATE_TEST_SUITE_P(
    Walked, LongFormat,
    ::testing::Values(
        // 302 items: the group's 300 passes, then the last item reverts to the group, whose 1X
        // before the next I1 is written.
        LongFormatCase{"RevertsToItsLastGroup",
                       "(I1,300(1X,I1))",
                       302,
                       {"0" + spaced_digits(1, 301), spaced_digits(301, 302) + " "}},
        // Output stops at the first descriptor without an item; the 1X before it is written.
        LongFormatCase{"StopsAtTheFirstDescriptorWithoutItem",
                       "(I1,300(1X,I1),'END')",
                       5,
                       {"0" + spaced_digits(1, 5) + " "}},
        LongFormatCase{"SlashStartsARecord",
                       "(300('-'),/,I1,200X)",
                       1,
                       {std::string(300, '-'), "0" + blanks(200)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatWrite, LongFormatWithItemsLeftForAGroupWithoutDescriptorIsAProgramFault) {
  // The same fault as with (I1,(1X)), but the repeat of 300 makes the pass long enough for the
  // node-by-node walk, which has to detect it on its own.
  EXPECT_THROW(format_records("(I1,(300(1X)))", {1, 2}), FormatError);
}

}  // namespace
