// The large mode's wide variants: a count or number beyond five columns is printed whole, in the
// same words and the same place as the legacy line, never as asterisks.
#include <gtest/gtest.h>

#include "format/format.hpp"
#include "format/formats.hpp"

namespace {

TEST(WideFields, FiveColumnsHoldUpTo99999AndDownToMinus9999) {
  EXPECT_TRUE(fits_five_columns(99999));
  EXPECT_FALSE(fits_five_columns(100000));
  EXPECT_TRUE(fits_five_columns(-9999));
  EXPECT_FALSE(fits_five_columns(-10000));
}

TEST(WideFields, SizeReportOfTheLargeModeNarrowAndWideSayTheSame) {
  const auto narrow = format_records(F_SIZE_REPORT_UNBOUNDED, {12, 99999});
  const auto wide = format_records(F_SIZE_REPORT_UNBOUNDED_WIDE, {12, 6000000});
  ASSERT_EQ(narrow.size(), wide.size());
  EXPECT_EQ("                     DIE LAENGE DER GS-MATRIX IST 99999", narrow[2]);
  EXPECT_EQ("                     DIE LAENGE DER GS-MATRIX IST      6000000", wide[2]);
  EXPECT_EQ(narrow.back(), wide.back());
  for (const auto& line : wide) EXPECT_EQ(std::string::npos, line.find('*')) << line;
}

TEST(WideFields, ReactionAndCholeskyLinesTakeNumbersBeyondFiveColumns) {
  const auto reaction = format_records(F_REACTION_VALUE_WIDE, {1234567, 21.25});
  ASSERT_EQ(1u, reaction.size());
  // The value stays in its legacy columns (after 1H+, I5 and 20X).
  EXPECT_EQ(format_records(F_REACTION_VALUE, {1, 21.25})[0].substr(26),
            reaction[0].substr(26));
  EXPECT_NE(std::string::npos, reaction[0].find("1234567"));
  const auto cholesky = format_records(F_CHOLESKY_WIDE, {7000001});
  EXPECT_NE(std::string::npos, cholesky[1].find("ZEILE      7000001 DAS"));
  for (const auto& line : cholesky) EXPECT_EQ(std::string::npos, line.find('*')) << line;
}

}  // namespace
