// The VTK export: STAMM.pvd, a collection with every load case as a timestep (ParaView steps
// through them), and per load case STAMM-lf<N>.vtu, an unstructured grid:
//   Points     the nodes 1..NKN (Z = 0 in the plane)
//   Cells      in the order of file E, each of its kind's cell type (bars and beams lines,
//              triangles triangles, the 6-node triangle VTK's quadratic triangle, the 4-node
//              quadrilateral a quad, the 8-node one VTK's quadratic quad: the node order of ELEM,
//              corners then the midside nodes from the one after the first corner, is VTK's)
//   PointData  KNOTEN; Verschiebung, the translations (the first NDIM degrees of freedom) as a
//              3-vector; Verdrehung, the further NFG - NDIM degrees of freedom (rotations);
//              Last and Lastmoment, the loads of the case split the same way; Lager, per degree
//              of freedom 1 where a support constrains it; with plane elements SIGMAXX_KNOTEN,
//              SIGMAYY_KNOTEN, TAUXY_KNOTEN, SIGV_KNOTEN, their stresses averaged at the node
//              (NaN at a node without such elements); with loads on elements Ersatzlast and
//              Ersatzlastmoment, their equivalent nodal loads split like Last; with spring
//              supports Federsteifigkeit and Federkraft, per degree of freedom the spring's
//              stiffness and force (0 without)
//   CellData   ELEMENT; one array per value name of the element kinds present (F, SIGMA,
//              SIGMAXX, ..., beams per end: FLAENGS_1 ... at the first node, _2 at the second);
//              NaN in the cells of other kinds; with loads on elements Elementlast, the
//              resultant force of each element's loads (the stations of the section forces are
//              the CSV's only); with end releases per end Gelenk_1, Gelenkfeder_1,
//              Gelenkverschiebung_1 and _2, per released force (see releases())
// Holds   Float64 arrays are base64 of the raw bits (exact, NaN included), integers ASCII.
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <regex>

#include <tinyxml2.h>

#include "export/export.hpp"
#include "export/export_files.hpp"
#include "solver/solver.hpp"
#include "units/units.hpp"

namespace export_detail {
namespace {

constexpr std::string_view XML_START = "<?xml";

static_assert(std::endian::native == std::endian::little, "the files say LittleEndian");

// VTK's binary inline form: base64 of a UInt64 byte count followed by the bytes.
std::string base64_of(const std::vector<double>& values) {
  std::string bytes(8 + 8 * values.size(), '\0');
  const std::uint64_t count = 8 * values.size();
  std::memcpy(bytes.data(), &count, 8);
  if (!values.empty()) std::memcpy(bytes.data() + 8, values.data(), 8 * values.size());
  static constexpr char DIGITS[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t block = 0;
    for (std::size_t j = 0; j < 3; ++j)
      block = block << 8 | (j < n ? static_cast<unsigned char>(bytes[i + j]) : 0u);
    for (std::size_t j = 0; j < 4; ++j) out += j <= n ? DIGITS[(block >> (18 - 6 * j)) & 63u] : '=';
  }
  return out;
}

class VtkWriter final : public Writer {
 public:
  VtkWriter(const std::string& stem, bool replace) : stem_(stem), set_(replace) {}

  // STAMM.pvd and any STAMM-lf<N>.vtu (with the longest N for the name's length): the load
  // cases are not known before the input is read.
  void refuse_existing_files() override {
    set_.check(stem_ + ".pvd", XML_START);
    const std::string longest = stem_ + "-lf" + std::to_string(INT_MAX) + ".vtu";
    const std::string temporary = OutputFile::temporary_name(longest);
    if (const std::string cause = output_name_fault(temporary); !cause.empty())
      refuse_output(temporary, cause);
    const std::filesystem::path stem(stem_);
    const std::filesystem::path folder = stem.has_parent_path() ? stem.parent_path() : ".";
    const std::string prefix = stem.filename().string() + "-lf";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
      std::string name = it->path().filename().string();
      const bool leftover = name.ends_with(OutputFile::temporary_name(".vtu"));
      if (leftover) name.resize(name.size() - OutputFile::temporary_name("").size());
      if (name.size() <= prefix.size() + 4 || !name.starts_with(prefix) ||
          !name.ends_with(".vtu") ||
          name.find_first_not_of("0123456789", prefix.size()) != name.size() - 4)
        continue;
      const std::string path = stem.has_parent_path() ? (folder / name).string() : name;
      if (leftover) set_.check_leftover(OutputFile::temporary_name(path));
      else set_.check(path, XML_START);
    }
  }

