// The deck from the mesh: element groups become elements with one reference each, support and
// load groups become the RAND and BELA blocks, the nodes of the elements become KOOR in the
// numbering of least band width. The faults of each step are collected and reported together.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>

#include "model/model.hpp"
#include "gmsh/import.hpp"
#include "nummer/ordering.hpp"

namespace gmshimport {

namespace {

constexpr int MAX_ELEMENT_NUMBER = 9999;  // the four columns of the element number
constexpr int MAX_TYPES = 2;              // element type codes of the *TYP record

using Point = std::array<double, 3>;
using Faults = std::vector<std::string>;

struct Group {
  const PhysicalGroup* physical = nullptr;  // none for a mesh without physical groups
  std::string key;                          // the name the references are looked up by
  std::string label;                        // the group in messages
  int dim = 0;
  GroupRule rule;
  std::vector<const MeshElement*> elements;
  int reference = 0;  // element groups: the reference number
};

// What the deck is made of, in the new node numbers.
struct DeckContent {
  std::vector<std::string> FGNAME;
  std::vector<double> types;                          // element type codes, in order of use
  std::set<std::size_t> used;                         // mesh tags of the nodes of elements
  std::map<std::size_t, int> number;                  // mesh tag -> node number of the deck
  std::vector<std::pair<int, std::vector<std::size_t>>> elements;  // reference, mesh tags
  std::vector<const Group*> element_groups;           // reference r is element_groups[r - 1]
  std::vector<ReferenceEntry> references;
  std::map<int, std::map<int, double>> supports;      // node -> freedom index -> value
  std::map<std::pair<int, int>, std::vector<double>> loads;  // (load case, node) -> components
};

const char* const DIM_WORD[] = {"Punkte", "Linien", "Flächen", "Körper"};

std::string label_of(const PhysicalGroup& g) {
  const std::string where = " (" + std::string(DIM_WORD[g.dim]) + ")";
  if (!g.name.empty()) return "Gruppe \"" + g.name + "\"" + where;
  return "Gruppe Nummer " + std::to_string(g.tag) + where;
}

std::string int_field(long long v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*lld", width, v);
  return buf;
}

// A type code as the user typed it: "1", "4" or "9".
std::string type_text(double type) { return std::to_string(static_cast<int>(type)); }

std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void throw_if_any(const Faults& faults, const std::string& head) {
  if (faults.empty()) return;
  std::string s = head;
  for (const std::string& f : faults) s += "\n  - " + f;
  throw ImportFault(s);
}

double distance(const Point& a, const Point& b) {
  return std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) +
                   (b[2] - a[2]) * (b[2] - a[2]));
}

