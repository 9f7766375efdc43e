// failure_in_equation_order: the equation at which the band solver's factorization, in the
// equations' own order, stops on K: the answer every solver gives for a deck.
// Reads   K (only; leading blocks are views of its first columns).
// Holds   K is a stiffness, positive semidefinite before its supports: a leading block
//         K(1..q, 1..q) is singular exactly when K has a motion without strain that uses no
//         equation above q, and then so is every larger block. The band solver stops at the
//         smallest such q, which a bisection over leading blocks finds, each factored in
//         CHOLMOD's fill-reducing order and judged by the same pivot rule: some twenty
//         factorizations for a million equations, paid only by a run that fails anyway.
//         The pivot of q itself is K(q,q) - b'*A^-1*b (A the block before q, b column q above
//         the diagonal), from the factor of A; whether it is not positive or vanishes follows
//         that value's rounding, as the band solver's message follows its own.
// Stops   never; OutOfMemory and CHOLMOD's other failures come back as factor() gives them.
#include <cstddef>
#include <vector>

#include "solver/pivot_rule.hpp"
#include "sparse/sparse.hpp"

namespace sparse {

namespace {

bool refused_by_pivot(const Result& r) {
  return r.outcome == Outcome::NotPositiveDefinite || r.outcome == Outcome::PivotVanishes ||
         r.outcome == Outcome::NotFinite;
}

// The pivot of equation q (1-based) after the equations 1..q-1 in their order; F is refactored.
double pivot_in_order(const SymmetricMatrix& K, Index q, Factorization& F, Result& failure) {
  const auto begin = static_cast<std::size_t>(K.column_start[static_cast<std::size_t>(q) - 1]);
  const auto end = static_cast<std::size_t>(K.column_start[static_cast<std::size_t>(q)]);
  const double diagonal = K.value[end - 1];
  if (q == 1) return diagonal;
  failure = F.factor(K, q - 1);
  if (!failure.ok()) return 0.0;
  std::vector<double> b(static_cast<std::size_t>(q - 1), 0.0);
  for (std::size_t p = begin; p + 1 < end; ++p) b[static_cast<std::size_t>(K.row[p])] = K.value[p];
  std::vector<double> x = b;
  failure = F.solve(x, 1);
  if (!failure.ok()) return 0.0;
  double taken = 0.0;
  for (std::size_t r = 0; r < b.size(); ++r) taken += b[r] * x[r];
  return diagonal - taken;
}

}  // namespace

Result failure_in_equation_order(const SymmetricMatrix& K) {
  Factorization F;
  Result r = F.factor(K);
  if (!refused_by_pivot(r)) return r;

  // K(1..good) factors, K(1..bad) does not.
  Index good = 0, bad = K.n;
  while (bad - good > 1) {
    const Index mid = good + (bad - good) / 2;
    Result m = F.factor(K, mid);
    if (refused_by_pivot(m)) bad = mid;
    else if (m.ok()) good = mid;
    else return m;
  }

  Result failure;
  const double pivot = pivot_in_order(K, bad, F, failure);
  if (!failure.ok() && !refused_by_pivot(failure)) return failure;
  const auto at = static_cast<std::size_t>(K.column_start[static_cast<std::size_t>(bad)] - 1);
  const bool not_positive = pivot_verdict(pivot, K.value[at]) == PivotVerdict::NotPositive;
  return {not_positive ? Outcome::NotPositiveDefinite : Outcome::PivotVanishes, bad,
          "factor in the equations' order: leading block singular"};
}

}  // namespace sparse
