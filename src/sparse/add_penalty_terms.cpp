// add_penalty_terms: the supports' share of one load case's right-hand side, as BELA1 forms it.
// Reads   f: the loads of the load case by equation (f[q-1] for equation q); the constrained
//         slots in the order of the support entries and their slots.
// Writes  f[q-1] := f[q-1] + prescribed*1.0E30 for every slot on equation q when the load case
//         applies the prescribed displacements; several slots on one equation add up.
// Holds   returns, one per slot, f of its equation just before its own term (the load on the
//         support, which the reaction subtracts); the product is rounded before the sum.
// Stops   never; a slot whose equation lies outside 1..f.size() returns nothing, f unchanged.
#include "solver/solver.hpp"
#include "sparse/sparse.hpp"

namespace sparse {

std::optional<std::vector<double>> add_penalty_terms(std::span<double> f,
                                                     std::span<const ConstrainedSlot> slots,
                                                     PrescribedDisplacements mode) {
  for (const ConstrainedSlot& s : slots)
    if (s.equation < 1 || static_cast<std::size_t>(s.equation) > f.size()) return std::nullopt;

  std::vector<double> load_before;
  load_before.reserve(slots.size());
  for (const ConstrainedSlot& s : slots) {
    double& fq = f[static_cast<std::size_t>(s.equation - 1)];
    const double t = s.prescribed * PENALTY;
    load_before.push_back(fq);
    if (mode == PrescribedDisplacements::Applied) fq = fq + t;
  }
  return load_before;
}

}  // namespace sparse
