// Fw.d: a real rounded to d decimals, measured (sign, whole digits, point, fraction), then
// written from the right; asterisks when it does not fit its w columns or is not finite.
// Holds   2.5 in F4.0 is "  2.", 0.125 in F5.2 is " 0.12" (ties to even, from the exact binary
//         value); the zero before the point only when the field has a column left for it (F7.2
//         of 0.5 is "   0.50", F4.2 "0.50", F3.2 ".50"), except that a field without any digit
//         needs it ("0." in F2.0, asterisks in F1.0); -0.0 and -0.001 in F5.2 are " 0.00".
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

bool all_zero(std::string_view digits) {
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

// Fw.d of the value rounded to `rounded` * 10^-d, measured and laid out from the right:
// fraction, point, whole digits, the zero when there is a column for it, the sign.
[[gnu::always_inline]] inline char* put_fixed_digits(char* out, int w, int d, std::uint64_t rounded,
                                                     bool minus) {
  const int n = digit_count(rounded);
  const int whole_digits = n > d && rounded != 0 ? n - d : 0;  // rounded >= 10^d
  int len = (minus ? 1 : 0) + whole_digits + 1 + d;
  const bool zero_first = whole_digits == 0 && (len < w || d == 0);
  if (zero_first) ++len;
  if (len > w) return put_stars(out, w);
  char* const end = out + w;
  char* p = end - d;
  const std::uint64_t whole = put_low_digits(end, rounded, d);
  *--p = '.';
  put_low_digits(p, whole, whole_digits);
  p -= whole_digits;
  if (zero_first) *--p = '0';
  if (minus) *--p = '-';
  return end;
}

// Fw.d of `rounded` units of 10^-d with at most four whole digits (d at most 4, w at least
// d + 5): the fraction as the last d of four digits at the field's end, the whole digits, the
// zero and the sign as four characters before the point, each store mending the columns that
// the one before wrote beyond its own: no loop per digit.
[[gnu::always_inline]] inline char* put_short_fixed(char* out, int w, int d, std::uint32_t rounded,
                                                    bool minus) {
  std::uint32_t whole = 0;
  switch (d) {  // by constants: a product and a shift each
    case 0: whole = rounded; break;
    case 1: whole = rounded / 10; break;
    case 2: whole = rounded / 100; break;
    case 3: whole = rounded / 1000; break;
    default: whole = rounded / 10000; break;
  }
  const auto fraction = static_cast<std::uint32_t>(rounded - whole * POW10[d]);
  const int whole_digits = whole >= 1000  ? 4
                           : whole >= 100 ? 3
                           : whole >= 10  ? 2
                           : whole >= 1   ? 1
                                          : 0;
  int len = (minus ? 1 : 0) + whole_digits + 1 + d;
  const bool zero_first = whole_digits == 0 && (len < w || d == 0);
  if (zero_first) ++len;
  if (len > w) return put_stars(out, w);
  char* const end = out + w;
  const std::uint32_t fraction_high = by_100(fraction), whole_high = by_100(whole);
  put_pair(end - 4, fraction_high);
  put_pair(end - 2, fraction - fraction_high * 100);
  // The four characters before the point, the first in the lowest byte.
  std::uint32_t four = 0;
  put_pair(reinterpret_cast<char*>(&four), whole_high);
  put_pair(reinterpret_cast<char*>(&four) + 2, whole - whole_high * 100);
  const std::uint32_t keep = whole_digits == 0 ? 0 : ~0U << (8 * (4 - whole_digits));
  four = (four & keep) | (0x20202020U & ~keep);
  int lead = 3 - whole_digits;  // the byte before the first whole digit
  if (zero_first) four ^= static_cast<std::uint32_t>('0' ^ ' ') << (8 * lead--);
  if (minus && lead >= 0) four ^= static_cast<std::uint32_t>('-' ^ ' ') << (8 * lead);
  std::memcpy(end - d - 5, &four, 4);
  if (minus && lead < 0) end[-d - 6] = '-';
  end[-d - 1] = '.';
  return end;
}

// Fw.d of the report's values (up to four decimals, normal, below 2^48): m * 5^d in one word,
// the bits below the point decide the rounding; from 2^64 below the point on the value is below
// one half. Nothing is written, and nullptr returned, for the other values.
[[gnu::always_inline]] inline char* usual_fixed(char* out, int w, int d, double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const int shift = 1075 - biased - d;  // |x| * 10^d = m * 5^d / 2^shift
  if (d > MAX_NARROW_POW5 || (biased == 0 && (bits << 1) != 0) || shift <= 0) return nullptr;
  std::uint64_t rounded = 0;  // also of a zero
  if (shift < 64) {
    const std::uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
    const std::uint64_t scaled = m * POW5[static_cast<std::size_t>(d)].lo;
    const std::uint64_t whole = scaled >> shift;
    const std::uint64_t rest = scaled << (64 - shift), half = 1ULL << 63;
    rounded = whole + (rest > half || (rest == half && (whole & 1) != 0) ? 1 : 0);
  }
  const bool minus = rounded != 0 && (bits >> 63) != 0;
  if (w >= d + 5 && rounded < POW10[d + 4])
    return put_short_fixed(out, w, d, static_cast<std::uint32_t>(rounded), minus);
  return put_fixed_digits(out, w, d, rounded, minus);
}

}  // namespace

