// RAND: the boundary conditions, one entry per supported node: up to six named slots, each a
// degree-of-freedom name and its prescribed displacement (0 for a fixed support).
// Reads   NFG, FGNAME; data records "(A1,I4,5X,3(A2,8X,F10.0))", and when NFG > 3 each followed
//         by a continuation record "(A1,9X,3(A2,8X,F10.0))" with slots 4 to 6.
// Writes  RBKN(i), RBNAME(i,j), RBWERT(i,j) for the entries 1..50; NRB at the end of the block;
//         IVORG = 1 when a value of the first NFG slots is not zero; the echo.
//         A free-field entry (FREI) is one record with all six slots.
// Holds   with a continuation record only its column 1 decides whether the entry is the last.
//         Slots beyond NFG are stored, neither echoed nor checked. Node numbers are taken as
//         they are: the support step checks them against the structure.
// Stops   a read error or the 51st entry ends the block without NRB; faults set IFEHL.
#include <vector>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/reader_state.hpp"
#include "input/slot_entry.hpp"

void RAND(ReaderState& S) {
  S.rand_started = true;
  S.IVORG = 0;
  if (S.echo) WRITE(UNIT_REPORT, F_RAND_HEADING);

  char marker = ' ';
  for (int i = 1; marker != '*'; ++i) {
    SlotEntry read;
    if (!read_slot_entry(S, "RAND", F_RAND_RECORD, F_RAND_CONTINUATION, marker, read)) return;
    const int KN = read.KN;
    const auto& name = read.name;
    const auto& value = read.value;
    if (i > M.limits.boundary_entries) {
      WRITE(UNIT_REPORT, F_TOO_MANY_RAND);
      S.IFEHL = 1;
      return;
    }
    const int slots = M.NFG > 3 ? 6 : 3;
    M.RBKN(i) = KN;
    for (int j = 1; j <= slots; ++j) {
      M.RBNAME(i, j) = name(j);
      M.RBWERT(i, j) = value(j);
    }
    S.boundary_stored = i;

    if (S.echo) {
      std::vector<OutItem> echo;
      echo.emplace_back(M.RBKN(i));
      for (int j = 1; j <= M.NFG; ++j) {
        echo.emplace_back(M.RBNAME(i, j));
        echo.emplace_back(M.RBWERT(i, j));
      }
      WRITE(UNIT_REPORT, F_RAND_ECHO, echo);
    }

    // Each named slot must name a degree of freedom, exactly as the command file wrote it.
    for (int j = 1; j <= M.NFG; ++j) {
      bool known = M.RBNAME(i, j).blank();
      for (int k = 1; k <= M.NFG; ++k) known = known || M.RBNAME(i, j) == M.FGNAME(k);
      if (!known) {
        WRITE(UNIT_REPORT, F_RAND_NAME_WRONG);
        S.IFEHL = 1;
      }
      if (M.RBWERT(i, j) != 0.0) S.IVORG = 1;
    }
    if (marker == '*') M.NRB = i;
  }
}
