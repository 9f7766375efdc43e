// ELEM: the elements, one record per element: number, reference, node count, three node fields
// (ELEM_RECORD_NODES).
// Reads   NFG; data records "(A1,I4,5I5)", all three node fields always.
// Writes  NEL (records read), one record of file E per element as read after the defaults and
//         the same in ELEMENTS, the
//         end-of-file mark of E and NBAND = (D+1)*NFG at the end of the block; the element-number
//         sum; the echo.
// Holds   a reference or node count of 0 takes the previous record's (1 and 2 for the first).
//         An element with a node count outside 1..3 (the record's node fields), a reference
//         outside 1..20 or a node number below 1 is reported, counted, echoed and written to E
//         as read; E then holds at most 3 nodes per record, and IFEHL stops the run before
//         anything reads E.
// Stops   a read error ends the block: E keeps the records before it, without end-of-file mark.
#include <algorithm>
#include <cstdlib>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/units.hpp"
#include "input/input.hpp"
#include "input/reader_state.hpp"

void ELEM(ReaderState& S) {
  S.elem_started = true;
  S.previous_reference = 1;
  S.previous_node_count = 2;
  M.NEL = 0;
  M.ELEMENTS.clear();
  if (S.echo) WRITE(UNIT_REPORT, F_ELEM_HEADING);

  char marker = ' ';
  while (marker != '*') {
    // One element, its defaults taken from the record before.
    int IEL = 0, IREF = 0, NKE = 0;
    ElementNodes KNE;
    static_assert(ELEM_RECORD_NODES == 3 && MAX_ELEMENT_NODES >= ELEM_RECORD_NODES);
    const InItem items[] = {marker, IEL, IREF, NKE, KNE(1), KNE(2), KNE(3)};
    if (!read_data_record(S, "ELEM", F_ELEM_RECORD, items)) return;
    ++M.NEL;
    if (NKE == 0) NKE = S.previous_node_count;
    S.previous_node_count = NKE;
    if (IREF == 0) IREF = S.previous_reference;
    S.previous_reference = IREF;
    S.element_sum += IEL;

    // Echo; the record has room for three nodes whatever the count says.
    const int nodes = std::clamp(NKE, 0, ELEM_RECORD_NODES);
    if (S.echo) {
      const OutItem echo[] = {IEL, IREF, NKE, KNE(1), KNE(2), KNE(3)};
      WRITE(UNIT_REPORT, F_ELEM_ECHO, std::span(echo, static_cast<std::size_t>(3 + nodes)));
    }
    if (NKE < 1 || NKE > ELEM_RECORD_NODES) {
      WRITE(UNIT_REPORT, F_ELEMENT_NODE_COUNT, {IEL, NKE});
      S.IFEHL = 1;
    }
    if (IREF < 1 || IREF > M.limits.references) {
      // The large mode's tables hold every reference named up to far beyond the REFE records:
      // only "below 1" and "far beyond" are left to say.
      if (!S.extended) WRITE(UNIT_REPORT, F_ELEMENT_REFERENCE, {IEL, IREF});
      else if (IREF < 1) WRITE(UNIT_REPORT, F_ELEMENT_REFERENCE_BELOW_ONE, {IEL, IREF});
      else
        WRITE(UNIT_REPORT, F_ELEMENT_REFERENCE_FAR_BEYOND_RECORDS,
              {IEL, IREF, FAR_BEYOND_THE_RECORDS});
      S.IFEHL = 1;
    }
    for (int a = 1; a <= nodes; ++a) {
      if (KNE(a) < 1) {
        WRITE(UNIT_REPORT, F_ELEMENT_NODE_BELOW_ONE, {IEL, KNE(a)});
        S.IFEHL = 1;
      }
    }

    // Largest node-number difference, then the element record.
    int d = 1;
    for (int a = 1; a <= nodes; ++a)
      for (int b = a + 1; b <= nodes; ++b) d = std::max(d, std::abs(KNE(b) - KNE(a)));
    S.D = std::max(S.D, d);
    // E takes the node count held to the record's fields, whatever the tables could hold.
    M.ELEMENTS.push_back(write_element_record(IEL, IREF, std::min(NKE, ELEM_RECORD_NODES), KNE));
  }

  // End of block: band width, end of E, numbering.
  M.NBAND = (S.D + 1) * M.NFG;
  ENDFILE(UNIT_E);
  const std::int64_t n = M.NEL;
  if (S.element_sum != n * (n + 1) / 2) {
    WRITE(UNIT_REPORT, F_ELEMENT_NUMBERING);
    S.IFEHL = 1;
  }
}
