// Factorization::set_ordering, State::apply_ordering: how CHOLMOD orders the equations.
// Reads   the ordering asked for.
// Writes  CHOLMOD's ordering trials (Common->nmethods, method[0]) before an analysis.
// Holds   nmethods 0 is CHOLMOD's default (cholmod_start): AMD, then METIS where AMD's factor
//         has at least 500 flops per entry and 5 entries per entry of K, the one of fewer flops
//         kept. nmethods 1 with method[0] AMD (and no permutation given) calls AMD alone with
//         the parameters the default's AMD has, so that it gives the same permutation wherever
//         the default keeps AMD's: only the second try is saved.
// Stops   never.
#include "sparse/factorization_state.hpp"

namespace sparse {

void Factorization::set_ordering(Ordering ordering) {
  if (state_) state_->ordering = ordering;
}

void Factorization::State::apply_ordering() {
  const bool alone = ordering == Ordering::MinimumDegree;
  common.nmethods = alone ? 1 : 0;
  common.method[0].ordering = alone ? CHOLMOD_AMD : CHOLMOD_GIVEN;  // GIVEN: cholmod_start's
}

int Factorization::ordering_used() const {
  return state_ && state_->L != nullptr ? state_->L->ordering : -1;
}

}  // namespace sparse
