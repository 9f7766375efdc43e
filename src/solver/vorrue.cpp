// VORRUE: solve K·u = b with the factor U on file G: forward Uᵀ·y = b, back U·u = y.
// Reads   NGL, NBAND; G records 1..NGL (rows of U), every record once upwards and once
//         downwards, as many whole records at a time as the in-core block holds; RS = b.
// Writes  RS(1..NGL) := y, then u, in place; G is unchanged. The records are used where the file
//         layer hands them out.
// Holds   y(c) = (b(c) - sum of U(r,c)*y(r) over the rows r above, in increasing r) / U(c,c),
//         u(i) = (y(i) - sum of U(i,c)*u(c) over the columns c right of i, in increasing c)
//         / U(i,i); every subtraction is stored before the next. The forward pass runs
//         right-looking: once y(r) is known, row r takes its share from every later RS(c), so
//         each RS(c) still receives its subtractions in increasing r, and row r is all it needs
//         (two rows share one pass over RS). RS beyond NGL is never read.
// Stops   never; the diagonal of U is positive since CHOLBA succeeded.
#include <algorithm>

#include "model/model.hpp"
#include "units/units.hpp"
#include "solver/solver.hpp"

namespace {

// A run as a stack of whole records: record first+j-1 of a run is band row j of the run.
//   NBAND = 3:  run  1 2 3 | 4 5 6 | 7 8 9 | ...
//                  row first | first+1 | first+2
int run_pos(int j, int k) { return (j - 1) * M.NBAND + k; }  // value k of band row j

int run_records() { return M.GSB.size() / M.NBAND; }  // 55 rows of 110 values in 6105

// Forward step of row r (U[l] = U(r, r+l)): y(r), then U(r,c)*y(r) off RS(c) for the columns
// c = r+1 .. r+NBAND-1 up to NGL.
void forward_row(int r, const double* U) {
  M.RS(r) = M.RS(r) / U[0];
  const double y = M.RS(r);
  const int reach = std::min(M.NBAND - 1, M.NGL - r);
  // Two columns at a time, loads before stores: the compiler makes one vector operation of
  // each pair; every value still gets exactly its own product subtracted.
  int l = 1;
  for (; l + 1 <= reach; l += 2) {
    const double a = M.RS(r + l), b = M.RS(r + l + 1);
    const double ua = U[l], ub = U[l + 1];
    M.RS(r + l) = a - y * ua;
    M.RS(r + l + 1) = b - y * ub;
  }
  if (l <= reach) M.RS(r + l) = M.RS(r + l) - y * U[l];
}

// Forward steps of rows r and r+1 (U0, U1 their records) in one pass over RS: RS(r+1) takes
// row r's product before its own division, and every later column row r's product, then row
// r+1's, so each value gets the same subtractions in the same order as by two single steps.
void forward_two_rows(int r, const double* U0, const double* U1) {
  M.RS(r) = M.RS(r) / U0[0];
  const double y0 = M.RS(r);
  M.RS(r + 1) = M.RS(r + 1) - y0 * U0[1];
  M.RS(r + 1) = M.RS(r + 1) / U1[0];
  const double y1 = M.RS(r + 1);
  const int reach0 = std::min(M.NBAND - 1, M.NGL - r);      // row r: columns r+1 .. r+reach0
  const int reach1 = std::min(M.NBAND - 1, M.NGL - r - 1);  // row r+1: r+2 .. r+1+reach1
  int l = 2;                                                // column r+l
  for (; l + 1 <= reach0; l += 2) {
    const double a = M.RS(r + l), b = M.RS(r + l + 1);
    const double ua = U0[l], ub = U0[l + 1], va = U1[l - 1], vb = U1[l];
    M.RS(r + l) = (a - y0 * ua) - y1 * va;
    M.RS(r + l + 1) = (b - y0 * ub) - y1 * vb;
  }
  if (l <= reach0) M.RS(r + l) = (M.RS(r + l) - y0 * U0[l]) - y1 * U1[l - 1];
  // Row r+1 reaches one column further than row r unless both end at NGL.
  if (reach1 + 1 > reach0) M.RS(r + 1 + reach1) = M.RS(r + 1 + reach1) - y1 * U1[reach1];
}

}  // namespace

void VORRUE() {
  // Forward, the rows of each run two at a time.
  for (int first = 1; first <= M.NGL; first += run_records()) {
    const int count = std::min(run_records(), M.NGL - first + 1);
    const double* run = direct_records(UNIT_G, first, count);
    int j = 1;
    for (; j + 1 <= count; j += 2)
      forward_two_rows(first + j - 1, run + run_pos(j, 1) - 1, run + run_pos(j + 1, 1) - 1);
    if (j <= count) forward_row(first + j - 1, run + run_pos(j, 1) - 1);
  }

  // Back: u(i) = (y(i) - U(i,i+1)*u(i+1) - ... ) / U(i,i), the columns up to NGL only; the
  // runs from the last record down.
  for (int last = M.NGL; last >= 1; last -= run_records()) {
    const int first = std::max(1, last - run_records() + 1);
    const double* run = direct_records(UNIT_G, first, last - first + 1);
    for (int i = last; i >= first; --i) {
      const double* U = run + run_pos(i - first + 1, 1) - 1;  // U[l] = U(i, i+l)
      const int reach = std::min(M.NBAND - 1, M.NGL - i);
      double sum = M.RS(i);
      for (int l = 1; l <= reach; ++l) sum = sum - M.RS(i + l) * U[l];
      M.RS(i) = sum / U[0];
    }
  }
}
