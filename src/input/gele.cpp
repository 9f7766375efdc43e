// GELE: the end releases of beams, one entry per released beam end: element, end (1 or 2), then
// up to six named slots, each a release name and its stiffness (0 or blank: a full release).
// Reads   NFG; data records "(A1,I4,I5,3(A2,8X,F10.0))", and when NFG > 3 each followed by a
//         continuation record "(A1,9X,3(A2,8X,F10.0))" with slots 4 to 6, as in RAND. A
//         free-field entry (FREI) is one record with all six slots.
// Writes  GELE, one EndRelease per entry with the line its first record was read from; the
//         echo.
// Holds   the names are those of the local end forces a beam of the problem type has: NX, QY,
//         MZ for a plane beam, NX, QY, QZ, MX, MY, MZ for a space beam (NFG 6). A blank name
//         leaves its slot out. Whether the element exists and is a beam is known only after the
//         whole input: check_releases.
// Stops   a read error ends the block; faults set IFEHL.
#include <array>
#include <string_view>
#include <vector>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/reader_state.hpp"

namespace {

constexpr std::array<std::string_view, RELEASE_KINDS> RELEASE_NAMES = {"NX", "QY", "QZ",
                                                                       "MX", "MY", "MZ"};

// The release r (1..6) a name stands for on a beam of the problem type, or 0.
int release_of(const Name2& name) {
  const bool space = M.NFG == 6;
  for (int r = 1; r <= RELEASE_KINDS; ++r) {
    const std::string_view known = RELEASE_NAMES[static_cast<std::size_t>(r - 1)];
    if (!space && r >= 3 && r <= 5) continue;  // QZ, MX, MY: not in the plane
    if (name.c[0] == known[0] && name.c[1] == known[1]) return r;
  }
  return 0;
}

}  // namespace

void GELE(ReaderState& S) {
  if (S.echo) WRITE(UNIT_REPORT, F_GELE_HEADING);
  const int slots = M.NFG > 3 ? 6 : 3;

  char marker = ' ';
  while (marker != '*') {
    // One entry: its record and, with more than three degrees of freedom, the continuation.
    int IEL = 0, END = 0;
    Table<Name2, 6> name;
    Table<double, 6> value;
    const InItem first[] = {marker,   IEL,      END,      name(1),  value(1),
                            name(2),  value(2), name(3),  value(3), name(4),
                            value(4), name(5),  value(5), name(6),  value(6)};
    const std::size_t fields = S.free_records && M.NFG > 3 ? 15 : 9;  // free: one record
    if (!read_data_record(S, "GELE", F_GELE_RECORD, std::span(first, fields))) return;
    const int line = S.NZEILE;
    if (M.NFG > 3 && !S.free_records) {
      const InItem second[] = {marker, name(4), value(4), name(5), value(5), name(6), value(6)};
      if (!read_data_record(S, "GELE", F_GELE_CONTINUATION, second)) return;
    }

    if (S.echo) {
      std::vector<OutItem> echo{IEL, END};
      for (int j = 1; j <= slots; ++j) {
        echo.emplace_back(name(j));
        echo.emplace_back(value(j));
      }
      WRITE(UNIT_REPORT, F_GELE_ECHO, echo);
    }

    // The end, then each named slot: a known release, once, with a stiffness not below 0.
    EndRelease entry{.IEL = IEL, .END = END, .line = line};
    if (END != 1 && END != 2) {
      WRITE(UNIT_REPORT, F_GELE_END_WRONG, {END, line});
      S.IFEHL = 1;
    }
    for (int j = 1; j <= slots; ++j) {
      if (name(j).blank()) continue;
      const int r = release_of(name(j));
      if (r == 0) {
        WRITE(
            UNIT_REPORT,
            M.NFG == 6 ? FormatText(F_GELE_NAME_WRONG_SPACE) : FormatText(F_GELE_NAME_WRONG_PLANE),
            {name(j), line});
        S.IFEHL = 1;
        continue;
      }
      const auto at = static_cast<std::size_t>(r - 1);
      if (entry.released[at]) {
        WRITE(UNIT_REPORT, F_GELE_NAME_TWICE, {name(j), line});
        S.IFEHL = 1;
      }
      if (!(value(j) >= 0.0)) {
        WRITE(UNIT_REPORT, F_GELE_STIFFNESS_NEGATIVE, {value(j), line});
        S.IFEHL = 1;
      }
      entry.released[at] = true;
      entry.stiffness[at] = value(j);
    }
    M.GELE.push_back(entry);
  }
}
