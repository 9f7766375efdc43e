// CHOLMOD's functions, loaded when the first factorization needs them. The program links no
// sparse library: loading CHOLMOD brings its BLAS, which starts a thread pool and takes some ten
// milliseconds, a cost that a run on the band solver must not pay.
#pragma once

#include <string>

#include <suitesparse/cholmod.h>

namespace sparse {

// The functions the factorization calls, each resolved from the one library.
struct CholmodLibrary {
  decltype(&cholmod_l_start) start = nullptr;
  decltype(&cholmod_l_finish) finish = nullptr;
  decltype(&cholmod_l_analyze) analyze = nullptr;
  decltype(&cholmod_l_factorize) factorize = nullptr;
  decltype(&cholmod_l_solve2) solve2 = nullptr;
  decltype(&cholmod_l_free_dense) free_dense = nullptr;
  decltype(&cholmod_l_free_factor) free_factor = nullptr;
  // The thread count of its BLAS where it is OpenBLAS (null otherwise: a BLAS without threads
  // needs no count).
  void (*openblas_set_num_threads)(int) = nullptr;
};

// How loading a library ended: its functions, or why there are none.
struct CholmodLoad {
  bool loaded = false;
  CholmodLibrary functions;  // all set when loaded
  std::string failure;       // the loader's words when not loaded
};

// Loads the library of the given name (searched as the dynamic linker searches the libraries a
// program needs) and resolves the functions. The library stays loaded until the process ends.
CholmodLoad load_cholmod_library(const char* name);

// CHOLMOD itself, loaded at the first call, once a process: the file the build found, or where
// that is gone, the library of its name (SONAME) on the dynamic linker's search path. The
// variables its libraries read at their loading are set before (prepare_thread_environment).
const CholmodLoad& cholmod_library();

// The threads of the factorizations and solves from now on, by the BLAS's own call: its pool
// takes count threads, the caller's one of them (CHOLMOD's OpenMP runtime keeps the one thread
// it was loaded with). Call inside a LibraryCall.
void set_library_threads(const CholmodLibrary& functions, int count);

}  // namespace sparse