double area(const Point& a, const Point& b, const Point& c) {
  const Point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const Point v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const Point n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  return 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// The groups of the mesh; a mesh without physical groups is one element group of its elements
// of the highest dimension.
std::vector<Group> groups_of(const Mesh& mesh, Faults& faults) {
  std::vector<Group> groups;
  for (const PhysicalGroup& g : mesh.groups) {
    Group group;
    group.physical = &g;
    group.key = g.name.empty() ? std::to_string(g.tag) : g.name;
    group.label = label_of(g);
    group.dim = g.dim;
    try {
      group.rule = parse_group_name(g.name);
    } catch (const ImportFault& f) {
      faults.push_back(f.what());
    }
    for (const MeshElement& e : mesh.elements)
      if (e.dim == g.dim && std::find(e.physicals.begin(), e.physicals.end(), g.tag) != e.physicals.end())
        group.elements.push_back(&e);
    groups.push_back(std::move(group));
  }
  if (mesh.groups.empty()) {
    Group all;
    all.key = "*";
    all.label = "das ganze Netz (ohne physikalische Gruppen)";
    for (const MeshElement& e : mesh.elements) all.dim = std::max(all.dim, e.dim);
    for (const MeshElement& e : mesh.elements)
      if (e.dim == all.dim) all.elements.push_back(&e);
    groups.push_back(std::move(all));
  }
  return groups;
}

// Element groups: linear lines and triangles only, each with a reference that fits it.
void element_references(std::vector<Group>& groups, const ImportOptions& options, DeckContent& c,
                        std::vector<std::string>& warnings, Faults& faults) {
  for (Group& g : groups) {
    if (g.elements.empty()) {
      warnings.push_back(g.label + " hat keine Elemente und bleibt ohne Wirkung");
      continue;
    }
    if (g.rule.role != GroupRole::Elements || g.dim == 0) continue;  // points only mark nodes
    const auto odd = std::find_if(g.elements.begin(), g.elements.end(), [](const MeshElement* e) {
      return e->type != GMSH_LINE2 && e->type != GMSH_TRIANGLE3;
    });
    if (odd != g.elements.end()) {
      faults.push_back(g.label + ": " + element_type_name((*odd)->type) + " (Element " +
                       std::to_string((*odd)->tag) +
                       ") wird nicht unterstützt; nur Dreiecke mit 3 und Linien mit 2 Knoten "
                       "(in Gmsh Mesh.ElementOrder = 1, ohne Rekombination)");
      continue;
    }
    auto ref = options.references.find(g.key);
    if (ref == options.references.end()) ref = options.references.find("*");
    if (ref == options.references.end()) {
      faults.push_back(g.label + ": keine Referenz angegeben; --referenz \"" + g.key +
                       "=TYP,WERT,...\" oder eine Zeile in der Zuordnungsdatei");
      continue;
    }
    const double type = ref->second.type;
    if ((g.dim == 2) != (type == TYPE_TRIANGLE)) {
      faults.push_back(g.label + ": Elementtyp " + type_text(type) + " aus " + ref->second.origin +
                       (g.dim == 2 ? " passt nicht zu Dreiecken (Typ 1)"
                                   : " passt nicht zu Linien (Typ 4 oder 9)"));
      continue;
    }
    c.references.push_back(ref->second);
    g.reference = static_cast<int>(c.references.size());
    c.element_groups.push_back(&g);
  }
}

// The names and number of the degrees of freedom for the problem type.
std::vector<std::string> dof_names(int NDIM, bool beams) {
  if (NDIM == 2) return beams ? std::vector<std::string>{"UX", "UY", "RZ"}
                              : std::vector<std::string>{"UX", "UY"};
  return beams ? std::vector<std::string>{"UX", "UY", "UZ", "RX", "RY", "RZ"}
               : std::vector<std::string>{"UX", "UY", "UZ"};
}

// Values a reference needs at least: triangle t, E, nu; bar E, A; plane beam E, A, I;
// space beam E, A, nu, Iz, Iy, J.
std::size_t values_needed(double type, int NDIM) {
  if (type == TYPE_TRIANGLE) return 3;
  if (type == TYPE_BAR) return 2;
  return NDIM == 2 ? 3 : 6;
}

const char* values_meaning(double type, int NDIM) {
  if (type == TYPE_TRIANGLE) return "Dicke, E-Modul, Querdehnzahl";
  if (type == TYPE_BAR) return "E-Modul, Fläche";
  return NDIM == 2 ? "E-Modul, Fläche, Trägheitsmoment"
                   : "E-Modul, Fläche, Querdehnzahl, Iz, Iy, Torsionsträgheitsmoment";
}

// The problem type: coordinates per node, element types, degrees of freedom.
void problem_type(const Mesh& mesh, const ImportOptions& options, DeckContent& c, ImportedDeck& deck,
                  Faults& faults) {
  for (const ReferenceEntry& r : c.references)
    if (std::find(c.types.begin(), c.types.end(), r.type) == c.types.end()) c.types.push_back(r.type);
  for (const Group* g : c.element_groups)
    for (const MeshElement* e : g->elements) c.used.insert(e->nodes.begin(), e->nodes.end());
  const bool off_plane = std::any_of(c.used.begin(), c.used.end(),
                                     [&](std::size_t tag) { return mesh.nodes.at(tag)[2] != 0.0; });
  deck.NDIM = options.ndim != 0 ? options.ndim : (off_plane ? 3 : 2);
  const bool triangles = std::find(c.types.begin(), c.types.end(), 1.0) != c.types.end();
  const bool beams = std::find(c.types.begin(), c.types.end(), TYPE_BEAM) != c.types.end();
  if (deck.NDIM == 2 && off_plane)
    faults.push_back("--ndim 2, aber Knoten liegen nicht in der Ebene z = 0");
  if (deck.NDIM == 3 && triangles)
    faults.push_back("Dreiecke (Typ 1) gibt es nur in der Ebene: alle Knoten bei z = 0 und ohne --ndim 3");
  if (triangles && beams)
    faults.push_back("Dreiecke (Typ 1) und Balken (Typ 9) lassen sich nicht mischen: Dreiecke "
                     "haben zwei Freiheitsgrade je Knoten, Balken drei oder sechs");
  if (static_cast<int>(c.types.size()) > MAX_TYPES)
    faults.push_back("mehr als zwei Elementtypen (1, 4 und 9): die Befehlsdatei nennt höchstens zwei");
  for (const ReferenceEntry& r : c.references)
    if (r.values.size() < values_needed(r.type, deck.NDIM))
      faults.push_back(r.origin + ": Typ " + type_text(r.type) + " braucht " +
                       std::to_string(values_needed(r.type, deck.NDIM)) + " Werte (" +
                       values_meaning(r.type, deck.NDIM) + ")");
  c.FGNAME = dof_names(deck.NDIM, beams);
  deck.NFG = static_cast<int>(c.FGNAME.size());
}

// The elements of the element groups: none degenerate, none twice.
void deck_elements(const Mesh& mesh, DeckContent& c, ImportedDeck& deck, Faults& faults) {
  std::set<std::vector<std::size_t>> seen;
  for (const Group* g : c.element_groups)
    for (const MeshElement* e : g->elements) {
      std::vector<std::size_t> sorted = e->nodes;
      std::sort(sorted.begin(), sorted.end());
      const std::string which = g->label + ", Element " + std::to_string(e->tag);
      const Point& a = mesh.nodes.at(e->nodes[0]);
      const Point& b = mesh.nodes.at(e->nodes[1]);
      if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        faults.push_back(which + ": ein Knoten steht zweimal");
      } else if (e->type == GMSH_LINE2 ? distance(a, b) == 0.0
                                       : area(a, b, mesh.nodes.at(e->nodes[2])) == 0.0) {
        faults.push_back(which + (e->type == GMSH_LINE2 ? ": Länge null" : ": Fläche null"));
      } else if (!seen.insert(sorted).second) {
        faults.push_back(which + ": dieselben Knoten hat schon ein anderes Element (in zwei "
                                 "Elementgruppen?)");
      }
      c.elements.push_back({g->reference, e->nodes});
      if (e->type == GMSH_TRIANGLE3) {
        ++deck.triangles;
      } else {
        ++deck.two_node_elements;
      }
    }
}

