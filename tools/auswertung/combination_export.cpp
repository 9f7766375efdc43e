// The combinations as an export of their own, in the five tables tragwerk --csv writes, so that
// the programs that read an export take a combination as a load case: tragwerk-plot draws its
// deformed shape and section forces (--ergebnisse STAMM --lastfall N), tragwerk-auswertung
// evaluates it again.
// Holds   combination i (1-based, in the order given) is load case n + i, n the highest load case
//         of the export read, so that its number is no load case of the deck (the deck has no
//         loads of its own for it). The nodes as read; a combination's nodal loads summed per
//         node, one row a node; every node's displacements; the element values as the export
//         has them (end forces, SIGV formed anew) in its rows' order; the reactions in theirs;
//         the equivalent nodal loads of its loads on elements by element and node
//         (-ersatzlasten.csv), a table written always (only its header when there are none), so
//         that no table of an earlier set stays beside the new one; the section forces along
//         loaded beams (-schnittgroessen.csv, stations.cpp) when the export read has them, else
//         an earlier set's table of them removed. Numbers as %.17g, so that they read back to
//         the same doubles.
// Stops   a file that cannot be written: the message naming it; the files written before it
//         stay.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

#include "auswertung/auswertung.hpp"
#include "common/files.hpp"

namespace auswertung {

namespace {

std::string full(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v == 0.0 ? 0.0 : v);
  return text;
}

std::string field(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

}  // namespace

const std::array<const char*, 7> EXPORT_SUFFIXES = {
    "-knoten.csv",     "-lasten.csv",       "-verschiebungen.csv", "-elemente.csv",
    "-reaktionen.csv", "-ersatzlasten.csv", "-schnittgroessen.csv"};

std::vector<int> combination_load_cases(const Results& r, std::size_t count) {
  int highest = 0;
  for (const Case& c : r.cases) highest = std::max(highest, std::stoi(c.name.substr(2)));
  std::vector<int> numbers;
  for (std::size_t i = 1; i <= count; ++i) numbers.push_back(highest + static_cast<int>(i));
  return numbers;
}

std::string write_combination_export(const std::string& stem, const Results& r,
                                     const Evaluation& e) {
  const std::vector<int> numbers = combination_load_cases(r, e.combinations.size());
  std::string dofs;
  for (const std::string& d : r.dofs) dofs += "," + field(d);
  std::array<std::string, 6> t{r.ndim == 2 ? "KNOTEN,X,Y\n" : "KNOTEN,X,Y,Z\n",
                               "LASTFALL,KNOTEN" + dofs + "\n",
                               "LASTFALL,KNOTEN" + dofs + "\n",
                               "LASTFALL,ELEMENT,ART,KNOTEN,GROESSE,WERT\n",
                               "LASTFALL,KNOTEN,FREIHEITSGRAD,WERT\n",
                               "LASTFALL,ELEMENT,KNOTEN" + dofs + "\n"};
  for (const auto& [node, x] : r.nodes) {
    t[0] += std::to_string(node);
    for (int i = 0; i < r.ndim; ++i) t[0] += "," + full(x[static_cast<std::size_t>(i)]);
    t[0] += "\n";
  }
  for (std::size_t n = 0; n < e.combinations.size(); ++n) {
    const Case& c = e.combinations[n];
    const std::string lf = std::to_string(numbers[n]) + ",";
    for (const auto* nodal : {&c.loads, &c.displacements}) {
      std::string& table = t[nodal == &c.loads ? 1 : 2];
      for (const auto& [node, v] : *nodal) {
        table += lf + std::to_string(node);
        for (double x : v) table += "," + full(x);
        table += "\n";
      }
    }
    for (std::size_t i = 0; i < r.element_keys.size(); ++i) {
      const ElementKey& k = r.element_keys[i];
      t[3] += lf + std::to_string(k.element) + "," + field(k.kind) + "," + k.node + "," +
              field(k.value) + "," + full(c.element_values[i]) + "\n";
    }
    for (const auto& [at, v] : c.element_loads) {
      t[5] += lf + std::to_string(at.first) + "," + std::to_string(at.second);
      for (double x : v) t[5] += "," + full(x);
      t[5] += "\n";
    }
    for (std::size_t i = 0; i < r.reaction_keys.size(); ++i)
      t[4] += lf + std::to_string(r.reaction_keys[i].node) + "," + field(r.reaction_keys[i].dof) +
              "," + full(c.reactions[i]) + "\n";
  }
  // The section forces along loaded beams, when the export read has them.
  const std::string stations = stem + EXPORT_SUFFIXES[6];
  if (r.has_stations) {
    std::string text =
        r.dofs.size() == 6 ? "LASTFALL,ELEMENT,X,N,QY,QZ,MT,MY,MZ\n" : "LASTFALL,ELEMENT,X,N,Q,M\n";
    for (std::size_t n = 0; n < e.combinations.size(); ++n)
      for (const auto& [element, rows] : e.combinations[n].stations)
        for (const Station& s : rows) {
          text += std::to_string(numbers[n]) + "," + std::to_string(element) + "," + full(s.x);
          for (double v : s.values) text += "," + full(v);
          text += "\n";
        }
    if (std::string fault = tools::write_whole_file("Ausgabedatei", stations, text); !fault.empty())
      return fault;
  } else if (std::filesystem::is_regular_file(std::filesystem::symlink_status(stations))) {
    std::filesystem::remove(stations);  // an earlier set's: none of this one
  }
  for (std::size_t f = 0; f < t.size(); ++f)
    if (std::string fault =
            tools::write_whole_file("Ausgabedatei", stem + EXPORT_SUFFIXES[f], t[f]);
        !fault.empty())
      return fault;
  return {};
}

}  // namespace auswertung