  void write(const LoadCaseResults& r) override {
    const std::string name = stem_ + "-lf" + std::to_string(r.LF) + ".vtu";
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* file = vtk_file(doc, "UnstructuredGrid");
    tinyxml2::XMLElement* piece =
        file->InsertNewChildElement("UnstructuredGrid")->InsertNewChildElement("Piece");
    piece->SetAttribute("NumberOfPoints", M.NKN);
    piece->SetAttribute("NumberOfCells", static_cast<int>(r.elements.size()));

    // Point data.
    tinyxml2::XMLElement* points = piece->InsertNewChildElement("PointData");
    points->SetAttribute("Vectors", "Verschiebung");
    std::vector<int> numbers;
    for (int n = 1; n <= M.NKN; ++n) numbers.push_back(n);
    integers(points, "KNOTEN", 1, numbers);
    const int translations = std::min(M.NDIM, M.NFG);
    const int rotations = M.NFG - translations;
    std::vector<double> move, turn;
    split(r.u, translations, move, turn);
    doubles(points, "Verschiebung", 3, move, 1, translations);
    if (rotations > 0) doubles(points, "Verdrehung", rotations, turn, translations + 1);
    split(loads(r), translations, move, turn);
    doubles(points, "Last", 3, move, 1, translations);
    if (rotations > 0) doubles(points, "Lastmoment", rotations, turn, translations + 1);
    std::vector<int> fixed(static_cast<std::size_t>(M.NGL), 0);
    for_each_constrained_slot([&fixed](const ConstrainedSlot& s) {
      if (is_node(M.RBKN(s.i)))
        fixed[static_cast<std::size_t>(equation_of(M.RBKN(s.i), s.k) - 1)] = 1;
    });
    integers(points, "Lager", M.NFG, fixed, 1);
    if (structure_has_element_loads()) {
      split(equivalent_loads(r), translations, move, turn);
      doubles(points, "Ersatzlast", 3, move, 1, translations);
      if (rotations > 0) doubles(points, "Ersatzlastmoment", rotations, turn, translations + 1);
    }
    if (!r.nodal_stresses.empty()) nodal_stresses(points, r.nodal_stresses);
    if (!M.FEDE.empty()) springs(points, r);

    // Cell data: one array per value name present.
    tinyxml2::XMLElement* cells = piece->InsertNewChildElement("CellData");
    numbers.clear();
    for (const ElementResult& e : r.elements) numbers.push_back(e.IEL);
    integers(cells, "ELEMENT", 1, numbers);
    for (const ElementKindRow& row : ELEMENT_KINDS) {
      const ElementKind kind = row.kind;
      int count = 0;
      for (const ElementResult& e : r.elements)
        if (e.kind == kind) count = e.value_count;
      if (count == 0) continue;
      const auto names = row.value_names;
      for (int v = 0; v < count; ++v) {
        std::string array(names[static_cast<std::size_t>(v) % names.size()]);
        if (count > static_cast<int>(names.size()))
          array += "_" + std::to_string(static_cast<std::size_t>(v) / names.size() + 1);
        std::vector<double> values;
        for (const ElementResult& e : r.elements)
          values.push_back(e.kind == kind ? e.values[static_cast<std::size_t>(v)]
                                          : std::numeric_limits<double>::quiet_NaN());
        doubles(cells, array, 1, values, 0);
      }
    }

    if (structure_has_element_loads()) element_loads(cells, r, translations);
    if (!M.GELE.empty()) releases(cells, r);

    // Geometry and topology.
    std::vector<double> xyz;
    for (int n = 1; n <= M.NKN; ++n)
      for (int i = 1; i <= 3; ++i) xyz.push_back(i <= M.NDIM ? M.XKN(coordinate_index(n, i)) : 0.0);
    doubles(piece->InsertNewChildElement("Points"), "Punkte", 3, xyz, 0);
    tinyxml2::XMLElement* topology = piece->InsertNewChildElement("Cells");
    std::vector<int> connectivity, offsets, types;
    for (const ElementResult& e : r.elements) {
      for (int j = 0; j < e.node_count; ++j)
        connectivity.push_back(e.nodes[static_cast<std::size_t>(j)] - 1);
      offsets.push_back(static_cast<int>(connectivity.size()));
      types.push_back(kind_row(e.kind).vtk_cell);
    }
    integers(topology, "connectivity", 1, connectivity, 0, "Int64");
    integers(topology, "offsets", 1, offsets, 0, "Int64");
    integers(topology, "types", 1, types, 0, "UInt8");

    save(doc, name);
    cases_.push_back(r.LF);
  }

