// AUSSPA: the element results of a load case: each element of file E, in file order, handed to
// the result operation of its kind.
// Reads   file E (rewound), NEL, NDIM, XKN, REF; RS through the result operations.
// Writes  when print, the heading and, through SPA1, SPA4, SPA92, SPA93, the lines of every
//         element; each element's results to the listener when there is one.
// Holds   XE keeps what earlier elements left beyond NKE nodes and NDIM coordinates.
// Stops   an element of no known kind: the unsupported-type message, then STOP (the assembly
//         has refused such elements already, so a complete run never gets here).
#include "format/formats.hpp"
#include "model/model.hpp"
#include "driver/stop.hpp"
#include "units/units.hpp"
#include "elements/elements.hpp"
#include "input/input.hpp"
#include "results/results.hpp"

namespace {

// The results of element p of file E by the result operation of its kind, returned as they are
// made (the record is not copied).
ElementResult element_results(int p, const ElementRecord& e, bool print) {
  const int IEL = e.IEL, IREF = e.IREF;
  const ElementNodes& KNE = e.KNE;
  const double code = reference_type_code(IREF);
  switch (element_kind(code)) {
    case ElementKind::Truss: return SPA4(IEL, KNE, M.XE, M.REF(IREF, 2), M.REF(IREF, 3), print);
    case ElementKind::Triangle: return SPA1(IEL, KNE, M.XE, M.REF(IREF, 3), M.REF(IREF, 4), print);
    case ElementKind::PlaneBeam:
      return SPA92(IEL, KNE, M.XE, M.REF(IREF, 2), M.REF(IREF, 3), M.REF(IREF, 4), print);
    case ElementKind::SpaceBeam:
      return SPA93(IEL, KNE, M.XE, p, M.REF(IREF, 2), M.REF(IREF, 3), M.REF(IREF, 4),
                   M.REF(IREF, 5), M.REF(IREF, 6), M.REF(IREF, 7), print);
    case ElementKind::Unsupported: break;
  }
  WRITE(UNIT_REPORT, F_TYPE_UNSUPPORTED, {code});
  STOP(RunEnd::ElementTypeMissing);
}

}  // namespace

void AUSSPA(bool print, ResultListener* listener) {
  REWIND(UNIT_E);
  if (print) WRITE(UNIT_REPORT, F_ELEMENT_RESULTS_HEADING);

  for (int i = 1; i <= M.NEL; ++i) {
    const ElementRecord e = read_element_record();
    load_element_coordinates(e.KNE, e.NKE);
    const ElementResult result = element_results(i, e, print);
    if (listener) listener->element(result);
  }
}
