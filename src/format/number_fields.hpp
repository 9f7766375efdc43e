// The number fields of the formatting layer: Iw, Fw.d and Ew.d written straight into a record.
// Every field is written at out and returns the end of what it wrote; the caller has made room
// for the field (its width, or the widest integer) and blanked its w columns: a field writes its
// characters and nothing beyond its w columns (an integer widened for the large mode fills its
// wider field whole). A value that does not fit, and a real that is not finite, gives w
// asterisks. Numbers are rounded to nearest from their exact binary value, a tie going to the
// even digit; the zero before the point only where a column is left for it; a number whose
// printed digits are all zero has no minus sign.
// Measure, decide, emit: the usual values of the report's fields take a way in integers that
// knows their shape (put_usual_*: nullptr for any other value), every other value the general
// way (scale_exactly, then the library's conversion beyond its reach).
// Internal to src/format: the record writer's fields.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "format/format_nodes.hpp"

namespace number_fields {

// A fixed-point image needs sign, up to FORMAT_MAX_WIDTH + 1 digits before the point (larger
// values cannot fit any field and are refused first), the point and d digits.
constexpr int NUMBER_BUFFER = 2 * FORMAT_MAX_WIDTH + 16;
constexpr double FIXED_LIMIT = 1e255;  // 10^FORMAT_MAX_WIDTH: no field holds its digits
static_assert(FORMAT_MAX_WIDTH == 255);
// The short fields put several characters together in one word, the first in its lowest byte.
static_assert(std::endian::native == std::endian::little);

inline char* put_stars(char* out, int w) { return std::fill_n(out, w, '*'); }

inline constexpr std::uint64_t POW10[20] = {1ULL,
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
inline constexpr int EXACT_DIGITS =
    17;                              // fields with at most this many digits take the integer way
inline constexpr int MAX_POW5 = 55;  // 5^55 < 2^128

struct Pow5 {
  std::uint64_t lo, hi;
};
inline constexpr std::array<Pow5, MAX_POW5 + 1> POW5 = [] {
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
inline constexpr int MAX_WIDE_POW5 = 27;   // 5^27 < 2^63: m * 5^p < 2^116
inline constexpr int MAX_NARROW_POW5 = 4;  // 5^4 < 2^10: m * 5^p < 2^63

// The number of decimal digits of v (1 for 0): from the number of its bits, then one compare.
inline int digit_count(std::uint64_t v) {
  const int bits = 64 - std::countl_zero(v | 1);
  const int guess = (bits * 1233) >> 12;  // floor(bits * log10(2)): the count or one more
  return guess + 1 - ((v | 1) < POW10[guess] ? 1 : 0);
}

// "00" to "99": two digits per division.
inline constexpr std::array<char, 200> DIGIT_PAIRS = [] {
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

// Iw: the digits and the sign from the right, over the blanks; too wide gives w asterisks, or
// with widen the whole number in a field widened to hold it.
[[gnu::always_inline]] inline char* put_integer(char* out, int w, std::int64_t v, bool widen) {
  const std::uint64_t magnitude =
      v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  if (magnitude < 10000 && w >= 5)
    return put_short_integer(out, w, static_cast<std::uint32_t>(magnitude), v < 0);
  const int digits = digit_count(magnitude);
  const int len = digits + (v < 0 ? 1 : 0);
  if (len > w && widen) w = len;
  if (len > w) return put_stars(out, w);
  char* const end = out + w;
  put_low_digits(end, magnitude, digits);
  if (v < 0) end[-digits - 1] = '-';
  return end;
}

// The columns Iw of v takes: its digits and sign.
inline int integer_length(std::int64_t v) {
  const std::uint64_t magnitude =
      v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  return digit_count(magnitude) + (v < 0 ? 1 : 0);
}

// |x| * 10^p exactly in integers: `whole` its integer part, `rounded` the nearest integer (ties
// to even); false for values beyond the reach of that way.
bool scale_exactly(double x, int p, std::uint64_t& whole, std::uint64_t& rounded);
// d significant digits of x (rounded, ties to even) as an integer below 10^d, and the exponent
// of the first: x is about D.DDD * 10^exponent. False when the integer way does not reach x.
bool exact_significant(double x, int d, std::uint64_t& significant, int& exponent);

// d rounded digits q with the exponent e10 of the first handed out; q rounded up to 10^d (9.9996
// to four digits is 10.000) takes one more place.
inline void give_significant(std::uint64_t q, int e10, int d, std::uint64_t& significant,
                             int& exponent) {
  if (q == POW10[d]) {
    q = POW10[d - 1];
    ++e10;
  }
  significant = q;
  exponent = e10;
}

// Fw.d of the usual values, by the field's shape: those of the report's tables with their width
// and digits known to the compiler, every other one with them as given; nullptr, and nothing
// written, for the other values.
char* put_usual_fixed_12_3(char* out, double x);
char* put_usual_fixed_7_2(char* out, double x);
char* put_any_usual_fixed(char* out, int w, int d, double x);
inline char* put_usual_fixed(char* out, int w, int d, double x) {
  if (w == 12 && d == 3) return put_usual_fixed_12_3(out, x);
  if (w == 7 && d == 2) return put_usual_fixed_7_2(out, x);
  return put_any_usual_fixed(out, w, d, x);
}
// Fw.d of any value.
char* put_fixed(char* out, int w, int d, double x);
inline char* put_real_fixed(char* out, int w, int d, double x) {
  char* const end = put_usual_fixed(out, w, d, x);
  return end != nullptr ? end : put_fixed(out, w, d, x);
}

// Ew.d, the same way.
char* put_usual_exponential_11_5(char* out, double x);
char* put_usual_exponential_12_4(char* out, double x);
char* put_any_usual_exponential(char* out, int w, int d, double x);
inline char* put_usual_exponential(char* out, int w, int d, double x) {
  if (w == 11 && d == 5) return put_usual_exponential_11_5(out, x);
  if (w == 12 && d == 4) return put_usual_exponential_12_4(out, x);
  return put_any_usual_exponential(out, w, d, x);
}
char* put_exponential(char* out, int w, int d, double x);
inline char* put_real_exponential(char* out, int w, int d, double x) {
  char* const end = put_usual_exponential(out, w, d, x);
  return end != nullptr ? end : put_exponential(out, w, d, x);
}

}  // namespace number_fields
