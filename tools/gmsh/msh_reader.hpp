// A Gmsh mesh file, ASCII formats 2.2 and 4.1: its nodes, elements and physical groups, read
// strictly, record by record, so that a malformed file is refused with the line at fault.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gmshimport {

// A file that is not a mesh this reader can take; the message is German and names the line.
struct MeshFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Gmsh element type numbers used here.
inline constexpr int GMSH_LINE2 = 1;
inline constexpr int GMSH_TRIANGLE3 = 2;
inline constexpr int GMSH_QUAD4 = 3;
inline constexpr int GMSH_LINE3 = 8;  // ends, then the middle
inline constexpr int GMSH_TRIANGLE6 = 9;
inline constexpr int GMSH_QUAD9 = 10;
inline constexpr int GMSH_POINT = 15;
inline constexpr int GMSH_QUAD8 = 16;

struct MeshElement {
  std::size_t tag = 0;
  int type = 0;                    // Gmsh element type
  int dim = 0;                     // dimension of the type: 0 point, 1 line, 2 surface, 3 volume
  std::vector<std::size_t> nodes;  // node tags
  std::vector<int> physicals;      // tags of the physical groups of dimension dim it belongs to
  int line = 0;                    // line of the file that defines it, for messages
};

struct PhysicalGroup {
  int dim = 0;
  int tag = 0;
  std::string name;  // as given in $PhysicalNames; empty when the group has none
};

struct Mesh {
  std::string version;                                 // "2.2" or "4.1"
  std::map<std::size_t, std::array<double, 3>> nodes;  // node tag -> x, y, z
  std::vector<MeshElement> elements;                   // in file order
  std::vector<PhysicalGroup> groups;                   // ordered by dimension, then tag
};

// Reads the file's text; label names the file in messages.
Mesh read_msh(std::string_view text, const std::string& label);

// The number of nodes and the dimension of a Gmsh element type; false for a type unknown here.
bool element_type_shape(int type, int& nodes, int& dim);

// A readable German name of a Gmsh element type, for messages ("Viereck mit 4 Knoten").
std::string element_type_name(int type);

}  // namespace gmshimport
