// Ew.d: [-][0].d digits, then E+ee, or +eee beyond 99; beyond 999 the field is asterisks, as it
// is when the value does not fit its w columns or is not finite.
// Holds   the d digits rounded to nearest from the exact binary value, ties to even; the zero
//         before the point only when a column is left for it (E11.5 of -0.0012346 is
//         "-.12346E-02"); a zero is 0.000E+00 without a sign.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "format/number_fields.hpp"

namespace number_fields {

namespace {

// The usual values of an E field (normal, below 2^52, scaled by at most 10^27): the d digits
// from x * 10^p = m * 5^p / 2^t in one wide product, p from the estimated exponent; when the
// estimate is one short, the d + 1 digits are rounded to d with the bits below the point.
// False for the other values, which take the general way.
[[gnu::always_inline]] inline bool usual_significant(std::uint64_t bits, int d,
                                                     std::uint64_t& significant, int& exponent) {
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  int e10 = ((biased - 1023) * 78913) >> 18;  // the exponent, or one below
  const int p = d - 1 - e10;
  const int t = 1075 - biased - p;
  if (biased == 0 || p < 0 || p > MAX_WIDE_POW5 || t <= 0 || t >= 128) return false;
  const std::uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
  const Wide scaled = static_cast<Wide>(m) * POW5[static_cast<std::size_t>(p)].lo;
  const Wide whole = scaled >> t;
  const Wide rest = scaled << (128 - t), half = Wide{1} << 127;
  if (whole < POW10[d - 1] || (whole >> 64) != 0) return false;
  auto q = static_cast<std::uint64_t>(whole);
  bool up = false;
  if (q >= POW10[d]) {  // d + 1 digits: the last one and the rest decide
    const std::uint64_t last = q % 10;
    q /= 10;
    ++e10;
    up = last > 5 || (last == 5 && (rest != 0 || (q & 1) != 0));
  } else {
    up = rest > half || (rest == half && (q & 1) != 0);
  }
  q += up ? 1 : 0;
  give_significant(q, e10, d, significant, exponent);
  return true;
}

// The columns of Ew.d before its digits: blanks, sign, the zero when a column is left for it,
// the point; returns where the digits go, or nullptr when the field is asterisks.
[[gnu::always_inline]] inline char* put_exponential_start(char* out, int w, int d, bool minus,
                                                          int exponent) {
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude > 999) {
    put_stars(out, w);
    return nullptr;
  }
  int len = (minus ? 1 : 0) + 1 + d + 4;
  const bool zero_first = len < w;
  if (zero_first) ++len;
  if (len > w) {
    put_stars(out, w);
    return nullptr;
  }
  char* p = out + (w - len);
  if (minus) *p++ = '-';
  if (zero_first) *p++ = '0';
  *p++ = '.';
  return p;
}

// E+ee, or +eee beyond 99, at p; returns its end.
[[gnu::always_inline]] inline char* put_exponent(char* p, int exponent) {
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude <= 99) *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  if (magnitude > 99) *p++ = static_cast<char>('0' + magnitude / 100);
  const auto pair = static_cast<std::size_t>(magnitude % 100) * 2;
  *p++ = DIGIT_PAIRS[pair];
  *p++ = DIGIT_PAIRS[pair + 1];
  return p;
}

// Ew.d of the values usual_significant reaches (their exponent is within 30 of zero, so two
// digits after the E); nothing is written, and nullptr returned, for the other values.
[[gnu::always_inline]] inline char* usual_exponential(char* out, int w, int d, double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  std::uint64_t significant = 0;  // zero: d zeros and the exponent 0, without a sign
  int exponent = 0;
  const bool zero = (bits << 1) == 0;
  if (d > EXACT_DIGITS || (!zero && !usual_significant(bits, d, significant, exponent)))
    return nullptr;
  if (!zero) ++exponent;  // the Fortran exponent: 0.DDDD * 10^exponent
  const bool minus = !zero && (bits >> 63) != 0;
  int len = (minus ? 1 : 0) + 1 + d + 4;
  const bool zero_first = len < w;
  if (zero_first) ++len;
  if (len > w) return put_stars(out, w);
  char* p = out + (w - len);
  if (minus) *p++ = '-';
  if (zero_first) *p++ = '0';
  *p++ = '.';
  if (d <= 8) {
    put_few_digits(p, static_cast<std::uint32_t>(significant), d);
  } else {
    put_digits_exactly(p, significant, d);
  }
  p += d;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const auto pair = static_cast<std::size_t>(magnitude) * 2;
  const char tail[4] = {'E', exponent < 0 ? '-' : '+', DIGIT_PAIRS[pair], DIGIT_PAIRS[pair + 1]};
  std::memcpy(p, tail, 4);
  return p + 4;
}

}  // namespace

[[gnu::noinline]] char* put_usual_exponential_11_5(char* out, double x) {
  return usual_exponential(out, 11, 5, x);
}
[[gnu::noinline]] char* put_usual_exponential_12_4(char* out, double x) {
  return usual_exponential(out, 12, 4, x);
}
[[gnu::noinline]] char* put_any_usual_exponential(char* out, int w, int d, double x) {
  return usual_exponential(out, w, d, x);
}

// Ew.d: [-][0].d digits, then E+ee, or +eee beyond 99; beyond 999 the field is asterisks.
[[gnu::noinline]] char* put_exponential(char* out, int w, int d, double x) {
  if (!std::isfinite(x)) return put_stars(out, w);
  // d significant digits, D.DDDD * 10^XX; the Fortran exponent is XX + 1.
  const bool minus = x < 0.0;
  std::uint64_t significant = 0;
  int exponent = 0;
  if ((d <= EXACT_DIGITS &&
       usual_significant(std::bit_cast<std::uint64_t>(x), d, significant, exponent)) ||
      exact_significant(x, d, significant, exponent)) {
    if (x != 0.0) ++exponent;
    char* p = put_exponential_start(out, w, d, minus, exponent);
    if (p == nullptr) return out + w;
    put_digits_exactly(p, significant, d);
    return put_exponent(p + d, exponent);
  }
  char digits[FORMAT_MAX_WIDTH];
  int n = 0;
  {
    char buf[NUMBER_BUFFER];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, d - 1);
    const std::string_view t(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = t.find('e');
    for (std::size_t k = 0; k < e; ++k)
      if (t[k] >= '0' && t[k] <= '9') digits[n++] = t[k];
    for (std::size_t k = e + 2; k < t.size(); ++k) exponent = exponent * 10 + (t[k] - '0');
    if (t[e + 1] == '-') exponent = -exponent;
  }
  exponent = x == 0.0 ? 0 : exponent + 1;
  char* p = put_exponential_start(out, w, d, minus, exponent);
  if (p == nullptr) return out + w;
  p = std::copy(digits, digits + n, p);
  return put_exponent(p, exponent);
}

}  // namespace number_fields
