// DORG: move the in-core block one equation down the band.
// Reads   NGL; G record `step` into the last segment (unless step = NGL + 1).
// Writes  GSB(1..KA-1) by the shift; G record step-1 from the last segment (unless step = 1).
// Holds   after DORG(step), segment j (j values) holds row r = step-NBAND+j in columns
//         step..step+j-1; segment NBAND = GSB(KA..KA+NBAND-1) is band row `step` whole.
//           NBAND = 3:  GSB  1 | 2 3 | 4 5 6
//                   segment  1 |  2  |   3 = band row step
//           shift 1<-3, 2<-5, 3<-6; then 4..6 -> record step-1, record step -> 4..6
//         The shift runs upwards in place: every source lies past its target and past every
//         target written before it. Step 1 only reads.
// Stops   never itself; a failing transfer on G ends the run in the file layer.
#include <algorithm>
#include <cassert>

#include "model/model.hpp"
#include "units/units.hpp"
#include "solver/solver.hpp"

void DORG(int step, int KA) {
  // A record of G is one band row: exactly the last segment.
  assert(KA == gsb_pos(M.NBAND, 1) && KA + M.NBAND - 1 <= M.GSB.size());
  if (step != 1) {
    // Value k of segment j+1 becomes value k of segment j: the window moves up one row.
    for (int j = 1; j <= M.NBAND - 1; ++j) {
      std::copy_n(&M.GSB(gsb_pos(j, 1) + j + 1), j, &M.GSB(gsb_pos(j, 1)));  // k = 1..j at once
    }
    // The row leaving the last segment goes back whole, its first value included.
    WRITE_DIRECT(UNIT_G, step - 1, &M.GSB(KA));
    if (step == M.NGL + 1) return;
  }
  READ_DIRECT(UNIT_G, step, &M.GSB(KA));
}
