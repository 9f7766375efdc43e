// The supports, loads and marked points of the deck, from the physical groups of their names.
#include <algorithm>
#include <set>

#include "gmsh/import_parts.hpp"

namespace gmshimport::parts {

namespace {

// Each node's share of a LASTSUMME total: element measures (1 for a point, length, area) over
// the group's total, split among the element's nodes evenly, on a 3-node line (ends, middle) as
// its consistent loads 1/6, 1/6, 2/3. The surfaces of the quadratic elements are refused: their
// consistent loads put nothing (6-node triangle) or a negative share (8-node quadrilateral) on
// the corners, which no even split gives.
std::map<std::size_t, double> total_shares(const Mesh& mesh, const Group& g, Faults& faults) {
  std::vector<double> measure;
  double total = 0.0;
  for (const MeshElement* e : g.elements) {
    const auto at = [&](std::size_t k) -> const Point& { return mesh.nodes.at(e->nodes[k]); };
    double m = 1.0;
    if (e->type == GMSH_LINE2) {
      m = distance(at(0), at(1));
    } else if (e->type == GMSH_LINE3) {
      m = distance(at(0), at(2)) + distance(at(2), at(1));
    } else if (e->type == GMSH_TRIANGLE3) {
      m = area(at(0), at(1), at(2));
    } else if (e->type == GMSH_QUAD4) {
      m = area(at(0), at(1), at(2)) + area(at(0), at(2), at(3));
    } else if (e->type != GMSH_POINT) {
      faults.push_back(g.label +
                       ": LASTSUMME verteilt nur über Punkte, Linien mit 2 und 3, Dreiecke mit "
                       "3 und Vierecke mit 4 Knoten, nicht über " +
                       element_type_name(e->type));
      return {};
    }
    measure.push_back(m);
    total += m;
  }
  if (!(total > 0.0)) {
    faults.push_back(g.label + ": die Gruppe hat weder Länge noch Fläche");
    return {};
  }
  std::map<std::size_t, double> share;
  for (std::size_t i = 0; i < g.elements.size(); ++i) {
    const MeshElement& e = *g.elements[i];
    const double part = measure[i] / total;
    if (e.type == GMSH_LINE3) {
      share[e.nodes[0]] += part / 6.0;
      share[e.nodes[1]] += part / 6.0;
      share[e.nodes[2]] += part * 2.0 / 3.0;
      continue;
    }
    for (std::size_t n : e.nodes) share[n] += part / static_cast<double>(e.nodes.size());
  }
  return share;
}

}  // namespace

// Supports and loads from their groups, on nodes of the elements.
void supports_and_loads(const Mesh& mesh, const std::vector<Group>& groups, DeckContent& c,
                        Faults& faults) {
  for (const Group& g : groups) {
    if (g.rule.role == GroupRole::Elements || g.elements.empty()) continue;
    // A set, because neighbouring elements share nodes and each node must get a support or a full
    // load just once per group.
    std::set<std::size_t> nodes;
    for (const MeshElement* e : g.elements) nodes.insert(e->nodes.begin(), e->nodes.end());
    // A group with even one node off the structure is skipped whole, so the c.number.at calls
    // below are made only for nodes in c.used.
    std::vector<std::size_t> outside;
    for (std::size_t n : nodes)
      if (!c.used.count(n)) outside.push_back(n);
    if (!outside.empty()) {
      faults.push_back(
          g.label + ": Netzknoten " + std::to_string(outside.front()) +
          (outside.size() > 1 ? " und " + std::to_string(outside.size() - 1) + " weitere" : "") +
          " gehören zu keinem Element der Struktur");
      continue;
    }
    // The freedom index of each named component.
    std::vector<int> slots;
    // Set instead of leaving the loop at once, so that every unknown component of the group is
    // reported.
    bool unknown = false;
    for (const DofValue& d : g.rule.dofs) {
      const auto k = std::find(c.FGNAME.begin(), c.FGNAME.end(), d.name);
      if (k == c.FGNAME.end()) {
        std::string names;
        for (const std::string& n : c.FGNAME) names += " " + n;
        faults.push_back(g.label + ": den Freiheitsgrad " + d.name +
                         " gibt es hier nicht; möglich sind" + names);
        unknown = true;
      }
      // Pushed for an unknown name too, which keeps slots parallel to g.rule.dofs. That index lies
      // past the end of FGNAME, but the group is dropped before it is used.
      slots.push_back(static_cast<int>(k - c.FGNAME.begin()));
    }
    if (unknown) continue;

    if (g.rule.role == GroupRole::Support) {
      for (std::size_t n : nodes)
        for (std::size_t j = 0; j < slots.size(); ++j) {
          // emplace keeps the value already there, so groups may overlap at a node as long as they
          // prescribe the same value. A different one is a fault, and the first stays in place.
          const auto [it, fresh] =
              c.supports[c.number.at(n)].emplace(slots[j], g.rule.dofs[j].value);
          if (!fresh && it->second != g.rule.dofs[j].value)
            faults.push_back(g.label + ": Netzknoten " + std::to_string(n) + ", " +
                             g.rule.dofs[j].name + ": zwei verschiedene Lagerwerte");
        }
      continue;
    }
    // Loads: each node the full value, or its share of the total.
    std::map<std::size_t, double> share;
    if (g.rule.role == GroupRole::Load) {
      for (std::size_t n : nodes) share[n] = 1.0;
    } else {
      // Empty after a fault in total_shares, in which case the loop below adds nothing.
      share = total_shares(mesh, g, faults);
    }
    for (const auto& [n, s] : share) {
      // The entry is shared by all groups of the same load case and node, and loads add up where
      // supports must agree: two groups with UY -10 that meet at a node give -20 there. The resize
      // fills a new entry with zeros and leaves an existing one as it is.
      std::vector<double>& v = c.loads[{g.rule.load_case, c.number.at(n)}];
      v.resize(c.FGNAME.size(), 0.0);
      for (std::size_t j = 0; j < slots.size(); ++j)
        v[static_cast<std::size_t>(slots[j])] += s * g.rule.dofs[j].value;
    }
  }
}

// Marked points: point groups of any other name, with the numbers of their nodes.
void marked_points(const std::vector<Group>& groups, const DeckContent& c, ImportedDeck& deck,
                   Faults& faults) {
  for (const Group& g : groups) {
    if (g.rule.role != GroupRole::Elements || g.dim != 0 || g.elements.empty()) continue;
    std::vector<int> numbers;
    // The first node is enough, since the one type of dimension 0 the mesh reader knows has a
    // single node.
    for (const MeshElement* e : g.elements) {
      if (!c.used.count(e->nodes[0])) {
        faults.push_back(g.label + ": der Punkt (Netzknoten " + std::to_string(e->nodes[0]) +
                         ") gehört zu keinem Element der Struktur");
        continue;
      }
      numbers.push_back(c.number.at(e->nodes[0]));
    }
    // Ascending deck numbers instead of the order of the elements in the file.
    std::sort(numbers.begin(), numbers.end());
    deck.marked.push_back({g.physical->name.empty() ? g.key : g.physical->name, numbers});
  }
}

}  // namespace gmshimport::parts
