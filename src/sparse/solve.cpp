// Factorization::solve: K*X = B for many right-hand sides from the one factor, in blocks.
// Reads   the factor L; B, n x nrhs column-major (column j at B[j*n .. j*n+n-1]).
// Writes  B := X, block columns at a time; the solution block and CHOLMOD's workspace of the
//         solves stay with the factor for the next call.
// Holds   each block is handed to CHOLMOD as a view of B, not copied; a block of columns gives
//         what the columns one by one give up to rounding (a block runs in matrix-matrix BLAS
//         where a single column runs in matrix-vector BLAS).
// Stops   never: no factor, sizes that do not fit or a block below 1 are refused; a failure of
//         CHOLMOD comes back with its message, the blocks solved before it already in B.
#include <algorithm>

#include "sparse/factorization_state.hpp"
#include "sparse/library_call.hpp"

namespace sparse {

Result Factorization::solve(std::span<double> B, Index nrhs, Index block) {
  if (!state_ || state_->L == nullptr) return {Outcome::Refused, 0, "solve: no factor"};
  State& s = *state_;
  const auto n = static_cast<Index>(s.L->n);
  if (nrhs < 0 || block < 1 || static_cast<Index>(B.size()) != n * nrhs)
    return {Outcome::Refused, 0, "solve: right-hand sides do not fit the factor"};

  for (Index j0 = 0; j0 < nrhs; j0 += block) {
    const Index k = std::min(block, nrhs - j0);
    double* first = B.data() + j0 * n;
    cholmod_dense b{};
    b.nrow = static_cast<std::size_t>(n);
    b.ncol = static_cast<std::size_t>(k);
    b.nzmax = static_cast<std::size_t>(n * k);
    b.d = static_cast<std::size_t>(n);
    b.x = first;
    b.xtype = CHOLMOD_REAL;
    b.dtype = CHOLMOD_DOUBLE;

    s.clear_error();
    bool solved = false;
    {
      const LibraryCall call;
      solved = s.cholmod.functions.solve2(CHOLMOD_A, s.L, &b, nullptr, &s.X, nullptr, &s.Y, &s.E,
                                          &s.common) != 0;
    }
    if (!solved) {
      Result r = s.result_of_status("solve");
      if (r.ok()) r = {Outcome::LibraryError, 0, "solve: no solution"};
      return r;
    }
    // X has leading dimension d >= n: copy it back column by column.
    const auto* x = static_cast<const double*>(s.X->x);
    for (Index j = 0; j < k; ++j) std::copy_n(x + j * static_cast<Index>(s.X->d), n, first + j * n);
  }
  return {};
}

}  // namespace sparse
