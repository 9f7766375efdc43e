// band_order_failure: the band solver's factorization replayed in memory on the sparse
// stiffness, to the first row whose pivot the rule refuses: the same row and the same verdict
// (not positive, or vanishing) as CHOLBA on file G, to the last bit.
// Reads   K (the upper triangle by columns, as the band assembly would have put it on G: the
//         same values, the same penalty diagonals), NBAND.
// Holds   row r of U lives in slot r mod 2*NBAND of a ring, its NBAND values from column r on:
//         the rows i-NBAND+1 .. i-1 that reach row i, and the rows i .. i+NBAND-1 whose values
//         the columns of K scattered so far have brought. U(i,c) = (K(i,c) - sum of U(r,i) *
//         U(r,c) over r = max(1, c-NBAND+1) .. i-1) / U(i,i), every subtraction in increasing
//         r rounded before the next, the diagonal's square root by power_half: CHOLBA's order of
//         arithmetic, so that its rounding is CHOLBA's.
// Returns the fault and the row; nothing when every pivot is sound (the caller then names the
//         row by the leading blocks instead), or when the replay would cost more than `work`
//         multiply-subtracts (about NGL*NBAND*NBAND/2).
#include <cstddef>
#include <optional>
#include <vector>

#include "elements/elements.hpp"
#include "solver/pivot_rule.hpp"
#include "sparse/large_mode/cholmod_solver.hpp"

std::optional<Outcome> band_order_failure(const sparse::SymmetricMatrix& K, int NBAND,
                                          double work) {
  const sparse::Index n = K.n;
  const auto band = static_cast<sparse::Index>(NBAND);
  if (band < 1 || 0.5 * static_cast<double>(n) * static_cast<double>(band * band) > work)
    return std::nullopt;
  const sparse::Index ring = 2 * band;
  std::vector<double> rows(static_cast<std::size_t>(ring * band), 0.0);
  const auto row = [&](sparse::Index r) {  // r 1-based
    return rows.data() + static_cast<std::ptrdiff_t>(((r - 1) % ring) * band);
  };

  sparse::Index scattered = 0;  // columns 1..scattered of K are in the ring
  for (sparse::Index i = 1; i <= n; ++i) {
    // Columns up to i+NBAND-1 into their rows: each column's own row enters the ring empty.
    for (; scattered < n && scattered < i + band - 1; ++scattered) {
      const sparse::Index c = scattered + 1;
      double* own = row(c);
      for (sparse::Index j = 0; j < band; ++j) own[j] = 0.0;
      const auto begin = static_cast<std::size_t>(K.column_start[static_cast<std::size_t>(c - 1)]);
      const auto end = static_cast<std::size_t>(K.column_start[static_cast<std::size_t>(c)]);
      for (std::size_t p = begin; p < end; ++p) {
        const sparse::Index r = K.row[p] + 1;
        if (c - r >= band) return std::nullopt;  // not a band of NBAND: no replay
        row(r)[c - r] = K.value[p];
      }
    }

    // Row i less the products of the rows above that reach it, then its pivot judged.
    double* x = row(i);
    const double diagonal = x[0];
    for (sparse::Index j = 0; j < band && i + j <= n; ++j) {
      const sparse::Index c = i + j;
      for (sparse::Index r = c - band + 1 > 1 ? c - band + 1 : 1; r < i; ++r)
        x[j] = x[j] - row(r)[i - r] * row(r)[c - r];
    }
    switch (pivot_verdict(x[0], diagonal)) {
      case PivotVerdict::Sound: break;
      case PivotVerdict::NotPositive:
        return Outcome{.fault = Fault::PivotNotPositive, .index = static_cast<int>(i)};
      case PivotVerdict::Vanishes:
        return Outcome{.fault = Fault::PivotVanishes, .index = static_cast<int>(i)};
    }
    x[0] = power_half(x[0]);
    const double d = x[0];
    for (sparse::Index j = 1; j < band; ++j) x[j] = x[j] / d;
  }
  return std::nullopt;
}
