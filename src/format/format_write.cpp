// format_write: lay out a list of items as records with a FORMAT.
// Reads   the parsed FORMAT (parsed_format) and the items in order.
// Writes  each record, without terminator, through emit; the first character of a report record
//         is its carriage-control character and stays in the record.
// Holds   literals, X and slashes before the next item descriptor are produced also after the
//         last item; output stops at the first item descriptor without an item; items left at the
//         closing parenthesis start a new record and control reverts to the last top-level group.
//         X writes blanks, also at the end of a record. A value that does not fit, and a real that
//         is not finite, gives w asterisks; an integer with IntegerOverflow::Widen gives its digits.
//         Numbers are rounded to nearest from their exact binary value, a tie going to the even
//         digit (2.5 in F4.0 is "  2.", 0.125 in F5.2 is " 0.12"), as gfortran prints them.
//         The zero before the point of F and E is printed only when the field has a column left
//         for it (F7.2 of 0.5 is "   0.50", F4.2 is "0.50", F3.2 is ".50"; E11.5 of -0.0012346 is
//         "-.12346E-02"); an F field without any digit before or after the point still needs
//         it ("0." in F2.0, asterisks in F1.0). A number whose printed digits are all zero has
//         no minus sign (-0.0 and -0.001 in F5.2 are both " 0.00"), as gfortran -fno-sign-zero.
// Stops   FormatError for a malformed FORMAT, an item whose kind does not suit its descriptor
//         (an integer for F, a real for I, a text for a number), or items that no item
//         descriptor of the reverted part can take.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "format/format.hpp"
#include "format/format_nodes.hpp"
#include "format/formats.hpp"

