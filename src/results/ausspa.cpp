// AUSSPA: the element results of a load case: each element of file E, in file order, handed to
// the result operation of its kind.
// Reads   file E (rewound), NEL, NDIM, XKN, REF; RS through the result operations.
// Writes  when print, the heading and, through SPA1, SPA4, SPA92, SPA93, the lines of every
//         element; each element's results to the listener when there is one.
// Holds   XE keeps what earlier elements left beyond NKE nodes and NDIM coordinates.
// Stops   never: an element of no known kind ends it with the fault ResultTypeMissing and its
//         type code (the assembly has refused such elements already, so a complete run never
//         gets there).
#include <stdexcept>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/units.hpp"
#include "elements/elements.hpp"
#include "input/input.hpp"
#include "results/results.hpp"

namespace {

// The type code and the kind of a reference.
struct ReferenceKind {
  int IREF = 0;  // 0, the number of no reference: code 0.0, no kind
  double code = 0.0;
  ElementKind kind = ElementKind::Unsupported;
};

// The results of element p of file E by the result operation of its kind, returned as they are
// made (the record is not copied).
ElementResult element_results(int p, const ElementRecord& e, const ReferenceKind& of, bool print) {
  const int IEL = e.IEL, IREF = e.IREF;
  const ElementNodes& KNE = e.KNE;
  switch (of.kind) {
    case ElementKind::Truss: return SPA4(IEL, KNE, M.XE, M.REF(IREF, 2), M.REF(IREF, 3), print);
    case ElementKind::Triangle: return SPA1(IEL, KNE, M.XE, M.REF(IREF, 3), M.REF(IREF, 4), print);
    case ElementKind::PlaneBeam:
      return SPA92(IEL, KNE, M.XE, M.REF(IREF, 2), M.REF(IREF, 3), M.REF(IREF, 4), print);
    case ElementKind::SpaceBeam:
      return SPA93(IEL, KNE, M.XE, p, M.REF(IREF, 2), M.REF(IREF, 3), M.REF(IREF, 4),
                   M.REF(IREF, 5), M.REF(IREF, 6), M.REF(IREF, 7), print);
    case ElementKind::Unsupported: break;
  }
  throw std::logic_error("element results of an unsupported kind");  // AUSSPA passes none
}

}  // namespace

Outcome AUSSPA(bool print, ResultListener* listener) {
  REWIND(UNIT_E);
  if (print) WRITE(UNIT_REPORT, F_ELEMENT_RESULTS_HEADING);

  // The kind is looked up again only where the reference changes: the elements of a reference
  // mostly come in runs, and REF and NFG stay as they are while the results are made.
  ReferenceKind of;
  for (int i = 1; i <= M.NEL; ++i) {
    const ElementRecord e = read_element_record();
    load_element_coordinates(e.KNE, e.NKE);
    if (e.IREF != of.IREF) {
      const double code = reference_type_code(e.IREF);
      of = {.IREF = e.IREF, .code = code, .kind = element_kind(code)};
    }
    if (of.kind == ElementKind::Unsupported)
      return {.fault = Fault::ResultTypeMissing, .code = of.code};
    const ElementResult result = element_results(i, e, of, print);
    if (listener) listener->element(result);
  }
  return {};
}
