// check_releases: the GELE entries against the elements, once the whole input has been read.
// Reads   GELE, ELEMENTS, REF, NFG.
// Writes  a message naming the entry's line for an element that does not exist, for one that
//         is no beam (its reference's type code is not TYPE_BEAM: a bar or a triangle), and for an end released
//         by a second entry; IFEHL = 1 then.
//         RELEASES_AT: for each element position its ends' entries, when GELE is not empty.
// Holds   an element whose reference ELEM refused is passed over: its fault is reported.
#include <cstddef>
#include <vector>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/reader_state.hpp"

void check_releases(ReaderState& S) {
  // first_line[2*(p-1) + END-1]: the line of the entry that released the end first, 0 none.
  std::vector<int> first_line(2 * M.ELEMENTS.size(), 0);
  if (!M.GELE.empty()) M.RELEASES_AT.assign(M.ELEMENTS.size(), {0, 0});
  for (std::size_t i = 0; i < M.GELE.size(); ++i) {
    const EndRelease& g = M.GELE[i];
    const int p = find_element(g.IEL);
    if (p == 0) {
      WRITE(UNIT_REPORT, F_GELE_ELEMENT_MISSING, {g.IEL, g.line});
      S.IFEHL = 1;
      continue;
    }
    const int IREF = M.ELEMENTS[static_cast<std::size_t>(p - 1)].IREF;
    if (IREF < 1 || IREF > M.limits.references) continue;
    if (M.REF(IREF, 1) != TYPE_BEAM) {
      WRITE(UNIT_REPORT, F_GELE_NOT_BEAM, {g.IEL, g.line});
      S.IFEHL = 1;
      continue;
    }
    if (g.END != 1 && g.END != 2) continue;  // reported by GELE
    int& first = first_line[static_cast<std::size_t>(2 * (p - 1) + g.END - 1)];
    if (first != 0) {
      WRITE(UNIT_REPORT, F_GELE_END_TWICE, {g.END, g.IEL, g.line, first});
      S.IFEHL = 1;
    } else {
      first = g.line;
      M.RELEASES_AT[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(g.END - 1)] =
          static_cast<int>(i) + 1;
    }
  }
}