namespace {

// A fixed-point image needs sign, up to FORMAT_MAX_WIDTH + 1 digits before the point (larger
// values cannot fit any field and are refused first), the point and d digits.
constexpr int NUMBER_BUFFER = 2 * FORMAT_MAX_WIDTH + 16;
constexpr double FIXED_LIMIT = 1e255;  // 10^FORMAT_MAX_WIDTH: no field holds its digits
static_assert(FORMAT_MAX_WIDTH == 255);
// The short fields put several characters together in one word, the first in its lowest byte.
static_assert(std::endian::native == std::endian::little);

// Every field is written straight into the record at out and returns the end of what it wrote;
// the caller has made room for the field (its width, or the widest integer or text item) and
// blanked its w columns: a field writes its characters and nothing beyond its w columns (an
// integer widened for the large mode fills its wider field whole).
char* put_stars(char* out, int w) { return std::fill_n(out, w, '*'); }

bool all_zero(std::string_view digits) {
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

IntegerOverflow integer_overflow = IntegerOverflow::Stars;

int digit_count(std::uint64_t v);
[[gnu::always_inline]] inline std::uint64_t put_low_digits(char* end, std::uint64_t v, int n);

[[gnu::always_inline]] inline char* put_short_integer(char* out, int w, std::uint32_t magnitude,
                                                      bool minus);

[[gnu::always_inline]] inline char* put_integer(char* out, int w, std::int64_t v) {
  const std::uint64_t magnitude =
      v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  if (magnitude < 10000 && w >= 5)
    return put_short_integer(out, w, static_cast<std::uint32_t>(magnitude), v < 0);
  const int digits = digit_count(magnitude);
  const int len = digits + (v < 0 ? 1 : 0);
  if (len > w && integer_overflow == IntegerOverflow::Widen) w = len;
  if (len > w) return put_stars(out, w);
  // The digits and the sign from the right, over the blanks.
  char* const end = out + w;
  put_low_digits(end, magnitude, digits);
  if (v < 0) end[-digits - 1] = '-';
  return end;
}

// Exact decimal rounding in integers, for the usual fields: x = m * 2^-s with a 53-bit m, so
// x * 10^p is m * 5^p / 2^(s-p) when p >= 0 (at most 181 bits over a power of two) and
// m / (10^-p * 2^s) when p < 0 (a quotient of 64-bit integers); rounded to nearest with ties
// to even, that is the number the library's conversion gives, without its general machinery
// and its tables. Values beyond that reach (below about 1E-50 or from 2^52 on, subnormal)
// return false and take the library's way.
constexpr std::uint64_t POW10[20] = {1ULL,
                                     10ULL,
                                     100ULL,
                                     1000ULL,
                                     10000ULL,
                                     100000ULL,
                                     1000000ULL,
                                     10000000ULL,
                                     100000000ULL,
                                     1000000000ULL,
                                     10000000000ULL,
                                     100000000000ULL,
                                     1000000000000ULL,
                                     10000000000000ULL,
                                     100000000000000ULL,
                                     1000000000000000ULL,
                                     10000000000000000ULL,
                                     100000000000000000ULL,
                                     1000000000000000000ULL,
                                     10000000000000000000ULL};
constexpr int EXACT_DIGITS = 17;  // fields with at most this many digits take the integer way
constexpr int MAX_POW5 = 55;      // 5^55 < 2^128

struct Pow5 {
  std::uint64_t lo, hi;
};
constexpr std::array<Pow5, MAX_POW5 + 1> POW5 = [] {
  std::array<Pow5, MAX_POW5 + 1> t{};
  t[0] = {1, 0};
  for (std::size_t p = 1; p < t.size(); ++p) {  // times 5: times 4 plus once
    const std::uint64_t lo = t[p - 1].lo, hi = t[p - 1].hi;
    const std::uint64_t lo4 = lo << 2, sum = lo4 + lo;
    t[p] = {sum, (hi << 2) + hi + (lo >> 62) + (sum < lo4 ? 1 : 0)};
  }
  return t;
}();

// 128-bit arithmetic of the compiler (g++ and clang on 64-bit targets).
__extension__ using Wide = unsigned __int128;
constexpr int MAX_WIDE_POW5 = 27;   // 5^27 < 2^63: m * 5^p < 2^116
constexpr int MAX_NARROW_POW5 = 4;  // 5^4 < 2^10: m * 5^p < 2^63

// hi:lo = a * b.
void multiply(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo) {
  const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  lo = (p00 & 0xFFFFFFFFu) | (mid << 32);
  hi = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
}

// Bit k of the 192-bit number w (w[0] lowest), and whether any bit below k is set.
bool bit_at(const std::uint64_t* w, int k) { return ((w[k / 64] >> (k % 64)) & 1) != 0; }
bool any_below(const std::uint64_t* w, int k) {
  for (int i = 0; i < k / 64; ++i)
    if (w[i] != 0) return true;
  return k % 64 != 0 && (w[k / 64] & ((1ULL << (k % 64)) - 1)) != 0;
}

// |x| * 10^p: `whole` its integer part, `rounded` the nearest integer (ties to even).
bool scale_exactly(double x, int p, std::uint64_t& whole, std::uint64_t& rounded) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0 || biased == 0x7FF) return false;  // zero, subnormal, not finite
  const std::uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
  const int s = 1075 - biased;  // x = m / 2^s
  if (s <= 0 || p > MAX_POW5 || p < -19) return false;
  bool up = false;
  if (p >= 0 && p <= MAX_NARROW_POW5 && s - p > 0 && s - p < 64) {
    // F fields of up to four decimals of values from about 1E-3 on: m * 5^p below 2^63, and
    // the bits below the point shifted to the top of a word decide the rounding.
    const std::uint64_t w = m * POW5[static_cast<std::size_t>(p)].lo;
    const int t = s - p;
    whole = w >> t;
    const std::uint64_t rest = w << (64 - t), half = 1ULL << 63;
    up = rest > half || (rest == half && (whole & 1) != 0);
  } else if (p >= 0 && p <= MAX_WIDE_POW5) {
    // The usual fields: m * 5^p below 2^116 in one wide integer.
    const Wide w = static_cast<Wide>(m) * POW5[static_cast<std::size_t>(p)].lo;
    const int t = s - p;
    if (t <= 0) return false;  // 2^52 and more: none of the usual fields
    if (t >= 117) {            // below one half
      whole = rounded = 0;
      return true;
    }
    const Wide q = w >> t;
    if ((q >> 64) != 0) return false;  // 2^64 and more
    whole = static_cast<std::uint64_t>(q);
    const Wide rest = w << (128 - t), half = Wide{1} << 127;  // the bits below the point
    up = rest > half || (rest == half && (whole & 1) != 0);
  } else if (p >= 0) {
    // w = m * 5^p in three words, then x * 10^p = w / 2^t.
    std::uint64_t w[4] = {0, 0, 0, 0};
    std::uint64_t carry = 0;
    multiply(m, POW5[static_cast<std::size_t>(p)].lo, w[1], w[0]);
    multiply(m, POW5[static_cast<std::size_t>(p)].hi, w[2], carry);
    w[1] += carry;
    if (w[1] < carry) ++w[2];
    const int t = s - p;
    if (t <= 0) return false;  // 2^52 and more: none of the usual fields
    if (t >= 182) {            // below one half
      whole = rounded = 0;
      return true;
    }
    const int i = t / 64, off = t % 64;
    if ((off == 0 ? (i + 1 <= 2 && w[i + 1] != 0) : (w[i + 1] >> off) != 0) ||
        (i + 2 <= 2 && w[i + 2] != 0))
      return false;  // 2^64 and more
    whole = off == 0 ? w[i] : (w[i] >> off) | (w[i + 1] << (64 - off));
    up = bit_at(w, t - 1) && (any_below(w, t - 1) || (whole & 1) != 0);
  } else {
    const std::uint64_t t = POW10[-p];
    if (s >= 64 || t > (~0ULL >> s)) return false;
    const std::uint64_t den = t << s;
    whole = m / den;
    const std::uint64_t r = m % den;
    up = r > den - r || (r == den - r && (whole & 1) != 0);
  }
  if (whole == ~0ULL) return false;
  rounded = whole + (up ? 1 : 0);
  return true;
}

