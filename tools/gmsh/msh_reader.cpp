// The mesh reader: sections $MeshFormat, $PhysicalNames, $Entities, $Nodes, $Elements, read
// line by line with every count, tag and number checked; other sections are passed over.
// Stops   MeshFault naming the file, the line and what is wrong; nothing is guessed.
#include "gmsh/msh_reader.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "gmsh/msh_lines.hpp"

namespace gmshimport {

namespace {

using namespace msh;

// What the reader must know of an element type: how many nodes its record lists and which
// dimension its entity must have.
struct TypeShape {
  int type, nodes, dim;
  const char* name;
};

// Names repeat across orders of the same shape, and element_type_name tells them apart by the
// number of nodes. A type missing here is refused, because without its node count a record cannot
// be checked.
constexpr TypeShape TYPES[] = {
    {1, 2, 1, "Linie"},       {2, 3, 2, "Dreieck"},     {3, 4, 2, "Viereck"},
    {4, 4, 3, "Tetraeder"},   {5, 8, 3, "Hexaeder"},    {6, 6, 3, "Prisma"},
    {7, 5, 3, "Pyramide"},    {8, 3, 1, "Linie"},       {9, 6, 2, "Dreieck"},
    {10, 9, 2, "Viereck"},    {11, 10, 3, "Tetraeder"}, {12, 27, 3, "Hexaeder"},
    {13, 18, 3, "Prisma"},    {14, 14, 3, "Pyramide"},  {15, 1, 0, "Punkt"},
    {16, 8, 2, "Viereck"},    {17, 20, 3, "Hexaeder"},  {18, 15, 3, "Prisma"},
    {19, 13, 3, "Pyramide"},  {20, 9, 2, "Dreieck"},    {21, 10, 2, "Dreieck"},
    {22, 12, 2, "Dreieck"},   {23, 15, 2, "Dreieck"},   {24, 15, 2, "Dreieck"},
    {25, 21, 2, "Dreieck"},   {26, 4, 1, "Linie"},      {27, 5, 1, "Linie"},
    {28, 6, 1, "Linie"},      {29, 20, 3, "Tetraeder"}, {30, 35, 3, "Tetraeder"},
    {31, 56, 3, "Tetraeder"}, {92, 64, 3, "Hexaeder"},  {93, 125, 3, "Hexaeder"},
};

// A linear search, as the type numbers have gaps. Null means unknown, which callers must test
// before they use the result.
const TypeShape* shape_of(int type) {
  for (const TypeShape& t : TYPES)
    if (t.type == type) return &t;
  return nullptr;
}

using EntityKey = std::pair<int, int>;  // dimension, tag

// What one section leaves for the later ones. The mesh is returned at the end; the rest serves
// only to join names, entities and elements and to check the order and presence of sections.
struct Reading {
  Mesh mesh;
  bool format_seen = false, nodes_seen = false, elements_seen = false, entities_seen = false;
  int major = 0;                                           // 2 or 4
  std::map<EntityKey, std::string> names;                  // physical names
  std::map<EntityKey, std::vector<int>> entity_physicals;  // 4.1: physical tags of an entity
  // The value is a position in mesh.elements and not a pointer, because the vector moves its
  // elements as it grows.
  std::map<std::pair<int, std::vector<std::size_t>>, std::size_t> element_index;  // 2.2 merge
};

// Must run before the other sections, since major decides how $Nodes and $Elements are laid out.
void read_format(Cursor& c, Reading& r) {
  Record rec(c, "Version, Dateityp und Zahlengröße");
  // Kept as text and compared as text, so only the spellings listed below are accepted; 4 or 4.0
  // is refused.
  const std::string_view version = rec.token("Version");
  const long long file_type = rec.integer("Dateityp");
  rec.real("Zahlengröße");
  rec.done();
  if (version == "2" || version == "2.0" || version == "2.1" || version == "2.2") {
    r.major = 2;
    r.mesh.version = "2.2";
  } else if (version == "4.1") {
    r.major = 4;
    r.mesh.version = "4.1";
  } else {
    c.fail(rec.line, "Netzformat " + std::string(version) +
                         " wird nicht gelesen; in Gmsh im Format 4.1 oder 2.2 (ASCII) speichern");
  }
  // Checked before the end line is read, because in a binary file bytes that are not text follow
  // this record.
  if (file_type != 0)
    c.fail(rec.line,
           "binäre Netzdatei; in Gmsh als ASCII speichern (Option Mesh.Binary = 0, "
           "gmsh -format msh41 oder msh22)");
  expect_end(c, "MeshFormat");
}

void read_physical_names(Cursor& c, Reading& r) {
  Record head(c, "Zahl der Namen");
  const std::size_t n = head.count("Zahl der Namen");
  head.done();
  for (std::size_t k = 0; k < n; ++k) {
    int line = 0;
    const std::string_view s = c.take(line);
    // First and last quote of the line, so a name may itself contain quotes. A single quote makes
    // both positions equal and is refused.
    const std::size_t open = s.find('"'), close = s.rfind('"');
    if (open == std::string_view::npos || close == open)
      c.fail(line, "Name in Anführungszeichen erwartet: " + quoted(s));
    // Only the part before the name is split into values; blanks within the name would otherwise
    // count as separators.
    Record rec(c, s.substr(0, open), line, "Dimension und Nummer");
    const int dim = rec.small("Dimension");
    const int tag = rec.small("Gruppennummer");
    rec.done();
    if (dim < 0 || dim > 3) c.fail(line, "Dimension " + std::to_string(dim) + " gibt es nicht");
    if (!tokens_of(s.substr(close + 1)).empty())
      c.fail(line, "Text nach dem Namen: " + quoted(s.substr(close + 1)));
    // A later line for the same dimension and number replaces the earlier name.
    r.names[{dim, tag}] = std::string(s.substr(open + 1, close - open - 1));
  }
  expect_end(c, "PhysicalNames");
}

// Of each entity only the physical groups are kept, for the element blocks to look up. The other
// values are still read one by one, so that a wrong count or a bad number stops at its own line.
void read_entities(Cursor& c, Reading& r) {
  Record head(c, "Zahl der Punkte, Kurven, Flächen und Körper");
  // The header lists points, curves, surfaces and volumes in this order, so the index is the
  // dimension.
  std::size_t counts[4];
  for (std::size_t& n : counts) n = head.count("Zahl der Entitäten");
  head.done();
  for (int dim = 0; dim <= 3; ++dim)
    for (std::size_t k = 0; k < counts[dim]; ++k) {
      Record rec(c, "Entität");
      const int tag = rec.small("Entitätsnummer");
      // A point has its x, y, z; the other entities have the two corners of their bounding box.
      for (int v = 0; v < (dim == 0 ? 3 : 6); ++v) rec.real("Koordinate");
      const std::size_t n = rec.count("Zahl der physikalischen Gruppen");
      std::vector<int> physicals;
      for (std::size_t p = 0; p < n; ++p) physicals.push_back(rec.small("Gruppennummer"));
      // Points have no boundary and their records end after the groups. The boundary tags may be
      // negative, the sign giving the orientation, which is why they are read with small and not
      // with count.
      if (dim > 0) {
        const std::size_t b = rec.count("Zahl der Randentitäten");
        for (std::size_t q = 0; q < b; ++q) rec.small("Randentität");
      }
      rec.done();
      r.entity_physicals[{dim, tag}] = physicals;
    }
  r.entities_seen = true;
  expect_end(c, "Entities");
}

// Line is where the tag stands, which in format 4.1 is not the line of the coordinates.
void add_node(Cursor& c, Reading& r, int line, std::size_t tag, const std::array<double, 3>& x) {
  if (!r.mesh.nodes.emplace(tag, x).second)
    c.fail(line, "Knoten " + std::to_string(tag) + " ist doppelt");
}

// Format 2.2 has one line per node with tag and coordinates. Format 4.1 has blocks, each listing
// all its tags first and then all its coordinates in the same order.
void read_nodes(Cursor& c, Reading& r) {
  if (r.major == 2) {
    Record head(c, "Zahl der Knoten");
    const std::size_t n = head.count("Zahl der Knoten");
    head.done();
    for (std::size_t k = 0; k < n; ++k) {
      Record rec(c, "Knoten");
      const std::size_t tag = rec.count("Knotennummer", true);
      std::array<double, 3> x{};
      for (double& v : x) v = rec.real("Koordinate");
      rec.done();
      add_node(c, r, rec.line, tag, x);
    }
  } else {
    Record head(c, "Blockzahl, Knotenzahl, kleinste und größte Knotennummer");
    const std::size_t blocks = head.count("Zahl der Blöcke");
    const std::size_t total = head.count("Zahl der Knoten");
    // The smallest and largest tag must be valid counts but are not compared with the tags that
    // follow.
    head.count("kleinste Knotennummer");
    head.count("größte Knotennummer");
    head.done();
    std::size_t read = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
      Record block(c, "Knotenblock");
      const int dim = block.small("Dimension der Entität");
      block.small("Entitätsnummer");
      const long long parametric = block.integer("Parameterangabe");
      const std::size_t n = block.count("Knotenzahl des Blocks");
      block.done();
      if (dim < 0 || dim > 3)
        c.fail(block.line, "Dimension " + std::to_string(dim) + " gibt es nicht");
      if (parametric != 0 && parametric != 1)
        c.fail(block.line, "Parameterangabe 0 oder 1 erwartet");
      // The tags wait here with their lines until the coordinates come; entry k of both lists is
      // the same node.
      std::vector<std::pair<int, std::size_t>> tags;
      for (std::size_t k = 0; k < n; ++k) {
        Record rec(c, "Knotennummer");
        tags.emplace_back(rec.line, rec.count("Knotennummer", true));
        rec.done();
      }
      for (std::size_t k = 0; k < n; ++k) {
        Record rec(c, "Knotenkoordinaten");
        std::array<double, 3> x{};
        for (double& v : x) v = rec.real("Koordinate");
        // A parametric block adds one parameter per dimension of its entity: on a surface a line
        // holds 3 + 2 = 5 values. They are checked and dropped.
        for (int u = 0; u < (parametric ? dim : 0); ++u) rec.real("Parameter");
        rec.done();
        add_node(c, r, tags[k].first, tags[k].second, x);
      }
      read += n;
    }
    // The blocks carry their own counts, so the sum must be compared with the announced total to
    // notice a block that is missing or too long.
    if (read != total)
      c.fail(head.line, "angekündigt " + std::to_string(total) + " Knoten, die Blöcke haben " +
                            std::to_string(read));
  }
  r.nodes_seen = true;
  expect_end(c, "Nodes");
}

// An element of a known type with exactly its nodes, taken from the rest of the record.
MeshElement element_from(Record& rec, std::size_t tag, int type) {
  const TypeShape* shape = shape_of(type);
  if (shape == nullptr) rec.c.fail(rec.line, "unbekannter Elementtyp " + std::to_string(type));
  MeshElement e;
  e.tag = tag;
  e.type = type;
  e.dim = shape->dim;
  e.line = rec.line;
  // The type fixes how many nodes are taken, and done refuses anything beyond them: a triangle
  // with 3 nodes fails with two values as well as with four.
  for (int k = 0; k < shape->nodes; ++k) e.nodes.push_back(rec.count("Knotennummer", true));
  rec.done();
  return e;
}

// Format 2.2 gives type and groups on each element's line; format 4.1 gives the type once per
// block and the groups through the block's entity. Node tags are not looked up here, as $Nodes may
// come later; read_msh does that at the end.
void read_elements(Cursor& c, Reading& r) {
  if (r.major == 2) {
    Record head(c, "Zahl der Elemente");
    const std::size_t n = head.count("Zahl der Elemente");
    head.done();
    for (std::size_t k = 0; k < n; ++k) {
      Record rec(c, "Element");
      const std::size_t tag = rec.count("Elementnummer", true);
      const int type = rec.small("Elementtyp");
      const std::size_t ntags = rec.count("Zahl der Kennungen");
      std::vector<int> tags;
      for (std::size_t q = 0; q < ntags; ++q) tags.push_back(rec.small("Kennung"));
      MeshElement e = element_from(rec, tag, type);
      // By convention the first tag is the physical group, with 0 for none. The further tags are
      // read and dropped.
      const int physical = tags.empty() ? 0 : tags[0];
      // An element of several groups stands once per group: one element, several groups.
      const auto key = std::make_pair(type, e.nodes);
      const auto seen = r.element_index.find(key);
      if (physical != 0 && seen != r.element_index.end()) {
        std::vector<int>& groups = r.mesh.elements[seen->second].physicals;
        // A record that repeats a group the element already has is not merged. It becomes an
        // element of its own, and the index then points to it.
        if (std::find(groups.begin(), groups.end(), physical) == groups.end()) {
          groups.push_back(physical);
          continue;
        }
      }
      if (physical != 0) e.physicals.push_back(physical);
      // Taken before the push_back, while the size is still the position the new element will get.
      r.element_index[key] = r.mesh.elements.size();
      r.mesh.elements.push_back(std::move(e));
    }
  } else {
    Record head(c, "Blockzahl, Elementzahl, kleinste und größte Elementnummer");
    const std::size_t blocks = head.count("Zahl der Blöcke");
    const std::size_t total = head.count("Zahl der Elemente");
    head.count("kleinste Elementnummer");
    head.count("größte Elementnummer");
    head.done();
    std::size_t read = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
      Record block(c, "Elementblock");
      const int dim = block.small("Dimension der Entität");
      const int entity = block.small("Entitätsnummer");
      const int type = block.small("Elementtyp");
      const std::size_t n = block.count("Elementzahl des Blocks");
      block.done();
      // Checked per block, so that even a block with no elements cannot name an unknown type.
      const TypeShape* shape = shape_of(type);
      if (shape == nullptr) c.fail(block.line, "unbekannter Elementtyp " + std::to_string(type));
      if (shape->dim != dim)
        c.fail(block.line, "Elementtyp " + std::to_string(type) + " hat nicht die Dimension " +
                               std::to_string(dim) + " seiner Entität");
      // All elements of a block lie on one entity and share its groups. $Entities must therefore
      // stand before $Elements; without it the elements get no group.
      std::vector<int> physicals;
      if (r.entities_seen) {
        const auto found = r.entity_physicals.find({dim, entity});
        if (found == r.entity_physicals.end())
          c.fail(block.line, "Entität " + std::to_string(entity) + " der Dimension " +
                                 std::to_string(dim) + " fehlt in $Entities");
        physicals = found->second;
      }
      for (std::size_t k = 0; k < n; ++k) {
        Record rec(c, "Element");
        // The element's own number is the first value of the line. As an argument it is taken
        // before element_from reads the nodes from the same record.
        MeshElement e = element_from(rec, rec.count("Elementnummer", true), type);
        e.physicals = physicals;
        r.mesh.elements.push_back(std::move(e));
      }
      read += n;
    }
    if (read != total)
      c.fail(head.line, "angekündigt " + std::to_string(total) + " Elemente, die Blöcke haben " +
                            std::to_string(read));
  }
  r.elements_seen = true;
  expect_end(c, "Elements");
}

