// AUSSPA: the element results of a load case: each element of file E, in file order, handed to
// the result routine of its kind's row.
// Reads   file E (rewound), NEL, NDIM, XKN, REF; the load case through the result routines.
// Writes  when print, the heading and, through the result routines (SPA1, SPA4, SPA92, SPA93),
//         the lines of every element shown, then the extremes when asked for; each element's results to the listener when there is one.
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

// The values of an element's result under its kind's names (a beam's two ends under the same).
void take_extremes(ExtremeValues& extremes, const ElementResult& result) {
  const auto names = element_value_names(result.kind);
  if (names.empty()) return;
  for (int v = 0; v < result.value_count; ++v) {
    const int slot = extremes.slot(names[static_cast<std::size_t>(v) % names.size()]);
    extremes.take(slot, result.values[static_cast<std::size_t>(v)], result.IEL);
  }
}

}  // namespace

Outcome AUSSPA(const LoadCase& lc, bool print, ResultListener* listener,
               const ReportSelection& shown) {
  REWIND(UNIT_E);
  if (print) WRITE(UNIT_REPORT, F_ELEMENT_RESULTS_HEADING);

  // The kind is looked up again only where the reference changes: the elements of a reference
  // mostly come in runs, and REF and NFG stay as they are while the results are made.
  ReferenceKind of;
  ExtremeValues extremes;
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
    const bool line = print && shown.shows_element(e.IEL);
    // The space beam's heading belongs to the table, which its first element opens.
    if (i == 1 && print && !line && of.row->kind == ElementKind::SpaceBeam)
      WRITE(UNIT_REPORT, F_BEAM3_HEADING);
    const ElementResult result = has_releases ? released_beam_result(of.row->kind, e, M.XE, i, ends,
                                                                     released, line, &relative)
                                              : of.row->result(e, M.XE, i, lc, line);
    if (listener) listener->element(result);
    if (listener && has_releases)
      for (const ReleasedValue& v : relative)
        listener->release(e.IEL, v.node, v.release, v.stiffness, v.relative);
    if (print && shown.extremes) take_extremes(extremes, result);
  }
  if (print && shown.extremes) extremes.print(F_EXTREME_AT_ELEMENT);
  return {};
}
