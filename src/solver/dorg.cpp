// DORG: move the window one equation down the band.
// Reads   NGL; G record `step` into its window row (unless step = NGL + 1).
// Writes  G record step-1 from its window row (unless step = 1).
// Holds   after DORG(step), window_row(r) holds band row r whole for r = step-NBAND+1 .. step:
//         rows step-NBAND+1 .. step-1 as CHOLBA left them (rows of U), row `step` as G holds
//         it. Row `step` takes the slot of row step-NBAND, which no later step reaches; nothing
//         else moves.
//           NBAND = 3, step 5:  slot 0 | 1 | 2  =  row 3 | 4 | 5
// Stops   never itself; a failing transfer on G ends the run in the file layer.
#include "model/model.hpp"
#include "units/units.hpp"
#include "solver/solver.hpp"

void DORG(int step) {
  if (step != 1) {
    // The row leaving the window goes back whole, its first value included.
    WRITE_DIRECT(UNIT_G, step - 1, window_row(step - 1));
    if (step == M.NGL + 1) return;
  }
  READ_DIRECT(UNIT_G, step, window_row(step));
}
