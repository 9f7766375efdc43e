// KOOR: the node coordinates, one record per node: node number and NDIM coordinates.
// Reads   NDIM, NFG, the limit of coordinate values; data records "(A1,I4,5X,3F10.0)", the
//         first NDIM coordinates only.
// Writes  NKN (highest node number), XKN(coordinate_index(KN,i)), NGL = NFG*NKN at the end of
//         the block; the node-number sum; the echo.
// Holds   a node whose coordinates would lie beyond the capacity of XKN (500 values) is not
//         stored at all (the capacity message reports it); a node number below 1 is reported
//         and not stored; a later record of the same node overwrites the earlier one.
// Stops   a read error ends the block (NGL stays as it was); faults set IFEHL.
#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/reader_state.hpp"

void KOOR(ReaderState& S) {
  // Heading; the Z column completes the column line by overprinting.
  S.koor_started = true;
  M.NKN = 0;
  if (S.echo) {
    WRITE(UNIT_REPORT, F_KOOR_HEADING);
    if (M.NDIM != 2) WRITE(UNIT_REPORT, F_KOOR_HEADING_Z);
  }

  char marker = ' ';
  while (marker != '*') {
    // One node: marker, number, NDIM coordinates.
    int KN = 0;
    Table<double, 3> x;
    const InItem items[] = {marker, KN, x(1), x(2), x(3)};
    const auto fields = static_cast<std::size_t>(2 + M.NDIM);
    if (!read_data_record(S, "KOOR", F_KOOR_RECORD, std::span(items, fields))) return;
    if (S.echo) {
      const OutItem echo[] = {KN, x(1), x(2), x(3)};
      WRITE(UNIT_REPORT, F_KOOR_ECHO, std::span(echo, static_cast<std::size_t>(1 + M.NDIM)));
    }

    // Store it where it has a place.
    if (KN < 1) {
      WRITE(UNIT_REPORT, F_NODE_BELOW_ONE, {KN});
      S.IFEHL = 1;
      continue;
    }
    if (KN > M.NKN) M.NKN = KN;
    S.node_sum += KN;
    if (coordinate_index(KN, M.NDIM) <= M.limits.coordinate_values)
      for (int i = 1; i <= M.NDIM; ++i) M.XKN(coordinate_index(KN, i)) = x(i);
  }

  // End of block: capacity, number of equations, numbering.
  if (M.NDIM * M.NKN > M.limits.coordinate_values) {
    // The large mode's XKN reaches far beyond the records: only a number further out is left.
    if (S.extended) WRITE(UNIT_REPORT, F_NODE_FAR_BEYOND_RECORDS, {M.NKN, FAR_BEYOND_THE_RECORDS});
    else WRITE(UNIT_REPORT, F_XKN_TOO_SMALL);
    S.IFEHL = 1;
  }
  M.NGL = M.NFG * M.NKN;
  const std::int64_t n = M.NKN;
  if (S.node_sum != n * (n + 1) / 2) {
    WRITE(UNIT_REPORT, F_NODE_NUMBERING);
    S.IFEHL = 1;
  }
}
