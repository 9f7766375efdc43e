// power_half: bit for bit the power 0.5 of the C library, for the edge values and for millions of
// values of every magnitude, the hard ones (roots close to a midpoint between doubles) included.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "elements/elements.hpp"

namespace {

using limits = std::numeric_limits<double>;

// The bits of the power, or true for both NaN: a NaN's payload is no result.
bool same_as_pow(double x) {
  volatile double half = 0.5;  // keeps the compiler from turning pow into a square root
  const double expected = std::pow(x, static_cast<double>(half));
  const double got = power_half(x);
  if (std::isnan(expected) || std::isnan(got)) return std::isnan(expected) && std::isnan(got);
  return std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(got);
}

struct EdgeCase {
  double expected;  // NaN: any NaN
  double x;
};

class PowerHalfOf : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(PowerHalfOf, GivesThePowersValue) {
  const auto [expected, x] = GetParam();
  const double got = power_half(x);
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(got)) << x;
  } else {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(expected), std::bit_cast<std::uint64_t>(got))
        << "x " << x << " got " << got;
  }
  EXPECT_TRUE(same_as_pow(x)) << x;
}

const double NaN = limits::quiet_NaN();
// Where the root lies within a hair of a midpoint, the power may round the other way than the
// square root: those values are the power's own (x just off 1, 4 and 2^-968).
INSTANTIATE_TEST_SUITE_P(
    EdgeValues, PowerHalfOf,
    ::testing::Values(EdgeCase{0.0, 0.0}, EdgeCase{0.0, -0.0},  // +0 for either zero
                      EdgeCase{0x1p-537, limits::denorm_min()},
                      EdgeCase{0x1.fffffffffffffp-512, limits::min() - limits::denorm_min()},
                      EdgeCase{0x1p-511, limits::min()}, EdgeCase{0x1p-484, 0x1p-968},
                      EdgeCase{0x1.0000000000001p-484, 0x1.0000000000001p-968},  // sqrt: 0x1p-484
                      EdgeCase{0x1p-484, 0x1.fffffffffffffp-969},  // sqrt: 0x1.fffffffffffffp-485
                      EdgeCase{1.0, 1.0}, EdgeCase{2.0, 4.0}, EdgeCase{0.5, 0.25},
                      EdgeCase{0x1p511, 0x1p1022}, EdgeCase{0x1.6a09e667f3bcdp+0, 2.0},
                      EdgeCase{1.0, 0x1.fffffffffffffp-1},  // sqrt: 0x1.fffffffffffffp-1
                      EdgeCase{1.0, 0x1.0000000000001p0}, EdgeCase{2.0, 0x1.0000000000001p2},
                      EdgeCase{0x1.fffffffffffffp+0, 0x1.fffffffffffffp1}, EdgeCase{3.0, 9.0},
                      EdgeCase{100.0, 10000.0}, EdgeCase{0x1.fffffffffffffp+511, limits::max()},
                      EdgeCase{limits::infinity(), limits::infinity()},
                      EdgeCase{limits::infinity(), -limits::infinity()},  // pow(-inf, 0.5) = +inf
                      EdgeCase{NaN, NaN}, EdgeCase{NaN, -NaN}, EdgeCase{NaN, -1.0},
                      EdgeCase{NaN, -limits::denorm_min()}, EdgeCase{NaN, -limits::max()}));

// Values of every kind: random bit patterns (every magnitude, subnormals too), lengths of the
// sizes structures have, squares of doubles and their neighbours, and the squares of midpoints
// between neighbouring doubles with their neighbours, where the root lies close to half an ulp.
TEST(PowerHalf, EqualsThePowerBitForBitOverMillionsOfValues) {
  std::mt19937_64 random(20261224);
  std::uniform_int_distribution<std::uint64_t> finite_bits(0, 0x7fefffffffffffff);
  std::uniform_real_distribution<double> decade(-12.0, 12.0);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::vector<double> xs;
  xs.reserve(3'200'000);
  for (int i = 0; i < 400'000; ++i) xs.push_back(std::bit_cast<double>(finite_bits(random)));
  for (int i = 0; i < 800'000; ++i) xs.push_back(mantissa(random) * std::pow(10.0, decade(random)));
  for (int i = 0; i < 200'000; ++i) {
    const double s = mantissa(random) * std::pow(10.0, decade(random));
    const double x = s * s;
    xs.push_back(x);
    xs.push_back(std::nextafter(x, 0.0));
    xs.push_back(std::nextafter(x, limits::infinity()));
  }
  for (int i = 0; i < 200'000; ++i) {
    // m + ulp/2 squared, m*ulp exact: x lies within half its own ulp of the midpoint's square.
    const double m = mantissa(random) * std::pow(10.0, decade(random));
    const double ulp = std::nextafter(m, limits::infinity()) - m;
    double x = std::fma(m, m, m * ulp);
    for (int k = 0; k < 2; ++k) x = std::nextafter(x, 0.0);
    for (int k = 0; k < 5; ++k, x = std::nextafter(x, limits::infinity())) xs.push_back(x);
  }

  long long differ_from_sqrt = 0, wrong = 0;
  for (const double x : xs) {
    if (!same_as_pow(x)) {
      if (++wrong <= 5) ADD_FAILURE() << std::hexfloat << "x " << x;
      continue;
    }
    if (power_half(x) != std::sqrt(x)) ++differ_from_sqrt;
  }
  EXPECT_EQ(0, wrong) << "of " << xs.size();
  // The values reach the roots where the power is not the correctly rounded square root.
  EXPECT_LT(0, differ_from_sqrt);
}

}  // namespace