// The number of decimal digits of v (1 for 0): from the number of its bits, then one compare.
int digit_count(std::uint64_t v) {
  const int bits = 64 - std::countl_zero(v | 1);
  const int guess = (bits * 1233) >> 12;  // floor(bits * log10(2)): the count or one more
  return guess + 1 - ((v | 1) < POW10[guess] ? 1 : 0);
}

// "00" to "99": two digits per division.
constexpr std::array<char, 200> DIGIT_PAIRS = [] {
  std::array<char, 200> t{};
  for (int k = 0; k < 100; ++k) {
    t[static_cast<std::size_t>(2 * k)] = static_cast<char>('0' + k / 10);
    t[static_cast<std::size_t>(2 * k + 1)] = static_cast<char>('0' + k % 10);
  }
  return t;
}();

// x / 100 and x / 10 of any 32-bit x, as one product and a shift.
[[gnu::always_inline]] inline std::uint32_t by_100(std::uint32_t x) {
  return static_cast<std::uint32_t>((std::uint64_t{x} * 1374389535u) >> 37);
}
[[gnu::always_inline]] inline std::uint32_t by_10(std::uint32_t x) {
  return static_cast<std::uint32_t>((std::uint64_t{x} * 3435973837u) >> 35);
}

// The last n decimal digits of v (leading zeros) into the n columns before end; returns what is
// left of v, v / 10^n. Two digits per step, in 32 bits once v fits them.
[[gnu::always_inline]] inline std::uint64_t put_low_digits(char* end, std::uint64_t v, int n) {
  char* p = end;
  for (; n >= 2 && (v >> 32) != 0; n -= 2) {
    const auto pair = static_cast<std::size_t>(v % 100) * 2;
    v /= 100;
    p -= 2;
    std::memcpy(p, &DIGIT_PAIRS[pair], 2);
  }
  if ((v >> 32) == 0) {
    auto x = static_cast<std::uint32_t>(v);
    for (; n >= 2; n -= 2) {
      const std::uint32_t q = by_100(x);
      p -= 2;
      std::memcpy(p, &DIGIT_PAIRS[static_cast<std::size_t>(x - q * 100) * 2], 2);
      x = q;
    }
    if (n == 1) {
      const std::uint32_t q = by_10(x);
      *--p = static_cast<char>('0' + (x - q * 10));
      x = q;
    }
    return x;
  }
  if (n == 1) {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  return v;
}

// The last n decimal digits of v (leading zeros) into out[0..n).
[[gnu::always_inline]] inline void put_digits_exactly(char* out, std::uint64_t v, int n) {
  put_low_digits(out + n, v, n);
}

// Two digits of x < 100 at out.
[[gnu::always_inline]] inline void put_pair(char* out, std::uint32_t x) {
  std::memcpy(out, &DIGIT_PAIRS[static_cast<std::size_t>(x) * 2], 2);
}

// The n digits of x < 10^n (leading zeros) into out[0..n), n from 1 to 8: each pair from its own
// quotient of x, so that no step waits for the one before.
[[gnu::always_inline]] inline void put_few_digits(char* out, std::uint32_t x, int n) {
  const std::uint32_t by_hundred = by_100(x);
  const auto by_10000 = static_cast<std::uint32_t>((std::uint64_t{x} * 3518437209u) >> 45);
  const auto by_million = static_cast<std::uint32_t>((std::uint64_t{x} * 1125899907u) >> 50);
  switch (n) {
    case 1: out[0] = static_cast<char>('0' + x); return;
    case 2: put_pair(out, x); return;
    case 3:
      out[0] = static_cast<char>('0' + by_hundred);
      put_pair(out + 1, x - by_hundred * 100);
      return;
    case 4:
      put_pair(out, by_hundred);
      put_pair(out + 2, x - by_hundred * 100);
      return;
    case 5:
      out[0] = static_cast<char>('0' + by_10000);
      put_pair(out + 1, by_hundred - by_10000 * 100);
      put_pair(out + 3, x - by_hundred * 100);
      return;
    case 6:
      put_pair(out, by_10000);
      put_pair(out + 2, by_hundred - by_10000 * 100);
      put_pair(out + 4, x - by_hundred * 100);
      return;
    case 7:
      out[0] = static_cast<char>('0' + by_million);
      put_pair(out + 1, by_10000 - by_million * 100);
      put_pair(out + 3, by_hundred - by_10000 * 100);
      put_pair(out + 5, x - by_hundred * 100);
      return;
    default:
      put_pair(out, by_million);
      put_pair(out + 2, by_10000 - by_million * 100);
      put_pair(out + 4, by_hundred - by_10000 * 100);
      put_pair(out + 6, x - by_hundred * 100);
      return;
  }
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

// Iw of a magnitude below 10^4 in a field of five columns or more: the four last columns as
// two pairs of digits, the leading zeros made blanks, the sign before the first digit.
[[gnu::always_inline]] inline char* put_short_integer(char* out, int w, std::uint32_t magnitude,
                                                      bool minus) {
  const int digits = magnitude >= 1000 ? 4 : magnitude >= 100 ? 3 : magnitude >= 10 ? 2 : 1;
  char* const end = out + w;
  const std::uint32_t high = by_100(magnitude);
  std::uint32_t four = 0;
  put_pair(reinterpret_cast<char*>(&four), high);
  put_pair(reinterpret_cast<char*>(&four) + 2, magnitude - high * 100);
  const std::uint32_t keep = ~0U << (8 * (4 - digits));
  four = (four & keep) | (0x20202020U & ~keep);
  if (minus && digits < 4) four ^= static_cast<std::uint32_t>('-' ^ ' ') << (8 * (3 - digits));
  std::memcpy(end - 4, &four, 4);
  if (minus && digits == 4) end[-5] = '-';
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

// d significant digits of x (rounded, ties to even) as an integer below 10^d, and the exponent
// of the first: x is about D.DDD * 10^exponent. False when the integer way does not reach x.
bool exact_significant(double x, int d, std::uint64_t& significant, int& exponent) {
  if (d > EXACT_DIGITS) return false;
  if (x == 0.0) {
    significant = 0;
    exponent = 0;
    return true;
  }
  const double a = std::fabs(x);
  const int binary = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7FF) - 1023;
  int e10 = (binary * 78913) >> 18;  // floor(binary * log10(2)): the exponent or one below
  std::uint64_t truncated = 0, rounded = 0;
  for (int attempt = 0;; ++attempt) {
    if (attempt == 2 || !scale_exactly(a, d - 1 - e10, truncated, rounded)) return false;
    if (truncated < POW10[d - 1]) {
      --e10;
    } else if (truncated >= POW10[d]) {
      ++e10;
    } else {
      break;
    }
  }
  if (rounded == POW10[d]) {  // 9.9996 to four digits is 10.000: one more place
    rounded = POW10[d - 1];
    ++e10;
  }
  significant = rounded;
  exponent = e10;
  return true;
}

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
  if (q == POW10[d]) {  // 9.9996 to four digits is 10.000: one more place
    q = POW10[d - 1];
    ++e10;
  }
  significant = q;
  exponent = e10;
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
char* put_usual_fixed(char* out, int w, int d, double x) {
  if (w == 12 && d == 3) return put_usual_fixed_12_3(out, x);
  if (w == 7 && d == 2) return put_usual_fixed_7_2(out, x);
  return put_any_usual_fixed(out, w, d, x);
}
[[gnu::noinline]] char* put_usual_exponential_11_5(char* out, double x) {
  return usual_exponential(out, 11, 5, x);
}
[[gnu::noinline]] char* put_usual_exponential_12_4(char* out, double x) {
  return usual_exponential(out, 12, 4, x);
}
[[gnu::noinline]] char* put_any_usual_exponential(char* out, int w, int d, double x) {
  return usual_exponential(out, w, d, x);
}
char* put_usual_exponential(char* out, int w, int d, double x) {
  if (w == 11 && d == 5) return put_usual_exponential_11_5(out, x);
  if (w == 12 && d == 4) return put_usual_exponential_12_4(out, x);
  return put_any_usual_exponential(out, w, d, x);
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

// Aw: the item's characters, right-justified when the field is wider, the first w when narrower.
char* put_text(char* out, int w, const OutItem& item) {
  if (w == 0) w = item.len;
  if (w > item.len) return std::copy_n(item.text, item.len, std::fill_n(out, w - item.len, ' '));
  return std::copy_n(item.text, w, out);
}

[[noreturn]] void wrong_item(std::string_view fmt, const char* descriptor, std::size_t index) {
  throw FormatError("FORMAT " + std::string(fmt) + ": Element " + std::to_string(index + 1) +
                    " der Liste passt nicht zu " + descriptor);
}

// An item descriptor of a node or of a step of the plan.
template <class Descriptor>
char* put_item(char* out, const Descriptor& n, const OutItem& item, std::string_view fmt,
               std::size_t index) {
  switch (n.kind) {
    case Edit::I:
      if (item.kind != OutItem::Kind::Int) wrong_item(fmt, "I", index);
      return put_integer(out, n.w, item.i);
    case Edit::F: {
      if (item.kind != OutItem::Kind::Real) wrong_item(fmt, "F", index);
      char* const end = put_usual_fixed(out, n.w, n.d, item.r);
      return end != nullptr ? end : put_fixed(out, n.w, n.d, item.r);
    }
    case Edit::E: {
      if (item.kind != OutItem::Kind::Real) wrong_item(fmt, "E", index);
      char* const end = put_usual_exponential(out, n.w, n.d, item.r);
      return end != nullptr ? end : put_exponential(out, n.w, n.d, item.r);
    }
    case Edit::A:
      if (item.kind != OutItem::Kind::Text) wrong_item(fmt, "A", index);
      return put_text(out, n.w, item);
    default: return out;
  }
}

}  // namespace

void set_integer_overflow(IntegerOverflow mode) { integer_overflow = mode; }

void format_write(std::string_view fmt, std::span<const OutItem> items,
                  const std::function<void(std::string_view)>& emit) {
  format_write(fmt, items,
               RecordReceiver{
                   [](void* context, std::string_view record) {
                     (*static_cast<const std::function<void(std::string_view)>*>(context))(record);
                   },
                   const_cast<std::function<void(std::string_view)>*>(&emit)});
}

void format_write(std::string_view fmt, std::span<const OutItem> items, RecordReceiver receiver) {
  const auto emit = [receiver](std::string_view record) {
    receiver.take(receiver.context, record);
  };
  const ParsedFormat& parsed = parsed_format(fmt);
  // The record is built in one buffer kept from call to call, its fields written in place:
  // no allocation and no length check per character. It grows only for a longer record.
  static std::string rec(512, ' ');
  std::size_t at = 0;  // the record's length so far
  const auto room = [&](std::size_t more) {
    if (at + more > rec.size()) rec.resize(std::max(2 * rec.size(), at + more));
    return rec.data() + at;
  };
  const auto record = [&] { return std::string_view(rec.data(), at); };
  std::size_t next = 0;        // the next item to print
  std::size_t pass_start = 0;  // the first item of this pass over the FORMAT
  const auto no_descriptor = [&] {
    return FormatError("FORMAT " + std::string(fmt) + ": kein Deskriptor fuer " +
                       std::to_string(items.size() - next) + " weitere Elemente");
  };
  if (parsed.planned && parsed.plan.templated && integer_overflow == IntegerOverflow::Stars) {
    // The records laid out in advance: each one its template, the items written into its
    // fields; the same records as the walk below (no field leaves its columns).
    const FormatPlan& plan = parsed.plan;
    if (rec.size() < plan.longest) rec.resize(plan.longest);
    char* const start = rec.data();
    const std::vector<FormatRecord>* pass = &plan.first_records;
    for (;;) {
      const FormatRecord* r = pass->data();
      const FormatRecord* const last = r + pass->size() - 1;
      for (;; ++r) {
        std::memcpy(start, plan.texts.data() + r->text_at, r->length);
        const FormatField* f = plan.fields.data() + r->first_field;
        for (const FormatField* const end = f + r->field_count; f != end; ++f) {
          if (next == items.size()) {  // output stops at the first field without an item
            emit(std::string_view(start, f->column));
            return;
          }
          put_item(start + f->column, *f, items[next], fmt, next);
          ++next;
        }
        if (r == last) break;
        emit(std::string_view(start, r->length));  // a slash ends the record
      }
      // The closing parenthesis: done, or a new record and back to the reversion point.
      if (next == items.size()) break;
      if (next == pass_start) throw no_descriptor();
      emit(std::string_view(start, last->length));
      pass = &plan.again_records;
      pass_start = next;
    }
    emit(std::string_view(start, pass->back().length));
    return;
  }
  if (parsed.planned) {
    // The steps laid out in advance: the same records as the walk below.
    const FormatPlan& plan = parsed.plan;
    // Room for the longest record at once, and the slack the texts are copied into: no check
    // per step.
    if (rec.size() < plan.longest + FORMAT_TEXT_SLACK) rec.resize(plan.longest + FORMAT_TEXT_SLACK);
    char* const start = rec.data();
    const FormatStep* step = plan.first.data();
    const FormatStep* end = step + plan.first.size();
    for (;;) {
      if (step == end) {
        if (next == items.size()) break;
        if (next == pass_start) throw no_descriptor();
        emit(record());
        at = 0;
        step = plan.again.data();
        end = step + plan.again.size();
        pass_start = next;
        continue;
      }
      const FormatStep& s = *step++;
      if (s.kind == Edit::Literal) {
        // In pieces of the slack's size: what a piece copies beyond the text is overwritten by
        // the next step or lies beyond the record.
        const char* from = plan.texts.data() + s.text_at;
        for (std::uint32_t k = 0; k < s.text_len; k += FORMAT_TEXT_SLACK)
          std::memcpy(start + at + k, from + k, FORMAT_TEXT_SLACK);
        at += s.text_len;
      } else if (s.kind == Edit::Slash) {
        emit(record());
        at = 0;
      } else {
        if (next == items.size()) break;
        char* out = start + at;
        std::memset(out, ' ', static_cast<std::size_t>(s.w));
        at += static_cast<std::size_t>(put_item(out, s, items[next], fmt, next) - out);
        ++next;
      }
    }
    emit(record());
    return;
  }
  FormatWalker walk(parsed);
  for (const FormatNode* n = walk.next();; n = walk.next()) {
    // Closing parenthesis: done, or a new record and back to the reversion point.
    if (n == nullptr) {
      if (next == items.size()) break;
      if (next == pass_start) throw no_descriptor();
      emit(record());
      at = 0;
      walk.revert();
      pass_start = next;
      continue;
    }
    if (n->kind == Edit::Literal) {
      const std::size_t len = n->literal.size();
      std::copy_n(n->literal.data(), len, room(len));
      at += len;
    } else if (n->kind == Edit::X) {
      const auto len = static_cast<std::size_t>(n->w);
      std::fill_n(room(len), len, ' ');
      at += len;
    } else if (n->kind == Edit::Slash) {
      emit(record());
      at = 0;
    } else {
      if (next == items.size()) break;
      char* out = room(field_room(n->w));
      std::memset(out, ' ', static_cast<std::size_t>(n->w));
      at += static_cast<std::size_t>(put_item(out, *n, items[next], fmt, next) - out);
      ++next;
    }
  }
  emit(record());
}

namespace {

// The parsed texts of the catalogue laid out in place, by address: a text of the catalogue is a
// constant, so its address and length find it without a comparison of its characters.
struct ConstantFormat {
  const char* data = nullptr;
  std::size_t size = 0;
  const ParsedFormat* parsed = nullptr;
};
std::array<ConstantFormat, 128> constant_formats{};

ConstantFormat& constant_slot(const char* data) {
  const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(data));
  return constant_formats[static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 57)];
}

// Whether the text is one of the catalogue's, by its address among theirs, sorted once.
bool in_catalogue(std::string_view fmt) {
  static const std::vector<std::string_view> by_address = [] {
    std::vector<std::string_view> texts(std::begin(ALL_FORMATS), std::end(ALL_FORMATS));
    std::sort(texts.begin(), texts.end(), [](std::string_view a, std::string_view b) {
      return std::less<const char*>{}(a.data(), b.data());
    });
    return texts;
  }();
  const auto at = std::lower_bound(by_address.begin(), by_address.end(), fmt.data(),
                                   [](std::string_view t, const char* data) {
                                     return std::less<const char*>{}(t.data(), data);
                                   });
  return at != by_address.end() && at->data() == fmt.data() && at->size() == fmt.size();
}

[[gnu::noinline]] const ParsedFormat* catalogue_format(std::string_view fmt, ConstantFormat& slot) {
  if (!in_catalogue(fmt)) return nullptr;
  slot = ConstantFormat{fmt.data(), fmt.size(), &parsed_format(fmt)};
  return slot.parsed;
}

}  // namespace

