// The CSV export as the picture needs it: one load case's translations and rotations, a
// triangle stress component, the section forces of a diagram and the relative motions of
// released beam ends. The export is read with tragwerk-auswertung's reader, so that both tools
// take the layout one way.
// Stops   a file that cannot be read: FileFault (status 2); an export that does not fit the
//         deck or lacks the load case: PlotError (status 1).
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <filesystem>

#include "auswertung/auswertung.hpp"
#include "common/files.hpp"
#include "elements/element_kinds.hpp"
#include "plot/diagram_quantity.hpp"
#include "plot/plot.hpp"

namespace plot {

namespace {

// Values within the rounding noise of the load case's section forces set to zero, so that a
// diagram of moments of 1e-16 beside forces of 10 is not scaled to full size. The measure is the
// largest force of the bars' and beams' ends, or the largest moment over the longest member,
// whichever is larger; moments go by that times the longest member.
void drop_noise(const Structure& s, char what, const std::vector<EndValue>& rows, ForceDiagram& d) {
  constexpr double NOISE = 1e-9;
  double longest = 0.0;
  for (const Element& e : s.elements) {
    if (is_plane(e.shape) || e.nodes.size() != 2) continue;
    const Vec3& a = s.nodes[static_cast<std::size_t>(e.nodes[0] - 1)];
    const Vec3& b = s.nodes[static_cast<std::size_t>(e.nodes[1] - 1)];
    longest = std::max(longest, std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]));
  }
  double force = 0.0, moment = 0.0;
  for (const EndValue& r : rows) {
    const bool is_force = r.name == "F" || r.name == "FLAENGS" || r.name == "FQUER" ||
                          r.name == "FQUERY" || r.name == "FQUERZ";
    const bool is_moment = r.name == "MBZ" || r.name == "MBY" || r.name == "MTORS";
    if (is_force) force = std::max(force, std::abs(r.value));
    if (is_moment) moment = std::max(moment, std::abs(r.value));
  }
  const double measure = longest > 0.0 ? std::max(force, moment / longest) : force;
  const double noise = NOISE * measure * (what == 'M' && longest > 0.0 ? longest : 1.0);
  d.noise = noise;
  for (auto& [element, ends] : d.ends)
    for (double& v : ends)
      if (std::abs(v) <= noise) v = 0.0;
}

// The relative motions of the released beam ends: the rows D<name> (DNX ... DMZ) of the beams,
// at the end whose node they name.
ReleasedEnds released_ends(const Structure& s, const std::vector<EndValue>& rows) {
  static constexpr std::array<const char*, 6> NAMES{"DNX", "DQY", "DQZ", "DMX", "DMY", "DMZ"};
  std::map<int, const Element*> beams;
  for (const Element& e : s.elements)
    if (e.shape == ElementShape::Beam && e.nodes.size() == 2 && e.nodes[0] != e.nodes[1])
      beams[e.number] = &e;
  ReleasedEnds ends;
  for (const EndValue& r : rows) {
    const auto e = beams.find(r.element);
    const auto name = std::find(NAMES.begin(), NAMES.end(), r.name);
    if (e == beams.end() || name == NAMES.end()) continue;
    const std::vector<int>& nodes = e->second->nodes;
    if (r.node != nodes[0] && r.node != nodes[1]) continue;
    ends[r.element][r.node == nodes[0] ? 0 : 1][static_cast<std::size_t>(name - NAMES.begin())] =
        r.value;
  }
  return ends;
}

}  // namespace

ForceDiagram force_diagram(const Structure& s, char what, const std::vector<EndValue>& rows) {
  return force_diagram(s, std::string(1, what), rows);
}

ForceDiagram force_diagram(const Structure& s, const std::string& quantity,
                           const std::vector<EndValue>& rows) {
  const DiagramQuantity* q = diagram_quantity(quantity);
  assert(q != nullptr);  // the call's option is checked
  const char what = q->family;
  ForceDiagram d;
  d.what = what;
  d.quantity = quantity;
  std::map<int, const Element*> by_number;
  for (const Element& e : s.elements) by_number[e.number] = &e;
  for (const EndValue& r : rows) {
    const auto e = by_number.find(r.element);
    if (e == by_number.end() || is_plane(e->second->shape)) continue;
    const std::vector<int>& nodes = e->second->nodes;
    const ElementKindRow* kind = kind_named(r.kind);  // the reader knows every kind it passes
    if (kind == nullptr) continue;
    if (kind->kind == ElementKind::Truss) {
      if (q->name != "N" || r.name != "F") continue;
      d.ends[r.element] = {r.value, r.value};
      d.component = "F";
      continue;
    }
    const bool beam = kind->kind == ElementKind::PlaneBeam || kind->kind == ElementKind::SpaceBeam;
    const std::string wanted(kind->kind == ElementKind::PlaneBeam ? q->plane : q->space);
    if (!beam || wanted.empty() || r.name != wanted || nodes.size() != 2 || nodes[0] == nodes[1])
      continue;
    const int end = r.node == nodes[0] ? 0 : r.node == nodes[1] ? 1 : -1;
    if (end < 0) continue;
    // Section forces from the end forces on the element: the first end's with the sign turned,
    // but Q, which is dM/dx: (M2 - M1) / L = (MBZ2 + MBZ1) / L = FQUER1.
    const double sign = end == 0 ? q->first_end : -q->first_end;
    d.ends[r.element][static_cast<std::size_t>(end)] = sign * r.value;
    d.component =
        d.component.empty() || d.component == wanted ? wanted : d.component + ", " + wanted;
  }
  drop_noise(s, what, rows, d);
  return d;
}