  void finish() override {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* collection =
        vtk_file(doc, "Collection")->InsertNewChildElement("Collection");
    const std::string base = std::filesystem::path(stem_).filename().string();
    for (const int LF : cases_) {
      tinyxml2::XMLElement* set = collection->InsertNewChildElement("DataSet");
      set->SetAttribute("timestep", LF);
      set->SetAttribute("group", "");
      set->SetAttribute("part", 0);
      set->SetAttribute("file", (base + "-lf" + std::to_string(LF) + ".vtu").c_str());
    }
    save(doc, stem_ + ".pvd");
    set_.commit();
  }

 private:
  static tinyxml2::XMLElement* vtk_file(tinyxml2::XMLDocument& doc, const char* type) {
    tinyxml2::XMLElement* file = doc.NewElement("VTKFile");
    doc.InsertEndChild(file);
    file->SetAttribute("type", type);
    file->SetAttribute("version", "1.0");
    file->SetAttribute("byte_order", "LittleEndian");
    file->SetAttribute("header_type", "UInt64");
    return file;
  }

  // The nodal loads of the case by equation, added up as the right-hand side adds them.
  static std::vector<double> loads(const LoadCaseResults& r) {
    std::vector<double> f(static_cast<std::size_t>(M.NGL), 0.0);
    for (const NodalLoad& load : r.loads) {
      for (int k = 1; k <= M.NFG; ++k) {
        const auto q = static_cast<std::size_t>(equation_of(load.node, k) - 1);
        f[q] = f[q] + load.values[static_cast<std::size_t>(k - 1)];
      }
    }
    return f;
  }

  // The equivalent nodal loads of the elements' loads by equation (-ersatzlasten.csv added up
  // at each node, in the order of the elements).
  static std::vector<double> equivalent_loads(const LoadCaseResults& r) {
    std::vector<double> f(static_cast<std::size_t>(M.NGL), 0.0);
    for (const FixedEndForces& e : r.fixed_end_forces) {
      const ElementRecord& element = M.ELEMENTS[static_cast<std::size_t>(e.element - 1)];
      for (int j = 1; j <= element.NKE; ++j) {
        for (int k = 1; k <= M.NFG; ++k) {
          const auto q = static_cast<std::size_t>(equation_of(element.KNE(j), k) - 1);
          f[q] = f[q] + (0.0 - e.values[static_cast<std::size_t>((j - 1) * M.NFG + k - 1)]);
        }
      }
    }
    return f;
  }

