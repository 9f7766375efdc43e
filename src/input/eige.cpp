// EIGE: the self-weight, one record per load case and reference: load case, reference (0 or
// blank: every reference), weight density gamma, gravity direction gx, gy, gz (model.hpp,
// SelfWeight).
// Reads   data records "(A1,I4,I5,4F10.0)" (load case in columns 2-5, reference 6-10, gamma
//         11-20, gx 21-30, gy 31-40, gz 41-50), or free-field records of the same fields.
// Writes  M.EIGE, one record each with its line and the fields it gives; the echo.
// Holds   nothing is checked here: check_self_weight does it after the whole input.
// Stops   a read error ends the block; faults set IFEHL.
#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/line_source.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/reader_state.hpp"

void EIGE(ReaderState& S) {
  if (S.echo) WRITE(UNIT_REPORT, F_EIGE_HEADING);
  char marker = ' ';
  while (marker != '*') {
    SelfWeight w;
    const InItem items[] = {marker, w.LF, w.IREF, w.gamma, w.g[0], w.g[1], w.g[2]};
    if (!read_data_record(S, "EIGE", F_EIGE_RECORD, items)) return;
    w.line = S.NZEILE;
    w.fields =
        fields_given(S.lines->last_line(), S.free_records, F_EIGE_RECORD.text, std::size(items));
    if (S.echo) WRITE(UNIT_REPORT, F_EIGE_ECHO, {w.LF, w.IREF, w.gamma, w.g[0], w.g[1], w.g[2]});
    M.EIGE.push_back(w);
  }
}
