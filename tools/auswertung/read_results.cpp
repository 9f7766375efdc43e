// The CSV export of tragwerk read into Results: five files of one stem, each with its header.
// Reads   STAMM-knoten.csv (KNOTEN,X,Y[,Z]), STAMM-verschiebungen.csv and STAMM-lasten.csv
//         (LASTFALL,KNOTEN,<names>), STAMM-elemente.csv (LASTFALL,ELEMENT,ART,KNOTEN,GROESSE,
//         WERT), STAMM-reaktionen.csv (LASTFALL,KNOTEN,FREIHEITSGRAD,WERT), and when it is there
//         STAMM-ersatzlasten.csv (LASTFALL,ELEMENT,KNOTEN,<names>), the loads on elements.
// Holds   the load cases are those of the displacements, in their order; a load, element or
//         reaction row of another load case, of a node without coordinates or of an unknown
//         degree of freedom is refused. A reaction given twice for one node and degree of
//         freedom (two boundary entries naming it) counts once. A table is taken only whole:
//         the rows as CsvTable reads them (each with its line end), every node displaced in each
//         load case, the element and reaction values of each load case the same (CaseRows).
// Stops   the first fault: message "datei, Zeile n: what", nothing read further.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "auswertung/auswertung.hpp"
#include "auswertung/csv_table.hpp"
#include "elements/element_kinds.hpp"

namespace auswertung {

namespace {

using Table = CsvTable;

std::string at_line(const Table& t, int line, const std::string& what) {
  return t.name + ", Zeile " + std::to_string(line) + ": " + what;
}

bool to_number(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it, so a stale ERANGE would otherwise
  // reject a good number.
  errno = 0;
  v = std::strtod(s.c_str(), &end);
  // The whole field must be consumed, so 12abc fails; isfinite turns away the nan and inf that
  // strtod accepts.
  return end == s.c_str() + s.size() && errno != ERANGE && std::isfinite(v);
}

// Beyond this no result of a structure lies; below it the sums and moments cannot overflow.
constexpr double LARGEST_VALUE = 1e150;

bool to_integer(const std::string& s, int& v) {
  // Nine digits give at most 999999999, which fits a 32-bit int, so atoi below cannot overflow.
  // Signs, blanks and decimal points fail the digit test.
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  v = std::atoi(s.c_str());
  return true;
}

std::string join(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& f : v) s += (s.empty() ? "" : ",") + f;
  return s;
}

std::string check_header(const Table& t, const std::vector<std::string>& expected) {
  if (t.header != expected)
    return t.name + ", Zeile 1: Kopfzeile \"" + join(t.header) + "\" statt \"" + join(expected) +
           "\"";
  return {};
}

// Must pass before a row's fields are accessed by position, since a short row would be read past
// its end.
std::string check_width(const Table& t, int line, const std::vector<std::string>& fields) {
  if (fields.size() != t.header.size())
    return at_line(
        t, line,
        std::to_string(fields.size()) + " Felder statt " + std::to_string(t.header.size()));
  return {};
}

// Leading zeros vanish through the integer, so the fields 2 and 02 both become LF2. Creating and
// finding cases both go through this name.
std::string load_case_name(int lf) { return "LF" + std::to_string(lf); }

// The case of a row's LASTFALL field; nullptr after setting fault.
Case* case_of(Results& r, const Table& t, int line, const std::string& field, std::string& fault) {
  int lf = 0;
  if (!to_integer(field, lf)) {
    fault = at_line(t, line, "Lastfall \"" + field + "\" ist keine Zahl");
    return nullptr;
  }
  // The pointer returned leads into r.cases; callers subtract r.cases.data() from it to get the
  // case index, so the vector must not grow while it is in use.
  for (Case& c : r.cases)
    if (c.name == load_case_name(lf)) return &c;
  fault = at_line(t, line, "Lastfall " + field + " hat keine Verschiebungen");
  return nullptr;
}

// A node field that names a node with coordinates.
std::string read_node(const Results& r, const Table& t, int line, const std::string& field,
                      int& node) {
  if (!to_integer(field, node)) return at_line(t, line, "Knoten \"" + field + "\" ist keine Zahl");
  if (r.nodes.find(node) == r.nodes.end())
    return at_line(t, line, "Knoten " + field + " hat keine Koordinaten");
  return {};
}

std::string read_value(const Table& t, int line, const std::string& column,
                       const std::string& field, double& v) {
  if (!to_number(field, v))
    return at_line(t, line, column + " \"" + field + "\" ist keine endliche Zahl");
  if (std::abs(v) > LARGEST_VALUE)
    return at_line(t, line, column + " \"" + field + "\" ist zu groß (höchstens 1e150)");
  return {};
}

// The last load case of the displacements has a row for every node of the coordinates, as
// every load case of the export has: fewer is a table cut off (line: the case's last row).
std::string every_node_displaced(const Table& t, const Results& r, int line) {
  if (r.cases.empty() || r.cases.back().displacements.size() == r.nodes.size()) return {};
  return at_line(t, line,
                 "Lastfall " + r.cases.back().name.substr(2) + " endet nach " +
                     std::to_string(r.cases.back().displacements.size()) + " von " +
                     std::to_string(r.nodes.size()) + " Knoten, die Tabelle ist unvollständig");
}

// The rows of the element or reaction table by load case: every load case of the export has
// the same values (those of the first case that has rows), so that a value one case lacks is a
// table cut off or two tables that do not belong together, never a zero.
class CaseRows {
 public:
  explicit CaseRows(std::size_t cases) : keys_(cases), last_line_(cases, 0) {}

