// first_vanishing_pivot: the factor's diagonal judged by the band solver's pivot rule.
// Reads   L (supernodal: the supernodes' dense blocks, nsrow rows each, column by column;
//         simplicial: the diagonal first in each column), its Perm, the diagonal of K.
// Holds   CHOLMOD stops only at a pivot that is not positive; one that is positive but rounding
//         noise passes it, and is found here afterwards: the pivot of column k is L(k,k)^2 (or
//         D(k)), its yardstick K(Perm[k], Perm[k]), as CHOLBA judges row i against K(i,i).
#include "solver/pivot_rule.hpp"
#include "sparse/factorization_state.hpp"

namespace sparse {

namespace {

// The diagonal of K at equation q (0-based): last in its column.
double diagonal_of(const SymmetricMatrix& K, Index q) {
  return K.value[static_cast<std::size_t>(K.column_start[static_cast<std::size_t>(q) + 1] - 1)];
}

}  // namespace

Index first_vanishing_pivot(const cholmod_factor& L, const SymmetricMatrix& K, Index columns) {
  const auto* perm = static_cast<const SuiteSparse_long*>(L.Perm);
  const auto* x = static_cast<const double*>(L.x);
  const auto equation = [perm](Index k) { return perm != nullptr ? perm[k] : k; };
  const auto sound = [&](Index k, double pivot) {
    return pivot_verdict(pivot, diagonal_of(K, equation(k))) == PivotVerdict::Sound;
  };
  if (L.is_super) {
    const auto* super = static_cast<const SuiteSparse_long*>(L.super);
    const auto* pi = static_cast<const SuiteSparse_long*>(L.pi);
    const auto* px = static_cast<const SuiteSparse_long*>(L.px);
    for (std::size_t s = 0; s < L.nsuper; ++s) {
      const Index nsrow = pi[s + 1] - pi[s];
      if (super[s] >= columns) break;
      for (Index k = super[s]; k < super[s + 1] && k < columns; ++k) {
        const double d = x[px[s] + (k - super[s]) * nsrow + (k - super[s])];
        if (!sound(k, d * d)) return k;
      }
    }
    return -1;
  }
  const auto* p = static_cast<const SuiteSparse_long*>(L.p);
  for (Index k = 0; k < columns && k < static_cast<Index>(L.n); ++k) {
    const double d = x[p[k]];
    if (!sound(k, L.is_ll ? d * d : d)) return k;
  }
  return -1;
}

}  // namespace sparse
