// Factorization: the owner of CHOLMOD's workspace and factor, and the figures of the factor.
// Reads   the factor L, once factor() has made it.
// Writes  nothing outside its own state.
// Holds   CHOLMOD is loaded by the first factorization; without it every call is refused with
//         the loader's words. CHOLMOD never prints (print level 0) and never stops the program: its error handler
//         only keeps the last status and message of this thread, which the calls turn into a
//         Result. Every object CHOLMOD allocated is freed in ~State, the workspace last.
// Stops   never.
#include <utility>

#include "sparse/factorization_state.hpp"
#include "sparse/library_call.hpp"

namespace sparse {

namespace {

// CHOLMOD calls its handler without a pointer of ours: the last report of this thread.
struct LastReport {
  int status = CHOLMOD_OK;
  std::string message;
};
thread_local LastReport last_report;

void keep_report(int status, const char* /*file*/, int /*line*/, const char* message) {
  last_report.status = status;
  last_report.message = message != nullptr ? message : "";
}

}  // namespace

Factorization::State::State() {
  if (!cholmod.loaded) return;
  const LibraryCall call;
  cholmod.functions.start(&common);
  common.print = 0;
  common.error_handler = keep_report;
  common.supernodal = CHOLMOD_SUPERNODAL;  // the supernodes run in BLAS
}

Factorization::State::~State() {
  if (!cholmod.loaded) return;
  const LibraryCall call;
  free_factor();
  cholmod.functions.finish(&common);
}

void Factorization::State::free_factor() {
  const CholmodLibrary& f = cholmod.functions;
  if (X != nullptr) f.free_dense(&X, &common);
  if (Y != nullptr) f.free_dense(&Y, &common);
  if (E != nullptr) f.free_dense(&E, &common);
  if (L != nullptr) f.free_factor(&L, &common);
}

Result Factorization::State::library_missing() const {
  return {Outcome::LibraryError, 0, "nicht geladen: " + cholmod.failure};
}

void Factorization::State::clear_error() {
  common.status = CHOLMOD_OK;
  last_report = LastReport{};
}

Result Factorization::State::result_of_status(const char* step) {
  const int status = common.status;
  Result r;
  if (status == CHOLMOD_OK || (status > 0 && status != CHOLMOD_NOT_POSDEF)) return r;
  r.message = std::string(step) + ": " + last_report.message;
  switch (status) {
    case CHOLMOD_NOT_POSDEF: r.outcome = Outcome::NotPositiveDefinite; break;
    case CHOLMOD_OUT_OF_MEMORY:
    case CHOLMOD_TOO_LARGE: r.outcome = Outcome::OutOfMemory; break;
    default: r.outcome = Outcome::LibraryError; break;
  }
  return r;
}

Factorization::Factorization() : state_(std::make_unique<State>()) {}
Factorization::~Factorization() = default;
Factorization::Factorization(Factorization&&) noexcept = default;
Factorization& Factorization::operator=(Factorization&&) noexcept = default;

std::size_t Factorization::factor_bytes() const {
  if (!state_ || state_->L == nullptr) return 0;
  const cholmod_factor& L = *state_->L;
  const std::size_t index = sizeof(SuiteSparse_long);
  // Perm and ColCount in every factor, IPerm when a solve made it.
  std::size_t bytes = 2 * L.n * index + (L.IPerm != nullptr ? L.n * index : 0);
  if (L.is_super) {
    // super, pi, px (nsuper+1 each), the row indices s and the values x of the supernodes.
    bytes += 3 * (L.nsuper + 1) * index + L.ssize * index + L.xsize * sizeof(double);
  } else {
    // p, nz, next, prev and the columns' row indices and values.
    bytes += (L.n + 1) * index + L.n * index + 2 * (L.n + 2) * index +
             L.nzmax * (index + sizeof(double));
  }
  return bytes;
}

Index Factorization::factor_nonzeros() const {
  if (!state_ || state_->L == nullptr) return 0;
  const cholmod_factor& L = *state_->L;
  return static_cast<Index>(L.is_super ? L.xsize : L.nzmax);
}

double Factorization::factor_flops() const {
  return state_ && state_->L != nullptr ? state_->common.fl : 0.0;
}

int Factorization::threads() const { return state_ ? state_->threads : 1; }

double Factorization::analysed_flops() const {
  return state_ ? state_->analysed_flops.load() : 0.0;
}

}  // namespace sparse
