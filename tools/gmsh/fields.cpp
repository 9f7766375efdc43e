// Reals for the ten-column input fields of the structure file.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "gmsh/import.hpp"

namespace gmshimport {

namespace {

constexpr std::size_t FIELD_WIDTH = 10;
constexpr std::size_t TEXT_WIDTH = 9;  // one blank keeps neighbouring fields apart for the eye

// Fixed notation with the given decimals, the point always written ("30000.").
std::string fixed(double v, int decimals) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s(buf);
  if (s.find('.') == std::string::npos) s += ".";
  return s;
}

// Exponent notation with the given significant digits, the exponent without "+" and leading
// zeros ("1.5E-5"), so that more digits fit.
std::string scientific(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*E", digits - 1, v);
  std::string s(buf);
  const std::size_t e = s.find('E');
  std::string mantissa = s.substr(0, e);
  if (mantissa.find('.') == std::string::npos) mantissa += ".";
  std::string exponent = s.substr(e + 1);
  const bool minus = exponent[0] == '-';
  exponent = exponent.substr(1);
  while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
  return mantissa + "E" + (minus ? "-" : "") + exponent;
}

}  // namespace

std::string real_field(double v) {
  if (v == 0.0) v = 0.0;  // no "-0."
  // The fewest characters that read back exactly, fixed notation first, within nine columns,
  // else within all ten; failing both, the nine-column text that comes closest.
  std::string best;
  double best_error = std::numeric_limits<double>::infinity();
  auto exact = [&](const std::string& s, std::size_t width) {
    if (s.size() > width) return false;
    const double error = std::fabs(std::strtod(s.c_str(), nullptr) - v);
    if (width == TEXT_WIDTH && error < best_error) {
      best = s;
      best_error = error;
    }
    if (error != 0.0) return false;
    best = s;
    return true;
  };
  auto search = [&](std::size_t width) {
    for (int decimals = 0; decimals < static_cast<int>(width); ++decimals)
      if (exact(fixed(v, decimals), width)) return true;
    for (int digits = 1; digits <= 17; ++digits)
      if (exact(scientific(v, digits), width)) return true;
    return false;
  };
  if (!search(TEXT_WIDTH)) {
    const std::string closest = best;
    if (!search(FIELD_WIDTH)) best = closest;
  }
  return std::string(FIELD_WIDTH - best.size(), ' ') + best;
}

}  // namespace gmshimport