  // Elementlast: the resultant force of each element's loads in global axes, the sum of its
  // equivalent nodal loads' translations over its nodes (0 for an element without loads).
  static void element_loads(tinyxml2::XMLElement* cells, const LoadCaseResults& r,
                            int translations) {
    std::vector<double> force(3 * r.elements.size(), 0.0);
    for (const FixedEndForces& e : r.fixed_end_forces) {
      const auto p = static_cast<std::size_t>(e.element - 1);
      if (p >= r.elements.size()) continue;
      for (int j = 1; j <= M.ELEMENTS[p].NKE; ++j)
        for (int k = 1; k <= translations; ++k) {
          double& sum = force[3 * p + static_cast<std::size_t>(k - 1)];
          sum = sum + (0.0 - e.values[static_cast<std::size_t>((j - 1) * M.NFG + k - 1)]);
        }
    }
    doubles(cells, "Elementlast", 3, force, 1, translations);
  }

  // The spring supports: each degree of freedom's stiffness (0 without a spring) and the force
  // of its spring in the load case, -k*u as the reaction report computes it (0 without one).
  static void springs(tinyxml2::XMLElement* points, const LoadCaseResults& r) {
    std::vector<double> stiffness(static_cast<std::size_t>(M.NGL), 0.0), force = stiffness;
    for (const SpringSupport& f : M.FEDE) {
      if (!is_node(f.KN)) continue;
      for (int k = 1; k <= M.NFG; ++k) {
        const auto q = static_cast<std::size_t>(equation_of(f.KN, k) - 1);
        stiffness[q] = f.stiffness[static_cast<std::size_t>(k - 1)];
        if (stiffness[q] != 0.0) force[q] = -(stiffness[q] * r.u[q]);
      }
    }
    doubles(points, "Federsteifigkeit", M.NFG, stiffness, 1, M.NFG);
    doubles(points, "Federkraft", M.NFG, force, 1, M.NFG);
  }

  // The end releases of the beams, per end (_1 at the first node, _2 at the second) and per
  // released force of the problem (NX QY MZ, in space NX QY QZ MX MY MZ): Gelenk 1 where it is
  // released, else 0; Gelenkfeder its spring (0 a full release), Gelenkverschiebung the end's
  // displacement relative to its node along it in the load case; NaN where it is not released.
  static void releases(tinyxml2::XMLElement* cells, const LoadCaseResults& r) {
    static constexpr std::array<const char*, RELEASE_KINDS> NAMES = {"NX", "QY", "QZ",
                                                                     "MX", "MY", "MZ"};
    const std::vector<int> kinds =
        M.NFG == 6 ? std::vector<int>{1, 2, 3, 4, 5, 6} : std::vector<int>{1, 2, 6};
    const auto width = kinds.size();
    constexpr double NONE = std::numeric_limits<double>::quiet_NaN();
    for (int END = 1; END <= 2; ++END) {
      std::vector<int> released(r.elements.size() * width, 0);
      std::vector<double> spring(released.size(), NONE), relative(released.size(), NONE);
      for (std::size_t p = 1; p <= r.elements.size() && p <= M.ELEMENTS.size(); ++p) {
        const EndRelease* g = release_of(static_cast<int>(p), END);
        if (g == nullptr) continue;
        for (std::size_t c = 0; c < width; ++c) {
          const auto k = static_cast<std::size_t>(kinds[c] - 1);
          if (!g->released[k]) continue;
          released[(p - 1) * width + c] = 1;
          spring[(p - 1) * width + c] = g->stiffness[k];
        }
      }
      // The relative displacements, in the order of the elements, then of the releases.
      std::size_t p = 0;
      for (const Released& x : r.releases) {
        while (p < r.elements.size() && r.elements[p].IEL != x.IEL) ++p;
        if (p == r.elements.size()) break;
        const ElementRecord& e = M.ELEMENTS[p];
        if (x.node != e.KNE(END)) continue;
        for (std::size_t c = 0; c < width; ++c)
          if (kinds[c] == x.release) relative[p * width + c] = x.relative;
      }
      const std::string end = "_" + std::to_string(END);
      const auto n = static_cast<int>(width);
      for (tinyxml2::XMLElement* a : {integers(cells, "Gelenk" + end, n, released),
                                      doubles(cells, "Gelenkfeder" + end, n, spring, 0),
                                      doubles(cells, "Gelenkverschiebung" + end, n, relative, 0)})
        for (std::size_t c = 0; c < width; ++c)
          a->SetAttribute(("ComponentName" + std::to_string(c)).c_str(),
                          NAMES[static_cast<std::size_t>(kinds[c] - 1)]);
    }
  }

