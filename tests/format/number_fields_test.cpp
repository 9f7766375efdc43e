// Whole I, F and E fields, byte for byte, against a plain writer built on the C++ library's
// correctly rounded conversion (std::to_chars with a precision): every width and digit count
// the report uses and more, over values at rounding ties and their neighbours, at powers of
// ten, huge and tiny ones, negative zero, and values that overflow their field.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "format/format.hpp"

namespace {

// Fw.d the plain way: the library's digits, then sign, the zero before the point when a
// column is left (or no digit would be printed), and w asterisks when it does not fit.
std::string plain_fixed(int w, int d, double x) {
  const std::string stars(static_cast<std::size_t>(w), '*');
  if (!std::isfinite(x) || std::fabs(x) >= 1e255) return stars;
  char buf[600];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, d);
  std::string_view t(buf, static_cast<std::size_t>(r.ptr - buf));
  if (t.front() == '-') t.remove_prefix(1);
  const std::size_t point = d > 0 ? t.size() - static_cast<std::size_t>(d) - 1 : t.size();
  const std::string whole(t.substr(0, point));
  const std::string fraction(d > 0 ? t.substr(point + 1) : std::string_view{});
  const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                    fraction.find_first_not_of('0') == std::string::npos;
  const bool minus = std::signbit(x) && !zero;
  std::string body = (whole == "0" ? "" : whole) + "." + fraction;
  if (whole == "0" && (static_cast<int>(body.size()) + (minus ? 1 : 0) < w || d == 0))
    body.insert(0, "0");
  if (minus) body.insert(0, "-");
  if (static_cast<int>(body.size()) > w) return stars;
  return std::string(static_cast<std::size_t>(w) - body.size(), ' ') + body;
}

// Ew.d the plain way: 0.DDDDE+XX, +XXX beyond 99, the zero only when a column is left.
std::string plain_exponential(int w, int d, double x) {
  const std::string stars(static_cast<std::size_t>(w), '*');
  if (!std::isfinite(x)) return stars;
  char buf[600];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, d - 1);
  const std::string_view t(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t e = t.find('e');
  std::string digits;
  for (std::size_t k = 0; k < e; ++k)
    if (t[k] >= '0' && t[k] <= '9') digits += t[k];
  const int exponent = x == 0.0 ? 0 : std::stoi(std::string(t.substr(e + 1))) + 1;
  const int magnitude = std::abs(exponent);
  if (magnitude > 999) return stars;
  std::string tail = magnitude <= 99 ? "E" : "";
  tail += exponent < 0 ? '-' : '+';
  const std::string m = std::to_string(magnitude);
  tail += std::string(magnitude <= 99 ? 2 - m.size() : 0, '0') + m;
  std::string body = "." + digits + tail;
  const bool minus = x < 0.0;
  if (static_cast<int>(body.size()) + (minus ? 1 : 0) < w) body.insert(0, "0");
  if (minus) body.insert(0, "-");
  if (static_cast<int>(body.size()) > w) return stars;
  return std::string(static_cast<std::size_t>(w) - body.size(), ' ') + body;
}

