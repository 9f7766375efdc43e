// The deck writer: fields and records in the reader's columns.
// Holds   the columns of F_KOOR_RECORD "(A1,I4,5X,3F10.0)", F_ELEM_RECORD "(A1,I4,5I5)",
//         F_REFE_RECORD "(A1,I4,5X,7F10.0)", F_REFE_CONTINUATION "(A1,I4,5X,2F10.0)",
//         F_RAND_RECORD "(A1,I4,5X,3(A2,8X,F10.0))",
//         F_RAND_CONTINUATION "(A1,9X,3(A2,8X,F10.0))", F_BELA_RECORD "(A1,I4,I5,6F10.0)",
//         F_EIGE_RECORD "(A1,I4,I5,4F10.0)", and of
//         the *DRU and *TYP records "(A4,2X,6(6X,A1))", "(A4,3X,3(6X,I1),6X,2F2.0,7X,6A2)";
//         and the free-field records of the large mode (input/reader_state.hpp).
#include "in_process/deck_writer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "input/input.hpp"

namespace deck_writer {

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

std::string mark(bool last) { return last ? "*" : " "; }

// An integer in its fixed columns; one that does not fit would shift every field after it.
std::string fixed_integer(long long v, int width) {
  std::string s = integer_field(v, width);
  if (static_cast<int>(s.size()) > width)
    throw std::invalid_argument(std::to_string(v) + " passt nicht in " + std::to_string(width) +
                                " Spalten: der Block braucht Freiformat-Sätze (FREI)");
  return s;
}

std::string line(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s + "\n";
}

// A name in its two columns.
std::string name_field(const std::string& n) { return (n + "  ").substr(0, 2); }

// A free-field record: the mark, then every field after a comma ("*,5,800.,0.").
std::string free_line(bool last, const std::vector<std::string>& fields) {
  std::string s = mark(last);
  for (const std::string& f : fields) s += "," + f;
  return line(s);
}

std::string trimmed_name(const std::string& n) {
  std::string s = name_field(n);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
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

std::string integer_field(long long v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*lld", width, v);
  return buf;
}

std::string dru_record(std::string_view f) {
  const char* const labels[] = {"   TEST:", " ECHO:", " VERS:", " KRAF:", " REAK:", " DATP:"};
  std::string s = "*DRU";
  for (std::size_t k = 0; k < 6; ++k) s += labels[k] + std::string(1, f.at(k));
  return line(s);
}

std::string typ_record(int NDIM, int NFG, const std::vector<double>& types,
                       const std::vector<std::string>& names) {
  std::string s = "*TYP    NDIM=" + std::to_string(NDIM) + " NFG =" + std::to_string(NFG) +
                  " NTYP=" + std::to_string(types.size()) + " ETYP=";
  for (std::size_t t = 0; t < 2; ++t)
    s += t < types.size() ? integer_field(static_cast<long long>(types[t]), 2) : "  ";
  s += " NAMEN=";
  for (const std::string& n : names) s += name_field(n);
  return line(s);
}

std::string keyword_line(std::string_view keyword, std::string_view text) {
  return line(std::string(keyword) + (text.empty() ? "" : " " + std::string(text)));
}

// The fewest fixed decimals, then the shortest exponent form, that read back exactly; the first
// of equal length wins. Tries that cannot read back are left out: no decimal of fewer
// significant digits than the shortest exact one (std::to_chars) reads back, and a rounded
// fixed form has at most the integer digits (one more after a carry) plus its decimals. After
// the first exact exponent form, a longer mantissa gains at most one character of exponent (a
// carry), so none is shorter.
std::string free_real(double v) {
  if (v == 0.0) v = 0.0;  // no "-0."
  char shortest[64];
  const auto written =
      std::to_chars(shortest, shortest + sizeof shortest, v, std::chars_format::scientific);
  const std::string_view s(shortest, static_cast<std::size_t>(written.ptr - shortest));
  const std::size_t e = s.find('e');  // "1.25e+05": mantissa, sign, digits
  const std::string_view mantissa = s.substr(0, e);
  int exponent = 0;
  std::from_chars(s.data() + e + 2, s.data() + s.size(), exponent);
  if (s[e + 1] == '-') exponent = -exponent;
  int significant = 0;  // the digits of the shortest exact mantissa
  for (char ch : mantissa) significant += ch >= '0' && ch <= '9' ? 1 : 0;
  const int integer_digits = exponent >= 0 ? exponent + 1 : 0;

  std::string best;
  auto consider = [&](const std::string& t) {
    if (std::strtod(t.c_str(), nullptr) != v) return false;
    if (best.empty() || t.size() < best.size()) best = t;
    return true;
  };
  for (int decimals = std::max(0, significant - integer_digits - 1); decimals <= 17 && best.empty();
       ++decimals)
    consider(fixed(v, decimals));
  for (int digits = significant; digits <= 17; ++digits)
    if (consider(scientific(v, digits))) break;
  return best;
}

std::string keyword_line(std::string_view keyword, Layout layout) {
  return keyword_line(keyword, layout == Layout::Free ? "FREI" : "");
}

std::string koor_record(bool last, int node, std::span<const double> x, Layout layout) {
  if (layout == Layout::Free) {
    std::vector<std::string> f{std::to_string(node)};
    for (double v : x) f.push_back(free_real(v));
    return free_line(last, f);
  }
  std::string s = mark(last) + fixed_integer(node, 4) + "     ";
  for (double v : x) s += real_field(v);
  return line(s);
}

std::string elem_record(bool last, int number, int reference, std::span<const int> nodes,
                        Layout layout) {
  if (layout == Layout::Free) {
    std::vector<std::string> f{std::to_string(number), std::to_string(reference),
                               std::to_string(nodes.size())};
    for (int n : nodes) f.push_back(std::to_string(n));
    return free_line(last, f);
  }
  // More than three nodes: the record marked "+", nodes 4 on in its continuation, whose
  // column 1 is the element's mark.
  const bool continued = nodes.size() > ELEM_RECORD_NODES;
  std::string s = (continued ? std::string(1, ELEM_CONTINUED) : mark(last)) +
                  fixed_integer(number, 4) + fixed_integer(reference, 5) +
                  fixed_integer(static_cast<long long>(nodes.size()), 5);
  for (std::size_t k = 0; k < nodes.size() && k < ELEM_RECORD_NODES; ++k)
    s += fixed_integer(nodes[k], 5);
  if (!continued) return line(s);
  std::string more = mark(last) + std::string(14, ' ');
  for (std::size_t k = ELEM_RECORD_NODES; k < nodes.size(); ++k) more += fixed_integer(nodes[k], 5);
  return line(s) + line(more);
}

std::string refe_record(bool last, int number, double type, std::span<const double> values,
                        Layout layout) {
  if (layout == Layout::Free) {
    std::vector<std::string> f{std::to_string(number), free_real(type)};
    for (double v : values) f.push_back(free_real(v));
    return free_line(last, f);
  }
  std::string s = mark(last) + fixed_integer(number, 4) + "     " + real_field(type);
  for (double v : values) s += real_field(v);
  return line(s);
}

std::string refe_shear_entry(bool last, int number, double type, std::span<const double> values,
                             std::span<const double, 2> shear, Layout layout) {
  if (layout == Layout::Free) {
    std::vector<std::string> f{std::to_string(number), free_real(type)};
    for (std::size_t k = 0; k < 6; ++k)
      f.push_back(k < values.size() ? free_real(values[k]) : std::string());
    for (double v : shear) f.push_back(free_real(v));
    return free_line(last, f);
  }
  std::string s =
      std::string(1, REFE_CONTINUED) + fixed_integer(number, 4) + "     " + real_field(type);
  for (double v : values) s += real_field(v);
  std::string more = mark(last) + "         ";
  for (double v : shear) more += real_field(v);
  return line(s) + line(more);
}

std::string rand_entry(bool last, int node,
                       const std::vector<std::pair<std::string, double>>& slots, int NFG,
                       Layout layout) {
  if (layout == Layout::Free) {
    std::vector<std::string> f{std::to_string(node)};
    for (const auto& [name, value] : slots) {
      f.push_back(trimmed_name(name));
      f.push_back(free_real(value));
    }
    return free_line(last, f);
  }
  auto slot = [&](std::size_t j) {
    if (j >= slots.size()) return std::string(20, ' ');
    return name_field(slots[j].first) + "        " + real_field(slots[j].second);
  };
  const bool two_records = NFG > 3;
  std::string s = line(mark(last && !two_records) + fixed_integer(node, 4) + "     " + slot(0) +
                       slot(1) + slot(2));
  if (two_records) s += line(mark(last) + "         " + slot(3) + slot(4) + slot(5));
  return s;
}

std::string bela_record(bool last, int node, int load_case, std::span<const double> values,
                        Layout layout) {
  if (layout == Layout::Free) {
    std::vector<std::string> f{std::to_string(node), std::to_string(load_case)};
    for (double v : values) f.push_back(free_real(v));
    return free_line(last, f);
  }
  std::string s = mark(last) + fixed_integer(node, 4) + fixed_integer(load_case, 5);
  for (double v : values) s += real_field(v);
  return line(s);
}

std::string gele_entry(bool last, int element, int end,
                       const std::vector<std::pair<std::string, double>>& slots, int NFG,
                       Layout layout) {
  if (layout == Layout::Free) {
    std::vector<std::string> f{std::to_string(element), std::to_string(end)};
    for (const auto& [name, value] : slots) {
      f.push_back(trimmed_name(name));
      f.push_back(free_real(value));
    }
    return free_line(last, f);
  }
  auto slot = [&](std::size_t j) {
    if (j >= slots.size()) return std::string(20, ' ');
    return name_field(slots[j].first) + "        " + real_field(slots[j].second);
  };
  const bool two_records = NFG > 3;
  std::string s = line(mark(last && !two_records) + fixed_integer(element, 4) +
                       fixed_integer(end, 5) + slot(0) + slot(1) + slot(2));
  if (two_records) s += line(mark(last) + "         " + slot(3) + slot(4) + slot(5));
  return s;
}

std::string fede_entry(bool last, int node,
                       const std::vector<std::pair<std::string, double>>& slots, int NFG,
                       Layout layout) {
  return rand_entry(last, node, slots, NFG, layout);
}

std::string eige_record(bool last, int load_case, int reference, double gamma,
                        std::span<const double, 3> g, Layout layout) {
  if (layout == Layout::Free) {
    std::vector<std::string> f{std::to_string(load_case), std::to_string(reference),
                               free_real(gamma)};
    for (double v : g) f.push_back(free_real(v));
    return free_line(last, f);
  }
  std::string s =
      mark(last) + fixed_integer(load_case, 4) + fixed_integer(reference, 5) + real_field(gamma);
  for (double v : g) s += real_field(v);
  return line(s);
}

std::string stla_record(bool last, int element, int load_case, const std::string& kind,
                        const std::string& direction, std::span<const double> values,
                        Layout layout) {
  if (layout == Layout::Free) {
    std::vector<std::string> f{std::to_string(element), std::to_string(load_case),
                               trimmed_name(kind), trimmed_name(direction)};
    for (double v : values) f.push_back(free_real(v));
    return free_line(last, f);
  }
  std::string s = mark(last) + fixed_integer(element, 4) + fixed_integer(load_case, 5) + "  " +
                  name_field(kind) + "  " + name_field(direction) + "  ";
  for (double v : values) s += real_field(v);
  return line(s);
}

}  // namespace deck_writer