  // Row line of case i gives value key (fresh: seen for the first time); text names the value.
  std::string add(const Table& t, const Results& r, std::size_t i, int line, std::size_t key,
                  bool fresh, const std::string& text) {
    if (first_ == NONE) first_ = i;
    if (fresh && i != first_)
      return at_line(t, line, text + " fehlt in Lastfall " + r.cases[first_].name.substr(2));
    keys_[i].push_back(key);
    last_line_[i] = line;
    return {};
  }

  // After the last row: each case has all keys values (a table of no rows has none to lack).
  std::string every_case_whole(const Table& t, const Results& r, std::size_t keys) {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      std::vector<std::size_t>& k = keys_[i];
      std::sort(k.begin(), k.end());
      const auto distinct = static_cast<std::size_t>(std::unique(k.begin(), k.end()) - k.begin());
      if (distinct == keys) continue;
      const std::string lf = "Lastfall " + r.cases[i].name.substr(2);
      if (distinct == 0)
        return at_line(t, t.last_line(), lf + " fehlt, die Tabelle ist unvollständig");
      return at_line(t, last_line_[i],
                     lf + " endet nach " + std::to_string(distinct) + " von " +
                         std::to_string(keys) + " Werten, die Tabelle ist unvollständig");
    }
    return {};
  }

 private:
  static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
  std::size_t first_ = NONE;                    // the first case that has rows
  std::vector<std::vector<std::size_t>> keys_;  // by case: the keys of its rows
  std::vector<int> last_line_;                  // by case: the line of its last row
};

std::string element_text(const ElementKey& key) {
  return "Element " + std::to_string(key.element) + " " + key.kind +
         (key.node.empty() ? "" : " Knoten " + key.node) + " " + key.value;
}

std::string read_nodes(Table& t, Results& r) {
  if (t.header == std::vector<std::string>{"KNOTEN", "X", "Y"}) {
    r.ndim = 2;
  } else if (t.header == std::vector<std::string>{"KNOTEN", "X", "Y", "Z"}) {
    r.ndim = 3;
  } else {
    return check_header(t, {"KNOTEN", "X", "Y", "Z"});
  }
  for (Table::Row row; t.next(row);) {
    const int line = row.line;
    const std::vector<std::string>& f = row.fields;
    if (std::string e = check_width(t, line, f); !e.empty()) return e;
    int node = 0;
    if (!to_integer(f[0], node)) return at_line(t, line, "Knoten \"" + f[0] + "\" ist keine Zahl");
    std::array<double, 3> x{};
    for (int i = 0; i < r.ndim; ++i)
      if (std::string e = read_value(t, line, t.header[i + 1], f[i + 1], x[i]); !e.empty())
        return e;
    if (!r.nodes.emplace(node, x).second)
      return at_line(t, line, "Knoten " + f[0] + " ist mehrfach angegeben");
  }
  return t.fault();
}

