// The deck from the mesh: element groups become elements with one reference each, support and
// load groups become the RAND and BELA blocks, the nodes of the elements become KOOR in the
// numbering of least band width. The faults of each step are collected and reported together.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "elements/element_kinds.hpp"
#include "model/model.hpp"
#include "gmsh/import.hpp"
#include "gmsh/import_parts.hpp"
#include "nummer/ordering.hpp"

namespace gmshimport {

using namespace parts;

namespace {

// Indexed by a group's dimension: 0 for points, 1 lines, 2 surfaces, 3 volumes. A dimension
// outside 0 to 3 would read past the table.
const char* const DIM_WORD[] = {"Punkte", "Linien", "Flächen", "Körper"};

// The text that names a group in faults, warnings and the structure file. The dimension word tells
// apart groups that share a tag or a name in different dimensions, such as a line group 1 and a
// surface group 1.
std::string label_of(const PhysicalGroup& g) {
  const std::string where = " (" + std::string(DIM_WORD[g.dim]) + ")";
  if (!g.name.empty()) return "Gruppe \"" + g.name + "\"" + where;
  return "Gruppe Nummer " + std::to_string(g.tag) + where;
}

// A type code as the user typed it: "1", "4" or "9".
std::string type_text(double type) { return std::to_string(static_cast<int>(type)); }

// The groups of the mesh; a mesh without physical groups is one element group of its elements
// of the highest dimension.
std::vector<Group> groups_of(const Mesh& mesh, Faults& faults) {
  // The groups keep pointers to the physical groups and elements inside mesh rather than copies,
  // so mesh must outlive them and stay unchanged.
  std::vector<Group> groups;
  for (const PhysicalGroup& g : mesh.groups) {
    Group group;
    group.physical = &g;
    // The key by which element_references looks up the reference: a group without a name is
    // addressed by its tag, for example "7".
    group.key = g.name.empty() ? std::to_string(g.tag) : g.name;
    group.label = label_of(g);
    group.dim = g.dim;
    try {
      // A name that cannot be parsed is recorded and its group stays in the list, so the remaining
      // groups are still examined and import_mesh can report all the faults in one message.
      group.rule = parse_group_name(g.name);
    } catch (const ImportFault& f) { faults.push_back(f.what()); }
    // Gmsh numbers physical groups separately in each dimension, so the tag alone would mix line
    // group 1 with surface group 1. An element that belongs to several groups is entered in each
    // of them.
    for (const MeshElement& e : mesh.elements)
      if (e.dim == g.dim &&
          std::find(e.physicals.begin(), e.physicals.end(), g.tag) != e.physicals.end())
        group.elements.push_back(&e);
    groups.push_back(std::move(group));
  }
  if (mesh.groups.empty()) {
    Group all;
    all.key = "*";
    all.label = "das ganze Netz (ohne physikalische Gruppen)";
    // The highest dimension must be known before elements are collected, hence two passes. A
    // surface mesh that also holds its boundary lines yields only the triangles.
    for (const MeshElement& e : mesh.elements) all.dim = std::max(all.dim, e.dim);
    for (const MeshElement& e : mesh.elements)
      if (e.dim == all.dim) all.elements.push_back(&e);
    groups.push_back(std::move(all));
  }
  return groups;
}

// Element groups: lines of 2 nodes (bars, beams) and the plane elements (plane_code_of), each
// group with a reference that fits it. A surface group's reference gives the plane-stress
// values; each of its elements takes the type code of its own kind, one reference per kind.
void element_references(std::vector<Group>& groups, const ImportOptions& options, DeckContent& c,
                        std::vector<std::string>& warnings, Faults& faults) {
  for (Group& g : groups) {
    if (g.elements.empty()) {
      warnings.push_back(g.label + " hat keine Elemente und bleibt ohne Wirkung");
      continue;
    }
    if (g.rule.role != GroupRole::Elements || g.dim == 0) continue;  // points only mark nodes
    const auto odd = std::find_if(g.elements.begin(), g.elements.end(), [](const MeshElement* e) {
      return e->type != GMSH_LINE2 && plane_code_of(e->type) == 0.0;
    });
    if (odd != g.elements.end()) {
      faults.push_back(g.label + ": " + element_type_name((*odd)->type) + " (Element " +
                       std::to_string((*odd)->tag) +
                       ") wird nicht unterstützt; nur Linien mit 2 Knoten, Dreiecke mit 3 und "
                       "6, Vierecke mit 4, 8 und 9 Knoten");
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
    if ((g.dim == 2) != is_plane_code(type)) {
      faults.push_back(g.label + ": Elementtyp " + type_text(type) + " aus " + ref->second.origin +
                       (g.dim == 2 ? " passt nicht zu Flächenelementen (Typ 1, 2, 3 oder 5)"
                                   : " passt nicht zu Linien (Typ 4 oder 9)"));
      continue;
    }
    std::set<double> codes;
    for (const MeshElement* e : g.elements)
      codes.insert(g.dim == 2 ? plane_code_of(e->type) : type);
    for (const double code : codes) {
      ReferenceEntry r = ref->second;
      r.type = code;
      c.references.push_back(r);
      g.reference[code] = static_cast<int>(c.references.size());
    }
    c.element_groups.push_back(&g);
  }
}

// The names and number of the degrees of freedom for the problem type.
std::vector<std::string> dof_names(int NDIM, bool beams) {
  // The position of a name is the slot number of that degree of freedom: structure_file turns the
  // slots of the supports back into names through this list. In the plane with beams, slot 2 is
  // RZ.
  if (NDIM == 2)
    return beams ? std::vector<std::string>{"UX", "UY", "RZ"}
                 : std::vector<std::string>{"UX", "UY"};
  return beams ? std::vector<std::string>{"UX", "UY", "UZ", "RX", "RY", "RZ"}
               : std::vector<std::string>{"UX", "UY", "UZ"};
}

// The kind of a reference's type code in a structure of NDIM coordinates: a beam is a plane or a
// space beam by NDIM, the other codes name one kind (the code is one of the table's, checked when
// the reference was read).
const ElementKindRow& kind_of(double type, int NDIM) {
  const ElementKind kind = element_kind(type, type == TYPE_BEAM ? (NDIM == 2 ? 3 : 6) : NDIM);
  return kind != ElementKind::Unsupported ? kind_row(kind) : *first_kind_of_code(type);
}

// The problem type: coordinates per node, element types, degrees of freedom.
void problem_type(const Mesh& mesh, const ImportOptions& options, DeckContent& c,
                  ImportedDeck& deck, Faults& faults) {
  for (const ReferenceEntry& r : c.references)
    if (std::find(c.types.begin(), c.types.end(), r.type) == c.types.end())
      c.types.push_back(r.type);
  for (const Group* g : c.element_groups)
    for (const MeshElement* e : g->elements)
      c.used.insert(e->nodes.begin(), e->nodes.end() - (e->type == GMSH_QUAD9 ? 1 : 0));
  const bool off_plane = std::any_of(c.used.begin(), c.used.end(),
                                     [&](std::size_t tag) { return mesh.nodes.at(tag)[2] != 0.0; });
  deck.NDIM = options.ndim != 0 ? options.ndim : (off_plane ? 3 : 2);
  const bool triangles = std::any_of(c.types.begin(), c.types.end(), is_plane_code);
  const bool beams = std::find(c.types.begin(), c.types.end(), TYPE_BEAM) != c.types.end();
  if (deck.NDIM == 2 && off_plane)
    faults.push_back("--ndim 2, aber Knoten liegen nicht in der Ebene z = 0");
  if (deck.NDIM == 3 && triangles)
    faults.push_back(
        "Flächenelemente (Typ 1, 2, 3, 5) gibt es nur in der Ebene: alle Knoten bei z = 0 und "
        "ohne --ndim 3");
  if (triangles && beams)
    faults.push_back(
        "Flächenelemente (Typ 1, 2, 3, 5) und Balken (Typ 9) lassen sich nicht mischen: "
        "Flächenelemente haben zwei Freiheitsgrade je Knoten, Balken drei oder sechs");
  if (static_cast<int>(c.types.size()) > MAX_TYPES)
    faults.push_back("mehr als zwei Elementtypen: die Befehlsdatei nennt höchstens zwei");
  for (const ReferenceEntry& r : c.references) {
    const ElementKindRow& kind = kind_of(r.type, deck.NDIM);
    if (r.values.size() < static_cast<std::size_t>(kind.properties))
      faults.push_back(r.origin + ": Typ " + type_text(r.type) + " braucht " +
                       std::to_string(kind.properties) + " Werte (" +
                       std::string(kind.property_names) + ")");
  }
  c.FGNAME = dof_names(deck.NDIM, beams);
  deck.NFG = static_cast<int>(c.FGNAME.size());
}

// The area of the polygon of an element's corners (the first three or four nodes), in the
// plane of the first three.
double corner_area(const Mesh& mesh, const MeshElement& e) {
  const Point& a = mesh.nodes.at(e.nodes[0]);
  double sum = area(a, mesh.nodes.at(e.nodes[1]), mesh.nodes.at(e.nodes[2]));
  const bool quad = e.type == GMSH_QUAD4 || e.type == GMSH_QUAD8 || e.type == GMSH_QUAD9;
  if (quad) sum += area(a, mesh.nodes.at(e.nodes[2]), mesh.nodes.at(e.nodes[3]));
  return sum;
}

// The elements of the element groups: none degenerate, none twice; a 9-node quadrilateral
// without its centre node.
void deck_elements(const Mesh& mesh, DeckContent& c, ImportedDeck& deck, Faults& faults) {
  std::set<std::vector<std::size_t>> seen;
  for (const Group* g : c.element_groups)
    for (const MeshElement* e : g->elements) {
      std::vector<std::size_t> nodes = e->nodes;
      if (e->type == GMSH_QUAD9) {
        nodes.pop_back();
        ++deck.centres_dropped;
      }
      std::vector<std::size_t> sorted = nodes;
      std::sort(sorted.begin(), sorted.end());
      const std::string which = g->label + ", Element " + std::to_string(e->tag);
      const bool line = e->type == GMSH_LINE2;
      if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        faults.push_back(which + ": ein Knoten steht zweimal");
      } else if (line ? distance(mesh.nodes.at(nodes[0]), mesh.nodes.at(nodes[1])) == 0.0
                      : corner_area(mesh, *e) == 0.0) {
        faults.push_back(which + (line ? ": Länge null" : ": Fläche null"));
      } else if (!seen.insert(sorted).second) {
        faults.push_back(which +
                         ": dieselben Knoten hat schon ein anderes Element (in zwei "
                         "Elementgruppen?)");
      }
      const double code = line ? g->reference.begin()->first : plane_code_of(e->type);
      c.elements.push_back({g->reference.at(code), nodes});
      if (line) {
        ++deck.two_node_elements;
      } else if (code == TYPE_TRIANGLE) {
        ++deck.triangles;
      } else {
        ++deck.higher_plane_elements;
      }
    }
}

// The numbering: the mesh's order of node tags, then the one of least band width if smaller
// (unless the mesh order is kept).
void number_nodes(DeckContent& c, const ImportOptions& options, ImportedDeck& deck) {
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
  deck.mesh_order = keeps_mesh_order(options, static_cast<long long>(deck.NFG) * deck.NKN);
  nummer::Numbering best = deck.mesh_order ? nummer::identity_numbering(deck.NKN)
                                           : nummer::best_numbering(deck.NKN, graph);
  int D = deck.mesh_order ? D_mesh : nummer::largest_difference(graph, best);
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

// The self-weights: one a load case, in the plane without a z component; a load case of no
// load group gets a BELA record without load, so that the analysis computes it.
void self_weights(const ImportOptions& options, DeckContent& c, const ImportedDeck& deck,
                  Faults& faults) {
  std::set<int> cases;
  for (const SelfWeightOption& w : options.self_weights) {
    if (!cases.insert(w.load_case).second)
      faults.push_back(w.origin + ": für Lastfall " + std::to_string(w.load_case) +
                       " ist schon ein Eigengewicht angegeben");
    if (deck.NDIM == 2 && w.g[2] != 0.0)
      faults.push_back(w.origin + ": GZ in einer ebenen Struktur (NDIM 2)");
    const auto in_case = c.loads.lower_bound({w.load_case, 0});
    if (in_case == c.loads.end() || in_case->first.first != w.load_case)
      c.loads[{w.load_case, 1}].assign(c.FGNAME.size(), 0.0);
  }
}

}  // namespace

bool keeps_mesh_order(const ImportOptions& options, long long NGL) {
  return options.large && !options.renumber && NGL > LEGACY_LIMITS.equations;
}

ImportedDeck import_mesh(const Mesh& mesh, const ImportOptions& options) {
  const std::string cannot = "Das Netz lässt sich nicht übernehmen:";
  ImportedDeck deck;
  DeckContent c;
  Faults faults;

  std::vector<Group> groups = groups_of(mesh, faults);
  element_references(groups, options, c, deck.warnings, faults);
  throw_if_any(faults, cannot);
  if (c.element_groups.empty())
    throw ImportFault(
        "Das Netz hat keine Elementgruppe: keine Dreiecke und keine Linien, die "
        "nicht LAGER, LAST oder LASTSUMME heißen");
  problem_type(mesh, options, c, deck, faults);
  throw_if_any(faults, cannot);
  deck_elements(mesh, c, deck, faults);
  throw_if_any(faults, cannot);
  number_nodes(c, options, deck);
  supports_and_loads(mesh, groups, c, faults);
  marked_points(groups, c, deck, faults);
  throw_if_any(faults, cannot);

  self_weights(options, c, deck, faults);
  throw_if_any(faults, cannot);

  deck.NRB = static_cast<int>(c.supports.size());
  deck.NBEL = static_cast<int>(c.loads.size());
  deck.NRB_records = std::max(deck.NRB, 1);
  deck.NBEL_records = std::max(deck.NBEL, 1);
  std::set<int> cases;
  for (const auto& [lf_node, v] : c.loads) cases.insert(lf_node.first);
  deck.load_cases = static_cast<int>(cases.size());
  if (c.supports.empty())
    deck.warnings.push_back(
        "keine Gruppe LAGER: die Struktur ist nicht gelagert, tragwerk wird "
        "sie nicht lösen können");
  if (c.loads.empty())
    deck.warnings.push_back("keine Gruppe LAST oder LASTSUMME: Lastfall 1 ohne Last");
  check_limits(deck, options.large);

  deck.commands = command_file(options, c, deck);
  deck.structure = structure_file(mesh, options, c, deck);
  return deck;
}

}  // namespace gmshimport
