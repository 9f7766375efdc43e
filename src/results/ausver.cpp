// AUSVER: the displacement report of a load case, and the node translations on file P.
// Reads   NKN, NFG, NDIM, FGNAME, the displacements of the load case.
// Writes  the report: one line per node shown with its NFG displacements, the extremes when
//         asked for; file P (when write_p, flag
//         6 not "N"): one record per node with its NDIM translations, appended load case after
//         load case.
// Holds   P is opened with status new at the first call of a run; later calls find it connected
//         and append.
// Stops   an existing P from an earlier run is a failure of the file layer, after the table.
#include <array>
#include <span>
#include <vector>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/units.hpp"
#include "results/results.hpp"

void AUSVER(const LoadCase& lc, bool write_p, const ReportSelection& shown) {
  // Heading and the names of the degrees of freedom.
  WRITE(UNIT_REPORT, F_DISPLACEMENT_HEADING);
  std::vector<OutItem> items;
  for (int k = 1; k <= M.NFG; ++k) items.emplace_back(M.FGNAME(k));
  WRITE(UNIT_REPORT, F_DISPLACEMENT_NAMES, items);

  // One line per node: its number and its at most six displacements, in one list kept for all.
  std::array<OutItem, 7> line{0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  const auto displacements =
      std::span<const OutItem>(line).first(static_cast<std::size_t>(1 + M.NFG));
  for (int n = 1; n <= M.NKN; ++n) {
    if (!shown.shows_node(n)) continue;
    line[0] = OutItem(n);
    for (int k = 1; k <= M.NFG; ++k) line[static_cast<std::size_t>(k)] = lc.u(equation_of(n, k));
    WRITE(UNIT_REPORT, F_DISPLACEMENT_LINE, displacements);
  }
  if (shown.extremes) {
    ExtremeValues extremes;
    for (int k = 1; k <= M.NFG; ++k) extremes.slot(std::string_view(M.FGNAME(k).c, 2));
    for (int n = 1; n <= M.NKN; ++n)
      for (int k = 1; k <= M.NFG; ++k) extremes.take(k - 1, lc.u(equation_of(n, k)), n);
    extremes.print(F_EXTREME_AT_NODE);
  }

  // The translations for other programs.
  if (!write_p) return;
  OPEN(UNIT_P, "P", OpenStatus::New, Access::Sequential, Form::Formatted);
  const auto translations =
      std::span<const OutItem>(line).first(static_cast<std::size_t>(1 + M.NDIM));
  for (int n = 1; n <= M.NKN; ++n) {
    line[0] = OutItem(n);
    // A node of a space structure with fewer than three degrees of freedom has no place for
    // its Z translation: it does not move that way.
    for (int l = 1; l <= M.NDIM; ++l)
      line[static_cast<std::size_t>(l)] = l <= M.NFG ? lc.u(equation_of(n, l)) : 0.0;
    WRITE(UNIT_P, F_P_RECORD, translations);
  }
}