// Displacements or loads: LASTFALL,KNOTEN and one column per degree of freedom.
std::string read_nodal(Table& t, Results& r, bool loads) {
  if (t.header.size() < 3 || t.header.size() > 8 || t.header[0] != "LASTFALL" ||
      t.header[1] != "KNOTEN")
    return t.name + ", Zeile 1: Kopfzeile \"" + join(t.header) +
           "\" statt \"LASTFALL,KNOTEN,<1 bis 6 Freiheitsgrade>\"";
  const std::vector<std::string> dofs(t.header.begin() + 2, t.header.end());
  if (!loads) {
    r.dofs = dofs;
  } else if (dofs != r.dofs) {
    std::vector<std::string> expected{"LASTFALL", "KNOTEN"};
    expected.insert(expected.end(), r.dofs.begin(), r.dofs.end());
    return check_header(t, expected);
  }
  int previous_line = 1;
  for (Table::Row row; t.next(row);) {
    const int line = row.line;
    const std::vector<std::string>& f = row.fields;
    if (std::string e = check_width(t, line, f); !e.empty()) return e;
    int lf = 0;
    if (!loads) {
      if (!to_integer(f[0], lf))
        return at_line(t, line, "Lastfall \"" + f[0] + "\" ist keine Zahl");
      const std::string name = load_case_name(lf);
      if (r.cases.empty() || r.cases.back().name != name) {
        if (std::string e = every_node_displaced(t, r, previous_line); !e.empty()) return e;
        for (const Case& c : r.cases)
          if (c.name == name)
            return at_line(t, line, "Lastfall " + f[0] + " ist nicht in einem Block");
        r.cases.push_back(Case{name, {}, {}, {}, {}, {}, {}});
      }
    }
    std::string fault;
    Case* c = loads ? case_of(r, t, line, f[0], fault) : &r.cases.back();
    if (c == nullptr) return fault;
    int node = 0;
    if (std::string e = read_node(r, t, line, f[1], node); !e.empty()) return e;
    std::vector<double> v(dofs.size());
    for (std::size_t k = 0; k < dofs.size(); ++k)
      if (std::string e = read_value(t, line, dofs[k], f[k + 2], v[k]); !e.empty()) return e;
    auto& table = loads ? c->loads : c->displacements;
    auto [it, fresh] = table.emplace(node, std::vector<double>(dofs.size(), 0.0));
    if (!loads && !fresh)
      return at_line(t, line, "Knoten " + f[1] + " ist im Lastfall mehrfach angegeben");
    for (std::size_t k = 0; k < dofs.size(); ++k) it->second[k] += v[k];
    previous_line = line;
  }
  if (!t.fault().empty()) return t.fault();
  return loads ? std::string() : every_node_displaced(t, r, t.last_line());
}

// Whether the kind of the export (ART) has a value of the name (GROESSE).
// A value of the kind, or of a beam the relative displacement across one of its releases
// ("D" and the release's name: DNX, DQY, DMZ in the plane, DQZ, DMX, DMY too in space).
bool has_value(const ElementKindRow& kind, const std::string& value) {
  for (const std::string_view name : kind.value_names)
    if (name == value) return true;
  const bool space = kind.kind == ElementKind::SpaceBeam;
  if (kind.kind != ElementKind::PlaneBeam && !space) return false;
  for (const std::string_view r : {"NX", "QY", "MZ", "QZ", "MX", "MY"})
    if ((space || r == "NX" || r == "QY" || r == "MZ") && value == "D" + std::string(r))
      return true;
  return false;
}

