// STLA: the element loads, one record per load on one element in one load case: element, load
// case, kind, direction, four values (model.hpp, ElementLoad).
// Reads   data records "(A1,I4,I5,2X,A2,2X,A2,2X,4F10.0)" (element in columns 2-5, load case
//         6-10, kind 13-14, direction 17-18, the values in 21-30, 31-40, 41-50, 51-60), or in a
//         block announced with FREI free-field records of the same fields in the same order.
// Writes  M.STLA, one ElementLoad a record with its line and the fields it gives; the echo.
// Holds   a load case of 0 or blank takes the record before's (1 for the first). Nothing is
//         checked here: check_element_loads does it after the whole input, when the elements,
//         their nodes and the run's load cases are known. The block may be left out.
// Stops   a read error ends the block; faults set IFEHL.
#include <string_view>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/line_source.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/input_notes.hpp"
#include "input/reader_state.hpp"

namespace {

constexpr std::size_t STLA_ITEMS = 9;  // the mark, element, load case, kind, direction, 4 values

}  // namespace

void STLA(ReaderState& S) {
  if (S.echo) WRITE(UNIT_REPORT, F_STLA_HEADING);
  int previous_load_case = 1;
  char marker = ' ';
  while (marker != '*') {
    ElementLoad load;
    auto& v = load.values;
    const InItem items[] = {marker, load.IEL, load.LF, load.kind, load.direction,
                            v[0],   v[1],     v[2],    v[3]};
    if (!read_data_record(S, "STLA", F_STLA_RECORD, items)) return;
    load.line = S.NZEILE;
    load.fields =
        fields_given(S.lines->last_line(), S.free_records, F_STLA_RECORD.text, STLA_ITEMS);
    if (load.LF == 0) load.LF = previous_load_case;
    previous_load_case = load.LF;
    if (S.echo)
      WRITE(UNIT_REPORT, F_STLA_ECHO,
            {load.IEL, load.LF, load.kind, load.direction, v[0], v[1], v[2], v[3]});
    M.STLA.push_back(load);
  }
}
