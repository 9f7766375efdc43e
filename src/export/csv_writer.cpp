// The CSV export: five tables of the run, one header line each, the rows load case by load
// case in the order of the report, numbers as "%.17g" (integers as integers), LF line ends.
//   STAMM-knoten.csv          KNOTEN,X,Y[,Z]                      the node coordinates
//   STAMM-lasten.csv          LASTFALL,KNOTEN,<FG1>,...,<FGn>     the load records of the case
//   STAMM-verschiebungen.csv  LASTFALL,KNOTEN,<FG1>,...,<FGn>     every node's displacements
//   STAMM-elemente.csv        LASTFALL,ELEMENT,ART,KNOTEN,GROESSE,WERT   one value a row
//   STAMM-reaktionen.csv      LASTFALL,KNOTEN,FREIHEITSGRAD,WERT  one row per reaction line
// A released beam's rows end with the relative displacement across each release, GROESSE "D"
// and the release's name ("DMZ") at the node of its end; the spring supports' forces follow the
// rigid reactions, FREIHEITSGRAD the name with "-FEDER" ("UY-FEDER") as the report marks them.
// A structure with loads on elements has three tables more (csv_element_loads.cpp):
// STAMM-elementlasten.csv, STAMM-ersatzlasten.csv and, with loads on beams,
// STAMM-schnittgroessen.csv; a structure of plane elements (triangles, quadrilaterals) has
//   STAMM-knotenspannungen.csv  LASTFALL,KNOTEN,SIGMAXX,SIGMAYY,TAUXY,SIGV,ELEMENTE
// the stresses averaged over the ELEMENTE plane elements at each node that has any
// (nodal_stresses.cpp). A structure without such loads or elements does not write their tables,
// and an earlier run's go when replacing (their names are checked at the start, before the
// structure is read).
// Holds   the files are created at the first load case (the model is complete then) under
//         temporary names and put in place together at the end of the run; a run that ends
//         early leaves the earlier tables as they were.
#include <array>

#include "export/export.hpp"
#include "export/export_files.hpp"

namespace export_detail {
namespace {

constexpr std::array<const char*, 6> RELEASE_NAMES = {"NX", "QY", "QZ", "MX", "MY", "MZ"};

class CsvWriter final : public Writer {
 public:
  CsvWriter(const std::string& stem, bool replace) : stem_(stem), set_(replace) {}

  void refuse_existing_files() override {
    for (std::size_t f = 0; f < SUFFIXES.size(); ++f)
      set_.check(stem_ + SUFFIXES[f], f == NODES ? "KNOTEN," : "LASTFALL,");
  }

  void write(const LoadCaseResults& r) override {
    open();
    const std::string lf = std::to_string(r.LF) + ",";

    // The load records of the case, as its right-hand side takes them.
    std::string text;
    for (const NodalLoad& load : r.loads) {
      text += lf + std::to_string(load.node);
      for (int k = 1; k <= M.NFG; ++k)
        text += "," + full_precision(load.values[static_cast<std::size_t>(k - 1)]);
      text += "\n";
    }
    files_[LOADS]->write(text);

    text.clear();
    for (int n = 1; n <= M.NKN; ++n) {
      text += lf + std::to_string(n);
      for (int k = 1; k <= M.NFG; ++k)
        text += "," + full_precision(r.u[static_cast<std::size_t>(equation_of(n, k) - 1)]);
      text += "\n";
    }
    files_[DISPLACEMENTS]->write(text);

    text.clear();
    std::size_t released = 0;
    for (const ElementResult& e : r.elements) {
      // A beam's values belong to its end nodes; the values of a bar or a triangle to no node.
      const ElementKindRow& row = kind_row(e.kind);
      const auto names = row.value_names;
      const std::string head = lf + std::to_string(e.IEL) + "," + std::string(row.name) + ",";
      for (int v = 0; v < e.value_count; ++v) {
        const auto end = static_cast<std::size_t>(v) / names.size();
        const std::string node = row.values_per_node ? std::to_string(e.nodes[end]) : "";
        text += head + node + "," + std::string(names[static_cast<std::size_t>(v) % names.size()]) +
                "," + full_precision(e.values[static_cast<std::size_t>(v)]) + "\n";
      }
      for (; released < r.releases.size() && r.releases[released].IEL == e.IEL; ++released) {
        const Released& x = r.releases[released];
        text += head + std::to_string(x.node) + ",D" +
                std::string(RELEASE_NAMES[static_cast<std::size_t>(x.release - 1)]) + "," +
                full_precision(x.relative) + "\n";
      }
    }
    files_[ELEMENTS]->write(text);

    text.clear();
    for (const Reaction& a : r.reactions)
      text += lf + std::to_string(a.node) + "," + csv_field(dof_name(a.k)) + "," +
              full_precision(a.value) + "\n";
    for (const Reaction& a : r.springs)
      text += lf + std::to_string(a.node) + "," + csv_field(dof_name(a.k) + "-FEDER") + "," +
              full_precision(a.value) + "\n";
    files_[REACTIONS]->write(text);

    if (files_[ELEMENT_LOADS] != nullptr) {
      files_[ELEMENT_LOADS]->write(element_load_rows(r));
      files_[EQUIVALENT_LOADS]->write(equivalent_load_rows(r));
    }
    if (files_[SECTION_FORCES] != nullptr) files_[SECTION_FORCES]->write(section_force_rows(r));

    if (files_[NODAL_STRESSES] != nullptr) {
      text.clear();
      for (int n = 1; n <= M.NKN; ++n) {
        const NodalStress& s = r.nodal_stresses[static_cast<std::size_t>(n - 1)];
        if (s.elements == 0) continue;
        text += lf + std::to_string(n) + "," + full_precision(s.sxx) + "," + full_precision(s.syy) +
                "," + full_precision(s.txy) + "," + full_precision(s.sv) + "," +
                std::to_string(s.elements) + "\n";
      }
      files_[NODAL_STRESSES]->write(text);
    }
  }

