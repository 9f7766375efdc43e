// The structure as the picture needs it, taken from the model M that the program's reader
// filled: nodes, elements with their shape, held degrees of freedom and load records.
// Stops   with a PlotError naming the element, support or load for what cannot be drawn; the
//         reader does not check element, support and load nodes against KOOR.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "common/deck_reader.hpp"
#include "elements/element_kinds.hpp"
#include "elements/elements.hpp"
#include "elements/fixed_end_forces.hpp"
#include "model/element_loads.hpp"
#include "model/model.hpp"
#include "plot/plot.hpp"

namespace plot {

namespace {

// Takes exactly two characters, so the array needs no terminator, then strips blanks and NULs from
// the end. A name that is all padding gives an empty string.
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

// Node numbers count from 1 while s.nodes counts from 0. The "- 1" indexing further down relies on
// element nodes having passed this test.
bool node_exists(int n) { return 1 <= n && n <= M.NKN; }

// Turns one deck element into a drawable one or throws. What it returns has a known shape, the
// node count of its kind and only existing nodes, so later code indexes nodes[0] and nodes[1]
// without asking again.
Element element_of(const DeckElement& e) {
  Element el;
  el.number = e.number;
  el.reference = e.reference;
  el.nodes = e.nodes;
  const std::string what = "Element " + std::to_string(e.number);
  const int references = M.limits.references;
  // Has to come before the reads of M.REF below, which use the reference as row number.
  if (e.reference < 1 || e.reference > references)
    throw PlotError(what + ": Referenz " + std::to_string(e.reference) +
                    " gibt es nicht (erlaubt sind 1 bis " + std::to_string(references) + ")");
  const double type = M.REF(e.reference, 1);
  const ElementKindRow* kind = first_kind_of_code(type);
  // A zero type that matches no known kind is reported as a missing REFE entry; any other
  // unmatched code is reported as an unknown type.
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
    // Kinds marked Unsupported are still drawn, as beams. Whether they get axes and stiffnesses is
    // then decided in beam_axes by NDIM and NFG, not by the kind.
    case ElementKind::Unsupported: el.shape = ElementShape::Beam; break;
    case ElementKind::Triangle6: el.shape = ElementShape::Triangle6; break;
    case ElementKind::Quad4: el.shape = ElementShape::Quad4; break;
    case ElementKind::Quad8: el.shape = ElementShape::Quad8; break;
  }
  if (is_plane(el.shape)) {  // t, E, nu: the plane elements' references
    el.E = M.REF(e.reference, 3);
    el.nu = M.REF(e.reference, 4);
  }
  // Checked after the shape is set because the message words itself by shape.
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

// A beam's local axes and bending and shear stiffnesses, as its stiffness routine takes them.
void beam_axes(const Structure& s, Element& el) {
  ElementCoordinates XE;
  for (int i = 1; i <= 2; ++i)
    for (int k = 1; k <= 3; ++k)
      XE(i, k) = s.nodes[static_cast<std::size_t>(el.nodes[static_cast<std::size_t>(i - 1)] - 1)]
                        [static_cast<std::size_t>(k - 1)];
  // Only 3 dimensions with 6 degrees of freedom, or 2 with 3, count as a beam structure here. Any
  // other pairing returns with the element's axes and stiffnesses untouched.
  const bool space = s.NDIM == 3 && s.NFG == 6;
  if (!space && !(s.NDIM == 2 && s.NFG == 3)) return;
  const ElementAxes axes =
      element_axes(space ? ElementKind::SpaceBeam : ElementKind::PlaneBeam, XE);
  // Guards the divisions by L below; written as a negation so that a NaN length returns too.
  if (!(axes.L > 0.0)) return;
  for (int k = 1; k <= 3; ++k) {
    el.local_y[static_cast<std::size_t>(k - 1)] = axes.lambda(2, k);
    el.local_z[static_cast<std::size_t>(k - 1)] = axes.lambda(3, k);
  }
  // Replaces the axes just copied from lambda. A beam from (0,0) to (3,4) has L = 5 and gets
  // local_y = (-0.8, 0.6, 0).
  if (!space) {  // the plane beam's lambda: y the axis turned by +90 degrees
    const Vec3& a = s.nodes[static_cast<std::size_t>(el.nodes[0] - 1)];
    const Vec3& b = s.nodes[static_cast<std::size_t>(el.nodes[1] - 1)];
    el.local_y = {-(b[1] - a[1]) / axes.L, (b[0] - a[0]) / axes.L, 0.0};
    el.local_z = {0.0, 0.0, 1.0};
  }
  // E is in column 2 for both beam kinds, but the second moments are not in the same place: column
  // 4 for the plane beam, columns 5 and 6 for the space beam. A plane beam has zero EIy and GAz.
  const double E = M.REF(el.reference, 2);
  el.EIz = E * (space ? M.REF(el.reference, 5) : M.REF(el.reference, 4));
  el.EIy = space ? E * M.REF(el.reference, 6) : 0.0;
  const ElementKind kind = space ? ElementKind::SpaceBeam : ElementKind::PlaneBeam;
  el.GAy = beam_shear_stiffness(kind, el.reference, 2);
  el.GAz = space ? beam_shear_stiffness(kind, el.reference, 3) : 0.0;
}

// The loads between the nodes that the picture draws: line loads, single forces and moments,
// temperatures.
std::vector<SpanLoad> span_loads_of(const Structure& s) {
  // The pointers refer into s.elements, so they hold only while that vector is unchanged, as it is
  // throughout this function. If a number occurs twice, the later element wins.
  std::map<int, const Element*> by_number;
  for (const Element& e : s.elements) by_number[e.number] = &e;
  std::vector<SpanLoad> out;
  for (const ElementLoad& load : M.STLA) {
    const LoadKind kind = load_kind(load.kind);
    const std::optional<LoadDirection> d = load_direction(load.direction);
    const auto e = by_number.find(load.IEL);
    const bool temperature = kind == LoadKind::Temperature;  // a bar's has no direction
    // Loads that cannot be drawn along a two-node member are skipped without an error: no
    // direction (unless a temperature), unknown element, plane element.
    if ((!d && !temperature) || e == by_number.end() || is_plane(e->second->shape) ||
        e->second->nodes.size() != 2)
      continue;
    const Vec3& a = s.nodes[static_cast<std::size_t>(e->second->nodes[0] - 1)];
    const Vec3& b = s.nodes[static_cast<std::size_t>(e->second->nodes[1] - 1)];
    const double L = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    const LoadSpan span = load_span(load, L);
    SpanLoad l;
    l.element = load.IEL;
    l.load_case = load.LF;
    // A temperature load without a direction falls back to local axis 2.
    l.local = d ? d->local : true;
    l.axis = d ? d->axis : 2;
    // Keeps both ends on the member: with L = 5, a span from 1 to 7 is drawn from 1 to 5.
    l.a = std::clamp(span.a, 0.0, L);
    l.b = std::clamp(span.b, 0.0, L);
    l.q1 = load.values[0];
    l.q2 = kind == LoadKind::Trapezoid ? load.values[1] : load.values[0];
    if (kind == LoadKind::Force) l.kind = SpanLoad::Force;
    else if (kind == LoadKind::Moment) l.kind = SpanLoad::Moment;
    else if (temperature) {  // the uniform change and the difference across the section
      // Overwrites the whole record, so the clamped span and the q values set above are dropped
      // and the load covers 0 to L.
      l = {SpanLoad::Temperature, load.IEL,       load.LF, l.local, l.axis,
           load.values[1],        load.values[2], 0.0,     L};
    } else if (kind != LoadKind::Uniform && kind != LoadKind::Trapezoid) continue;
    out.push_back(l);
  }
  return out;
}

}  // namespace

// The order of steps matters: nodes come first because elements and beam axes index them, and the
// span loads need the finished elements. Data comes from the global M as well as from read, so
// both must stem from the same deck.
Structure structure_from_model(const tools::DeckRead& read) {
  Structure s;
  s.NDIM = M.NDIM;
  s.NFG = M.NFG;
  s.LF1 = read.LF1;
  s.LFMAX = read.LFMAX;
  for (int k = 1; k <= M.NFG; ++k) s.dof_names.push_back(name_of(M.FGNAME(k)));

  // Nodes 1..NKN; the reader has checked that NDIM * NKN values fit XKN.
  for (int n = 1; n <= M.NKN; ++n) {
    // Coordinates beyond NDIM stay zero, which lets lengths be computed in three components for
    // plane structures too.
    Vec3 p{0.0, 0.0, 0.0};
    for (int i = 1; i <= M.NDIM; ++i)
      p[static_cast<std::size_t>(i - 1)] = M.XKN(coordinate_index(n, i));
    s.nodes.push_back(p);
  }

  if (s.nodes.empty()) throw PlotError("die Struktur hat keine Knoten (Block KOOR)");
  for (const DeckElement& e : read.elements) s.elements.push_back(element_of(e));
  // A beam naming the same node twice is passed over here; two different nodes at the same place
  // are caught by the length test in beam_axes.
  for (Element& e : s.elements)
    if (e.shape == ElementShape::Beam && e.nodes[0] != e.nodes[1]) beam_axes(s, e);

  // Held degrees of freedom, matched by name as the program matches them.
  for (int i = 1; i <= M.NRB; ++i) {
    const int n = M.RBKN(i);
    if (!node_exists(n))
      throw PlotError("Randbedingung " + std::to_string(i) + " nennt Knoten " + std::to_string(n) +
                      "; " + node_range());
    for (int j = 1; j <= M.NFG; ++j) {
      // A blank entry names no degree of freedom and must not take part in the comparison below.
      if (M.RBNAME(i, j).blank()) continue;
      // The constraint stores k, the position in FGNAME, while the value is taken from column j.
      // If the second entry names the first degree of freedom, k is 1 and the value comes from
      // column 2.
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
  s.span_loads = span_loads_of(s);
  // Releases of beams the picture draws (the reader has checked element and end).
  for (const EndRelease& r : M.GELE) {
    Release out{r.IEL, r.END, r.released, r.stiffness};
    s.releases.push_back(out);
  }
  for (const SpringSupport& f : M.FEDE) {
    if (!node_exists(f.KN))
      throw PlotError("Federlager nennt Knoten " + std::to_string(f.KN) + "; " + node_range());
    // One support can yield several springs, one for each degree of freedom with a positive
    // stiffness; zero means no spring there.
    for (int k = 1; k <= M.NFG; ++k)
      if (f.stiffness[static_cast<std::size_t>(k - 1)] > 0.0)
        s.springs.push_back({f.KN, k, f.stiffness[static_cast<std::size_t>(k - 1)]});
  }
  return s;
}

// Returns hints instead of throwing, so such elements stay in the structure. It expects node
// numbers already checked by element_of.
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
    // Only corners enter the polygon; the other nodes of the higher-order shapes are left out.
    const auto corners = static_cast<std::size_t>(corner_count(e.shape));
    for (std::size_t j = 0; j < corners; ++j) {
      // The modulo closes the polygon by joining the last corner to the first. For (0,0), (4,0),
      // (0,3) the terms are 0, 12 and 0, twice the area of 6.
      const Vec3 p = at(j), q = at((j + 1) % corners);
      area2 += (p[0] - a[0]) * (q[1] - a[1]) - (q[0] - a[0]) * (p[1] - a[1]);
    }
    // The sum is negative for clockwise corners, so it is compared with zero and not tested for
    // being positive.
    if (area2 == 0.0)
      hints.push_back("Element " + std::to_string(e.number) +
                      " hat die Fläche null (die Ecken liegen auf einer Geraden)");
  }
  return hints;
}

// Returns the first line of the deck when it is free text, or an empty string when it already
// starts with a block keyword. Without a newline the whole text counts as the first line.
std::string comment_line(const std::string& structure_text) {
  std::string line = structure_text.substr(0, structure_text.find('\n'));
  // Drops the carriage return left by Windows line ends.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A line shorter than four characters gives a shorter head, which matches no keyword. The view
  // points into line, so it must not be used after the trimming below.
  const std::string_view head = std::string_view(line).substr(0, 4);
  for (std::string_view keyword : {"KOOR", "ELEM", "REFE", "RAND", "BELA", "ENDE"})
    if (head == keyword) return {};
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
  return line;
}

}  // namespace plot
