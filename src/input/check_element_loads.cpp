// check_element_loads: the STLA records against the structure, after the whole input.
// Reads   M.STLA; ELEMENTS, REF, XKN, NKN; the run's load cases LF1..LFMAX of BELA.
// Writes  for each faulty record one message naming its line (its first fault), IFEHL = 1; the
//         element's position p of each record.
// Holds   the order of the checks: the fields the kind needs, the kind's name, the element, the
//         load case, whether the element's kind takes the load, the direction, the positions
//         (0 <= a <= b <= L; b = 0 is L), the depth of a temperature gradient. A bar takes TE
//         alone, whose direction and last two values it does not read; a plane element
//         (the triangle, the 6-node triangle, the quadrilaterals) takes none.
//         An element whose reference or nodes are faulty is left to the checks of those (an
//         unknown type code too: the assembly refuses it).
#include <cmath>

#include "format/formats.hpp"
#include "model/element_loads.hpp"
#include "model/model.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/reader_state.hpp"

namespace {

void fault(ReaderState& S, const FormatText& fmt, std::initializer_list<OutItem> items) {
  WRITE(UNIT_REPORT, fmt, items);
  S.IFEHL = 1;
}

// The element's length, or a negative value when one of its nodes is not a node of KOOR.
double element_length(const ElementRecord& e) {
  if (e.NKE != 2) return -1.0;
  for (int i = 1; i <= 2; ++i)
    if (e.KNE(i) < 1 || e.KNE(i) > M.NKN) return -1.0;
  double sum = 0.0;
  for (int j = 1; j <= M.NDIM; ++j) {
    const double d = M.XKN(coordinate_index(e.KNE(2), j)) - M.XKN(coordinate_index(e.KNE(1), j));
    sum += d * d;
  }
  return std::sqrt(sum);
}

// Whether a beam of the kind takes the direction for the load: the message if not.
const FormatText* direction_fault(const ElementLoad& load, LoadKind kind, LoadCarrier element) {
  const bool plane = element == LoadCarrier::PlaneBeam;
  const std::optional<LoadDirection> d = load_direction(load.direction);
  if (kind == LoadKind::Temperature) {
    static const FormatText plane_t(F_STLA_DIRECTION_PLANE_TEMPERATURE);
    static const FormatText space_t(F_STLA_DIRECTION_SPACE_TEMPERATURE);
    if (load.direction.blank() && load.values[2] == 0.0) return nullptr;  // no gradient
    const bool ok = d && d->local && (d->axis == 2 || (d->axis == 3 && !plane));
    return ok ? nullptr : plane ? &plane_t : &space_t;
  }
  static const FormatText space(F_STLA_DIRECTION_SPACE);
  static const FormatText plane_force(F_STLA_DIRECTION_PLANE_FORCE);
  static const FormatText plane_moment(F_STLA_DIRECTION_PLANE_MOMENT);
  if (!plane) return d ? nullptr : &space;
  if (kind == LoadKind::Moment) return d && d->axis == 3 ? nullptr : &plane_moment;
  return d && d->axis != 3 ? nullptr : &plane_force;
}

// The record's first fault against its element of the kind (a beam or a bar), reported.
void check_on_element(ReaderState& S, const ElementLoad& load, LoadKind kind,
                      const ElementRecord& e, LoadCarrier element) {
  if (element == LoadCarrier::Bar) {
    if (kind != LoadKind::Temperature) fault(S, F_STLA_BAR_KIND, {load.kind, load.line, load.IEL});
    return;
  }
  if (element == LoadCarrier::Triangle || element == LoadCarrier::Isoparametric) {
    fault(S, F_STLA_NO_LOADS, {load.kind, load.line, load.IEL});
    return;
  }
  if (const FormatText* f = direction_fault(load, kind, element)) {
    fault(S, *f, {load.direction, load.kind, load.line});
    return;
  }
  if (kind == LoadKind::Temperature) {
    const double h = load.values[3];
    if (h < 0.0 || (h == 0.0 && load.values[2] != 0.0))
      fault(S, F_STLA_DEPTH_WRONG, {h, load.line});
    return;
  }
  const double L = element_length(e);
  if (L < 0.0) return;
  const LoadSpan span = load_span(load, L);
  const double slack = 1e-9 * L;  // a length typed with the digits the report shows
  for (const double x : {span.a, span.b}) {
    if (x < 0.0 || x > L + slack) {
      fault(S, F_STLA_POSITION_OUTSIDE, {x, load.line, L});
      return;
    }
  }
  if (span.a > span.b) fault(S, F_STLA_POSITIONS_REVERSED, {span.a, span.b, load.line});
}

}  // namespace

void check_element_loads(ReaderState& S) {
  for (ElementLoad& load : M.STLA) {
    const LoadKind kind = load_kind(load.kind);
    if (load.fields >= 3 && kind == LoadKind::Unknown) {
      fault(S, F_STLA_KIND_WRONG, {load.kind, load.line});
      continue;
    }
    const int needed = kind == LoadKind::Unknown ? 1 : values_needed(kind);
    if (load.fields < 4 + needed) {
      fault(S, F_STLA_TOO_FEW_FIELDS, {load.line, needed});
      continue;
    }
    const int p = find_element(load.IEL);
    if (p == 0) {
      fault(S, F_STLA_ELEMENT_MISSING, {load.IEL, load.line});
      continue;
    }
    if (load.LF < S.LF1 || load.LF > S.LFMAX) {
      fault(S, F_STLA_LOAD_CASE_OUTSIDE, {load.LF, load.line, S.LF1, S.LFMAX});
      continue;
    }
    load.p = p;
    const ElementRecord& e = M.ELEMENTS[static_cast<std::size_t>(p - 1)];
    const LoadCarrier c = load_carrier(e.IREF);
    if (c != LoadCarrier::Unknown) check_on_element(S, load, kind, e, c);
  }
}