  void finish() override {
    open();  // a run without a load case still has its tables
    set_.commit();
  }

 private:
  enum File {
    NODES,
    LOADS,
    DISPLACEMENTS,
    ELEMENTS,
    REACTIONS,
    ELEMENT_LOADS,     // only with loads on elements
    EQUIVALENT_LOADS,  // only with loads on elements
    SECTION_FORCES,    // only with loads on beams
    NODAL_STRESSES     // only with plane elements
  };
  static constexpr const auto& SUFFIXES = CSV_TABLE_SUFFIXES;
  static_assert(SUFFIXES.size() == NODAL_STRESSES + 1);

  void open() {
    if (opened_) return;
    opened_ = true;
    const bool loads = structure_has_element_loads();
    const bool beams = loads && structure_has_beam_loads();
    const bool plane = structure_has_plane_elements();
    for (std::size_t f = 0; f < SUFFIXES.size(); ++f) {
      if ((f == ELEMENT_LOADS || f == EQUIVALENT_LOADS) && !loads) continue;
      if (f == SECTION_FORCES && !beams) continue;
      if (f == NODAL_STRESSES && !plane) continue;
      files_[f] = &set_.create(stem_ + SUFFIXES[f]);
    }

    std::string text = M.NDIM == 2 ? "KNOTEN,X,Y\n" : "KNOTEN,X,Y,Z\n";
    for (int n = 1; n <= M.NKN; ++n) {
      text += std::to_string(n);
      for (int i = 1; i <= M.NDIM; ++i) text += "," + full_precision(M.XKN(coordinate_index(n, i)));
      text += "\n";
    }
    files_[NODES]->write(text);
    files_[LOADS]->write("LASTFALL,KNOTEN" + csv_dof_header() + "\n");
    files_[DISPLACEMENTS]->write("LASTFALL,KNOTEN" + csv_dof_header() + "\n");
    files_[ELEMENTS]->write("LASTFALL,ELEMENT,ART,KNOTEN,GROESSE,WERT\n");
    files_[REACTIONS]->write("LASTFALL,KNOTEN,FREIHEITSGRAD,WERT\n");
    if (files_[ELEMENT_LOADS] != nullptr) {
      files_[ELEMENT_LOADS]->write(element_load_header());
      files_[EQUIVALENT_LOADS]->write(equivalent_load_header());
    }
    if (files_[SECTION_FORCES] != nullptr) files_[SECTION_FORCES]->write(section_force_header());
    if (files_[NODAL_STRESSES] != nullptr)
      files_[NODAL_STRESSES]->write("LASTFALL,KNOTEN,SIGMAXX,SIGMAYY,TAUXY,SIGV,ELEMENTE\n");
  }

  std::string stem_;
  FileSet set_;
  bool opened_ = false;
  std::array<OutputFile*, SUFFIXES.size()> files_{};
};

}  // namespace

std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string csv_dof_header() {
  std::string header;
  for (int k = 1; k <= M.NFG; ++k) header += "," + csv_field(dof_name(k));
  return header;
}

std::unique_ptr<Writer> make_csv_writer(const std::string& stem, bool replace) {
  return std::make_unique<CsvWriter>(stem, replace);
}

}  // namespace export_detail
