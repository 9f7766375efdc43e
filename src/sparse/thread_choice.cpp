// thread_bounds, threads_for_factor, busy_processors, request_threads, process_thread_bounds,
// prepare_thread_environment, thread_count_of: the threads of the factorization's libraries
// (see thread_choice.hpp).
// Reads   the process's affinity mask (sched_getaffinity) and its environment, once; the load
//         average (/proc/loadavg) at each choice.
// Writes  the environment variables the libraries read at their loading, before CHOLMOD is
//         loaded, while the program has no other thread.
// Holds   every count lies between 1 and the usable processors: the user's values bound it but
//         never raise it.
// Stops   never.
#include "sparse/thread_choice.hpp"

#include <sched.h>
#include <sys/sysinfo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace sparse {

namespace {

constinit std::atomic<int> requested{0};  // --faeden, 0 when not given

// Processors of the affinity mask; 1 when the mask cannot be read.
int affinity_cpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

}  // namespace

std::optional<int> thread_count_of(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  long long value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9' || value > 1000000) return std::nullopt;
    value = value * 10 + (*c - '0');
  }
  if (value < 1 || value > 1000000) return std::nullopt;
  return static_cast<int>(value);
}

ThreadBounds thread_bounds(int cpus, int requested_count, const char* openblas, const char* omp,
                           const char* limit) {
  ThreadBounds b;
  b.usable = std::max(1, cpus);
  if (const std::optional<int> l = thread_count_of(limit)) b.usable = std::min(b.usable, *l);
  // OpenBLAS reads its own variable before OpenMP's, and so does the program.
  std::optional<int> given =
      requested_count > 0 ? std::optional<int>(requested_count) : thread_count_of(openblas);
  if (!given) given = thread_count_of(omp);
  if (given) b.given = std::min(*given, b.usable);
  return b;
}

int threads_for_factor(double flops, const ThreadBounds& b, double busy) {
  if (b.given > 0) return b.given;
  // A thread that waits for a processor holds up every other at the BLAS's next hand-over.
  const double idle = static_cast<double>(b.usable) - std::max(0.0, busy);
  const double wanted = std::min(std::floor(flops / FLOPS_PER_THREAD), std::floor(idle + 0.5));
  return std::clamp(static_cast<int>(std::max(1.0, wanted)), 1, b.usable);
}

double busy_processors(const ThreadBounds& b) {
  double load = 0.0;
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = 0.0;
    std::fclose(f);
  }
  const int online = std::max(1, get_nprocs());
  const double share = std::min(1.0, static_cast<double>(b.usable) / online);
  return std::max(0.0, load - 1.0) * share;
}

void request_threads(int count) { requested = count; }

const ThreadBounds& process_thread_bounds() {
  static const ThreadBounds bounds =
      thread_bounds(affinity_cpus(), requested, std::getenv("OPENBLAS_NUM_THREADS"),
                    std::getenv("OMP_NUM_THREADS"), std::getenv("OMP_THREAD_LIMIT"));
  return bounds;
}

void prepare_thread_environment() {
  static_cast<void>(process_thread_bounds());  // the user's values, before they are changed
  // OpenBLAS starts its pool when it is loaded: one thread, until a factorization asks for more.
  ::setenv("OPENBLAS_NUM_THREADS", "1", 1);
  // Waiting threads sleep: a spinning one takes a processor that a busy machine lacks (the
  // factorization of the 10^5-equation plate with 15 threads on a loaded machine: 8.5 s with
  // OpenBLAS's default 2^28 cycles of spinning, 1.2 s with 2^4).
  if (std::getenv("OPENBLAS_THREAD_TIMEOUT") == nullptr)
    ::setenv("OPENBLAS_THREAD_TIMEOUT", "4", 1);
  // CHOLMOD's regions ask for four threads whatever the count: only the limit, read when the
  // runtime is loaded, keeps them to one.
  ::setenv("OMP_THREAD_LIMIT", "1", 1);
  if (std::getenv("OMP_WAIT_POLICY") == nullptr && std::getenv("GOMP_SPINCOUNT") == nullptr)
    ::setenv("OMP_WAIT_POLICY", "passive", 1);
}

}  // namespace sparse
