// malloc, calloc, realloc of the program: the C library's, watched for a failure inside a call of
// CHOLMOD or its BLAS (library_call.hpp). Such a library may take a failed allocation for a
// reason to retry for ever, to stop the process or to read through a null pointer; the run ends
// at the failure instead, with status 2 and the line of memory running out. Outside a call a
// failure comes back as always (and new throws std::bad_alloc on it).
// Holds   linked into the program alone, never into a library, a test or a sanitizer build (the
//         sanitizer brings its own allocator): the definitions here take the place of the C
//         library's for every library the process loads. No allocation, no lock, no exception.
#include <cstddef>

#include "sparse/library_call.hpp"

extern "C" {

// The C library's own allocator under its own names, which the definitions below call.
// NOLINTBEGIN(bugprone-reserved-identifier)
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
// NOLINTEND(bugprone-reserved-identifier)

namespace {

void* watched(void* block, bool wanted) noexcept {
  if (block == nullptr && wanted && sparse::inside_library_call())
    sparse::library_failed(sparse::OUT_OF_MEMORY_LINE);
  return block;
}

}  // namespace

void* malloc(std::size_t size) noexcept { return watched(__libc_malloc(size), size != 0); }

void* calloc(std::size_t count, std::size_t size) noexcept {
  return watched(__libc_calloc(count, size), count != 0 && size != 0);
}

void* realloc(void* block, std::size_t size) noexcept {
  return watched(__libc_realloc(block, size), size != 0);
}

}  // extern "C"
