// The parts of the import that its files share: the groups of the mesh, what the deck is made
// of, the element measures, and the steps of the other files (import_loads.cpp: supports, loads
// and marked points; import_deck.cpp: the limits and the deck's text).
#pragma once

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gmsh/import.hpp"
#include "model/model.hpp"

namespace gmshimport::parts {

inline constexpr int MAX_ELEMENT_NUMBER = 9999;  // the four columns of the element number
inline constexpr int MAX_TYPES = 2;              // element type codes of the *TYP record

using Point = std::array<double, 3>;
using Faults = std::vector<std::string>;

struct Group {
  const PhysicalGroup* physical = nullptr;  // none for a mesh without physical groups
  std::string key;                          // the name the references are looked up by
  std::string label;                        // the group in messages
  int dim = 0;
  GroupRule rule;
  std::vector<const MeshElement*> elements;
  // Element groups: the reference number of each type code its elements take (a line group
  // one, a surface group one for each plane kind among its elements).
  std::map<double, int> reference;
};

// The type code of the plane element a Gmsh surface element becomes, 0 for none: the 3- and
// 6-node triangles (1, 2), the 4- and 8-node quadrilaterals (3, 5), the 9-node one as the 8-node
// one (its centre node left out). Gmsh's node order is the program's: corners, then midsides.
inline double plane_code_of(int gmsh_type) {
  switch (gmsh_type) {
    case GMSH_TRIANGLE3: return TYPE_TRIANGLE;
    case GMSH_TRIANGLE6: return TYPE_TRIANGLE6;
    case GMSH_QUAD4: return TYPE_QUAD4;
    case GMSH_QUAD8:
    case GMSH_QUAD9: return TYPE_QUAD8;
    default: return 0.0;
  }
}
inline bool is_plane_code(double type) {
  return type == TYPE_TRIANGLE || type == TYPE_TRIANGLE6 || type == TYPE_QUAD4 ||
         type == TYPE_QUAD8;
}

// What the deck is made of, in the new node numbers.
struct DeckContent {
  std::vector<std::string> FGNAME;
  std::vector<double> types;          // element type codes, in order of use
  std::set<std::size_t> used;         // mesh tags of the nodes of elements
  std::map<std::size_t, int> number;  // mesh tag -> node number of the deck
  std::vector<std::pair<int, std::vector<std::size_t>>> elements;  // reference, mesh tags
  std::vector<const Group*> element_groups;  // in the order of their references
  std::vector<ReferenceEntry> references;
  std::map<int, std::map<int, double>> supports;             // node -> freedom index -> value
  std::map<std::pair<int, int>, std::vector<double>> loads;  // (load case, node) -> components
};

inline void throw_if_any(const Faults& faults, const std::string& head) {
  if (faults.empty()) return;
  std::string s = head;
  for (const std::string& f : faults) s += "\n  - " + f;
  throw ImportFault(s);
}

inline double distance(const Point& a, const Point& b) {
  return std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) +
                   (b[2] - a[2]) * (b[2] - a[2]));
}

inline double area(const Point& a, const Point& b, const Point& c) {
  const Point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const Point v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const Point n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  return 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// Supports and loads from their groups, on nodes of the elements.
void supports_and_loads(const Mesh& mesh, const std::vector<Group>& groups, DeckContent& c,
                        Faults& faults);
// Marked points: point groups of any other name, with the numbers of their nodes.
void marked_points(const std::vector<Group>& groups, const DeckContent& c, ImportedDeck& deck,
                   Faults& faults);
// The program's limits, every one that is exceeded.
void check_limits(const ImportedDeck& deck, bool large);
// The command file and the structure file of the deck.
std::string command_file(const ImportOptions& options, const DeckContent& c,
                         const ImportedDeck& deck);
std::string structure_file(const Mesh& mesh, const ImportOptions& options, const DeckContent& c,
                           const ImportedDeck& deck);

}  // namespace gmshimport::parts
