// Combinations of load cases: "K1 = 1.35*LF1 + 1.5*LF2" parsed, and its results by
// superposition. Everything the export holds is linear in the loads but a plane element's
// equivalent stress, which is formed anew from the combined components with the report's formula.
// Stops   a malformed expression: message naming the 1-based position and what is expected; an
//         unknown load case: message naming it.
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "auswertung/auswertung.hpp"
#include "elements/element_kinds.hpp"
#include "elements/elements.hpp"

namespace auswertung {

namespace {

// A cursor over the expression that skips blanks.
struct Scan {
  const std::string& s;
  std::size_t at = 0;
  void blanks() {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
  }
  bool peek(char c) {
    blanks();
    return at < s.size() && s[at] == c;
  }
  std::string where() const { return "an Stelle " + std::to_string(at + 1); }
  std::string found() const {
    return at < s.size() ? "\"" + std::string(1, s[at]) + "\"" : "das Ende";
  }
};

bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

std::string fault(const Scan& sc, const std::string& expected) {
  return "Kombination \"" + sc.s + "\": " + sc.where() + " " + expected + " erwartet, " +
         sc.found() + " gefunden";
}

// A load case reference LF<n>; false when none stands here.
bool load_case(Scan& sc, std::string& name) {
  sc.blanks();
  const std::size_t start = sc.at;
  if (sc.at + 2 >= sc.s.size() || std::toupper(static_cast<unsigned char>(sc.s[sc.at])) != 'L' ||
      std::toupper(static_cast<unsigned char>(sc.s[sc.at + 1])) != 'F')
    return false;
  std::size_t end = sc.at + 2;
  while (end < sc.s.size() && std::isdigit(static_cast<unsigned char>(sc.s[end])) != 0) ++end;
  if (end == sc.at + 2 || end - sc.at - 2 > 9 || (end < sc.s.size() && is_name_char(sc.s[end])))
    return false;
  name = "LF" + std::to_string(std::atoi(sc.s.c_str() + start + 2));
  sc.at = end;
  return true;
}

// A factor: digits with an optional point and exponent.
bool number(Scan& sc, double& v) {
  sc.blanks();
  const char* begin = sc.s.c_str() + sc.at;
  if (sc.at >= sc.s.size() ||
      !(std::isdigit(static_cast<unsigned char>(*begin)) != 0 || *begin == '.'))
    return false;
  char* end = nullptr;
  v = std::strtod(begin, &end);
  if (end == begin || !std::isfinite(v)) return false;
  sc.at += static_cast<std::size_t>(end - begin);
  return true;
}

}  // namespace

std::string parse_combination(const std::string& text, Combination& c) {
  c = Combination{};
  Scan sc{text};
  // The name before "=".
  sc.blanks();
  const std::size_t start = sc.at;
  while (sc.at < text.size() && is_name_char(text[sc.at])) ++sc.at;
  if (sc.at == start || std::isalpha(static_cast<unsigned char>(text[start])) == 0)
    return fault(sc, "ein Name (Buchstabe, dann Buchstaben, Ziffern, _)");
  c.name = text.substr(start, sc.at - start);
  {
    Scan probe{c.name};
    std::string ignored;
    if (load_case(probe, ignored) && probe.at == c.name.size()) {
      sc.at = start;
      return "Kombination \"" + text + "\": an Stelle " + std::to_string(start + 1) +
             " ist der Name \"" + c.name + "\" der eines Lastfalls";
    }
  }
  if (!sc.peek('=')) return fault(sc, "\"=\"");
  ++sc.at;

  // Terms: [sign] [factor *] LF<n>, the first sign optional.
  bool first = true;
  while (true) {
    double sign = 1.0;
    if (sc.peek('+') || sc.peek('-')) {
      sign = sc.s[sc.at] == '-' ? -1.0 : 1.0;
      ++sc.at;
    } else if (!first) {
      if (sc.at < text.size()) return fault(sc, "\"+\", \"-\" oder das Ende");
      break;
    }
    Term term{sign, ""};
    double factor = 0.0;
    if (number(sc, factor)) {
      term.factor *= factor;
      if (!sc.peek('*')) return fault(sc, "\"*\"");
      ++sc.at;
    }
    if (!load_case(sc, term.load_case)) return fault(sc, "ein Lastfall (LF1, LF2, ...)");
    c.terms.push_back(term);
    first = false;
    sc.blanks();
    if (sc.at >= text.size()) break;
  }
  return {};
}

namespace {

template <class Key>
void add_nodal(std::map<Key, std::vector<double>>& into,
               const std::map<Key, std::vector<double>>& from, double factor, std::size_t width) {
  for (const auto& [node, v] : from) {
    auto [it, fresh] = into.emplace(node, std::vector<double>(width, 0.0));
    for (std::size_t k = 0; k < v.size(); ++k) it->second[k] += factor * v[k];
  }
}

void add(std::vector<double>& into, const std::vector<double>& from, double factor) {
  for (std::size_t i = 0; i < from.size(); ++i) into[i] += factor * from[i];
}

// SIGV of every plane element (a triangle, a quadrilateral) from its combined SIGMAXX, SIGMAYY,
// TAUXY: the kinds whose values are one set per element and name SIGV.
void equivalent_stresses(const std::vector<ElementKey>& keys, std::vector<double>& values) {
  std::map<int, std::map<std::string, std::size_t>> triangles;
  const auto plane = [](const std::string& kind) {
    const ElementKindRow* row = kind_named(kind);
    if (row == nullptr || row->values_per_node) return false;
    for (const std::string_view name : row->value_names)
      if (name == "SIGV") return true;
    return false;
  };
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (plane(keys[i].kind)) triangles[keys[i].element][keys[i].value] = i;
  for (auto& triangle : triangles) {
    std::map<std::string, std::size_t>& at = triangle.second;
    if (at.count("SIGV") == 0) continue;
    auto value = [&](const char* n) { return at.count(n) != 0 ? values[at[n]] : 0.0; };
    const double sxx = value("SIGMAXX"), syy = value("SIGMAYY"), txy = value("TAUXY");
    values[at["SIGV"]] = power_half(sxx * sxx + syy * syy - sxx * syy + 3.0 * (txy * txy));
  }
}

}  // namespace

std::string combine(const Results& r, const Combination& c, Case& out) {
  out = Case{c.name,
             {},
             {},
             {},
             std::vector<double>(r.element_keys.size(), 0.0),
             std::vector<double>(r.reaction_keys.size(), 0.0),
             {}};
  for (const auto& [node, x] : r.nodes) out.displacements[node].assign(r.dofs.size(), 0.0);
  for (const Term& t : c.terms) {
    const Case* from = nullptr;
    for (const Case& lc : r.cases)
      if (lc.name == t.load_case) from = &lc;
    if (from == nullptr)
      return "Kombination " + c.name + ": Lastfall " + t.load_case + " ist nicht im Export";
    add_nodal(out.loads, from->loads, t.factor, r.dofs.size());
    add_nodal(out.element_loads, from->element_loads, t.factor, r.dofs.size());
    add_nodal(out.displacements, from->displacements, t.factor, r.dofs.size());
    add(out.element_values, from->element_values, t.factor);
    add(out.reactions, from->reactions, t.factor);
  }
  equivalent_stresses(r.element_keys, out.element_values);
  combine_stations(r, c, out);
  // The bound of the export's values holds for a combination too, so that its sums stay finite.
  bool within = true;
  const auto check = [&within](const std::vector<double>& v) {
    for (double x : v) within = within && std::abs(x) <= 1e150;
  };
  for (const auto& node : out.loads) check(node.second);
  for (const auto& node : out.element_loads) check(node.second);
  for (const auto& node : out.displacements) check(node.second);
  check(out.element_values);
  check(out.reactions);
  if (!within) return "Kombination " + c.name + ": ein Wert wird größer als 1e150";
  return {};
}

}  // namespace auswertung
