#include "support/deck.hpp"

#include <cstdio>
#include <stdexcept>

namespace testing_support {

namespace {
std::string int_field(int v, int w) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*d", w, v);
  std::string s(buf);
  if (static_cast<int>(s.size()) != w) throw std::invalid_argument("integer does not fit");
  return s;
}
std::string name_field(const std::string& n) { return (n + "  ").substr(0, 2); }
}  // namespace

std::string field10(double v) {
  // Shortest %g form with a point that fits ten columns.
  for (int digits = 9; digits >= 1; --digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", digits, v);
    std::string s(buf);
    if (s.find('.') == std::string::npos && s.find('E') == std::string::npos) s += ".";
    if (s.size() <= 10 && std::stod(s) == v) return std::string(10 - s.size(), ' ') + s;
  }
  for (int digits = 9; digits >= 1; --digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", digits, v);
    std::string s(buf);
    if (s.size() <= 10) return std::string(10 - s.size(), ' ') + s;
  }
  throw std::invalid_argument("value does not fit ten columns");
}

std::string Deck::command_file(const std::string& six_flags) const {
  std::string dru = "*DRU  ";  // "(A4,2X,6(6X,A1))": flag k in column 6 + 7k
  for (int k = 0; k < 6; ++k) dru += "      " + std::string(1, six_flags.at(k));
  // *TYP: "(A4,3X,3(6X,I1),6X,2F2.0,7X,6A2)"
  std::string typ = "*TYP   ";
  typ += "      " + int_field(ndim, 1);
  typ += "      " + int_field(nfg, 1);
  typ += "      " + int_field(static_cast<int>(type_codes.size()), 1);
  typ += "      ";
  for (std::size_t t = 0; t < 2; ++t)
    typ += t < type_codes.size() ? int_field(static_cast<int>(type_codes[t]), 2) : "  ";
  typ += "       ";
  for (const auto& n : names) typ += name_field(n);
  return dru + "\n" + typ + "\n";
}

std::string Deck::structure_file() const {
  std::string s;
  auto marker = [](std::size_t i, std::size_t n) { return i + 1 == n ? "*" : " "; };

  s += "KOOR\n";
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const auto& n = nodes[i];
    s += marker(i, nodes.size()) + int_field(n.number, 4) + "     ";
    for (int l = 0; l < ndim; ++l) s += field10(n.x[static_cast<std::size_t>(l)]);
    s += "\n";
  }
  s += "ELEM\n";
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const auto& e = elements[i];
    s += marker(i, elements.size()) + int_field(e.number, 4) + int_field(e.reference, 5) +
         int_field(static_cast<int>(e.nodes.size()), 5);
    for (int k : e.nodes) s += int_field(k, 5);
    s += "\n";
  }
  s += "REFE\n";
  for (std::size_t i = 0; i < references.size(); ++i) {
    const auto& r = references[i];
    s += marker(i, references.size()) + int_field(r.number, 4) + "     ";
    for (double v : r.values) s += field10(v);
    s += "\n";
  }
  s += "RAND\n";
  for (std::size_t i = 0; i < supports.size(); ++i) {
    const auto& b = supports[i];
    auto slot = [&](std::size_t j) {
      if (j < b.slots.size())
        return name_field(b.slots[j].first) + "        " + field10(b.slots[j].second);
      return std::string(20, ' ');
    };
    const bool two_records = nfg > 3;
    s += std::string(two_records ? " " : marker(i, supports.size())) + int_field(b.node, 4) +
         "     " + slot(0) + slot(1) + slot(2) + "\n";
    if (two_records) s += std::string(marker(i, supports.size())) + "         " + slot(3) + slot(4) + slot(5) + "\n";
  }
  s += "BELA\n";
  for (std::size_t i = 0; i < loads.size(); ++i) {
    const auto& l = loads[i];
    s += marker(i, loads.size()) + int_field(l.node, 4) + int_field(l.load_case, 5);
    for (int k = 0; k < nfg; ++k) s += field10(l.components[static_cast<std::size_t>(k)]);
    s += "\n";
  }
  s += "ENDE\n";
  return s;
}

}  // namespace testing_support
