// Numbers as the picture and the messages show them, and the automatic deformation scale.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plot/plot.hpp"

namespace plot {

std::string number_text(double v, int digits) {
  if (!std::isfinite(v)) return "?";
  if (v == 0.0) return "0";
  char buf[64];
  const double a = std::fabs(v);
  if (a >= 1e-4 && a < 1e6) {
    // Fixed notation with the digits asked for, trailing zeros dropped.
    const int magnitude = static_cast<int>(std::floor(std::log10(a)));
    const int decimals = std::max(0, digits - 1 - magnitude);
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
  }
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

double automatic_scale(const std::vector<Vec3>& nodes, const Translations& u) {
  // The structure's size: its longest extent along an axis.
  double size = 0.0;
  for (std::size_t i = 0; i < 3; ++i) {
    double lo = 0.0, hi = 0.0;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
      lo = n == 0 ? nodes[n][i] : std::min(lo, nodes[n][i]);
      hi = n == 0 ? nodes[n][i] : std::max(hi, nodes[n][i]);
    }
    size = std::max(size, hi - lo);
  }
  double largest = 0.0;
  for (const Vec3& d : u) largest = std::max(largest, std::hypot(d[0], d[1], d[2]));
  if (size == 0.0) size = 1.0;
  // Translations of the order of the solver's rounding at supports are no deformation.
  if (!(largest > 1e-12 * size)) return 0.0;

  // A tenth of the size, to the nearest of 1, 2, 5 times a power of ten (in logarithm).
  const double wanted = 0.1 * size / largest;
  const double decade = std::pow(10.0, std::floor(std::log10(wanted)));
  double best = decade;
  for (double step : {1.0, 2.0, 5.0, 10.0})
    if (std::fabs(std::log(step * decade / wanted)) < std::fabs(std::log(best / wanted)))
      best = step * decade;
  return best;
}

Colour stress_colour(double t) {
  // Blue, cyan, green, yellow, red: low to high, still telling neighbours apart in print.
  static constexpr Colour stops[] = {{0.19, 0.32, 0.78},
                                     {0.25, 0.72, 0.88},
                                     {0.42, 0.78, 0.36},
                                     {0.98, 0.84, 0.22},
                                     {0.86, 0.19, 0.13}};
  constexpr int last = 4;
  if (!(t > 0.0)) t = 0.0;
  if (t > 1.0) t = 1.0;
  const double x = t * last;
  const int i = std::min(last - 1, static_cast<int>(x));
  const double f = x - i;
  const Colour& a = stops[i];
  const Colour& b = stops[i + 1];
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

}  // namespace plot
