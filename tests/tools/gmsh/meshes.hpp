// Small Gmsh meshes written by hand in both formats: the unit square as two triangles, its
// left edge a support group, its corner (1, 1) a load point.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace gmsh_test {

// Supplies mesh text in two ways: fixed strings that tests use whole, cut short or edit with
// replaced, and a builder that collects nodes, elements and groups and writes them out in one go.
// Tests search the strings for exact text and expect certain line numbers, so moving a line here
// changes results there. With TestMesh, nodes come first, because elements refer to the tags that
// node returns.
inline const std::string SQUARE_41 =
    "$MeshFormat\n"
    "4.1 0 8\n"
    "$EndMeshFormat\n"
    "$PhysicalNames\n"
    "3\n"
    "0 3 \"LAST 1 UY -1\"\n"
    "1 2 \"LAGER UX UY\"\n"
    "2 1 \"PLATTE\"\n"
    "$EndPhysicalNames\n"
    "$Entities\n"
    "1 1 1 0\n"
    "3 1 1 0 1 3\n"
    "4 0 0 0 0 1 0 1 2 0\n"
    "1 0 0 0 1 1 0 1 1 0\n"
    "$EndEntities\n"
    "$Nodes\n"
    "2 4 1 4\n"
    "2 1 0 2\n"
    "1\n"
    "2\n"
    "0 0 0\n"
    "1 0 0\n"
    "2 1 0 2\n"
    "3\n"
    "4\n"
    "1 1 0\n"
    "0 1 0\n"
    "$EndNodes\n"
    "$Elements\n"
    "3 4 1 4\n"
    "0 3 15 1\n"
    "1 3\n"
    "1 4 1 1\n"
    "2 4 1\n"
    "2 1 2 2\n"
    "3 1 2 3\n"
    "4 1 3 4\n"
    "$EndElements\n";

// Here an element line carries its group itself: "2 1 2 2 4 4 1" is element 2, type 1, two tags
// (group 2, entity 4), nodes 4 and 1. In SQUARE_41 the group is reached through the entity.
// Elements stand in the same order in both, so they can be compared by index.
inline const std::string SQUARE_22 =
    "$MeshFormat\n"
    "2.2 0 8\n"
    "$EndMeshFormat\n"
    "$PhysicalNames\n"
    "3\n"
    "0 3 \"LAST 1 UY -1\"\n"
    "1 2 \"LAGER UX UY\"\n"
    "2 1 \"PLATTE\"\n"
    "$EndPhysicalNames\n"
    "$Nodes\n"
    "4\n"
    "1 0 0 0\n"
    "2 1 0 0\n"
    "3 1 1 0\n"
    "4 0 1 0\n"
    "$EndNodes\n"
    "$Elements\n"
    "4\n"
    "1 15 2 3 3 3\n"
    "2 1 2 2 4 4 1\n"
    "3 2 2 1 1 1 2 3\n"
    "4 2 2 1 1 1 3 4\n"
    "$EndElements\n";

// The text with the first occurrence of what replaced by with.
inline std::string replaced(std::string text, const std::string& what, const std::string& with) {
  const std::size_t at = text.find(what);
  // A stale pattern yields text that is no mesh, so a test cannot pass by reading the unchanged
  // one.
  if (at == std::string::npos) return "NOT FOUND: " + what;
  return text.replace(at, what.size(), with);
}

}  // namespace gmsh_test

namespace gmsh_test {

// A mesh described in code, written as a format 2.2 file.
struct TestMesh {
  struct Element {
    int type;
    int physical;  // 0: no group
    std::vector<int> nodes;
  };
  std::vector<std::array<double, 3>> nodes;  // tags 1, 2, ...
  std::vector<Element> elements;
  std::vector<std::tuple<int, int, std::string>> names;  // dimension, tag, name

  // The tag is the position plus one, as text() numbers the nodes, so nodes must not be removed or
  // reordered once a tag is in use.
  int node(double x, double y, double z = 0.0) {
    nodes.push_back({x, y, z});
    return static_cast<int>(nodes.size());
  }
  void group(int dim, int tag, const std::string& name) { names.emplace_back(dim, tag, name); }

  std::string text() const {
    std::string s = "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n";
    s += "$PhysicalNames\n" + std::to_string(names.size()) + "\n";
    for (const auto& [dim, tag, name] : names)
      s += std::to_string(dim) + " " + std::to_string(tag) + " \"" + name + "\"\n";
    s += "$EndPhysicalNames\n$Nodes\n" + std::to_string(nodes.size()) + "\n";
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      // Three numbers of at most 24 characters, a 20-digit index and the separators fit with room
      // to spare.
      char buf[128];
      std::snprintf(buf, sizeof buf, "%zu %.17g %.17g %.17g\n", i + 1, nodes[i][0], nodes[i][1],
                    nodes[i][2]);
      s += buf;
    }
    s += "$EndNodes\n$Elements\n" + std::to_string(elements.size()) + "\n";
    for (std::size_t i = 0; i < elements.size(); ++i) {
      const Element& e = elements[i];
      // The 2 announces two tags, group and entity. An element {1, 1, {1, 2}} in first place
      // becomes "1 1 2 1 1 1 2"; without a group the entity is written as 1.
      s += std::to_string(i + 1) + " " + std::to_string(e.type) + " 2 " +
           std::to_string(e.physical) + " " + std::to_string(e.physical == 0 ? 1 : e.physical);
      for (int n : e.nodes) s += " " + std::to_string(n);
      s += "\n";
    }
    return s + "$EndElements\n";
  }
};

}  // namespace gmsh_test
