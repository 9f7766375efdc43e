// add_band_element: one element's matrix added to the band rows on file G.
// Reads   G records of the element's equations already written (RS(L) > 0.0 marks row L
//         written); NBAND.
// Writes  G record L for every equation L of the element: band row L, its columns on and right
//         of the diagonal completed by the element's values, where the file layer holds it
//         (started from zeros when no element has reached it yet); RS(L) := 1.0.
// Holds   rows in the element's degree-of-freedom order, each row's columns in that order, each
//         value (min(r,c), max(r,c)) of the upper triangle added once.
// Stops   never; every equation lies in 1..NGL and within the band (the element's nodes were
//         checked, and NBAND was measured from them).
#include <algorithm>
#include <cassert>

#include "model/model.hpp"
#include "solver/solver.hpp"
#include "units/units.hpp"

void add_band_element(const ElementMatrix& k, std::span<const int> equations) {
  const int size = static_cast<int>(equations.size());
  for (int NR = 1; NR <= size; ++NR) {
    const int L = equations[static_cast<std::size_t>(NR - 1)];
    double* const row = direct_record_to_write(UNIT_G, L);  // row[m-1]: value m of row L
    if (M.RS(L) <= 0.0)
      for (int m = 0; m < M.NBAND; ++m) row[m] = 0.0;
    for (int NC = 1; NC <= size; ++NC) {
      const int LC = equations[static_cast<std::size_t>(NC - 1)];
      if (LC < L) continue;  // stored in row LC by symmetry
      assert(LC - L + 1 <= M.NBAND);
      const double value = k.upper(std::min(NR, NC), std::max(NR, NC));
      row[LC - L] = row[LC - L] + value;
    }
    M.RS(L) = 1.0;
  }
}
