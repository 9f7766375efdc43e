// set_library_threads: the thread count of CHOLMOD's BLAS (cholmod_library.hpp).
// Reads   the function the loader resolved; without it the BLAS keeps its threads.
// Writes  OpenBLAS's thread count: its pool grows to it and never shrinks (an idle thread sleeps).
// Stops   never.
#include "sparse/cholmod_library.hpp"

namespace sparse {

void set_library_threads(const CholmodLibrary& f, int count) {
  if (f.openblas_set_num_threads != nullptr) f.openblas_set_num_threads(count);
}

}  // namespace sparse
