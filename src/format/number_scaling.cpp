// scale_exactly, exact_significant: a real times a power of ten, and its first d digits, exactly
// in integers.
// Exact decimal rounding in integers, for the usual fields: x = m * 2^-s with a 53-bit m, so
// x * 10^p is m * 5^p / 2^(s-p) when p >= 0 (at most 181 bits over a power of two) and
// m / (10^-p * 2^s) when p < 0 (a quotient of 64-bit integers); rounded to nearest with ties
// to even, that is the number the library's conversion gives, without its general machinery
// and its tables. Values beyond that reach (below about 1E-50 or from 2^52 on, subnormal)
// return false and take the library's way.
#include <bit>
#include <cmath>
#include <cstdint>

#include "format/number_fields.hpp"

namespace number_fields {

namespace {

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

}  // namespace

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
  give_significant(rounded, e10, d, significant, exponent);
  return true;
}

}  // namespace number_fields