// The numbering: the mesh's order of node tags, then the one of least band width if smaller.
void number_nodes(DeckContent& c, ImportedDeck& deck) {
  std::map<std::size_t, int> in_tag_order;
  int next = 0;
  for (std::size_t tag : c.used) in_tag_order[tag] = ++next;
  deck.NKN = next;
  std::vector<nummer::ElementNodeList> graph;
  for (const auto& [reference, tags] : c.elements) {
    nummer::ElementNodeList nodes;
    for (std::size_t tag : tags) nodes.push_back(in_tag_order.at(tag));
    graph.push_back(nodes);
  }
  const int D_mesh = nummer::largest_difference(graph, nummer::identity_numbering(deck.NKN));
  nummer::Numbering best = nummer::best_numbering(deck.NKN, graph);
  int D = nummer::largest_difference(graph, best);
  if (D >= D_mesh) {
    best = nummer::identity_numbering(deck.NKN);
    D = D_mesh;
  }
  for (const auto& [tag, n] : in_tag_order) c.number[tag] = best[static_cast<std::size_t>(n)];
  deck.NBAND_unordered = nummer::band_width(D_mesh, deck.NFG);
  deck.NBAND = nummer::band_width(D, deck.NFG);
  deck.NGL = deck.NFG * deck.NKN;
  deck.NEL = static_cast<int>(c.elements.size());
  deck.NREF = static_cast<int>(c.references.size());
}

