// The structure as the picture needs it, taken from the model M that the program's reader
// filled: nodes, elements with their shape, held degrees of freedom and load records.
// Stops   with a PlotError naming the element, support or load for what cannot be drawn; the
//         reader does not check element, support and load nodes against KOOR.
#include <string>
#include <string_view>

#include "common/deck_reader.hpp"
#include "elements/element_kinds.hpp"
#include "model/model.hpp"
#include "plot/plot.hpp"

namespace plot {

namespace {

std::string name_of(const Name2& n) {
  std::string s(n.c, 2);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

std::string node_range() {
  if (M.NKN < 1) return "die Struktur hat keine Knoten";
  return M.NKN == 1 ? "die Struktur hat nur den Knoten 1"
                    : "die Struktur hat die Knoten 1 bis " + std::to_string(M.NKN);
}

bool node_exists(int n) { return 1 <= n && n <= M.NKN; }

Element element_of(const DeckElement& e) {
  Element el;
  el.number = e.number;
  el.reference = e.reference;
  el.nodes = e.nodes;
  const std::string what = "Element " + std::to_string(e.number);
  const int references = M.limits.references;
  if (e.reference < 1 || e.reference > references)
    throw PlotError(what + ": Referenz " + std::to_string(e.reference) +
                    " gibt es nicht (erlaubt sind 1 bis " + std::to_string(references) + ")");
  const double type = M.REF(e.reference, 1);
  const ElementKindRow* kind = first_kind_of_code(type);
  if (kind == nullptr && type == 0.0)
    throw PlotError(what + ": Referenz " + std::to_string(e.reference) +
                    " steht nicht im Block REFE");
  if (kind == nullptr)
    throw PlotError(what + ": Elementtyp " + number_text(type) +
                    " unbekannt (4 Stab, 1 Dreieck, 9 Balken)");
  const auto wanted = static_cast<std::size_t>(kind->nodes);
  switch (kind->kind) {
    case ElementKind::Truss: el.shape = ElementShape::Bar; break;
    case ElementKind::Triangle: el.shape = ElementShape::Triangle; break;
    case ElementKind::PlaneBeam:
    case ElementKind::SpaceBeam:
    case ElementKind::Unsupported: el.shape = ElementShape::Beam; break;
    case ElementKind::Triangle6: el.shape = ElementShape::Triangle6; break;
    case ElementKind::Quad4: el.shape = ElementShape::Quad4; break;
    case ElementKind::Quad8: el.shape = ElementShape::Quad8; break;
  }
  if (is_plane(el.shape)) {  // t, E, nu: the plane elements' references
    el.E = M.REF(e.reference, 3);
    el.nu = M.REF(e.reference, 4);
  }
  if (e.nodes.size() != wanted)
    throw PlotError(what + " hat " + std::to_string(e.nodes.size()) + " Knoten, " +
                    (el.shape == ElementShape::Triangle ? std::string("ein Dreieck")
                     : is_plane(el.shape) ? "ein Element vom Typ " + std::string(kind->name)
                                          : std::string("ein Stab oder Balken")) +
                    " hat " + std::to_string(wanted));
  for (int n : e.nodes)
    if (!node_exists(n))
      throw PlotError(what + " nennt Knoten " + std::to_string(n) + "; " + node_range());
  return el;
}

}  // namespace

Structure structure_from_model(const tools::DeckRead& read) {
  Structure s;
  s.NDIM = M.NDIM;
  s.NFG = M.NFG;
  s.LF1 = read.LF1;
  s.LFMAX = read.LFMAX;
  for (int k = 1; k <= M.NFG; ++k) s.dof_names.push_back(name_of(M.FGNAME(k)));

  // Nodes 1..NKN; the reader has checked that NDIM * NKN values fit XKN.
  for (int n = 1; n <= M.NKN; ++n) {
    Vec3 p{0.0, 0.0, 0.0};
    for (int i = 1; i <= M.NDIM; ++i)
      p[static_cast<std::size_t>(i - 1)] = M.XKN(coordinate_index(n, i));
    s.nodes.push_back(p);
  }

  if (s.nodes.empty()) throw PlotError("die Struktur hat keine Knoten (Block KOOR)");
  for (const DeckElement& e : read.elements) s.elements.push_back(element_of(e));

  // Held degrees of freedom, matched by name as the program matches them.
  for (int i = 1; i <= M.NRB; ++i) {
    const int n = M.RBKN(i);
    if (!node_exists(n))
      throw PlotError("Randbedingung " + std::to_string(i) + " nennt Knoten " + std::to_string(n) +
                      "; " + node_range());
    for (int j = 1; j <= M.NFG; ++j) {
      if (M.RBNAME(i, j).blank()) continue;
      for (int k = 1; k <= M.NFG; ++k)
        if (M.RBNAME(i, j) == M.FGNAME(k)) s.constraints.push_back({n, k, M.RBWERT(i, j)});
    }
  }

  for (int i = 1; i <= read.NBEL; ++i) {
    LoadRecord r;
    r.node = M.BLKN(i);
    r.load_case = M.BLLF(i);
    if (!node_exists(r.node))
      throw PlotError("Lastsatz " + std::to_string(i) + " (Lastfall " +
                      std::to_string(r.load_case) + ") nennt Knoten " + std::to_string(r.node) +
                      "; " + node_range());
    for (int k = 1; k <= M.NFG; ++k) r.values[static_cast<std::size_t>(k - 1)] = M.BLWERT(i, k);
    s.loads.push_back(r);
  }
  return s;
}

std::vector<std::string> degenerate_elements(const Structure& s) {
  std::vector<std::string> hints;
  for (const Element& e : s.elements) {
    const auto at = [&](std::size_t j) {
      return s.nodes[static_cast<std::size_t>(e.nodes[j] - 1)];
    };
    const Vec3 a = at(0), b = at(1);
    const Vec3 ab{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    if (!is_plane(e.shape)) {
      if (ab[0] == 0.0 && ab[1] == 0.0 && ab[2] == 0.0)
        hints.push_back("Element " + std::to_string(e.number) + " hat die Länge null");
      continue;
    }
    // The corners' polygon: twice its area.
    double area2 = 0.0;
    const auto corners = static_cast<std::size_t>(corner_count(e.shape));
    for (std::size_t j = 0; j < corners; ++j) {
      const Vec3 p = at(j), q = at((j + 1) % corners);
      area2 += (p[0] - a[0]) * (q[1] - a[1]) - (q[0] - a[0]) * (p[1] - a[1]);
    }
    if (area2 == 0.0)
      hints.push_back("Element " + std::to_string(e.number) +
                      " hat die Fläche null (die Ecken liegen auf einer Geraden)");
  }
  return hints;
}

std::string comment_line(const std::string& structure_text) {
  std::string line = structure_text.substr(0, structure_text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::string_view head = std::string_view(line).substr(0, 4);
  for (std::string_view keyword : {"KOOR", "ELEM", "REFE", "RAND", "BELA", "ENDE"})
    if (head == keyword) return {};
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
  return line;
}

}  // namespace plot
