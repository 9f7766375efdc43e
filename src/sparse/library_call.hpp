// LibraryCall: the program inside a call of the libraries it loads (CHOLMOD, its BLAS and their
// OpenMP runtime), which end the process their own way when memory or threads run out: a BLAS
// that retries a failed allocation for ever, a runtime that calls exit(1), a BLAS that raises
// SIGINT when it cannot start its threads. While a call runs, such an end is turned into the
// program's own: one line on standard error and status 2 (library_failed); the libraries' own
// lines go nowhere, so that the one line is the only one.
// Holds   calls nest (the outermost one counts) and come from one thread; a library's worker
//         threads may fail while it runs. The allocator of the program (src/allocation_watch.cpp)
//         tells a failed allocation inside a call, which the libraries cannot report reliably.
#pragma once

#include <cstddef>

namespace sparse {

class LibraryCall {
 public:
  LibraryCall() noexcept;
  ~LibraryCall();
  LibraryCall(const LibraryCall&) = delete;
  LibraryCall& operator=(const LibraryCall&) = delete;
};

// Whether a library call runs now: safe to ask from any thread, from an allocator or a signal
// handler.
bool inside_library_call() noexcept;

// What the program does before a call of a library begins: its files written out as far as they
// are, so that a failure inside the call, which ends the process from whichever thread meets
// it, loses nothing written. Set once by the program.
using BeforeLibraryCall = void (*)() noexcept;
void set_before_library_call(BeforeLibraryCall before) noexcept;

// The lines of the two ways a library fails: memory, or its own end (exit, a signal of its own).
inline constexpr const char* OUT_OF_MEMORY_LINE = "tragwerk: Abbruch: Arbeitsspeicher erschoepft\n";
inline constexpr const char* LIBRARY_ENDS_LINE =
    "tragwerk: Abbruch: Loeser CHOLMOD: die Bibliothek bricht ab (Arbeitsspeicher oder Threads "
    "erschoepft)\n";

// Ends the run for a failure inside a library call, from whichever thread meets it: standard
// error given back, the line, status 2 at once (the run's own thread may be waiting inside the
// library or running on; the files were written out before the call). A second failure
// meanwhile, in another thread, only waits for the first to end the process.
[[noreturn]] void library_failed(const char* line) noexcept;

}  // namespace sparse
