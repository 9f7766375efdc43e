// support_reactions: the force each constrained slot takes, from the stiffness and the
// displacements of one load case.
// Reads   K with the penalty diagonal (only the couplings off the diagonal are used); per slot its
//         equation q, the diagonal saved for it, the load on q before its own penalty term; u.
// Writes  returns, per slot, sum over c != q of K(q,c)*u(c) + diagonal*u(q) - load_before: the
//         band path's saved row times the displacements, less the load on the support.
// Holds   one pass over the stored upper triangle collects the couplings of every constrained
//         equation, an entry (r, c) serving row r and, off the diagonal, row c; the sums are
//         taken in a different order than the band path's, so they agree to rounding.
// Stops   never; sizes that do not fit give an empty result.
#include "sparse/sparse.hpp"

namespace sparse {

std::vector<double> support_reactions(const SymmetricMatrix& K,
                                      std::span<const ConstrainedSlot> slots,
                                      std::span<const double> diagonal,
                                      std::span<const double> load_before,
                                      std::span<const double> u) {
  const auto n = static_cast<std::size_t>(K.n);
  if (diagonal.size() != slots.size() || load_before.size() != slots.size() || u.size() != n)
    return {};
  std::vector<bool> constrained(n, false);
  for (const ConstrainedSlot& s : slots) {
    if (s.equation < 1 || static_cast<std::size_t>(s.equation) > n) return {};
    constrained[static_cast<std::size_t>(s.equation - 1)] = true;
  }

  // The couplings of the constrained rows, off the diagonal.
  std::vector<double> coupling(n, 0.0);
  for (std::size_t c = 0; c < n; ++c) {
    for (Index p = K.column_start[c]; p < K.column_start[c + 1]; ++p) {
      const auto r = static_cast<std::size_t>(K.row[static_cast<std::size_t>(p)]);
      if (r == c) continue;
      const double v = K.value[static_cast<std::size_t>(p)];
      if (constrained[r]) coupling[r] += v * u[c];
      if (constrained[c]) coupling[c] += v * u[r];
    }
  }

  std::vector<double> reaction;
  reaction.reserve(slots.size());
  for (std::size_t s = 0; s < slots.size(); ++s) {
    const auto q = static_cast<std::size_t>(slots[s].equation - 1);
    reaction.push_back(coupling[q] + diagonal[s] * u[q] - load_before[s]);
  }
  return reaction;
}

}  // namespace sparse
