// The loads on elements (the STLA records, model.hpp): their kinds and directions as the input
// check and the fixed-end forces read them, so that both take a record the same way.
#pragma once

#include <optional>

#include "model/model.hpp"

// GL uniform line load, TR trapezoidal line load, EF single force, EM single moment, TE
// temperature; Unknown for any other name.
// Weight (EG) is made by the input check from EIGE for bars and triangles, never read.
enum class LoadKind { Uniform, Trapezoid, Force, Moment, Temperature, Weight, Unknown };

inline LoadKind load_kind(const Name2& n) {
  const auto is = [&n](char a, char b) { return n.c[0] == a && n.c[1] == b; };
  if (is('G', 'L')) return LoadKind::Uniform;
  if (is('T', 'R')) return LoadKind::Trapezoid;
  if (is('E', 'F')) return LoadKind::Force;
  if (is('E', 'M')) return LoadKind::Moment;
  if (is('T', 'E')) return LoadKind::Temperature;
  if (is('E', 'G')) return LoadKind::Weight;
  return LoadKind::Unknown;
}

// The values a record of the kind must give (the fields after the direction): q; q1, q2; F, a;
// M, a; alpha, dT. The others may be left out: a = 0, b = the length, no gradient.
inline int values_needed(LoadKind kind) { return kind == LoadKind::Uniform ? 1 : 2; }

// A direction: the axis (1 x, 2 y, 3 z) of the element's local axes or of the global ones.
struct LoadDirection {
  bool local = true;
  int axis = 1;
};
inline std::optional<LoadDirection> load_direction(const Name2& n) {
  if ((n.c[0] != 'L' && n.c[0] != 'G') || n.c[1] < 'X' || n.c[1] > 'Z') return std::nullopt;
  return LoadDirection{.local = n.c[0] == 'L', .axis = n.c[1] - 'X' + 1};
}

// Where a record's load lies along its element: from a to b for the line loads, at a for the
// single ones (b = a); b = 0 (or left out) stands for the element's length L.
struct LoadSpan {
  double a = 0.0;
  double b = 0.0;
};
inline LoadSpan load_span(const ElementLoad& load, double L) {
  const auto& v = load.values;
  switch (load_kind(load.kind)) {
    case LoadKind::Uniform: return {v[1], v[2] == 0.0 ? L : v[2]};
    case LoadKind::Trapezoid: return {v[2], v[3] == 0.0 ? L : v[3]};
    case LoadKind::Force:
    case LoadKind::Moment: return {v[1], v[1]};
    default: return {0.0, L};
  }
}

// What an element is for its loads, by its reference's type code and the degrees of freedom
// per node: Unknown for a reference or code that is no element's (their own checks report it).
// Isoparametric: the plane elements of codes 2, 3 and 5 (6-node triangle, 4- and 8-node
// quadrilaterals), which take self-weight like the triangle and no STLA load.
enum class LoadCarrier { Bar, PlaneBeam, SpaceBeam, Triangle, Isoparametric, Unknown };
inline LoadCarrier load_carrier(int IREF) {
  if (IREF < 1 || IREF > M.limits.references) return LoadCarrier::Unknown;
  const double code = M.REF(IREF, 1);
  if (code == TYPE_BAR) return LoadCarrier::Bar;
  if (code == TYPE_BEAM && M.NFG == 3) return LoadCarrier::PlaneBeam;
  if (code == TYPE_BEAM && M.NFG == 6) return LoadCarrier::SpaceBeam;
  if (code == TYPE_TRIANGLE6 || code == TYPE_QUAD4 || code == TYPE_QUAD8)
    return LoadCarrier::Isoparametric;
  return code == TYPE_TRIANGLE ? LoadCarrier::Triangle : LoadCarrier::Unknown;
}