ExportedCase read_export(const std::string& stem, const Structure& s, int LF,
                         const std::optional<std::string>& stress_component,
                         const std::optional<std::string>& diagram) {
  // A file that cannot be read is a fault of the files, a file that does not fit one of the
  // export.
  for (const char* suffix :
       {"-knoten.csv", "-lasten.csv", "-verschiebungen.csv", "-elemente.csv", "-reaktionen.csv"}) {
    std::string text;
    if (std::string f = tools::read_whole_file("Datei", stem + suffix, text); !f.empty())
      throw tools::FileFault(f);
  }
  auswertung::Results r;
  if (std::string f = auswertung::read_results(stem, r); !f.empty()) throw PlotError(f);
  const std::string what = "Export \"" + stem + "\": ";
  if (r.ndim != s.NDIM || static_cast<int>(r.dofs.size()) != s.NFG ||
      r.nodes.size() != s.nodes.size() ||
      r.nodes.rbegin()->first != static_cast<int>(s.nodes.size()))
    throw PlotError(what + "gehört nicht zu dieser Struktur (" + std::to_string(r.nodes.size()) +
                    " Knoten, " + std::to_string(r.dofs.size()) + " Freiheitsgrade statt " +
                    std::to_string(s.nodes.size()) + " und " + std::to_string(s.NFG) + ")");
  const auswertung::Case* c = nullptr;
  for (const auswertung::Case& lc : r.cases)
    if (lc.name == "LF" + std::to_string(LF)) c = &lc;
  if (c == nullptr)
    throw PlotError(what + "Lastfall " + std::to_string(LF) + " ist nicht im Export");

  ExportedCase out;
  const bool rotations = (s.NDIM == 2 && s.NFG == 3) || (s.NDIM == 3 && s.NFG == 6);
  if (rotations) out.rotations.emplace();
  for (const auto& [node, u] : c->displacements) {
    Vec3 t{0.0, 0.0, 0.0}, rot{0.0, 0.0, 0.0};
    for (int i = 0; i < s.NDIM; ++i)
      t[static_cast<std::size_t>(i)] = u[static_cast<std::size_t>(i)];
    if (s.NDIM == 2 && s.NFG == 3) rot[2] = u[2];
    if (s.NDIM == 3 && s.NFG == 6)
      for (std::size_t i = 0; i < 3; ++i) rot[i] = u[3 + i];
    out.translations.push_back(t);
    if (rotations) out.rotations->push_back(rot);
  }

  std::vector<EndValue> rows;
  for (std::size_t i = 0; i < r.element_keys.size(); ++i) {
    const auswertung::ElementKey& k = r.element_keys[i];
    const double v = c->element_values[i];
    if (k.kind == "DREIECK" && stress_component && k.value == *stress_component)
      out.triangle_values[k.element] = v;
    rows.push_back({k.element, k.kind, k.node.empty() ? 0 : std::stoi(k.node), k.value, v});
  }
  out.released_ends = released_ends(s, rows);
  // The section forces along loaded beams: a table only a structure with such loads has.
  const std::string stations_file = stem + "-schnittgroessen.csv";
  if (std::filesystem::exists(stations_file)) {
    std::string text;
    if (std::string f = tools::read_whole_file("Datei", stations_file, text); !f.empty())
      throw tools::FileFault(f);
    out.stations = read_stations(text, stations_file, LF, s.NDIM == 3);
  }
  if (diagram) {
    out.diagram = force_diagram(s, *diagram, rows);
    add_stations(s, out.stations, *out.diagram);
    if (out.diagram->ends.empty())
      throw PlotError(what + "keine Stäbe oder Balken mit " +
                      (*diagram == "N"   ? std::string("Normalkraft")
                       : *diagram == "Q" ? "Querkraft"
                       : *diagram == "M" ? "Biegemoment"
                                         : "der Schnittgröße " + *diagram) +
                      " im Lastfall " + std::to_string(LF));
  }
  return out;
}

}  // namespace plot
