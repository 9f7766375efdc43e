// ELEM: the elements, one record per element: number, reference, node count, three node fields
// (ELEM_RECORD_NODES); a record marked "+" in column 1 continued by a record with nodes 4 to 8.
// Reads   NFG; data records "(A1,I4,5I5)", all three node fields always; after a record marked
//         "+" its continuation "(A1,I4,7I5)" (columns 2-15 blank, nodes 4 to 8). A free-field
//         record (FREI) holds all node fields: element, reference, node count, nodes 1 to 8.
// Writes  NEL (records read), one record of file E per element as read after the defaults and
//         the same in ELEMENTS, the
//         end-of-file mark of E and NBAND = (D+1)*NFG at the end of the block; the element-number
//         sum; the echo.
// Holds   a reference or node count of 0 takes the previous record's (1 and 2 for the first).
//         An element with a node count outside 1..3 (the record's node fields; 4..8 with a
//         continuation, 1..8 free-field), a reference outside 1..20 or a node number below 1 is
//         reported, counted, echoed and written to E as read; E then holds at most the nodes
//         read per record, and IFEHL stops the run before anything reads E. With a
//         continuation only its column 1 decides whether the element is the block's last.
// Stops   a read error ends the block: E keeps the records before it, without end-of-file mark.
#include <algorithm>
#include <cstdlib>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/units.hpp"
#include "input/input.hpp"
#include "input/reader_state.hpp"

namespace {

// One element as read: its fields after the defaults and how many node fields were read.
struct ElementRead {
  char marker = ' ';
  int IEL = 0, IREF = 0, NKE = 0;
  ElementNodes KNE;
  bool continued = false;  // column 1 held "+", a continuation was read
  int fields = 0;          // node fields read: 3, 8 with a continuation or free-field
};

// The record (and its continuation), the defaults applied; false after a read error.
bool read_element(ReaderState& S, ElementRead& e) {
  static_assert(ELEM_RECORD_NODES == 3 && ELEM_RECORD_NODES + ELEM_CONTINUATION_NODES == 8 &&
                MAX_ELEMENT_NODES >= 8);
  ElementNodes& K = e.KNE;
  const InItem items[] = {e.marker, e.IEL, e.IREF, e.NKE, K(1), K(2),
                          K(3),     K(4),  K(5),   K(6),  K(7), K(8)};
  const std::size_t read = S.free_records ? std::size(items) : 4 + ELEM_RECORD_NODES;
  if (!read_data_record(S, "ELEM", F_ELEM_RECORD, std::span(items, read))) return false;
  e.fields = S.free_records ? MAX_ELEMENT_NODES : ELEM_RECORD_NODES;
  if (e.NKE == 0) e.NKE = S.previous_node_count;
  S.previous_node_count = e.NKE;
  if (e.IREF == 0) e.IREF = S.previous_reference;
  S.previous_reference = e.IREF;
  e.continued = !S.free_records && e.marker == ELEM_CONTINUED;
  if (!e.continued) return true;

  // The continuation: its columns 2-15 blank, its column 1 the element's mark.
  int head[3] = {};
  const InItem more[] = {e.marker, head[0], head[1], head[2], K(4), K(5), K(6), K(7), K(8)};
  if (!read_data_record(S, "ELEM", F_ELEM_CONTINUATION, more)) return false;
  e.fields = ELEM_RECORD_NODES + ELEM_CONTINUATION_NODES;
  if (head[0] != 0 || head[1] != 0 || head[2] != 0) {
    WRITE(UNIT_REPORT, F_ELEMENT_CONTINUATION_HEAD, {e.IEL});
    S.IFEHL = 1;
  }
  return true;
}

// The node count's message when it is outside what the element's record takes.
void check_node_count(ReaderState& S, const ElementRead& e) {
  if (e.continued) {
    if (e.NKE <= ELEM_RECORD_NODES || e.NKE > MAX_ELEMENT_NODES) {
      WRITE(UNIT_REPORT, F_ELEMENT_CONTINUED_NODE_COUNT, {e.IEL, e.NKE});
      S.IFEHL = 1;
    }
  } else if (e.NKE < 1 || e.NKE > e.fields) {
    if (S.free_records) WRITE(UNIT_REPORT, F_ELEMENT_NODE_COUNT_FREE, {e.IEL, e.NKE});
    else WRITE(UNIT_REPORT, F_ELEMENT_NODE_COUNT, {e.IEL, e.NKE});
    S.IFEHL = 1;
  }
}

}  // namespace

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
    ElementRead e;
    if (!read_element(S, e)) return;
    marker = e.marker;
    ++M.NEL;
    S.element_sum += e.IEL;
    const int IEL = e.IEL, IREF = e.IREF, NKE = e.NKE;
    const ElementNodes& KNE = e.KNE;

    // Echo; the record has room for its node fields whatever the count says.
    const int nodes = std::clamp(NKE, 0, e.fields);
    if (S.echo) {
      const OutItem echo[] = {IEL,    IREF,   NKE,    KNE(1), KNE(2), KNE(3),
                              KNE(4), KNE(5), KNE(6), KNE(7), KNE(8)};
      const auto shown = std::span(echo, static_cast<std::size_t>(3 + nodes));
      if (nodes > ELEM_RECORD_NODES) WRITE(UNIT_REPORT, F_ELEM_ECHO_LONG, shown);
      else WRITE(UNIT_REPORT, F_ELEM_ECHO, shown);
    }
    check_node_count(S, e);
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
    // E takes the node count held to the fields read, whatever the tables could hold.
    M.ELEMENTS.push_back(write_element_record(IEL, IREF, nodes, KNE));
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
