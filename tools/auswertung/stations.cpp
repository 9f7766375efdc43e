// The section forces along loaded beams (the export's STAMM-schnittgroessen.csv: LASTFALL,
// ELEMENT,X and N,Q,M of a plane beam or N,QY,QZ,MT,MY,MZ of a space beam, the program's sign
// rule: the forces the part beyond X exerts on the part before it) read into the cases, and
// those of a combination by superposition.
// Holds   a combination's stations of a beam are the X at which every term that loads the beam
//         has a row (the eleven tenths at least, which every loaded case has to the bit); at a
//         single load, whose X has two rows (just before, just after), each side is summed with
//         the same side of the others (a side a term lacks: its one row). A term that does not
//         load the beam adds its section forces of an unloaded span: N, Q, MT constant, the
//         bending moments linear between its ends, from the end forces (the first end's turned:
//         the section at 0 faces back, at L forward).
// Stops   a table not as the program writes it (a row of an element that is no beam with two
//         end nodes in the element table among them): the message naming the file and the line.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "auswertung/auswertung.hpp"
#include "auswertung/csv_table.hpp"

namespace auswertung {

namespace {

std::vector<std::string> names_of(bool space) {
  return space ? std::vector<std::string>{"N", "QY", "QZ", "MT", "MY", "MZ"}
               : std::vector<std::string>{"N", "Q", "M"};
}

bool number(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(v) && std::abs(v) <= 1e150;
}

// The end forces of element e in case c, by the export's value names at end 0 or 1.
struct Ends {
  std::map<std::string, std::array<double, 2>> by_name;
  std::array<int, 2> nodes{0, 0};
};
Ends ends_of(const Results& r, const Case& c, int element) {
  Ends out;
  std::string first;
  for (std::size_t i = 0; i < r.element_keys.size(); ++i) {
    const ElementKey& k = r.element_keys[i];
    if (k.element != element || k.node.empty()) continue;
    if (first.empty()) first = k.node;
    const int end = k.node == first ? 0 : 1;
    out.nodes[static_cast<std::size_t>(end)] = std::atoi(k.node.c_str());
    out.by_name[k.value][static_cast<std::size_t>(end)] = c.element_values[i];
  }
  return out;
}

double length_of(const Results& r, const Ends& e) {
  const auto& a = r.nodes.at(e.nodes[0]);
  const auto& b = r.nodes.at(e.nodes[1]);
  return std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
}

// The section forces at x of a beam without loads in the case, in the table's sign rule.
std::vector<double> unloaded(const Results& r, const Ends& e, double x) {
  const double L = length_of(r, e);
  const double t = L > 0.0 ? x / L : 0.0;
  const auto at = [&](const char* name) {
    const auto it = e.by_name.find(name);
    return it == e.by_name.end() ? std::array<double, 2>{0.0, 0.0} : it->second;
  };
  const auto constant = [&](const char* name) { return -at(name)[0]; };
  const auto linear = [&](const char* name) {
    const std::array<double, 2> v = at(name);
    return (1.0 - t) * -v[0] + t * v[1];
  };
  if (r.dofs.size() == 6)
    return {constant("FLAENGS"), constant("FQUERY"), constant("FQUERZ"),
            constant("MTORS"),   linear("MBY"),      linear("MBZ")};
  return {constant("FLAENGS"), constant("FQUER"), linear("MBZ")};
}

}  // namespace

std::string read_stations(const std::string& stem, Results& r) {
  const std::string file = stem + "-schnittgroessen.csv";
  if (!std::filesystem::exists(file)) return {};
  CsvTable t;
  if (std::string f = t.open(file); !f.empty()) return f;
  const bool space = r.dofs.size() == 6;
  std::vector<std::string> expected{"LASTFALL", "ELEMENT", "X"};
  for (const std::string& n : names_of(space)) expected.push_back(n);
  if (t.header != expected)
    return file + ", Zeile 1: Kopfzeile ist nicht die der Schnittgrößen (" +
           std::string(space ? "LASTFALL,ELEMENT,X,N,QY,QZ,MT,MY,MZ" : "LASTFALL,ELEMENT,X,N,Q,M") +
           ")";
  std::map<int, int> beam_ends;  // element -> the end nodes its rows of the element table name
  std::map<int, std::string> first;
  for (const ElementKey& k : r.element_keys)
    if (!k.node.empty() && first.emplace(k.element, k.node).first->second != k.node)
      beam_ends[k.element] = 2;
  for (CsvTable::Row row; t.next(row);) {
    const std::string at = file + ", Zeile " + std::to_string(row.line) + ": ";
    if (row.fields.size() != expected.size())
      return at + std::to_string(row.fields.size()) + " Felder statt " +
             std::to_string(expected.size());
    Case* c = nullptr;
    for (Case& lc : r.cases)
      if (lc.name == "LF" + row.fields[0]) c = &lc;
    if (c == nullptr) return at + "Lastfall \"" + row.fields[0] + "\" hat keine Verschiebungen";
    double element = 0.0;
    Station s;
    s.values.resize(expected.size() - 3);
    bool ok = number(row.fields[1], element) && element == std::floor(element) &&
              number(row.fields[2], s.x);
    for (std::size_t k = 0; ok && k < s.values.size(); ++k)
      ok = number(row.fields[k + 3], s.values[k]);
    if (!ok) return at + "ein Feld ist keine endliche Zahl";
    if (beam_ends.count(static_cast<int>(element)) == 0)
      return at + "Element " + row.fields[1] + " ist kein Balken der Elementtabelle";
    c->stations[static_cast<int>(element)].push_back(std::move(s));
  }
  if (!t.fault().empty()) return t.fault();
  r.has_stations = true;
  return {};
}

std::vector<Station> stations_of(const Results& r, const Case& c, int element) {
  if (const auto own = c.stations.find(element); own != c.stations.end()) return own->second;
  const Ends e = ends_of(r, c, element);
  const double L = length_of(r, e);
  return {{0.0, unloaded(r, e, 0.0)}, {L, unloaded(r, e, L)}};
}

void combine_stations(const Results& r, const Combination& k, Case& out) {
  std::vector<const Case*> cases;
  for (const Term& t : k.terms)
    for (const Case& c : r.cases)
      if (c.name == t.load_case) cases.push_back(&c);
  std::map<int, bool> elements;
  for (const Case* c : cases)
    for (const auto& [element, rows] : c->stations) elements[element] = true;
  for (const auto& [element, unused] : elements) {
    const Case* first = nullptr;
    for (const Case* c : cases)
      if (first == nullptr && c->stations.count(element) != 0) first = c;
    const std::vector<Station>& rows = first->stations.at(element);
    std::vector<Station> combined;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const double x = rows[i].x;
      const std::size_t side = i > 0 && rows[i - 1].x == x ? 1 : 0;
      Station s{x, std::vector<double>(rows[i].values.size(), 0.0)};
      bool everywhere = true;
      for (std::size_t n = 0; n < cases.size() && everywhere; ++n) {
        std::vector<double> v;
        const auto own = cases[n]->stations.find(element);
        if (own == cases[n]->stations.end()) {
          v = unloaded(r, ends_of(r, *cases[n], element), x);
        } else {
          std::vector<const Station*> at;
          for (const Station& o : own->second)
            if (o.x == x) at.push_back(&o);
          everywhere = !at.empty();
          if (everywhere) v = at[std::min(side, at.size() - 1)]->values;
        }
        for (std::size_t j = 0; everywhere && j < v.size(); ++j)
          s.values[j] += k.terms[n].factor * v[j];
      }
      if (everywhere) combined.push_back(std::move(s));
    }
    out.stations[element] = std::move(combined);
  }
}

}  // namespace auswertung
