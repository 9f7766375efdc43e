// AUSSPA: the element results of a load case: each element of file E, in file order, handed to
// the result routine of its kind's row.
// Reads   file E (rewound), NEL, NDIM, XKN, REF; the load case through the result routines.
// Writes  when print, the heading and, through the result routines (SPA1, SPA4, SPA92, SPA93),
//         the lines of every element; each element's results to the listener when there is one.
//         A beam with releases goes to released_beam_result instead of its kind's routine.
// Holds   XE keeps what earlier elements left beyond NKE nodes and NDIM coordinates.
// Stops   never: an element of no known kind ends it with the fault ResultTypeMissing and its
//         type code (the assembly has refused such elements already, so a complete run never
//         gets there).
#include <vector>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/units.hpp"
#include "elements/elements.hpp"
#include "input/input.hpp"
#include "results/results.hpp"

namespace {

// The kind of a reference: its row, or none (code 0.0 for a number that is not a reference).
struct ReferenceKind {
  int IREF = 0;  // 0, the number of no reference: code 0.0, no kind
  double code = 0.0;
  const ElementKindRow* row = nullptr;
};

}  // namespace

Outcome AUSSPA(const LoadCase& lc, bool print, ResultListener* listener) {
  REWIND(UNIT_E);
  if (print) WRITE(UNIT_REPORT, F_ELEMENT_RESULTS_HEADING);

  // The kind is looked up again only where the reference changes: the elements of a reference
  // mostly come in runs, and REF and NFG stay as they are while the results are made.
  ReferenceKind of;
  // A beam with releases reads the displacements of its ends in a copy of the case's, with lc
  // handing out the copy (released_beam_result).
  std::vector<double> ends;
  std::vector<ReleasedValue> relative;
  LoadCase released = lc;
  if (!M.RELEASES_AT.empty()) {
    ends.assign(lc.displacements.begin(), lc.displacements.end());
    released.displacements = ends;
  }
  for (int i = 1; i <= M.NEL; ++i) {
    const ElementRecord e = read_element_record();
    load_element_coordinates(e.KNE, e.NKE);
    if (e.IREF != of.IREF) {
      const double code = reference_type_code(e.IREF);
      const ElementKind kind = element_kind(code);
      of = {.IREF = e.IREF,
            .code = code,
            .row = kind == ElementKind::Unsupported ? nullptr : &kind_row(kind)};
    }
    if (of.row == nullptr) return {.fault = Fault::ResultTypeMissing, .code = of.code};
    const bool has_releases = release_of(i, 1) != nullptr || release_of(i, 2) != nullptr;
    const ElementResult result = has_releases ? released_beam_result(of.row->kind, e, M.XE, i, ends,
                                                                     released, print, &relative)
                                              : of.row->result(e, M.XE, i, lc, print);
    if (listener) listener->element(result);
    if (listener && has_releases)
      for (const ReleasedValue& v : relative)
        listener->release(e.IEL, v.node, v.release, v.stiffness, v.relative);
  }
  return {};
}
