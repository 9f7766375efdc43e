// power_half: x to the power 0.5, bit for bit what std::pow(x, 0.5) returns, at the cost of a
// square root: every element length and every diagonal of CHOLBA takes it, and the report's
// last digits depend on the last bit, so the value must stay pow's.
// Holds   s = sqrt(x) is the root correctly rounded, and r = x - s*s comes exactly out of one
//         fma (for x >= 2^-968: below, r would round). The exact root lies r / (2s) from s.
//         pow's error is below 0.54 ulp (the C library's bound; 0.52 with fma), so when that
//         distance is below 0.45 ulp of s, s is the only double pow can return: its neighbours
//         lie 0.55 ulp or more from the root. Where s*s rounds to x (about half of all x),
//         |r| is at most half an ulp of x, below 0.9 ulp of s times s: s without the fma.
//         Every other x goes to pow itself: close to a midpoint, s a power of two (the
//         neighbour below lies half an ulp away), tiny, subnormal, negative, infinite or NaN.
//         Zero and one, the squared cosines of beams along an axis, have the power's values
//         by the C standard: pow(+-0, 0.5) = +0 and pow(1, y) = 1.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "elements/elements.hpp"

double power_half(double x) {
  constexpr double SMALLEST_EXACT = 0x1p-968;  // r exact from here on
  constexpr double LARGEST = std::numeric_limits<double>::max();
  if (!(x >= SMALLEST_EXACT && x <= LARGEST)) return x == 0.0 ? 0.0 : std::pow(x, 0.5);  // NaN too

  const double s = std::sqrt(x);
  constexpr std::uint64_t EXPONENT = 0x7ff0000000000000, FRACTION = 0x000fffffffffffff;
  const auto bits = std::bit_cast<std::uint64_t>(s);
  if ((bits & FRACTION) == 0) return x == 1.0 ? 1.0 : std::pow(x, 0.5);  // a power of two

  // s*s rounding to x: |r| <= ulp(x)/2 < 0.9 * s * ulp(s) in either binade of x.
  if (s * s == x) return s;

  // ulp(s) = 2^(e-52) for s in [2^e, 2^(e+1)); s >= 2^-484 keeps it and s * ulp normal.
  const double ulp = std::bit_cast<double>((bits & EXPONENT) - (std::uint64_t{52} << 52));
  const double r = std::fma(-s, s, x);
  if (std::abs(r) < 0.9 * (s * ulp)) return s;  // |r / (2s)| < 0.45 ulp
  return std::pow(x, 0.5);
}
