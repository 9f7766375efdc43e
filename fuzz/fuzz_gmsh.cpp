// libFuzzer target: the Gmsh mesh reader of tragwerk-gmsh on any text. A malformed mesh must be
// refused by a MeshFault naming its line; a crash, a sanitizer finding, any other exception or
// a mesh that breaks the reader's own promises (an element naming a node the file does not
// have, a shape other than its type's) is a finding. A mesh read is then made into a deck, every
// group a plane element of its shape (the second-order ones too) with a self-weight, which must
// either give a deck or be refused by an ImportFault.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gmsh/import.hpp"
#include "gmsh/msh_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  gmshimport::Mesh mesh;
  try {
    mesh = gmshimport::read_msh(text, "netz.msh");
  } catch (const gmshimport::MeshFault& fault) {
    if (std::string_view(fault.what()).find("netz.msh") == std::string_view::npos) std::abort();
    return 0;
  }
  if (mesh.version != "2.2" && mesh.version != "4.1") std::abort();
  for (const gmshimport::MeshElement& e : mesh.elements) {
    int nodes = 0, dim = 0;
    if (!gmshimport::element_type_shape(e.type, nodes, dim)) continue;
    if (e.dim != dim || e.nodes.size() != static_cast<std::size_t>(nodes)) std::abort();
    for (const std::size_t n : e.nodes)
      if (!mesh.nodes.contains(n)) std::abort();
    (void)gmshimport::element_type_name(e.type);
  }
  gmshimport::ImportOptions options;
  options.references["*"] = gmshimport::ReferenceEntry{1.0, {0.2, 30000.0, 0.25}, "fuzz"};
  options.self_weights = {gmshimport::parse_self_weight("1,25,0,-1", "fuzz")};
  try {
    (void)gmshimport::import_mesh(mesh, options);
  } catch (const gmshimport::ImportFault&) {}
  return 0;
}
