// VERS: the settlements of one load case, one entry per node and load case: node, load case,
// named slots (degree-of-freedom name, prescribed displacement) as in RAND (model.hpp,
// Settlement).
// Reads   data records "(A1,I4,I5,3(A2,8X,F10.0))" (node in columns 2-5, load case 6-10, the
//         slots from 11), and when NFG > 3 each followed by a continuation record
//         "(A1,9X,3(A2,8X,F10.0))" with slots 4 to 6; a free-field entry is one record.
// Writes  M.VERS, one entry each with the line it starts at; the echo.
// Holds   nothing is checked here: check_settlements does it after the whole input.
// Stops   a read error ends the block; faults set IFEHL.
#include <vector>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/reader_state.hpp"

void VERS(ReaderState& S) {
  if (S.echo) WRITE(UNIT_REPORT, F_VERS_HEADING);
  char marker = ' ';
  while (marker != '*') {
    Settlement v;
    auto& n = v.name;
    auto& x = v.value;
    const InItem first[] = {marker, v.KN, v.LF, n[0], x[0], n[1], x[1], n[2],
                            x[2],   n[3], x[3], n[4], x[4], n[5], x[5]};
    const std::size_t fields = S.free_records && M.NFG > 3 ? 15 : 9;
    if (!read_data_record(S, "VERS", F_VERS_RECORD, std::span(first, fields))) return;
    v.line = S.NZEILE;
    if (M.NFG > 3 && !S.free_records) {
      const InItem second[] = {marker, n[3], x[3], n[4], x[4], n[5], x[5]};
      if (!read_data_record(S, "VERS", F_VERS_CONTINUATION, second)) return;
    }
    if (S.echo) {
      std::vector<OutItem> echo{v.KN, v.LF};
      for (std::size_t j = 0; j < static_cast<std::size_t>(M.NFG); ++j) {
        echo.emplace_back(n[j]);
        echo.emplace_back(x[j]);
      }
      WRITE(UNIT_REPORT, F_VERS_ECHO, echo);
    }
    M.VERS.push_back(v);
  }
}
