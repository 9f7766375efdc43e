// REFE: the references (property sets), one record each: number n, type code, six properties.
// Reads   NTYP, ETYP; data records "(A1,I4,5X,7F10.0)".
// Writes  REF(n,1..7) for n in 1..20 (a later record of the same n overwrites the row); NREF =
//         records of the block at its end; the echo.
// Holds   a reference number outside 1..20 is reported and its values are not stored. The 21st
//         record is stored like the others, then refused by the count limit.
// Stops   a read error or the 21st record ends the block without NREF; faults set IFEHL.
#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/reader_state.hpp"

void REFE(ReaderState& S) {
  S.refe_started = true;
  if (S.echo) WRITE(UNIT_REPORT, F_REFE_HEADING);

  char marker = ' ';
  for (int count = 1; marker != '*'; ++count) {
    // One reference, stored in its row.
    int n = 0;
    Table<double, 7> v;
    const InItem items[] = {marker, n, v(1), v(2), v(3), v(4), v(5), v(6), v(7)};
    if (!read_data_record(S, "REFE", F_REFE_RECORD, items)) return;
    const bool has_row = 1 <= n && n <= M.limits.references;
    if (has_row)
      for (int k = 1; k <= 7; ++k) M.REF(n, k) = v(k);
    if (count > M.limits.references) {
      WRITE(UNIT_REPORT, F_TOO_MANY_REFS);
      S.IFEHL = 1;
      return;
    }
    if (S.echo) WRITE(UNIT_REPORT, F_REFE_ECHO, {n, v(1), v(2), v(3), v(4), v(5), v(6), v(7)});
    if (!has_row) {
      if (!S.extended)  // as for ELEM
        WRITE(UNIT_REPORT, F_REFERENCE_NUMBER, {n});
      else if (n < 1) WRITE(UNIT_REPORT, F_REFERENCE_NUMBER_BELOW_ONE, {n});
      else WRITE(UNIT_REPORT, F_REFERENCE_FAR_BEYOND_RECORDS, {n, FAR_BEYOND_THE_RECORDS});
      S.IFEHL = 1;
    }

    // The type code must be one the command file declared.
    bool declared = false;
    for (int t = 1; t <= M.NTYP; ++t) declared = declared || v(1) == M.ETYP(t);
    if (!declared) {
      WRITE(UNIT_REPORT, F_TYPE_NOT_DECLARED, {v(1)});
      S.IFEHL = 1;
    }
    if (marker == '*') M.NREF = count;
  }
}