std::string plain_integer(int w, int v) {
  const std::string digits = std::to_string(v);
  if (static_cast<int>(digits.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - digits.size(), ' ') + digits;
}

std::string fmt_of(char kind, int w, int d) {
  std::string f = "(";
  f += kind;
  f += std::to_string(w);
  if (kind != 'I') f += "." + std::to_string(d);
  return f + ")";
}

// Values at the edges of rounding to d decimals or digits: ties, their neighbours, powers of
// ten and their neighbours, binary edges, and random values over many decades.
std::vector<double> edge_values() {
  std::vector<double> v{0.0,
                        -0.0,
                        std::numeric_limits<double>::denorm_min(),
                        std::numeric_limits<double>::min(),
                        std::numeric_limits<double>::max(),
                        -std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN(),
                        1e255,
                        9.999999999999999e254,
                        0x1p52,
                        0x1p53,
                        0x1p63,
                        0x1p64,
                        0x1.fffffffffffffp51,
                        0x1.fffffffffffffp63};
  const auto around = [&v](double x) {
    const double below = std::nextafter(x, 0.0), above = std::nextafter(x, 1e308);
    for (const double y : {x, below, above}) v.insert(v.end(), {y, -y});
  };
  for (int e = -60; e <= 40; ++e) {
    const double p = std::pow(10.0, e);
    around(p);
    for (const double k : {0.5, 1.5, 2.5, 4.5, 5.5, 9.5, 12.5, 99.5, 999.5, 9.9999995, 0.99995})
      around(k * p);
  }
  for (int j = 0; j <= 12; ++j)  // exact binary fractions: ties of every kind
    for (int k = -300; k <= 300; k += 7) around(k / std::pow(2.0, j));
  std::mt19937_64 random(16);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0), decade(-60.0, 30.0);
  for (int i = 0; i < 4000; ++i) v.push_back(mantissa(random) * std::pow(10.0, decade(random)));
  // Raw bit patterns: every binary exponent alike.
  for (int i = 0; i < 2000; ++i) {
    const double x = std::bit_cast<double>(random());
    if (std::isfinite(x)) v.push_back(x);
  }
  return v;
}

struct Widths {
  char kind;
  int w_from, w_to, d_from, d_to;
};

class NumberFields : public ::testing::TestWithParam<Widths> {};

TEST_P(NumberFields, EqualThePlainWriterByteForByte) {
  const Widths p = GetParam();
  const std::vector<double> values = edge_values();
  int compared = 0, shown = 0;
  for (int w = p.w_from; w <= p.w_to; ++w) {
    for (int d = p.d_from; d <= std::min(p.d_to, w); ++d) {
      const std::string fmt = fmt_of(p.kind, w, d);
      for (const double x : values) {
        const std::string want = p.kind == 'F' ? plain_fixed(w, d, x) : plain_exponential(w, d, x);
        const std::string got = format_records(fmt, {x}).at(0);
        ++compared;
        if (got != want && ++shown <= 10)
          ADD_FAILURE() << fmt << " of " << x << ": '" << got << "'";
        if (shown > 10) return;
      }
    }
  }
  EXPECT_GT(compared, 10000);
}

INSTANTIATE_TEST_SUITE_P(Fields, NumberFields,
                         ::testing::Values(Widths{'F', 1, 16, 0, 6}, Widths{'F', 20, 30, 7, 18},
                                           Widths{'E', 5, 16, 1, 9}, Widths{'E', 22, 28, 15, 18}),
                         [](const ::testing::TestParamInfo<Widths>& info) {
                           return std::string(1, info.param.kind) +
                                  std::to_string(info.param.w_from) + "to" +
                                  std::to_string(info.param.w_to);
                         });

TEST(IntegerFields, EqualThePlainWriterByteForByte) {
  std::vector<int> values{0, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  for (std::int64_t p = 1; p <= 1000000000; p *= 10)
    for (const std::int64_t v : {p - 1, p, p + 1})
      values.insert(values.end(), {static_cast<int>(v), static_cast<int>(-v)});
  std::mt19937 random(16);
  for (int i = 0; i < 500; ++i) values.push_back(static_cast<int>(random()));
  for (int w = 1; w <= 13; ++w) {
    for (const int v : values) {
      const std::string fmt = fmt_of('I', w, 0);
      ASSERT_EQ(plain_integer(w, v), format_records(fmt, {v}).at(0)) << fmt << " of " << v;
    }
  }
}

// Fields next to each other and next to texts: each one writes only its own columns.
TEST(NumberFields, NeighboursKeepTheirColumns) {
  EXPECT_EQ(std::vector<std::string>{"<   -7|**|1.50|-.12E+01|  0.100E+00|0.|>"},
            format_records("('<',I5,'|',I2,'|',F4.2,'|',E8.2,'|',E11.3,'|',F2.0,'|>')",
                           {-7, 123, 1.5, -1.2, 0.1, 0.0}));
}

}  // namespace