std::string read_elements(Table& t, Results& r) {
  if (std::string e = check_header(t, {"LASTFALL", "ELEMENT", "ART", "KNOTEN", "GROESSE", "WERT"});
      !e.empty())
    return e;
  std::map<ElementKey, std::size_t> index;
  std::vector<std::vector<std::pair<std::size_t, double>>> per_case(r.cases.size());
  CaseRows rows(r.cases.size());
  for (Table::Row row; t.next(row);) {
    const int line = row.line;
    const std::vector<std::string>& f = row.fields;
    if (std::string e = check_width(t, line, f); !e.empty()) return e;
    std::string fault;
    Case* c = case_of(r, t, line, f[0], fault);
    if (c == nullptr) return fault;
    ElementKey key;
    if (!to_integer(f[1], key.element))
      return at_line(t, line, "Element \"" + f[1] + "\" ist keine Zahl");
    key.kind = f[2];
    key.node = f[3];
    key.value = f[4];
    const ElementKindRow* kind = kind_named(key.kind);
    if (kind == nullptr) return at_line(t, line, "unbekannte Elementart \"" + key.kind + "\"");
    if (!has_value(*kind, key.value))
      return at_line(t, line, "Größe \"" + key.value + "\" gibt es für " + key.kind + " nicht");
    int node = 0;
    if (kind->values_per_node) {
      if (std::string e = read_node(r, t, line, key.node, node); !e.empty()) return e;
    } else if (!key.node.empty()) {
      return at_line(t, line, "Knoten \"" + key.node + "\" bei " + key.kind + " (nur Balken)");
    }
    double v = 0.0;
    if (std::string e = read_value(t, line, "WERT", f[5], v); !e.empty()) return e;
    const auto [it, fresh] = index.emplace(key, r.element_keys.size());
    if (fresh) r.element_keys.push_back(key);
    const auto i = static_cast<std::size_t>(c - r.cases.data());
    if (std::string e = rows.add(t, r, i, line, it->second, fresh, element_text(key)); !e.empty())
      return e;
    per_case[i].push_back({it->second, v});
  }
  if (!t.fault().empty()) return t.fault();
  if (std::string e = rows.every_case_whole(t, r, r.element_keys.size()); !e.empty()) return e;
  for (std::size_t i = 0; i < r.cases.size(); ++i) {
    r.cases[i].element_values.assign(r.element_keys.size(), 0.0);
    for (const auto& [k, v] : per_case[i]) r.cases[i].element_values[k] = v;
  }
  return {};
}

std::string read_reactions(Table& t, Results& r) {
  if (std::string e = check_header(t, {"LASTFALL", "KNOTEN", "FREIHEITSGRAD", "WERT"}); !e.empty())
    return e;
  std::map<ReactionKey, std::size_t> index;
  std::vector<std::map<std::size_t, double>> per_case(r.cases.size());
  CaseRows rows(r.cases.size());
  for (Table::Row row; t.next(row);) {
    const int line = row.line;
    const std::vector<std::string>& f = row.fields;
    if (std::string e = check_width(t, line, f); !e.empty()) return e;
    std::string fault;
    Case* c = case_of(r, t, line, f[0], fault);
    if (c == nullptr) return fault;
    ReactionKey key;
    if (std::string e = read_node(r, t, line, f[1], key.node); !e.empty()) return e;
    key.dof = f[2];
    bool known = false;
    for (const std::string& d : r.dofs) known = known || d == reaction_dof(key.dof);
    if (!known) return at_line(t, line, "unbekannter Freiheitsgrad \"" + key.dof + "\"");
    double v = 0.0;
    if (std::string e = read_value(t, line, "WERT", f[3], v); !e.empty()) return e;
    const auto [it, fresh] = index.emplace(key, r.reaction_keys.size());
    if (fresh) r.reaction_keys.push_back(key);
    const auto i = static_cast<std::size_t>(c - r.cases.data());
    const std::string text = "Reaktion an Knoten " + f[1] + " " + key.dof;
    if (std::string e = rows.add(t, r, i, line, it->second, fresh, text); !e.empty()) return e;
    per_case[i].emplace(it->second, v);
  }
  if (!t.fault().empty()) return t.fault();
  if (std::string e = rows.every_case_whole(t, r, r.reaction_keys.size()); !e.empty()) return e;
  for (std::size_t i = 0; i < r.cases.size(); ++i) {
    r.cases[i].reactions.assign(r.reaction_keys.size(), 0.0);
    for (const auto& [k, v] : per_case[i]) r.cases[i].reactions[k] = v;
  }
  return {};
}

