// REFE: the references (property sets), one record each: number n, type code, six properties; a
// beam's record marked "+" in column 1 continued by a record with its shear values.
// Reads   NTYP, ETYP, NFG; data records "(A1,I4,5X,7F10.0)"; after a record marked "+" its
//         continuation "(A1,I4,5X,2F10.0)" (columns 2-5 blank; a plane beam's shear area A_Q
//         and Poisson's ratio, a space beam's shear areas A_Qy, A_Qz). A free-field record
//         (FREI) holds them as its fields 9 and 10.
// Writes  REF(n,1..7) and QREF(n,1..2) for n in 1..20 (a later record of the same n overwrites
//         the row); NREF = records of the block at its end; the echo, the shear values on a line
//         of their own.
// Holds   a reference number outside 1..20 is reported and its values are not stored. The 21st
//         record is stored like the others, then refused by the count limit. With a
//         continuation only its column 1 decides whether the reference is the block's last.
//         Shear values (a continuation, or in a free-field record a value not 0) are refused
//         for a kind that is not a beam, a negative area and a Poisson's ratio not above -1,
//         each message naming the line.
// Stops   a read error or the 21st record ends the block without NREF; faults set IFEHL.
#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/input.hpp"
#include "input/reader_state.hpp"

namespace {

// One reference as read: its record and, if given, its shear values.
struct ReferenceRead {
  char marker = ' ';
  int n = 0;
  Table<double, 7> v;
  Table<double, 2> shear;
  bool shear_given = false;  // a continuation, or free-field values not 0
};

// The record (and its continuation); false after a read error.
bool read_reference(ReaderState& S, ReferenceRead& r) {
  Table<double, 7>& v = r.v;
  const InItem items[] = {r.marker, r.n,  v(1), v(2),       v(3),      v(4),
                          v(5),     v(6), v(7), r.shear(1), r.shear(2)};
  const std::size_t read = S.free_records ? std::size(items) : 9;
  if (!read_data_record(S, "REFE", F_REFE_RECORD, std::span(items, read))) return false;
  if (S.free_records) {
    r.shear_given = r.shear(1) != 0.0 || r.shear(2) != 0.0;
    return true;
  }
  if (r.marker != REFE_CONTINUED) return true;

  // The continuation: its columns 2-5 blank, its column 1 the reference's mark.
  int head = 0;
  const InItem more[] = {r.marker, head, r.shear(1), r.shear(2)};
  if (!read_data_record(S, "REFE", F_REFE_CONTINUATION, more)) return false;
  r.shear_given = true;
  if (head != 0) {
    WRITE(UNIT_REPORT, F_REFE_CONTINUATION_HEAD, {r.n});
    S.IFEHL = 1;
  }
  return true;
}

// The echo of the shear values and their checks against the reference's kind.
void check_shear(ReaderState& S, const ReferenceRead& r) {
  // A beam is a plane beam with NFG 3, a space beam with NFG 6 (the rows of the kind table).
  const bool beam = r.v(1) == TYPE_BEAM && (M.NFG == 3 || M.NFG == 6);
  const bool plane = beam && M.NFG == 3;
  if (S.echo) {
    if (plane) WRITE(UNIT_REPORT, F_REFE_SHEAR_ECHO_PLANE, {r.shear(1), r.shear(2)});
    else WRITE(UNIT_REPORT, F_REFE_SHEAR_ECHO_SPACE, {r.shear(1), r.shear(2)});
  }
  const auto fault = [&S](const FormatText& fmt, std::initializer_list<OutItem> items) {
    WRITE(UNIT_REPORT, fmt, items);
    S.IFEHL = 1;
  };
  if (!beam) return fault(F_REFE_SHEAR_NOT_BEAM, {S.NZEILE, r.n});
  for (int k = 1; k <= (plane ? 1 : 2); ++k)
    if (r.shear(k) < 0.0) return fault(F_REFE_SHEAR_AREA_NEGATIVE, {r.shear(k), S.NZEILE});
  const double nu = plane ? r.shear(2) : r.v(4);
  if (!(nu > -1.0)) fault(F_REFE_SHEAR_NU_WRONG, {nu, S.NZEILE});
}

}  // namespace

void REFE(ReaderState& S) {
  S.refe_started = true;
  if (S.echo) WRITE(UNIT_REPORT, F_REFE_HEADING);

  char marker = ' ';
  for (int count = 1; marker != '*'; ++count) {
    // One reference, stored in its row.
    ReferenceRead r;
    if (!read_reference(S, r)) return;
    marker = r.marker;
    const int n = r.n;
    const Table<double, 7>& v = r.v;
    const bool has_row = 1 <= n && n <= M.limits.references;
    if (has_row) {
      for (int k = 1; k <= 7; ++k) M.REF(n, k) = v(k);
      for (int k = 1; k <= 2; ++k) M.QREF(n, k) = r.shear(k);
    }
    if (count > M.limits.references) {
      WRITE(UNIT_REPORT, F_TOO_MANY_REFS);
      S.IFEHL = 1;
      return;
    }
    if (S.echo) WRITE(UNIT_REPORT, F_REFE_ECHO, {n, v(1), v(2), v(3), v(4), v(5), v(6), v(7)});
    if (r.shear_given) check_shear(S, r);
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
