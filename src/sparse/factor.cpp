// Factorization::factor: K = L*L' by CHOLMOD, supernodal, after its fill-reducing ordering.
// Reads   K, the upper triangle by columns (handed to CHOLMOD as a view, not copied).
// Writes  the factor L (a previous one is freed first); the flop count of the analysis (also
//         where another thread may read it: analysed_flops); the
//         threads of the libraries, chosen from that count (threads_for_factor).
// Holds   CHOLMOD factors P*K*P' with the permutation L->Perm (Perm[k] = original column of
//         column k); a pivot that is not positive stops it at column L->minor of the permuted
//         order, which Perm maps back to the equation of the original numbering.
//         A pivot that CHOLMOD accepts may still vanish beside its diagonal: the factor's
//         diagonal is judged afterwards (first_vanishing_pivot), up to the column where
//         CHOLMOD stopped.
// Stops   never: not positive definite names that equation (1-based); a value that is NaN or
//         infinite is refused before CHOLMOD sees it (its BLAS lets a NaN pivot pass), naming
//         the smallest equation of such a value, the row r of an entry (r, c); a factor that
//         does not fit the memory there is (memory_check.hpp) is MemoryShort with its line; out
//         of memory and CHOLMOD's other failures come back with its message, and no factor is
//         kept.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "sparse/factorization_state.hpp"
#include "sparse/library_call.hpp"
#include "sparse/memory_check.hpp"
#include "sparse/thread_choice.hpp"

namespace sparse {

namespace {

// CHOLMOD's description of K: the arrays are ours and only read.
// The leading block of m columns: the upper triangle holds no row beyond its column.
cholmod_sparse view_of(const SymmetricMatrix& K, Index m) {
  cholmod_sparse A{};
  A.nrow = A.ncol = static_cast<std::size_t>(m);
  A.nzmax = static_cast<std::size_t>(K.column_start[static_cast<std::size_t>(m)]);
  A.p = const_cast<Index*>(K.column_start.data());
  A.i = const_cast<Index*>(K.row.data());
  A.x = const_cast<double*>(K.value.data());
  A.stype = 1;  // symmetric, upper triangle stored
  A.itype = CHOLMOD_LONG;
  A.xtype = CHOLMOD_REAL;
  A.dtype = CHOLMOD_DOUBLE;
  A.sorted = 1;
  A.packed = 1;
  return A;
}

}  // namespace

Result Factorization::factor(const SymmetricMatrix& K) { return factor(K, K.n); }

Result Factorization::factor(const SymmetricMatrix& K, Index m) {
  if (!state_) return {Outcome::Refused, 0, "factor: moved from"};
  State& s = *state_;
  if (!s.cholmod.loaded) return s.library_missing();
  s.free_factor();
  if (K.n < 1 || K.column_start.size() != static_cast<std::size_t>(K.n) + 1 ||
      K.value.size() != K.row.size() || K.column_start.back() != K.nonzeros() || m < 1 || m > K.n)
    return {Outcome::Refused, 0, "factor: matrix arrays do not fit together"};

  // The BLAS tests a pivot by "not above zero", which a NaN passes: look first.
  const auto values = static_cast<std::size_t>(K.column_start[static_cast<std::size_t>(m)]);
  Index first_bad = m;
  for (std::size_t p = 0; p < values; ++p)
    if (!std::isfinite(K.value[p])) first_bad = std::min(first_bad, K.row[p]);
  if (first_bad < m)
    return {Outcome::NotFinite, first_bad + 1, "factor: a value is not a finite number"};

  cholmod_sparse A = view_of(K, m);
  s.analysed_flops = 0.0;

  // The ordering and the symbolic factor.
  s.clear_error();
  s.L = s.analyse(A);
  if (s.L == nullptr) {
    Result r = s.result_of_status("analyze");
    if (r.ok()) r = {Outcome::LibraryError, 0, "analyze: no factor"};
    return r;
  }

  // The numeric factor, once, on the threads the size of the factor asks for.
  s.analysed_flops = s.common.fl;
  const ThreadBounds& bounds = process_thread_bounds();
  s.threads = threads_for_factor(s.common.fl, bounds, busy_processors(bounds));
  // What factorize allocates, against the room there is: refused before it is spent.
  if (const std::optional<MemoryRoom> room = memory_room(process_memory_facts()))
    if (std::optional<std::string> short_by =
            memory_shortfall(factor_need_bytes(*s.L), s.threads, *room)) {
      s.free_factor();
      return {Outcome::MemoryShort, 0, std::move(*short_by)};
    }
  s.clear_error();
  {
    const LibraryCall call;
    set_library_threads(s.cholmod.functions, s.threads);
    s.cholmod.functions.factorize(&A, s.L, &s.common);
  }
  Result r = s.result_of_status("factorize");
  const auto* perm = static_cast<const SuiteSparse_long*>(s.L->Perm);
  const auto equation = [&](std::size_t k) {
    return (perm != nullptr && k < s.L->n) ? perm[k] + 1 : static_cast<Index>(k) + 1;
  };
  if (r.ok() || r.outcome == Outcome::NotPositiveDefinite) {
    // The columns before CHOLMOD's stop hold their pivots: a vanishing one comes first.
    const Index columns = r.ok() ? m : static_cast<Index>(s.L->minor);
    if (const Index k = first_vanishing_pivot(*s.L, K, columns); k >= 0)
      r = {Outcome::PivotVanishes, equation(static_cast<std::size_t>(k)),
           "factorize: a pivot vanishes beside its diagonal"};
    else if (!r.ok()) r.equation = equation(s.L->minor);
  }
  if (!r.ok()) s.free_factor();
  return r;
}

}  // namespace sparse
