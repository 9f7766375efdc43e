// FEDE: the spring supports, one entry per node: node, then up to six named slots, each a
// degree-of-freedom name of *TYP and the stiffness of a spring in that global direction.
// Reads   NFG, FGNAME; data records "(A1,I4,5X,3(A2,8X,F10.0))", and when NFG > 3 each followed
//         by a continuation record "(A1,9X,3(A2,8X,F10.0))" with slots 4 to 6, as in RAND. A
//         free-field entry (FREI) is one record with all six slots.
// Writes  FEDE, one SpringSupport per entry with the line its first record was read from; the
//         echo of the first NFG slots.
// Holds   a blank name leaves its slot out; a named slot's stiffness is greater than 0. The node
//         and the rigid supports are checked after the whole input: check_springs.
// Stops   a read error ends the block; faults set IFEHL.
#include <vector>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/reader_state.hpp"
#include "input/slot_entry.hpp"

void FEDE(ReaderState& S) {
  if (S.echo) WRITE(UNIT_REPORT, F_FEDE_HEADING);

  char marker = ' ';
  while (marker != '*') {
    SlotEntry read;
    if (!read_slot_entry(S, "FEDE", F_FEDE_RECORD, F_FEDE_CONTINUATION, marker, read)) return;
    const int line = S.NZEILE;
    const int KN = read.KN;
    const auto& name = read.name;
    const auto& value = read.value;

    if (S.echo) {
      std::vector<OutItem> echo{KN};
      for (int j = 1; j <= M.NFG; ++j) {
        echo.emplace_back(name(j));
        echo.emplace_back(value(j));
      }
      WRITE(UNIT_REPORT, F_FEDE_ECHO, echo);
    }

    // Each named slot: a degree of freedom of *TYP, once, with a stiffness above 0.
    SpringSupport entry{.KN = KN, .line = line};
    for (int j = 1; j <= M.NFG; ++j) {
      if (name(j).blank()) continue;
      int k = 0;
      for (int f = 1; f <= M.NFG && k == 0; ++f)
        if (name(j) == M.FGNAME(f)) k = f;
      if (k == 0) {
        WRITE(UNIT_REPORT, F_FEDE_NAME_WRONG, {name(j), line});
        S.IFEHL = 1;
        continue;
      }
      const auto at = static_cast<std::size_t>(k - 1);
      if (entry.stiffness[at] != 0.0) {
        WRITE(UNIT_REPORT, F_FEDE_NAME_TWICE, {name(j), line});
        S.IFEHL = 1;
      }
      if (!(value(j) > 0.0)) {
        WRITE(UNIT_REPORT, F_FEDE_STIFFNESS_NOT_POSITIVE, {value(j), line});
        S.IFEHL = 1;
        continue;
      }
      entry.stiffness[at] = value(j);
    }
    M.FEDE.push_back(entry);
  }
}