// Each node's share of a LASTSUMME total: element measures (1 for a point, length, area) over
// the group's total, split evenly among the element's nodes.
std::map<std::size_t, double> total_shares(const Mesh& mesh, const Group& g, Faults& faults) {
  std::vector<double> measure;
  double total = 0.0;
  for (const MeshElement* e : g.elements) {
    const Point& a = mesh.nodes.at(e->nodes[0]);
    double m = 1.0;
    if (e->type == GMSH_LINE2) {
      m = distance(a, mesh.nodes.at(e->nodes[1]));
    } else if (e->type == GMSH_TRIANGLE3) {
      m = area(a, mesh.nodes.at(e->nodes[1]), mesh.nodes.at(e->nodes[2]));
    } else if (e->type != GMSH_POINT) {
      faults.push_back(g.label + ": LASTSUMME verteilt nur über Punkte, Linien mit 2 und "
                                 "Dreiecke mit 3 Knoten, nicht über " + element_type_name(e->type));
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
  for (std::size_t i = 0; i < g.elements.size(); ++i)
    for (std::size_t n : g.elements[i]->nodes)
      share[n] += measure[i] / total / static_cast<double>(g.elements[i]->nodes.size());
  return share;
}

// Supports and loads from their groups, on nodes of the elements.
void supports_and_loads(const Mesh& mesh, const std::vector<Group>& groups, DeckContent& c,
                        Faults& faults) {
  for (const Group& g : groups) {
    if (g.rule.role == GroupRole::Elements || g.elements.empty()) continue;
    std::set<std::size_t> nodes;
    for (const MeshElement* e : g.elements) nodes.insert(e->nodes.begin(), e->nodes.end());
    std::vector<std::size_t> outside;
    for (std::size_t n : nodes)
      if (!c.used.count(n)) outside.push_back(n);
    if (!outside.empty()) {
      faults.push_back(g.label + ": Netzknoten " + std::to_string(outside.front()) +
                       (outside.size() > 1 ? " und " + std::to_string(outside.size() - 1) + " weitere" : "") +
                       " gehören zu keinem Element der Struktur");
      continue;
    }
    // The freedom index of each named component.
    std::vector<int> slots;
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
      slots.push_back(static_cast<int>(k - c.FGNAME.begin()));
    }
    if (unknown) continue;

    if (g.rule.role == GroupRole::Support) {
      for (std::size_t n : nodes)
        for (std::size_t j = 0; j < slots.size(); ++j) {
          const auto [it, fresh] = c.supports[c.number.at(n)].emplace(slots[j], g.rule.dofs[j].value);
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
      share = total_shares(mesh, g, faults);
    }
    for (const auto& [n, s] : share) {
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
    for (const MeshElement* e : g.elements) {
      if (!c.used.count(e->nodes[0])) {
        faults.push_back(g.label + ": der Punkt (Netzknoten " + std::to_string(e->nodes[0]) +
                         ") gehört zu keinem Element der Struktur");
        continue;
      }
      numbers.push_back(c.number.at(e->nodes[0]));
    }
    std::sort(numbers.begin(), numbers.end());
    deck.marked.push_back({g.physical->name.empty() ? g.key : g.physical->name, numbers});
  }
}

// The program's limits, every one that is exceeded.
void check_limits(const ImportedDeck& deck) {
  const Limits& L = LEGACY_LIMITS;
  Faults over;
  if (deck.NDIM * deck.NKN > L.coordinate_values)
    over.push_back(std::to_string(deck.NKN) + " Knoten mit " + std::to_string(deck.NDIM) +
                   " Koordinaten: " + std::to_string(deck.NDIM * deck.NKN) +
                   " Koordinatenwerte, höchstens " + std::to_string(L.coordinate_values));
  if (deck.NGL > L.equations)
    over.push_back(std::to_string(deck.NGL) + " Gleichungen (NGL), höchstens " + std::to_string(L.equations));
  if (deck.NBAND > L.band)
    over.push_back("Bandbreite " + std::to_string(deck.NBAND) + " nach der Umnummerierung, höchstens " +
                   std::to_string(L.band));
  if (deck.NREF > L.references)
    over.push_back(std::to_string(deck.NREF) + " Referenzen (Elementgruppen), höchstens " +
                   std::to_string(L.references));
  if (deck.NRB > L.boundary_entries)
    over.push_back(std::to_string(deck.NRB) + " gelagerte Knoten (RAND), höchstens " + std::to_string(L.boundary_entries));
  if (deck.NBEL > L.load_records)
    over.push_back(std::to_string(deck.NBEL) + " Lastsätze (Knoten je Lastfall, BELA), höchstens " +
                   std::to_string(L.load_records));
  if (deck.NEL > MAX_ELEMENT_NUMBER)
    over.push_back(std::to_string(deck.NEL) + " Elemente, höchstens " + std::to_string(MAX_ELEMENT_NUMBER));
  if (!over.empty())
    throw_if_any(over, "Das Netz überschreitet die Grenzen von tragwerk:");
}

// The command file: the *DRU record with the flags, the *TYP record of the problem type.
std::string command_file(const ImportOptions& options, const DeckContent& c, const ImportedDeck& deck) {
  const std::string& f = options.flags;
  std::string typ = "*TYP    NDIM=" + std::to_string(deck.NDIM) + " NFG =" + std::to_string(deck.NFG) +
                    " NTYP=" + std::to_string(c.types.size()) + " ETYP=";
  for (std::size_t t = 0; t < 2; ++t)
    typ += t < c.types.size() ? int_field(static_cast<long long>(c.types[t]), 2) : "  ";
  typ += " NAMEN=";
  for (const std::string& n : c.FGNAME) typ += n;
  return "*DRU   TEST:" + f.substr(0, 1) + " ECHO:" + f.substr(1, 1) + " VERS:" + f.substr(2, 1) +
         " KRAF:" + f.substr(3, 1) + " REAK:" + f.substr(4, 1) + " DATP:" + f.substr(5, 1) + "\n" +
         typ + "\n";
}

// The structure file, block by block; "*" marks the last record of each.
std::string structure_file(const Mesh& mesh, const ImportOptions& options, const DeckContent& c,
                           const ImportedDeck& deck) {
  std::string s;
  auto marker = [](std::size_t i, std::size_t n) { return std::string(i + 1 == n ? "*" : " "); };
  auto record = [&](const std::string& line) { s += trim_right(line) + "\n"; };

  // Title and comments: no line may begin with a block keyword.
  const std::string title = options.title.empty() ? "AUS EINEM GMSH-NETZ" : options.title;
  const std::string key = title.substr(0, 4);
  const bool keyword_like = key == "KOOR" || key == "ELEM" || key == "REFE" || key == "RAND" ||
                            key == "BELA" || key == "ENDE";
  record((keyword_like ? " " : "") + title);
  record("KNOTEN NACH KLEINER BANDBREITE NUMMERIERT (" + std::to_string(deck.NKN) +
         " KNOTEN, NBAND " + std::to_string(deck.NBAND) + ")");
  for (const auto& [name, numbers] : deck.marked) {
    std::string line = "MERKPUNKT " + name + ": KNOTEN";
    for (int n : numbers) line += " " + std::to_string(n);
    record(line);
  }

  s += "KOOR KNOTENKOORDINATEN\n";
  std::vector<const Point*> by_number(static_cast<std::size_t>(deck.NKN));
  for (const auto& [tag, n] : c.number) by_number[static_cast<std::size_t>(n - 1)] = &mesh.nodes.at(tag);
  for (std::size_t i = 0; i < by_number.size(); ++i) {
    std::string line = marker(i, by_number.size()) + int_field(static_cast<long long>(i) + 1, 4) + "     ";
    for (int l = 0; l < deck.NDIM; ++l) line += real_field((*by_number[i])[static_cast<std::size_t>(l)]);
    record(line);
  }

  s += "ELEM ELEMENTE\n";
  for (std::size_t i = 0; i < c.elements.size(); ++i) {
    const auto& [reference, tags] = c.elements[i];
    std::string line = marker(i, c.elements.size()) + int_field(static_cast<long long>(i) + 1, 4) +
                       int_field(reference, 5) + int_field(static_cast<long long>(tags.size()), 5);
    for (std::size_t tag : tags) line += int_field(c.number.at(tag), 5);
    record(line);
  }

  for (const Group* g : c.element_groups)
    record("ZU REFERENZ " + std::to_string(g->reference) + ": " + g->label);
  s += "REFE REFERENZEN\n";
  for (std::size_t r = 0; r < c.references.size(); ++r) {
    std::string line = marker(r, c.references.size()) + int_field(static_cast<long long>(r) + 1, 4) +
                       "     " + real_field(c.references[r].type);
    for (double v : c.references[r].values) line += real_field(v);
    record(line);
  }

  // An entry's slots in the order of the names; with more than three, a second record.
  s += "RAND RANDBEDINGUNGEN\n";
  std::map<int, std::map<int, double>> supports = c.supports;
  if (supports.empty()) supports[1];  // the block needs a record: an entry without slots
  auto slot_text = [&](const std::vector<std::pair<int, double>>& slots, std::size_t j) {
    if (j >= slots.size()) return std::string(20, ' ');
    return c.FGNAME[static_cast<std::size_t>(slots[j].first)] + "        " + real_field(slots[j].second);
  };
  std::size_t i = 0;
  for (const auto& [node, values] : supports) {
    const std::vector<std::pair<int, double>> slots(values.begin(), values.end());
    const bool last = ++i == supports.size();
    const bool two_records = deck.NFG > 3;
    record(std::string(last && !two_records ? "*" : " ") + int_field(node, 4) + "     " +
           slot_text(slots, 0) + slot_text(slots, 1) + slot_text(slots, 2));
    if (two_records)
      record(std::string(last ? "*" : " ") + "         " + slot_text(slots, 3) + slot_text(slots, 4) +
             slot_text(slots, 5));
  }

  // Load records in ascending load cases: the program computes from the first one's on.
  s += "BELA BELASTUNGEN\n";
  std::map<std::pair<int, int>, std::vector<double>> loads = c.loads;
  if (loads.empty()) loads[{1, 1}].assign(c.FGNAME.size(), 0.0);  // load case 1 without load
  i = 0;
  for (const auto& [lf_node, values] : loads) {
    std::string line = marker(i++, loads.size()) + int_field(lf_node.second, 4) + int_field(lf_node.first, 5);
    for (double v : values) line += real_field(v);
    record(line);
  }
  s += "ENDE\n";
  return s;
}

}  // namespace

ImportedDeck import_mesh(const Mesh& mesh, const ImportOptions& options) {
  const std::string cannot = "Das Netz lässt sich nicht übernehmen:";
  ImportedDeck deck;
  DeckContent c;
  Faults faults;

  std::vector<Group> groups = groups_of(mesh, faults);
  element_references(groups, options, c, deck.warnings, faults);
  throw_if_any(faults, cannot);
  if (c.element_groups.empty())
    throw ImportFault("Das Netz hat keine Elementgruppe: keine Dreiecke und keine Linien, die "
                      "nicht LAGER, LAST oder LASTSUMME heißen");
  problem_type(mesh, options, c, deck, faults);
  throw_if_any(faults, cannot);
  deck_elements(mesh, c, deck, faults);
  throw_if_any(faults, cannot);
  number_nodes(c, deck);
  supports_and_loads(mesh, groups, c, faults);
  marked_points(groups, c, deck, faults);
  throw_if_any(faults, cannot);

  deck.NRB = static_cast<int>(c.supports.size());
  deck.NBEL = static_cast<int>(c.loads.size());
  std::set<int> cases;
  for (const auto& [lf_node, v] : c.loads) cases.insert(lf_node.first);
  deck.load_cases = static_cast<int>(cases.size());
  if (c.supports.empty())
    deck.warnings.push_back("keine Gruppe LAGER: die Struktur ist nicht gelagert, tragwerk wird "
                            "sie nicht lösen können");
  if (c.loads.empty()) deck.warnings.push_back("keine Gruppe LAST oder LASTSUMME: Lastfall 1 ohne Last");
  check_limits(deck);

  deck.commands = command_file(options, c, deck);
  deck.structure = structure_file(mesh, options, c, deck);
  return deck;
}

}  // namespace gmshimport