// The usual fields by their shape: those of the report's tables with their width and digits
// known to the compiler (the lengths, the zero before the point and the digit steps folded),
// every other one with them as given.
[[gnu::noinline]] char* put_usual_fixed_12_3(char* out, double x) {
  return usual_fixed(out, 12, 3, x);
}
[[gnu::noinline]] char* put_usual_fixed_7_2(char* out, double x) {
  return usual_fixed(out, 7, 2, x);
}
[[gnu::noinline]] char* put_any_usual_fixed(char* out, int w, int d, double x) {
  return usual_fixed(out, w, d, x);
}

// Fw.d: round to d decimals, then measure sign, integer digits, point and fraction.
[[gnu::noinline]] char* put_fixed(char* out, int w, int d, double x) {
  if (!std::isfinite(x) || std::fabs(x) >= FIXED_LIMIT) return put_stars(out, w);
  std::uint64_t truncated = 0, rounded = 0;
  if (d <= EXACT_DIGITS && (x == 0.0 || scale_exactly(std::fabs(x), d, truncated, rounded))) {
    // The usual way: the rounded value as one integer, its digits written in place.
    return put_fixed_digits(out, w, d, rounded, rounded != 0 && std::signbit(x));
  }
  // The rounded value as [-]whole.fraction, whole without leading zeros ("0" below one).
  char buf[NUMBER_BUFFER];
  std::string_view whole, fraction;
  {
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, d);
    std::string_view t(buf, static_cast<std::size_t>(r.ptr - buf));
    if (t.front() == '-') t.remove_prefix(1);
    // The image is digits, then a point and exactly d digits when d > 0.
    const std::size_t point = d > 0 ? t.size() - static_cast<std::size_t>(d) - 1 : t.size();
    whole = t.substr(0, point);
    fraction = d > 0 ? t.substr(point + 1) : std::string_view{};
  }
  bool minus = std::signbit(x);
  if (all_zero(whole) && all_zero(fraction)) minus = false;
  const int whole_digits = whole == "0" ? 0 : static_cast<int>(whole.size());
  int len = (minus ? 1 : 0) + whole_digits + 1 + d;
  const bool zero_first = whole_digits == 0 && (len < w || d == 0);
  if (zero_first) ++len;
  if (len > w) return put_stars(out, w);
  // Blanks, sign, zero, whole digits, point, fraction.
  char* p = std::fill_n(out, w - len, ' ');
  if (minus) *p++ = '-';
  if (zero_first) *p++ = '0';
  if (whole_digits > 0) p = std::copy(whole.begin(), whole.end(), p);
  *p++ = '.';
  return std::copy(fraction.begin(), fraction.end(), p);
}

}  // namespace number_fields
