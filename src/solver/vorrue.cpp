// VORRUE: solve K·u = b with the factor U on file G: forward Uᵀ·y = b, back U·u = y.
// Reads   NGL, NBAND; G records 1..NGL (rows of U), through DORG upwards and directly
//         downwards; RS(1..NGL) = b.
// Writes  RS(1..NGL) := y, then u, in place. GSB is the window and scratch; G is unchanged.
// Holds   the window is not cleared: segments of rows above row 1, and RS beyond NGL, are
//         never read, so what earlier sweeps left there has no effect.
// Stops   never; the diagonal of U is positive since CHOLBA succeeded.
#include "control/model.hpp"
#include "control/units.hpp"
#include "solver/solver.hpp"

void VORRUE() {
  int KE = M.NBAND * (M.NBAND + 1) / 2;
  int shift_count = M.NBAND - 1;
  int KA = KE - M.NBAND + 1;
  int write_switch = 0;

  // Forward: y(i) = (b(i) - sum of U(r,i)*y(r) over the rows r above) / U(i,i).
  for (int i = 1; i <= M.NGL; ++i) {
    DORG(i, KA, KE, shift_count, write_switch);
    for (int l = 1; l <= M.NBAND - 1; ++l) {
      const int r = i - M.NBAND + l;
      if (r >= 1) M.RS(i) = M.RS(i) - M.RS(r) * GSB(gsb_pos(l, 1));
    }
    M.RS(i) = M.RS(i) / GSB(KA);
  }

  // Back: u(i) = (y(i) - sum of U(i,c)*u(c) over the columns c right of i) / U(i,i).
  for (int i = M.NGL; i >= 1; --i) {
    READ_DIRECT(UNIT_G, i, &GSB(KA));
    for (int l = 1; l <= M.NBAND - 1; ++l) {
      if (i + l <= M.NGL) M.RS(i) = M.RS(i) - M.RS(i + l) * GSB(KA + l);
    }
    M.RS(i) = M.RS(i) / GSB(KA);
  }
}
