// decoupled_system: the stiffness as PETSc solves it, the constrained degrees of freedom taken out.
// Reads   K, the upper triangle by columns with RAND1's penalty diagonals; the constrained slots
//         and the diagonal each had before its penalty (a second slot on one equation saw the
//         first one's penalty: the first slot's is the assembled diagonal).
// Writes  the entries of both triangles by coordinates (0-based): every coupling of two free
//         equations as assembled, a constrained equation q alone on its diagonal d(q); the
//         couplings of free to constrained equations, for the right-hand sides.
// Holds   d(q) is the assembled diagonal, or 1.0 where that is not positive, so that a decoupled
//         row has the scale of its neighbours and the method's residual is not spoilt by 1.0E30.
// Stops   never.
#include <cstddef>

#include "sparse/petsc/petsc_solver.hpp"

DecoupledSystem decoupled_system(const sparse::SymmetricMatrix& K,
                                 const std::vector<sparse::ConstrainedSlot>& slots,
                                 const std::vector<double>& diagonal_before) {
  const auto n = static_cast<std::size_t>(K.n);
  DecoupledSystem d;
  d.own_diagonal.assign(n, 0.0);
  std::vector<bool> constrained(n, false);
  for (std::size_t s = 0; s < slots.size(); ++s) {
    const auto q = static_cast<std::size_t>(slots[s].equation - 1);
    if (!constrained[q]) d.own_diagonal[q] = diagonal_before[s] > 0.0 ? diagonal_before[s] : 1.0;
    constrained[q] = true;
  }

  petsc_backend::System& system = d.system;
  system.rows = static_cast<int>(n);
  auto entry = [&system](std::size_t r, std::size_t c, double v) {
    system.entry_rows.push_back(static_cast<int>(r));
    system.entry_columns.push_back(static_cast<int>(c));
    system.entry_values.push_back(v);
  };
  const auto stored = static_cast<std::size_t>(K.nonzeros());
  system.entry_rows.reserve(2 * stored);
  system.entry_columns.reserve(2 * stored);
  system.entry_values.reserve(2 * stored);
  for (std::size_t c = 0; c < n; ++c) {
    for (auto p = static_cast<std::size_t>(K.column_start[c]);
         p < static_cast<std::size_t>(K.column_start[c + 1]); ++p) {
      const auto r = static_cast<std::size_t>(K.row[p]);
      const double v = K.value[p];
      if (r == c) {
        entry(r, r, constrained[r] ? d.own_diagonal[r] : v);
      } else if (!constrained[r] && !constrained[c]) {
        entry(r, c, v);
        entry(c, r, v);
      } else if (constrained[r] != constrained[c]) {
        const std::size_t f = constrained[r] ? c : r;
        const std::size_t g = constrained[r] ? r : c;
        d.couplings.push_back({static_cast<int>(f), static_cast<int>(g), v});
      }
    }
  }
  return d;
}
