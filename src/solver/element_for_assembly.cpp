// element_for_assembly: one element of file E made ready for the assembly, as the band assembly
// and the large mode's compressed assembly both take it.
// Reads   the element record, NKN, XKN, REF.
// Writes  XE (the element's node coordinates) and ElementStiffness (its matrix, global axes).
// Stops   never: returns the fault for a node outside 1..NKN (before its coordinates are
//         copied), a reference whose type code no element provides for (a reference number
//         that is not one reads as the type code 0.0 of an unset reference), a node count that
//         does not fit the element, a distorted element, an element whose stiffness is
//         undefined, and a beam whose full releases make it a mechanism in itself (its matrix
//         condensed for its releases, condense_releases, when p is given and it has any).
#include "elements/elements.hpp"
#include "elements/end_releases.hpp"
#include "model/model.hpp"
#include "solver/solver.hpp"

Outcome element_for_assembly(const ElementRecord& r, int p) {
  for (int i = 1; i <= r.NKE; ++i) {
    if (r.KNE(i) < 1 || r.KNE(i) > M.NKN) return {.fault = Fault::NodeMissing, .index = r.KNE(i)};
  }
  load_element_coordinates(r.KNE, r.NKE);

  const double type_code = reference_type_code(r.IREF);
  const ElementKind kind = element_kind(type_code);
  if (kind == ElementKind::Unsupported) return {.fault = Fault::TypeUnsupported, .code = type_code};
  const int nodes = kind_row(kind).nodes;
  if (r.NKE != nodes)
    return {.fault = Fault::NodeCountWrong, .index = r.IEL, .count = r.NKE, .expected = nodes};
  // Sizes, shape and matrix, each checked once.
  switch (checked_element(kind, M.XE, r.IREF)) {
    case ElementVerdict::Distorted: return {.fault = Fault::ElementDistorted, .index = r.IEL};
    case ElementVerdict::Degenerate: return {.fault = Fault::ElementDegenerate, .index = r.IEL};
    case ElementVerdict::Sound: break;
  }
  if (p > 0 && !condensed_for_releases(kind, p))
    return {.fault = Fault::ReleaseMechanism, .index = r.IEL};
  return {};
}

bool condensed_for_releases(ElementKind kind, int p) {
  if (release_of(p, 1) == nullptr && release_of(p, 2) == nullptr) return true;
  ElementReleases releases = element_releases(kind, M.XE, p);
  return condense_releases(releases);
}
