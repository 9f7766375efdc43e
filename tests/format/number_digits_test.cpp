// The digits of F and E fields, however the writer forms them, are the digits of the C
// library's correctly rounded %f and %e (nearest, ties to even, from the exact binary value):
// random values over sixty decades, exact ties, and the neighbours of decimal half-way points.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/format.hpp"

namespace {

struct Field {
  const char* fmt;
  char kind;  // 'E' or 'F'
  int d;
};

// The values the test feeds every field.
std::vector<double> sample_values() {
  std::vector<double> v{0.0, -0.0, 0.5, 2.5, 0.125, 1e-29, -1e-29, 9.99995, 0.000999995, 1e15};
  std::mt19937_64 random(2024);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0), decade(-55.0, 17.0);
  for (int i = 0; i < 20000; ++i) v.push_back(mantissa(random) * std::pow(10.0, decade(random)));
  for (int j = 0; j <= 10; ++j)  // exact binary fractions: ties of every kind
    for (int k = -200; k <= 200; k += 3) v.push_back(k / std::pow(2.0, j));
  for (int e = -12; e <= 12; ++e) {
    for (int k = 1; k < 200; k += 7) {
      const double mid = (k + 0.5) * std::pow(10.0, e);
      v.insert(v.end(), {mid, std::nextafter(mid, 0.0), std::nextafter(mid, 1e300), -mid});
    }
  }
  return v;
}

// "-.12346E-02" -> digits "12346", exponent -2, minus; "0.1234+100" -> exponent 100.
void parse_e(const std::string& field, bool& minus, std::string& digits, int& exponent) {
  const std::size_t point = field.find('.');
  minus = field.find('-') < point;
  std::size_t end = point + 1;
  while (end < field.size() && std::isdigit(static_cast<unsigned char>(field[end]))) ++end;
  digits = field.substr(point + 1, end - point - 1);
  if (field[end] == 'E') ++end;
  exponent = std::stoi(field.substr(end));
}

// A number as the field shows it, made comparable with %f: no blanks, a zero before the point.
std::string plain_f(std::string field) {
  field.erase(0, field.find_first_not_of(' '));
  if (field[0] == '.') field.insert(0, "0");
  if (field.rfind("-.", 0) == 0) field.insert(1, "0");
  return field;
}

class NumberDigits : public ::testing::TestWithParam<Field> {};

TEST_P(NumberDigits, EqualTheCorrectlyRoundedDigitsOfTheCLibrary) {
  const Field f = GetParam();
  int checked = 0;
  for (const double x : sample_values()) {
    const std::string field = format_records(f.fmt, {x}).at(0);
    if (field.find('*') != std::string::npos) continue;  // too wide for the field
    ++checked;
    char c[512];
    if (f.kind == 'E') {
      std::snprintf(c, sizeof c, "%.*e", f.d - 1, x);  // D.DDDDe+XX
      const std::string ref(c);
      const std::size_t e = ref.find('e');
      std::string want_digits;
      for (std::size_t k = 0; k < e; ++k)
        if (std::isdigit(static_cast<unsigned char>(ref[k]))) want_digits += ref[k];
      const int want_exponent = x == 0.0 ? 0 : std::stoi(ref.substr(e + 1)) + 1;
      bool minus = false;
      std::string digits;
      int exponent = 0;
      parse_e(field, minus, digits, exponent);
      ASSERT_EQ(want_digits, digits) << f.fmt << " of " << c << ": '" << field << "'";
      ASSERT_EQ(want_exponent, exponent) << f.fmt << " of " << c << ": '" << field << "'";
      ASSERT_EQ(x < 0.0, minus) << f.fmt << " of " << c << ": '" << field << "'";
    } else {
      std::snprintf(c, sizeof c, "%.*f", f.d, x);
      std::string want(c);
      if (f.d == 0) want += '.';  // the field keeps the point, %.0f does not
      if (want[0] == '-' && want.find_first_not_of("-0.") == std::string::npos) want.erase(0, 1);
      ASSERT_EQ(want, plain_f(field)) << f.fmt << " of " << c;
    }
  }
  EXPECT_GT(checked, 1000) << "too few values fit " << f.fmt;
}

INSTANTIATE_TEST_SUITE_P(ReportFields, NumberDigits,
                         ::testing::Values(Field{"(E11.5)", 'E', 5}, Field{"(E12.4)", 'E', 4},
                                           Field{"(E10.3)", 'E', 3}, Field{"(E8.2)", 'E', 2},
                                           Field{"(E17.10)", 'E', 10}, Field{"(E26.17)", 'E', 17},
                                           Field{"(E30.20)", 'E', 20}, Field{"(F12.3)", 'F', 3},
                                           Field{"(F7.2)", 'F', 2}, Field{"(F9.2)", 'F', 2},
                                           Field{"(F15.4)", 'F', 4}, Field{"(F4.0)", 'F', 0},
                                           Field{"(F30.17)", 'F', 17}, Field{"(F40.20)", 'F', 20}),
                         [](const ::testing::TestParamInfo<Field>& info) {
                           std::string name;
                           for (const char ch : std::string(info.param.fmt))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             else if (ch == '.') name += '_';
                           return name;
                         });

}  // namespace
