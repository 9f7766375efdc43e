// impose_supports: the supports on the sparse stiffness by the band solver's penalty method.
// Reads   the constrained slots in the order of the support entries and their slots.
// Writes  K.value of the diagonal of every slot's equation := 1.0E30, replacing (not adding to)
//         the assembled value; a second slot on the same equation leaves it at 1.0E30.
// Holds   returns, one per slot, the equation's diagonal just before the slot replaces it: the
//         band path saves a slot's row before its own change, so that a second slot on one
//         equation saves the penalty of the first; the reactions follow the same rows.
// Stops   never; a slot whose equation lies outside 1..n returns nothing, K unchanged.
#include "solver/solver.hpp"
#include "sparse/sparse.hpp"

namespace sparse {

std::optional<std::vector<double>> impose_supports(SymmetricMatrix& K,
                                                   std::span<const ConstrainedSlot> slots) {
  for (const ConstrainedSlot& s : slots)
    if (s.equation < 1 || s.equation > K.n) return std::nullopt;

  // The diagonal is last in its column, always present.
  auto diagonal = [&](int q) -> double& {
    return K.value[static_cast<std::size_t>(K.column_start[static_cast<std::size_t>(q)] - 1)];
  };
  std::vector<double> assembled;
  assembled.reserve(slots.size());
  for (const ConstrainedSlot& s : slots) {
    assembled.push_back(diagonal(s.equation));
    diagonal(s.equation) = PENALTY;
  }
  return assembled;
}

}  // namespace sparse
