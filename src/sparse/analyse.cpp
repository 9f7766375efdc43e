// State::analyse, Factorization::set_ordering, ordering_used: how CHOLMOD orders the equations, and its
// analysis (the ordering and the symbolic factor).
// Reads   the ordering asked for; K as CHOLMOD's view A.
// Writes  CHOLMOD's ordering trials (Common->nmethods, method[0]) before each analysis.
// Holds   nmethods 0 is CHOLMOD's default (cholmod_start): AMD, then METIS where AMD's factor
//         has at least 500 flops per entry and 5 entries per entry of K, the better kept.
//         nmethods 1 with method[0] AMD (no permutation given) calls AMD alone with the
//         parameters the default's AMD has, so it gives the same permutation: where the default
//         keeps AMD's ordering, the factor is the same to the last bit. METIS alone likewise
//         takes the parameters the default's METIS has.
// Stops   never: a failed analysis returns null, CHOLMOD's status saying why.
#include "sparse/factorization_state.hpp"
#include "sparse/library_call.hpp"

namespace sparse {

void Factorization::set_ordering(const Ordering& ordering) {
  if (state_) state_->ordering = ordering;
}

cholmod_factor* Factorization::State::analyse(cholmod_sparse& A) {
  // One analysis with one ordering alone, or with CHOLMOD's trials (-1).
  const auto analysed = [&](int method) {
    common.nmethods = method < 0 ? 0 : 1;
    common.method[0].ordering = method < 0 ? CHOLMOD_GIVEN : method;  // GIVEN: the default
    const LibraryCall call;
    return cholmod.functions.analyze(&A, &common);
  };
  if (ordering.kind == Ordering::Kind::LibraryTrials) return analysed(-1);
  cholmod_factor* amd = analysed(CHOLMOD_AMD);
  if (amd == nullptr) return nullptr;
  // AMD's factor is cheap beside K: no better ordering could pay for its own time.
  const double entries = static_cast<double>(static_cast<const Index*>(A.p)[A.ncol]);
  if (common.fl <= ordering.metis_above * entries) return amd;
  {
    const LibraryCall call;
    cholmod.functions.free_factor(&amd, &common);
  }
  return analysed(CHOLMOD_METIS);
}

int Factorization::ordering_used() const {
  return state_ && state_->L != nullptr ? state_->L->ordering : -1;
}

}  // namespace sparse