bool format_write_in_place(std::string_view fmt, std::span<const OutItem> items,
                           RecordWindow& window) {
  ConstantFormat& slot = constant_slot(fmt.data());
  const ParsedFormat* parsed = slot.data == fmt.data() && slot.size == fmt.size()
                                   ? slot.parsed
                                   : catalogue_format(fmt, slot);
  if (parsed == nullptr || !parsed->planned || !parsed->plan.templated ||
      integer_overflow != IntegerOverflow::Stars)
    return false;
  const FormatPlan& plan = parsed->plan;
  const InPlacePass& pass = plan.in_place;
  if ((window.leads != nullptr && !pass.text_first) || items.size() > pass.field_count)
    return false;
  constexpr std::size_t SCRIBBLE = 24;  // the 16-byte pieces of a template, CR LF, a lead
  if (static_cast<std::size_t>(window.limit - window.at) < pass.room + SCRIBBLE) return false;

  char* at = window.at;
  const OutItem* item = items.data();
  const OutItem* const items_end = item + items.size();
  for (const FormatRecord& r : plan.first_records) {
    const char* const text = plan.texts.data() + r.text_at;
    char* record = at;
    RecordLead lead{};
    if (window.leads != nullptr) {
      // The lead's word whole (the record follows its length); the template's first column
      // lies on its last byte, written again at the end. An empty record has the lead of a
      // blank carriage control.
      lead = window.leads[static_cast<unsigned char>(r.length == 0 ? ' ' : text[0])];
      std::memcpy(record, lead.bytes, sizeof lead.bytes);
      record += lead.length - 1;
    }
    for (std::uint32_t k = 0; k < r.length; k += FORMAT_TEXT_SLACK)
      std::memcpy(record + k, text + k, FORMAT_TEXT_SLACK);
    std::size_t length = r.length;
    bool out_of_items = false;
    const FormatField* f = plan.fields.data() + r.first_field;
    for (const FormatField* const end = f + r.field_count; f != end; ++f, ++item) {
      if (item == items_end) {  // output stops at the first field without an item
        length = f->column;
        out_of_items = true;
        break;
      }
      // An item that does not suit its field is the writer's fault to report: nothing counts
      // as written before window.at moves.
      char* const out = record + f->column;
      switch (f->kind) {
        case Edit::I:
          if (item->kind != OutItem::Kind::Int) return false;
          put_integer(out, f->w, item->i);
          break;
        case Edit::F:
          if (item->kind != OutItem::Kind::Real) return false;
          if (put_usual_fixed(out, f->w, f->d, item->r) == nullptr)
            put_fixed(out, f->w, f->d, item->r);
          break;
        case Edit::E:
          if (item->kind != OutItem::Kind::Real) return false;
          if (put_usual_exponential(out, f->w, f->d, item->r) == nullptr)
            put_exponential(out, f->w, f->d, item->r);
          break;
        default:
          if (item->kind != OutItem::Kind::Text) return false;
          put_text(out, f->w, *item);
          break;
      }
    }
    if (window.leads != nullptr) {
      record[0] = lead.bytes[lead.length - 1];
      at = record + std::max<std::size_t>(length, 1);
    } else {
      constexpr char CR_LF[2] = {'\r', '\n'};
      std::memcpy(record + length, CR_LF, sizeof CR_LF);
      at = record + length + sizeof CR_LF;
    }
    if (out_of_items) break;
  }
  window.at = at;
  return true;
}

std::vector<std::string> format_records(std::string_view fmt, std::span<const OutItem> items) {
  std::vector<std::string> records;
  format_write(fmt, items, [&](std::string_view record) { records.emplace_back(record); });
  return records;
}

std::vector<std::string> format_records(std::string_view fmt,
                                        std::initializer_list<OutItem> items) {
  return format_records(fmt, std::span<const OutItem>(items.begin(), items.size()));
}