  // The plane elements' stresses averaged at the nodes, NaN at a node without such elements.
  static void nodal_stresses(tinyxml2::XMLElement* points, const std::vector<NodalStress>& at) {
    constexpr double NONE = std::numeric_limits<double>::quiet_NaN();
    const std::array<std::pair<const char*, double NodalStress::*>, 4> arrays = {{
        {"SIGMAXX_KNOTEN", &NodalStress::sxx},
        {"SIGMAYY_KNOTEN", &NodalStress::syy},
        {"TAUXY_KNOTEN", &NodalStress::txy},
        {"SIGV_KNOTEN", &NodalStress::sv},
    }};
    for (const auto& [name, member] : arrays) {
      std::vector<double> values;
      values.reserve(at.size());
      for (const NodalStress& n : at) values.push_back(n.elements > 0 ? n.*member : NONE);
      doubles(points, name, 1, values, 0);
    }
  }

  // Per node: the first `first` degrees of freedom as a 3-vector (zeros beyond), the rest.
  static void split(const std::vector<double>& by_equation, int first, std::vector<double>& head,
                    std::vector<double>& rest) {
    head.clear();
    rest.clear();
    for (int n = 1; n <= M.NKN; ++n) {
      for (int k = 1; k <= 3; ++k)
        head.push_back(k <= first ? by_equation[static_cast<std::size_t>(equation_of(n, k) - 1)]
                                  : 0.0);
      for (int k = first + 1; k <= M.NFG; ++k)
        rest.push_back(by_equation[static_cast<std::size_t>(equation_of(n, k) - 1)]);
    }
  }

  // Component names from the degrees of freedom first_dof.. (0: none), named ones at most.
  static void name_components(tinyxml2::XMLElement* a, int named, int first_dof) {
    if (first_dof == 0) return;
    for (int c = 0; c < named && first_dof + c <= M.NFG; ++c)
      a->SetAttribute(("ComponentName" + std::to_string(c)).c_str(),
                      dof_name(first_dof + c).c_str());
  }

  static tinyxml2::XMLElement* doubles(tinyxml2::XMLElement* parent, const std::string& name,
                                       int components, const std::vector<double>& values,
                                       int first_dof, int named = 3) {
    tinyxml2::XMLElement* a = parent->InsertNewChildElement("DataArray");
    a->SetAttribute("type", "Float64");
    a->SetAttribute("Name", name.c_str());
    a->SetAttribute("NumberOfComponents", components);
    a->SetAttribute("format", "binary");
    name_components(a, std::min(components, named), first_dof);
    a->SetText(base64_of(values).c_str());
    return a;
  }

  static tinyxml2::XMLElement* integers(tinyxml2::XMLElement* parent, const std::string& name,
                                        int components, const std::vector<int>& values,
                                        int first_dof = 0, const char* type = "Int32") {
    tinyxml2::XMLElement* a = parent->InsertNewChildElement("DataArray");
    a->SetAttribute("type", type);
    a->SetAttribute("Name", name.c_str());
    a->SetAttribute("NumberOfComponents", components);
    a->SetAttribute("format", "ascii");
    name_components(a, components, first_dof);
    std::string text;
    for (const int v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
    a->SetText(text.c_str());
    return a;
  }

  void save(const tinyxml2::XMLDocument& doc, const std::string& name) {
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    OutputFile& out = set_.create(name);
    out.write(std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1)));
    out.close();
  }

  std::string stem_;
  FileSet set_;
  std::vector<int> cases_;
};

}  // namespace

std::unique_ptr<Writer> make_vtk_writer(const std::string& stem, bool replace) {
  return std::make_unique<VtkWriter>(stem, replace);
}

}  // namespace export_detail

bool vtk_export_available() { return true; }
