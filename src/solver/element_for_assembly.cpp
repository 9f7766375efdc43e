// element_for_assembly: one element of file E made ready for the assembly, as the band assembly
// and the large mode's compressed assembly both take it.
// Reads   the element record, NKN, XKN, REF.
// Writes  XE (the element's node coordinates) and ElementStiffness (its matrix, global axes).
// Stops   with the message and STOP(AssemblyRefused) for a node outside 1..NKN (before its
//         coordinates are copied), a reference whose type code no element provides for (a
//         reference number that is not one reads as the type code 0.0 of an unset reference),
//         a node count that does not fit the element, and an element whose stiffness is undefined.
#include "driver/stop.hpp"
#include "elements/elements.hpp"
#include "format/formats.hpp"
#include "model/model.hpp"
#include "solver/solver.hpp"
#include "units/units.hpp"

namespace {

// Nodes an element of the kind has: two for bars and beams, three for triangles.
int nodes_of(ElementKind kind) { return kind == ElementKind::Triangle ? 3 : 2; }

}  // namespace

void element_for_assembly(const ElementRecord& r) {
  for (int i = 1; i <= r.NKE; ++i) {
    if (r.KNE(i) < 1 || r.KNE(i) > M.NKN) {
      WRITE(UNIT_REPORT, F_NODE_MISSING, {r.KNE(i)});
      STOP(RunEnd::AssemblyRefused);
    }
  }
  load_element_coordinates(r.KNE, r.NKE);

  const double type_code = reference_type_code(r.IREF);
  const ElementKind kind = element_kind(type_code);
  if (kind == ElementKind::Unsupported) {
    WRITE(UNIT_REPORT, F_TYPE_UNSUPPORTED, {type_code});
    STOP(RunEnd::AssemblyRefused);
  }
  if (r.NKE != nodes_of(kind)) {
    WRITE(UNIT_REPORT, F_ELEMENT_NODES_WRONG, {r.IEL, r.NKE, nodes_of(kind)});
    STOP(RunEnd::AssemblyRefused);
  }
  if (!checked_element_stiffness(kind, M.XE, r.IREF)) {
    WRITE(UNIT_REPORT, F_ELEMENT_DEGENERATE, {r.IEL});
    STOP(RunEnd::AssemblyRefused);
  }
}
