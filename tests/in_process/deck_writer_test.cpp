// The deck writer: every record read back with the reader's own FORMAT gives what was written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "format/format.hpp"
#include "format/formats.hpp"
#include "in_process/deck_writer.hpp"

namespace {

using namespace deck_writer;

// The record without its "\n"; fails the test unless it is exactly one line.
std::string one_line(const std::string& s) {
  // Both checks are EXPECT, so a failure is recorded and the caller still gets the text less its
  // last character. One newline in all and a newline at the end together rule out a break inside
  // the record.
  EXPECT_EQ(1, std::count(s.begin(), s.end(), '\n')) << s;
  EXPECT_EQ('\n', s.back());
  return s.substr(0, s.size() - 1);
}

TEST(DeckWriter, RealFieldIsTheShortestTextThatTheProgramReadsBack) {
  // Every expected text is ten columns wide and right-aligned. Negative zero loses its sign, and
  // 123456789. fills the field to the first column. 1e-5 stays in fixed form, while 1.5e-7 takes
  // the shorter exponent form.
  const std::pair<double, const char*> cases[] = {
      {0.0, "        0."},      {-0.0, "        0."},   {30000.0, "    30000."},
      {0.2, "       0.2"},      {-0.025, "    -0.025"}, {1e-5, "   0.00001"},
      {1.5e-7, "    1.5E-7"},   {1e20, "     1.E20"},   {123456789.0, "123456789."},
      {-2.5e-12, "  -2.5E-12"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(text, real_field(v)) << v;
  // Values with more digits than fit: the closest text of nine columns.
  for (double v : {0.38268343236508978, -1.0 / 3.0, 123456.789012, 6.02214076e23}) {
    const std::string f = real_field(v);
    ASSERT_EQ(10u, f.size());
    EXPECT_EQ(' ', f[0]);
    double back = 0.0;
    ASSERT_EQ(ReadResult::Ok, format_read_line("(F10.0)", f, {back})) << f;
    // The tolerance follows from the nine columns: 6.02214076e23 has room for five digits,
    // 6.0221E23, which is off by about 7e-6 of the value, just inside 1e-5.
    EXPECT_NEAR(v, back, 1e-5 * std::abs(v)) << f;
  }
}

TEST(DeckWriter, BlockRecordsReadBackWithTheReadersFormats) {
  // The reads below share these variables. The checked values of n are 17, 9 and 5, so a number
  // left over from an earlier record fails the next check.
  char mark = ' ';
  int n = 0, r = 0, k = 0, a = 0, b = 0;
  double x = 0.0, y = 0.0, z = 0.0;
  const std::vector<double> koor{-12.5, 300.0, 0.001};
  ASSERT_EQ(ReadResult::Ok, format_read_line(F_KOOR_RECORD, one_line(koor_record(true, 17, koor)),
                                             {mark, n, x, y, z}));
  EXPECT_EQ('*', mark);
  EXPECT_EQ(17, n);
  // Exact equality is right here because each coordinate has a decimal text that fits its field
  // and reads back to the same double.
  EXPECT_EQ(koor, (std::vector<double>{x, y, z}));

  const std::vector<int> nodes{4, 12};
  ASSERT_EQ(ReadResult::Ok,
            format_read_line(F_ELEM_RECORD, one_line(elem_record(false, 9, 2, nodes)),
                             {mark, n, r, k, a, b}));
  EXPECT_EQ(' ', mark);
  // Five integers come back although the call passes only 9, 2 and the two nodes; the additional 2
  // equals the number of nodes.
  EXPECT_EQ((std::vector<int>{9, 2, 2, 4, 12}), (std::vector<int>{n, r, k, a, b}));

  double t = 0.0, e = 0.0, area = 0.0;
  ASSERT_EQ(ReadResult::Ok,
            format_read_line(F_REFE_RECORD,
                             one_line(refe_record(true, 3, 4.0, std::vector{21000.0, 10.0})),
                             {mark, n, t, e, area}));
  EXPECT_EQ((std::vector<double>{4.0, 21000.0, 10.0}), (std::vector<double>{t, e, area}));

  ASSERT_EQ(
      ReadResult::Ok,
      format_read_line(F_BELA_RECORD, one_line(bela_record(false, 5, 2, std::vector{0.0, -50.0})),
                       {mark, n, k, x, y}));
  EXPECT_EQ((std::vector<int>{5, 2}), (std::vector<int>{n, k}));
  EXPECT_EQ((std::vector<double>{0.0, -50.0}), (std::vector<double>{x, y}));
}

// Up to three freedoms one record carries the mark; above, the continuation does.
TEST(DeckWriter, RandEntryTakesASecondRecordAboveThreeFreedoms) {
  const std::vector<std::pair<std::string, double>> slots{
      {"UX", 0.0}, {"UY", -0.01}, {"UZ", 0.0}, {"RX", 0.0}, {"RZ", 0.5}};
  const std::string one = rand_entry(true, 4, {{"UY", -0.01}}, 2);
  EXPECT_EQ("*   4     UY             -0.01\n", one);
  const std::string two = rand_entry(true, 4, slots, 6);
  // split is the index just after the first newline: split - 1 characters make the first record
  // without its newline, and the rest must pass one_line, so the entry is exactly two records.
  const std::size_t split = two.find('\n') + 1;
  // The start value is neither of the marks expected below, so a read that leaves it untouched
  // fails.
  char mark = '?';
  int n = 0;
  Name2 s1{}, s2{}, s3{};
  double v1 = 1, v2 = 1, v3 = 1;
  ASSERT_EQ(ReadResult::Ok, format_read_line(F_RAND_RECORD, two.substr(0, split - 1),
                                             {mark, n, s1, v1, s2, v2, s3, v3}));
  EXPECT_EQ(' ', mark);
  EXPECT_EQ(4, n);
  EXPECT_EQ("UY", std::string(s2.c, 2));
  EXPECT_EQ(-0.01, v2);
  ASSERT_EQ(ReadResult::Ok, format_read_line(F_RAND_CONTINUATION, one_line(two.substr(split)),
                                             {mark, s1, v1, s2, v2, s3, v3}));
  EXPECT_EQ('*', mark);
  EXPECT_EQ("RX", std::string(s1.c, 2));
  EXPECT_EQ("RZ", std::string(s2.c, 2));
  EXPECT_EQ(0.5, v2);
  // Five slots put three on the first record and two on the continuation, whose third name must
  // then read as blanks.
  EXPECT_EQ("  ", std::string(s3.c, 2));
}

TEST(DeckWriter, CommandRecordsReadBackWithTheReadersFormats) {
  // The read fills these arrays without a terminating zero, so the checks build their strings with
  // an explicit length.
  char keyword[4];
  char f[6];
  ASSERT_EQ(ReadResult::Ok,
            format_read_line(F_DRU_RECORD, one_line(dru_record("TNJJNJ")),
                             {InItem(keyword, 4), f[0], f[1], f[2], f[3], f[4], f[5]}));
  EXPECT_EQ("*DRU", std::string(keyword, 4));
  EXPECT_EQ("TNJJNJ", std::string(f, 6));
  // Reading back yields only the keyword and the six letters; this comparison also fixes the
  // labels, their order and the spacing.
  EXPECT_EQ("*DRU   TEST:T ECHO:N VERS:J KRAF:J REAK:N DATP:J\n", dru_record("TNJJNJ"));

  int ndim = 0, nfg = 0, ntyp = 0;
  double t1 = 0.0, t2 = 0.0;
  Name2 n1{}, n2{}, n3{};
  ASSERT_EQ(
      ReadResult::Ok,
      format_read_line(F_TYP_RECORD, one_line(typ_record(2, 3, {4.0, 9.0}, {"UX", "UY", "RZ"})),
                       {InItem(keyword, 4), ndim, nfg, ntyp, t1, t2, n1, n2, n3}));
  EXPECT_EQ("*TYP", std::string(keyword, 4));
  EXPECT_EQ((std::vector<int>{2, 3, 2}), (std::vector<int>{ndim, nfg, ntyp}));
  EXPECT_EQ((std::vector<double>{4.0, 9.0}), (std::vector<double>{t1, t2}));
  EXPECT_EQ("UXUYRZ", std::string(n1.c, 2) + std::string(n2.c, 2) + std::string(n3.c, 2));
}

}  // namespace

namespace {

// The free field's rule written out in full: the fixed form of the fewest decimals that reads
// back, then every exponent form of 1 to 17 digits, the first of the shortest kept.
std::string every_try(double v) {
  // Negative zero compares equal to 0.0, so this replaces it with positive zero; otherwise the
  // printed text would start with a minus.
  if (v == 0.0) v = 0.0;
  std::string best;
  auto consider = [&](const std::string& s) {
    // The strict comparison keeps the earlier text on a tie: for 100 the fixed form "100." stays,
    // as "1.E2" is no shorter.
    if (std::strtod(s.c_str(), nullptr) == v && (best.empty() || s.size() < best.size())) best = s;
  };
  // The longest fixed text is that of the largest double: a sign, 309 digits, the point and 17
  // decimals, 328 characters and the terminator.
  char buf[400];
  // The loop ends at the first count of decimals that reads back. For 1e-20 none does, since 17
  // decimals print only zeros, and best stays empty for the exponent forms.
  for (int decimals = 0; decimals <= 17 && best.empty(); ++decimals) {
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s(buf);
    if (s.find('.') == std::string::npos) s += ".";
    consider(s);
  }
  // Seventeen significant digits identify any finite double, so best is never empty afterwards.
  // The precision is digits - 1 because %E prints one digit before the point.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*E", digits - 1, v);
    std::string s(buf);
    const std::size_t e = s.find('E');
    std::string mantissa = s.substr(0, e);
    if (mantissa.find('.') == std::string::npos) mantissa += ".";
    // The sign sits at e + 1 and the exponent's digits start at e + 2. 2.1e8 prints as 2.1E+08 and
    // becomes 2.1E8; an exponent of 00 keeps one zero.
    std::string exponent = s.substr(e + 2);
    while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
    consider(mantissa + "E" + (s[e + 1] == '-' ? "-" : "") + exponent);
  }
  return best;
}

}  // namespace

// The free field leaves out the tries that cannot read back: its text is the one of every try,
// for values at the edges of the forms (carries, powers of two and ten, the smallest and the
// largest doubles) and for many of every magnitude.
TEST(DeckWriter, FreeRealIsTheTextOfEveryTry) {
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                0.1,
                                1.0 / 3.0,
                                2.1e8,
                                0.3,
                                9.5,
                                9.96,
                                0.96,
                                99.95,
                                1e-20,
                                1e17,
                                1e22,
                                1e23,
                                1e300,
                                -2.5e-7,
                                5e-324,
                                2.2250738585072014e-308,
                                1.7976931348623157e308,
                                0.5,
                                1.5,
                                1024.0,
                                0.125,
                                9.999999999999999e22,
                                123456789012345678.0,
                                0.1 + 0.2,
                                1e-5,
                                999999.99999999};
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 random(28);
  for (int k = 0; k < 20000; ++k) {
    // The shift leaves 53 bits, which a double holds exactly; the conversion therefore cannot
    // round up to 1.0.
    const double unit = std::ldexp(static_cast<double>(random() >> 11), -53);  // [0, 1)
    // The decade runs from -30 to 29.
    const int decade = static_cast<int>(random() % 60) - 30;
    values.push_back((k % 2 ? -1.0 : 1.0) * unit * std::pow(10.0, decade));
    values.push_back(static_cast<double>(k % 997) / 996.0);  // mesh grid
    values.push_back(std::round(unit * 1e6) / 1e3);          // few decimals
  }
  for (double v : values) ASSERT_EQ(every_try(v), deck_writer::free_real(v)) << v;
}