// The equivalent nodal loads of the loads on elements: LASTFALL,ELEMENT,KNOTEN and one column
// per degree of freedom, the rows of an element and node added up.
std::string read_equivalent_loads(Table& t, Results& r) {
  std::vector<std::string> expected{"LASTFALL", "ELEMENT", "KNOTEN"};
  expected.insert(expected.end(), r.dofs.begin(), r.dofs.end());
  if (std::string e = check_header(t, expected); !e.empty()) return e;
  for (Table::Row row; t.next(row);) {
    const int line = row.line;
    const std::vector<std::string>& f = row.fields;
    if (std::string e = check_width(t, line, f); !e.empty()) return e;
    std::string fault;
    Case* c = case_of(r, t, line, f[0], fault);
    if (c == nullptr) return fault;
    int element = 0, node = 0;
    if (!to_integer(f[1], element))
      return at_line(t, line, "Element \"" + f[1] + "\" ist keine Zahl");
    if (std::string e = read_node(r, t, line, f[2], node); !e.empty()) return e;
    auto [it, fresh] =
        c->element_loads.emplace(std::pair(element, node), std::vector<double>(r.dofs.size(), 0.0));
    for (std::size_t k = 0; k < r.dofs.size(); ++k) {
      double v = 0.0;
      if (std::string e = read_value(t, line, r.dofs[k], f[k + 3], v); !e.empty()) return e;
      it->second[k] += v;
    }
  }
  if (!t.fault().empty()) return t.fault();
  r.equivalent_loads = true;
  return {};
}

}  // namespace

std::string read_results(const std::string& stem, Results& r, bool* unreadable) {
  r = Results{};
  if (unreadable) *unreadable = false;
  // Every table opened first: a file that cannot be read is found before any content.
  enum { NODES, DISPLACEMENTS, LOADS, ELEMENTS, REACTIONS };
  const char* const suffixes[] = {"-knoten.csv", "-verschiebungen.csv", "-lasten.csv",
                                  "-elemente.csv", "-reaktionen.csv"};
  Table tables[5];
  std::string fault;
  for (int i = 0; i < 5 && fault.empty(); ++i) fault = tables[i].open(stem + suffixes[i]);
  if (fault.empty()) fault = read_nodes(tables[NODES], r);
  if (fault.empty()) fault = read_nodal(tables[DISPLACEMENTS], r, false);
  if (fault.empty() && r.cases.empty()) fault = stem + "-verschiebungen.csv: kein Lastfall";
  if (fault.empty()) fault = read_nodal(tables[LOADS], r, true);
  if (fault.empty()) fault = read_elements(tables[ELEMENTS], r);
  if (fault.empty()) fault = read_reactions(tables[REACTIONS], r);
  // The table a structure with loads on elements has beside the five.
  Table equivalent;
  if (fault.empty() && std::filesystem::exists(stem + "-ersatzlasten.csv")) {
    fault = equivalent.open(stem + "-ersatzlasten.csv");
    if (fault.empty()) fault = read_equivalent_loads(equivalent, r);
  }
  if (unreadable) {
    for (const Table& t : tables) *unreadable = *unreadable || t.unreadable();
    *unreadable = *unreadable || equivalent.unreadable();
  }
  return fault;
}

}  // namespace auswertung
