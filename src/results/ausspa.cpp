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

void AUSSPA(bool print, ResultListener* listener) {
  REWIND(UNIT_E);
  if (print) WRITE(UNIT_REPORT, F_ELEMENT_RESULTS_HEADING);

  for (int i = 1; i <= M.NEL; ++i) {
    const auto [IEL, IREF, NKE, KNE] = read_element_record();
    load_element_coordinates(KNE, NKE);

    const double code = reference_type_code(IREF);
    ElementResult result;
    switch (element_kind(code)) {
      case ElementKind::Truss:
        result = SPA4(IEL, KNE, M.XE, M.REF(IREF, 2), M.REF(IREF, 3), print);
        break;
      case ElementKind::Triangle:
        result = SPA1(IEL, KNE, M.XE, M.REF(IREF, 3), M.REF(IREF, 4), print);
        break;
      case ElementKind::PlaneBeam:
        result = SPA92(IEL, KNE, M.XE, M.REF(IREF, 2), M.REF(IREF, 3), M.REF(IREF, 4), print);
        break;
      case ElementKind::SpaceBeam:
        result = SPA93(IEL, KNE, M.XE, i, M.REF(IREF, 2), M.REF(IREF, 3), M.REF(IREF, 4),
                       M.REF(IREF, 5), M.REF(IREF, 6), M.REF(IREF, 7), print);
        break;
      case ElementKind::Unsupported:
        WRITE(UNIT_REPORT, F_TYPE_UNSUPPORTED, {code});
        STOP(RunEnd::ElementTypeMissing);
    }
    if (listener) listener->element(result);
  }
}
