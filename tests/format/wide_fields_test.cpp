// Integers beyond their I field: asterisks in the legacy mode, the whole number in the large
// mode (IntegerOverflow::Widen), whose counts and node numbers outgrow five columns.
#include <gtest/gtest.h>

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

}  // namespace
