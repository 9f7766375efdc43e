// How many threads the factorization's libraries run: CHOLMOD's OpenMP runtime and its BLAS
// (OpenBLAS). Left to themselves they start one thread per core, or four, whatever the machine
// is doing; on a busy machine their waiting threads then take the processors from each other
// and a factorization of a tenth of a second takes ten. The program chooses instead: one thread
// for a small factor, for a large one every processor the process may use that other processes
// leave idle, never more.
#pragma once

#include <optional>
#include <string>

namespace sparse {

// Floating-point operations of the factorization (CHOLMOD's count after its analysis) that one
// thread takes: a factor of fewer than twice as many runs on one thread, whose hand-overs cost
// nothing (measured in bench/thread_goals.sh, see docs/PERFORMANCE.md).
inline constexpr double FLOPS_PER_THREAD = 5e9;

// What bounds the threads of this process.
struct ThreadBounds {
  int usable = 1;  // processors of the process's affinity mask, at most OMP_THREAD_LIMIT
  int given = 0;   // the count the user fixed (--faeden, else OPENBLAS_NUM_THREADS, else
                   // OMP_NUM_THREADS), at most usable; 0 when the program chooses
};

// The bounds from the affinity mask's processors, the count of --faeden (0: none) and the
// values of the variables OPENBLAS_NUM_THREADS, OMP_NUM_THREADS and OMP_THREAD_LIMIT (null when
// unset; a value that is no whole number from 1 on counts as unset, as the libraries take it).
ThreadBounds thread_bounds(int cpus, int requested, const char* openblas, const char* omp,
                           const char* limit);

// The threads of a factorization of that many operations while other processes keep `busy` of
// the usable processors busy: the given count, else one per FLOPS_PER_THREAD, at most the usable
// processors less the busy ones, at least one.
int threads_for_factor(double flops, const ThreadBounds& bounds, double busy);
// The processors of the affinity mask that other processes keep busy: the one-minute load
// average of the machine less the run's own thread, in the share of the machine's processors
// that the mask holds; 0 when unknown.
double busy_processors(const ThreadBounds& bounds);

// --faeden N for this process: the threads of every factorization; set before the first one.
void request_threads(int count);
// The bounds of this process, read once at the first call: the affinity mask, the request and
// the variables as they were before the program set any of them for the libraries.
const ThreadBounds& process_thread_bounds();

// The variables the libraries read when they are loaded, set before CHOLMOD is loaded so that
// nothing starts threads or spins that the program has not asked for: OpenBLAS's pool started
// with one thread (grown when a factorization asks for more), its idle threads asleep after a
// few cycles (unless OPENBLAS_THREAD_TIMEOUT is set); CHOLMOD's OpenMP regions (copies into the
// supernodes, which four threads did not make faster) on one thread, waiting passive.
// The bounds of the process are read first, from the variables as the user set them.
void prepare_thread_environment();

// A number of threads "1".."9999" read as the libraries read their variables: a whole number
// from 1 on; nothing for anything else.
std::optional<int> thread_count_of(const char* text);

}  // namespace sparse
