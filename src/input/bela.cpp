// BELA: the loads, one record per node and load case: node, load case, NFG components.
// Reads   NFG, FGNAME; data records "(A1,I4,I5,6F10.0)", the first NFG components only.
// Writes  BLKN(i), BLLF(i), BLWERT(i,1..NFG) for the records 1..70; LFMAX, LF1 = BLLF(1), and
//         NBEL at the end of the block; loads_stored for the node check after the input; the echo.
// Holds   a load case of 0 takes the previous record's (1 for the first). The limit counts
//         records, not nodes. A load case that would make the run's load cases, from LF1 on,
//         more than Limits::load_cases is a fault (a bound only the large mode sets).
// Stops   a read error or the 71st record ends the block without NBEL; faults set IFEHL.
#include <vector>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/reader_state.hpp"

void BELA(ReaderState& S) {
  // Heading: one column per degree-of-freedom name.
  S.bela_started = true;
  int previous_load_case = 1;
  S.LFMAX = 0;
  if (S.echo) {
    std::vector<OutItem> names;
    for (int k = 1; k <= M.NFG; ++k) names.emplace_back(M.FGNAME(k));
    WRITE(UNIT_REPORT, F_BELA_HEADING, names);
  }

  char marker = ' ';
  for (int i = 1; marker != '*'; ++i) {
    // One load record, its load case defaulted.
    int KN = 0, LF = 0;
    Table<double, MAX_FG> p;
    const InItem items[] = {marker, KN, LF, p(1), p(2), p(3), p(4), p(5), p(6)};
    const auto fields = static_cast<std::size_t>(3 + M.NFG);
    if (!read_data_record(S, "BELA", F_BELA_RECORD, std::span(items, fields))) return;
    if (i > M.limits.load_records) {
      WRITE(UNIT_REPORT, F_TOO_MANY_LOADS);
      S.IFEHL = 1;
      return;
    }
    M.BLKN(i) = KN;
    M.BLLF(i) = LF;
    for (int k = 1; k <= M.NFG; ++k) M.BLWERT(i, k) = p(k);
    S.loads_stored = i;
    if (M.BLLF(i) == 0) M.BLLF(i) = previous_load_case;
    previous_load_case = M.BLLF(i);

    if (S.echo) {
      std::vector<OutItem> echo{M.BLKN(i), M.BLLF(i)};
      for (int k = 1; k <= M.NFG; ++k) echo.emplace_back(M.BLWERT(i, k));
      WRITE(UNIT_REPORT, F_BELA_ECHO, echo);
    }

    // The load-case range.
    if (M.BLLF(i) > S.LFMAX) S.LFMAX = M.BLLF(i);
    S.LF1 = M.BLLF(1);
    if (static_cast<long long>(M.BLLF(i)) - S.LF1 + 1 > M.limits.load_cases) {
      WRITE(UNIT_REPORT, F_LOAD_CASES_BEYOND_BOUND, {M.BLLF(i), S.NZEILE, M.limits.load_cases});
      S.IFEHL = 1;
    }
    if (marker == '*') S.NBEL = i;
  }
}
