// CHOLBA: factor the GS-MATRIX on file G in place, K = Uᵀ·U, row by row.
// Reads   NGL, NBAND; G records 1..NGL (supports carry 1.0E30 on the diagonal).
// Writes  G record r := row r of U, U(r,r) first. GSF is the window.
// Holds   at step i, segment l (l = 1..NBAND-1) is row r = i-NBAND+l of U from column i on,
//         its l values at offset NBAND-l of window_row(r) (zeros for rows above row 1); band
//         row i, in window_row(i), is turned into row i of U:
//           U(i,c) = (K(i,c) - sum of U(r,i)*U(r,c) over r = c-NBAND+1 .. i-1) / U(i,i),
//         the diagonal first as the square root (power 0.5). Every value receives its
//         subtractions in increasing r, each rounded before the next, so that the result is
//         the same to the last bit however the work is grouped: the segments are taken four at
//         a time across the whole row (the value of a column stays in a register for the four),
//         and neighbouring columns in pairs, which the compiler turns into vector operations.
// Stops   never: a pivot of row i that is not positive (zero, negative or NaN) ends it with
//         the fault PivotNotPositive naming i, one that vanishes beside the diagonal K(i,i) it
//         started from (pivot_rule.hpp) with PivotVanishes. Records 1..i-1 then hold rows of
//         U, the others rows of K.
#include "model/model.hpp"
#include "elements/elements.hpp"
#include "units/units.hpp"
#include "solver/pivot_rule.hpp"
#include "solver/solver.hpp"

namespace {

// x(j) -= a*s(j) for j = 0..n-1: one window row's products off the values of row i.
void subtract_row(double* x, const double* s, double a, int n) {
  int j = 0;
  for (; j + 1 < n; j += 2) {  // loads before stores: one vector operation per pair
    const double x0 = x[j], x1 = x[j + 1];
    const double s0 = s[j], s1 = s[j + 1];
    x[j] = x0 - a * s0;
    x[j + 1] = x1 - a * s1;
  }
  if (j < n) x[j] = x[j] - a * s[j];
}

// Segment l of step i: row i-NBAND+l of U from column i on, l values.
const double* segment(int i, int l) { return window_row(i - M.NBAND + l) + (M.NBAND - l); }

// Segments l..l+3, rows r1..r4 in increasing order: r1 reaches the values 0..l-1 of row i,
// r2 one more, r3 two more, r4 three more. Value j takes the four products in row order.
void subtract_four_rows(double* x, int i, int l) {
  const double* s1 = segment(i, l);
  const double* s2 = segment(i, l + 1);
  const double* s3 = segment(i, l + 2);
  const double* s4 = segment(i, l + 3);
  const double a1 = s1[0], a2 = s2[0], a3 = s3[0], a4 = s4[0];  // U(r,i)
  int j = 0;
  for (; j + 1 < l; j += 2) {
    double x0 = x[j], x1 = x[j + 1];
    x0 = x0 - a1 * s1[j];
    x1 = x1 - a1 * s1[j + 1];
    x0 = x0 - a2 * s2[j];
    x1 = x1 - a2 * s2[j + 1];
    x0 = x0 - a3 * s3[j];
    x1 = x1 - a3 * s3[j + 1];
    x0 = x0 - a4 * s4[j];
    x1 = x1 - a4 * s4[j + 1];
    x[j] = x0;
    x[j + 1] = x1;
  }
  if (j < l) x[j] = (((x[j] - a1 * s1[j]) - a2 * s2[j]) - a3 * s3[j]) - a4 * s4[j];
  x[l] = ((x[l] - a2 * s2[l]) - a3 * s3[l]) - a4 * s4[l];
  x[l + 1] = (x[l + 1] - a3 * s3[l + 1]) - a4 * s4[l + 1];
  x[l + 2] = x[l + 2] - a4 * s4[l + 2];
}

}  // namespace

Outcome CHOLBA() {
  // Rows above row 1 contribute nothing.
  for (int p = 1; p <= M.NBAND * M.NBAND; ++p) M.GSF(p) = 0.0;

  for (int i = 1; i <= M.NGL + 1; ++i) {
    DORG(i);
    if (i == M.NGL + 1) return {};  // row NGL has gone back to G

    // The products of the window rows, from the farthest row down to row i-1.
    double* x = window_row(i);     // x[j] = value j+1 of row i, column i+j
    const double diagonal = x[0];  // K(i,i), the pivot's yardstick
    int l = 1;
    for (; l + 3 <= M.NBAND - 1; l += 4) subtract_four_rows(x, i, l);
    for (; l <= M.NBAND - 1; ++l) {
      const double* s = segment(i, l);
      subtract_row(x, s, s[0], l);
    }

    // The diagonal, then the other values divided by it.
    switch (pivot_verdict(x[0], diagonal)) {
      case PivotVerdict::Sound: break;
      case PivotVerdict::NotPositive: return {.fault = Fault::PivotNotPositive, .index = i};
      case PivotVerdict::Vanishes: return {.fault = Fault::PivotVanishes, .index = i};
    }
    x[0] = power_half(x[0]);
    const double d = x[0];
    int j = 1;
    for (; j + 1 < M.NBAND; j += 2) {  // in pairs, as above
      const double x0 = x[j], x1 = x[j + 1];
      x[j] = x0 / d;
      x[j + 1] = x1 / d;
    }
    if (j < M.NBAND) x[j] = x[j] / d;
  }
  return {};  // not reached: step NGL+1 returns
}
