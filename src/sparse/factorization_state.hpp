// What a Factorization owns: CHOLMOD's workspace (its "common"), the factor and the dense
// blocks that the solves reuse. Every CHOLMOD object is freed by this one owner.
#pragma once

#include <atomic>
#include <string>

#include <suitesparse/cholmod.h>

#include "sparse/cholmod_library.hpp"
#include "sparse/sparse.hpp"

namespace sparse {

struct Factorization::State {
  const CholmodLoad& cholmod = cholmod_library();  // the calls go through its functions
  cholmod_common common{};
  cholmod_factor* L = nullptr;
  cholmod_dense* X = nullptr;  // solution block of the last solve, reused by the next
  cholmod_dense* Y = nullptr;  // CHOLMOD's workspace of the solves
  cholmod_dense* E = nullptr;
  Ordering ordering;
  int threads = 1;  // of the libraries, for the last factorization and the solves after it
  std::atomic<double> analysed_flops{0.0};  // of the factorization under way, once analysed

  State();
  ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  // The calls of a factorization without a library: the loader's words.
  Result library_missing() const;
  void free_factor();
  // A Result from CHOLMOD's status and the message its error handler passed on since the last
  // call of clear_error(); Done for warnings other than a pivot that is not positive.
  Result result_of_status(const char* step);
  void clear_error();
  // The ordering asked for and the symbolic factor (CHOLMOD's analysis) of A; null when an
  // analysis fails (the status says why).
  cholmod_factor* analyse(cholmod_sparse& A);
};

// The first column k < columns of CHOLMOD's order whose pivot (L(k,k) squared, or D(k) of a
// factor without square roots) is judged by pivot_verdict against the diagonal of its equation
// Perm[k] in K not to be sound; -1 when every one is.
Index first_vanishing_pivot(const cholmod_factor& L, const SymmetricMatrix& K, Index columns);

}  // namespace sparse