// The contents are not looked at, only the matching end line counts. If it never comes, take stops
// with the fault for an early end.
void skip_section(Cursor& c, const std::string& name) {
  for (;;) {
    int line = 0;
    const auto t = tokens_of(c.take(line));
    if (t.size() == 1 && t[0] == "$End" + name) return;
  }
}

}  // namespace

// For an unknown type nodes and dim keep the values they had.
bool element_type_shape(int type, int& nodes, int& dim) {
  const TypeShape* s = shape_of(type);
  if (s == nullptr) return false;
  nodes = s->nodes;
  dim = s->dim;
  return true;
}

// Works for unknown types as well, so a message can be built without testing the type first.
std::string element_type_name(int type) {
  const TypeShape* s = shape_of(type);
  if (s == nullptr) return "Elementtyp " + std::to_string(type);
  return std::string(s->name) +
         (s->nodes > 1 ? " mit " + std::to_string(s->nodes) + " Knoten" : "");
}

// The lines are views into text, which has to live only until the return, since the mesh holds
// copies of all it needs. Checks that span sections come after the loop.
Mesh read_msh(std::string_view text, const std::string& label) {
  Cursor c{split_lines(text), 0, label, ""};
  Reading r;

  // The sections, $MeshFormat first.
  while (!c.at_end()) {
    int line = 0;
    const std::string_view s = c.take(line);
    const auto t = tokens_of(s);
    if (t.empty()) continue;
    // This makes $MeshFormat the first section, so major is set before any reader depends on it.
    if (!r.format_seen && !(t.size() == 1 && t[0] == "$MeshFormat"))
      c.fail(line, "keine Gmsh-Netzdatei: sie beginnt nicht mit $MeshFormat");
    // A stray end line is refused here too; a section reader or skip_section consumes the one that
    // belongs to it.
    if (t.size() != 1 || t[0].size() < 2 || t[0][0] != '$' || t[0].substr(0, 4) == "$End")
      c.fail(line, "Abschnittsanfang ($...) erwartet, gefunden " + quoted(s));
    const std::string name(t[0].substr(1));
    // Set before the section is read, because the cursor names it when the file ends too soon.
    c.section = name;
    if (name == "MeshFormat") {
      if (r.format_seen) c.fail(line, "$MeshFormat steht zweimal");
      read_format(c, r);
      r.format_seen = true;
    } else if (name == "PhysicalNames") {
      read_physical_names(c, r);
    } else if (name == "Entities" && r.major == 4) {
      read_entities(c, r);
    } else if (name == "PartitionedEntities") {
      c.fail(line, "partitionierte Netze werden nicht gelesen; ohne Partitionen speichern");
    } else if (name == "Nodes") {
      if (r.nodes_seen) c.fail(line, "$Nodes steht zweimal");
      read_nodes(c, r);
    } else if (name == "Elements") {
      if (r.elements_seen) c.fail(line, "$Elements steht zweimal");
      read_elements(c, r);
    } else {
      // Also takes $Entities in a file of format 2.2, where the groups stand with the elements.
      skip_section(c, name);
    }
  }
  if (!r.format_seen) throw MeshFault(label + ": keine Gmsh-Netzdatei: $MeshFormat fehlt");
  if (!r.nodes_seen) throw MeshFault(label + ": der Abschnitt $Nodes fehlt");
  if (!r.elements_seen) throw MeshFault(label + ": der Abschnitt $Elements fehlt");

  // Every element node defined; the groups with their names.
  std::set<EntityKey> groups;
  // Possible only now that both sections are complete, whichever came first. Code that looks up
  // element nodes with at relies on this check.
  for (const MeshElement& e : r.mesh.elements) {
    for (std::size_t n : e.nodes)
      if (r.mesh.nodes.count(n) == 0)
        c.fail(e.line, "Element " + std::to_string(e.tag) + " nennt den Knoten " +
                           std::to_string(n) + ", den $Nodes nicht hat");
    for (int p : e.physicals) groups.insert({e.dim, p});
  }
  // Names without elements become groups as well, so a caller can notice a group that is empty.
  // The set removes duplicates and yields the order by dimension and tag.
  for (const auto& [key, name] : r.names) groups.insert(key);
  for (const auto& [dim, tag] : groups) {
    const auto name = r.names.find({dim, tag});
    r.mesh.groups.push_back({dim, tag, name == r.names.end() ? std::string() : name->second});
  }
  return r.mesh;
}

}  // namespace gmshimport
