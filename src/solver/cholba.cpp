// CHOLBA: factor the GS-MATRIX on file G in place, K = Uᵀ·U, row by row.
// Reads   NGL, NBAND; G records 1..NGL (supports carry 1.0E30 on the diagonal).
// Writes  G record r := row r of U, U(r,r) first. GSB is the window and scratch.
// Holds   at step i, GSB segment l is row i-NBAND+l of U from column i on (zeros for rows
//         above row 1); the last segment is band row i, turned into row i of U in increasing
//         column order, every subtraction stored before the next.
// Stops   diagonal not positive (zero, negative or NaN) in row i: message naming i, STOP().
//         Records 1..i-1 then hold rows of U, the others rows of K.
#include <cmath>

#include "control/formats.hpp"
#include "control/model.hpp"
#include "control/stop.hpp"
#include "control/units.hpp"
#include "solver/solver.hpp"

void CHOLBA() {
  int KE = M.NBAND * (M.NBAND + 1) / 2;
  int KA = KE - M.NBAND + 1;
  int shift_count = M.NBAND - 1;
  int write_switch = 1;

  // Rows above row 1 contribute nothing.
  for (int p = 1; p <= KE; ++p) GSB(p) = 0.0;

  for (int i = 1; i <= M.NGL + 1; ++i) {
    DORG(i, KA, KE, shift_count, write_switch);
    if (i == M.NGL + 1) return;  // row NGL has gone back to G

    for (int j = 1; j <= M.NBAND; ++j) {
      const int p = KA + j - 1;  // value j of row i: column i+j-1
      // Subtract U(r,i)*U(r,i+j-1) for the rows r above that reach column i+j-1.
      for (int l = j; l <= M.NBAND - 1; ++l) {
        const int s = l * (l - 1) / 2;
        GSB(p) = GSB(p) - GSB(s + 1) * GSB(s + j);
      }
      if (j == 1) {
        if (!(GSB(KA) > 0.0)) {  // also catches NaN
          WRITE(6, F_CHOLESKY, {i});
          STOP();
        }
        GSB(KA) = std::pow(GSB(KA), 0.5);
      } else {
        GSB(p) = GSB(p) / GSB(KA);
      }
    }
  }
}
