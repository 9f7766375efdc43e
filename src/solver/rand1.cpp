// RAND1: impose the supports on the GS-MATRIX by the penalty method.
// Reads   NRB, RBKN, RBNAME, FGNAME, NFG, NKN, NGL, NBAND; G as assembled.
// Writes  R (unit 80, opened here): one reaction record per constrained slot, in the order of
//         for_each_constrained_slot, when keep_reactions (flag 5 not "N"): 2*NBAND-1 reals, row
//         q of the assembled matrix from column max(1, q-NBAND+1) on, zeros after its last value.
//         G record q of every constrained equation q: its diagonal replaced by 1.0E30.
//         RS(1..2*NBAND-1) builds the record; GSZ holds the rows read.
// Holds   a record is saved before its own diagonal changes; rows above q differ from the
//         assembled ones only in their diagonals, which the record for q does not contain.
// Stops   never: an entry whose node is not a node of the structure (below 1 or above NKN, so
//         that G has no record for its equations) ends it with the fault SupportNodeWrong and
//         the node. What was written for earlier entries stays on G and R.
#include <span>

#include "model/model.hpp"
#include "units/units.hpp"
#include "solver/solver.hpp"

Outcome RAND1(bool keep_reactions) {
  OPEN(UNIT_R, "R", OpenStatus::New, Access::Sequential, Form::Unformatted);
  const int record_values = 2 * M.NBAND - 1;

  Outcome outcome;
  for_each_constrained_slot([keep_reactions, record_values, &outcome](const ConstrainedSlot& s) {
    if (!outcome.ok()) return;  // the slots after a wrong entry are not imposed
    const int q = equation_of(M.RBKN(s.i), s.k);
    if (q < 1 || q > M.NGL) {
      outcome = {.fault = Fault::SupportNodeWrong, .index = M.RBKN(s.i)};
      return;
    }

    if (keep_reactions) {
      // Column q from the farthest row down to the diagonal, one row read at a time ...
      int m = 0;
      for (int l = 1; l <= M.NBAND; ++l) {
        const int r = q - M.NBAND + l;
        if (r < 1) continue;
        READ_DIRECT(UNIT_G, r, &M.GSZ(1));
        ++m;
        M.RS(m) = M.GSZ(M.NBAND - l + 1);
      }
      // ... then row q right of the diagonal: GSZ still holds band row q.
      for (int l = 2; l <= M.NBAND; ++l) {
        ++m;
        M.RS(m) = M.GSZ(l);
      }
      // The filler of a record for q < NBAND is never read: zeros.
      for (int t = m + 1; t <= record_values; ++t) M.RS(t) = 0.0;
      WRITE_UNF(UNIT_R, std::span<const double>(&M.RS(1), static_cast<std::size_t>(record_values)));
    } else {
      READ_DIRECT(UNIT_G, q, &M.GSZ(1));
    }

    // The penalty diagonal makes the support exact.
    M.GSZ(1) = PENALTY;
    WRITE_DIRECT(UNIT_G, q, &M.GSZ(1));
  });
  return outcome;
}
