// The CSV tables of the loads on elements, written beside the others when the structure has such
// loads (STLA, or EIGE's self-weight), one load case's rows at a time:
//   STAMM-elementlasten.csv  LASTFALL,ELEMENT,ART,RICHTUNG,WERT1,WERT2,WERT3,WERT4,HERKUNFT,ZEILE
//       each load as given (self-weight as the loads the input made of it), in the order of load
//       case and element list; HERKUNFT STLA or EIGE, ZEILE the record's line of the structure file
//   STAMM-ersatzlasten.csv   LASTFALL,ELEMENT,KNOTEN,<FG1>,...,<FGn>
//       per loaded element and each of its nodes the equivalent nodal loads in global axes: the
//       forces its loads put on the node held fixed, turned round, as the right-hand side takes
//       them; with the nodal loads of -lasten.csv they balance the reactions
//   STAMM-schnittgroessen.csv  LASTFALL,ELEMENT,X,N,Q,M (plane) or ...,X,N,QY,QZ,MT,MY,MZ (space)
//       the section forces along each loaded beam (section_forces.hpp: the report's sign rule),
//       at its tenths, its loads' edges and extremes; two rows of one X at a single load
// Reads   M.STLA, M.ELEMENT_LOAD_ORDER, M.ELEMENTS, XKN; the load case's fixed-end forces and its
//         element results (in the order of the element list).
#include "elements/section_forces.hpp"
#include "export/export_files.hpp"

namespace export_detail {
namespace {

std::string name_of(const Name2& n) {
  std::string text(n.c, 2);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return csv_field(text);
}

bool is_beam(ElementKind kind) {
  return kind == ElementKind::PlaneBeam || kind == ElementKind::SpaceBeam;
}

}  // namespace

bool structure_has_element_loads() { return !M.STLA.empty(); }

bool structure_has_beam_loads() {
  for (const ElementLoad& load : M.STLA) {
    if (load.p < 1) continue;  // not an element's (the input check has refused it)
    const LoadCarrier c = load_carrier(M.ELEMENTS[static_cast<std::size_t>(load.p - 1)].IREF);
    if (c == LoadCarrier::PlaneBeam || c == LoadCarrier::SpaceBeam) return true;
  }
  return false;
}

std::string element_load_header() {
  return "LASTFALL,ELEMENT,ART,RICHTUNG,WERT1,WERT2,WERT3,WERT4,HERKUNFT,ZEILE\n";
}

std::string equivalent_load_header() { return "LASTFALL,ELEMENT,KNOTEN" + csv_dof_header() + "\n"; }

std::string section_force_header() {
  return M.NFG == 6 ? "LASTFALL,ELEMENT,X,N,QY,QZ,MT,MY,MZ\n" : "LASTFALL,ELEMENT,X,N,Q,M\n";
}

std::string element_load_rows(const LoadCaseResults& r) {
  std::string text;
  const std::string lf = std::to_string(r.LF) + ",";
  for (const FixedEndForces& f : r.fixed_end_forces) {
    for (int i = f.first; i < f.first + f.count; ++i) {
      const ElementLoad& load =
          M.STLA[static_cast<std::size_t>(M.ELEMENT_LOAD_ORDER[static_cast<std::size_t>(i)])];
      text +=
          lf + std::to_string(load.IEL) + "," + name_of(load.kind) + "," + name_of(load.direction);
      for (const double v : load.values) text += "," + full_precision(v);
      text += std::string(load.derived ? ",EIGE," : ",STLA,") + std::to_string(load.line) + "\n";
    }
  }
  return text;
}

std::string equivalent_load_rows(const LoadCaseResults& r) {
  std::string text;
  const std::string lf = std::to_string(r.LF) + ",";
  for (const FixedEndForces& f : r.fixed_end_forces) {
    const ElementRecord& e = M.ELEMENTS[static_cast<std::size_t>(f.element - 1)];
    for (int j = 1; j <= e.NKE; ++j) {
      text += lf + std::to_string(e.IEL) + "," + std::to_string(e.KNE(j));
      for (int k = 1; k <= M.NFG; ++k)  // 0 - v: a zero is written 0, not -0
        text +=
            "," + full_precision(0.0 - f.values[static_cast<std::size_t>((j - 1) * M.NFG + k - 1)]);
      text += "\n";
    }
  }
  return text;
}

std::string section_force_rows(const LoadCaseResults& r) {
  std::string text;
  const std::string lf = std::to_string(r.LF) + ",";
  for (const FixedEndForces& f : r.fixed_end_forces) {
    if (f.element > static_cast<int>(r.elements.size())) break;
    const ElementResult& e = r.elements[static_cast<std::size_t>(f.element - 1)];
    if (!is_beam(e.kind)) continue;
    // The end forces in the order of FixedEndForces::local: a space beam's without its rotations.
    const bool space = e.kind == ElementKind::SpaceBeam;
    std::array<double, 12> ends{};
    for (std::size_t k = 0; k < (space ? 6u : 3u); ++k) {
      ends[k] = e.values[k];
      ends[k + (space ? 6 : 3)] = e.values[k + (space ? 9 : 3)];
    }
    const auto stations =
        section_force_stations(e.kind, element_coordinates(f.element),
                               std::span<const double>(ends.data(), space ? 12 : 6), f);
    for (const SectionForceStation& s : stations) {
      text += lf + std::to_string(e.IEL) + "," + full_precision(s.x);
      for (const std::size_t k :
           space ? std::vector<std::size_t>{0, 1, 2, 3, 4, 5} : std::vector<std::size_t>{0, 1, 5})
        text += "," + full_precision(s.values[k] + 0.0);  // -0 written 0
      text += "\n";
    }
  }
  return text;
}

}  // namespace export_detail
