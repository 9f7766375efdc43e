// Integers beyond their I field: asterisks in the legacy mode, the whole number in the large
// mode (IntegerOverflow::Widen), whose counts and node numbers outgrow five columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "format/format.hpp"
#include "format/formats.hpp"

namespace {

// The records of one FORMAT under an overflow rule, the legacy rule restored afterwards.
std::vector<std::string> records(IntegerOverflow mode, std::string_view fmt,
                                 std::initializer_list<OutItem> items) {
  set_integer_overflow(mode);
  auto r = format_records(fmt, items);
  set_integer_overflow(IntegerOverflow::Stars);
  return r;
}

struct Case {
  std::int64_t value;
  const char* stars;  // I5 under the legacy rule
  const char* widen;  // I5 in the large mode
};

TEST(WideFields, IntegerBeyondItsFieldIsStarsInTheLegacyModeAndWholeInTheLargeMode) {
  const Case cases[] = {
      {99999, "99999<", "99999<"},    // the last that fits
      {100000, "*****<", "100000<"},  // the first that does not
      {-9999, "-9999<", "-9999<"},       {-10000, "*****<", "-10000<"},
      {12345678, "*****<", "12345678<"},
  };
  for (const Case& c : cases) {
    const OutItem item(static_cast<int>(c.value));
    EXPECT_EQ(c.stars, records(IntegerOverflow::Stars, "(I5,'<')", {item})[0]) << c.value;
    EXPECT_EQ(c.widen, records(IntegerOverflow::Widen, "(I5,'<')", {item})[0]) << c.value;
  }
}

TEST(WideFields, RealsKeepTheirAsterisksInTheLargeMode) {
  EXPECT_EQ("****", records(IntegerOverflow::Widen, "(F4.1)", {12345.0})[0]);
}

TEST(WideFields, SizeReportOfTheLargeModeNamesAWideCountWhole) {
  const auto r = records(IntegerOverflow::Widen, F_SIZE_REPORT_UNBOUNDED, {12, 6000000});
  ASSERT_EQ(4u, r.size());
  EXPECT_EQ("                     DIE LAENGE DER GS-MATRIX IST 6000000", r[2]);
  EXPECT_EQ("                     BERECHNUNG OHNE GRENZEN: DUENN BESETZTE CHOLESKY-ZERLEGUNG",
            r[3]);
}

// File P as docs/running.md documents it beyond 99,999 nodes: the node number right-aligned in
// max(5, its digits) columns, three blanks, then NDIM values of 12 columns each, so every field
// after the node moves right by the node's digits beyond five. Read back at those columns.
TEST(WideFields, RecordOfFilePHasTheDocumentedColumnsBeyondFiveDigitNodes) {
  struct PCase {
    int node;
    std::vector<double> values;
  };
  const PCase cases[] = {
      {99999, {1.5e-3, -2.25e-4}},
      {100000, {1.5e-3, -2.25e-4, 7.0}},
      {1234567, {-3.125e2, 0.0, 6.5e-9}},
      {12345678, {4.0e-1, -8.5e-3}},
  };
  for (const PCase& c : cases) {
    std::vector<OutItem> items{OutItem(c.node)};
    for (const double v : c.values) items.emplace_back(v);
    set_integer_overflow(IntegerOverflow::Widen);
    const auto r = format_records(F_P_RECORD, items);
    set_integer_overflow(IntegerOverflow::Stars);
    ASSERT_EQ(1u, r.size()) << c.node;
    const std::string& rec = r[0];
    const std::size_t digits = std::to_string(c.node).size();
    const std::size_t width = std::max<std::size_t>(5, digits);
    ASSERT_EQ(width + 3 + 12 * c.values.size(), rec.size()) << rec;
    EXPECT_EQ(c.node, std::stoi(rec.substr(0, width))) << rec;
    EXPECT_NE(' ', rec[width - 1]) << rec;  // right-aligned
    EXPECT_EQ("   ", rec.substr(width, 3)) << rec;
    for (std::size_t k = 0; k < c.values.size(); ++k) {
      const std::string field = rec.substr(width + 3 + 12 * k, 12);
      EXPECT_NE(' ', field.back()) << rec;  // each value ends in its last column
      EXPECT_NEAR(c.values[k], std::stod(field), 5e-4 * std::abs(c.values[k])) << rec;
    }
  }
}

// The report's displacement line widens the same way after its carriage-control column.
TEST(WideFields, DisplacementLineOfTheReportMovesItsValuesByTheExtraDigits) {
  for (const int node : {99999, 100000, 2345678}) {
    set_integer_overflow(IntegerOverflow::Widen);
    const auto r = format_records(F_DISPLACEMENT_LINE, {node, 1.25e-3, -2.5});
    set_integer_overflow(IntegerOverflow::Stars);
    ASSERT_EQ(1u, r.size());
    const std::size_t width = std::max<std::size_t>(5, std::to_string(node).size());
    EXPECT_EQ(node, std::stoi(r[0].substr(1, width))) << r[0];
    EXPECT_NEAR(1.25e-3, std::stod(r[0].substr(1 + width + 3, 11)), 1e-7) << r[0];
    EXPECT_NEAR(-2.5, std::stod(r[0].substr(1 + width + 3 + 12, 11)), 1e-4) << r[0];
  }
}

}  // namespace
