// load_cholmod_library, cholmod_library: CHOLMOD loaded on demand (see cholmod_library.hpp).
// Reads   the shared library from the file the build found, else by its name from the dynamic
//         linker's search path: never from the working folder or a folder of the input.
// Holds   the library is never unloaded: its BLAS threads live as long as the process. The
//         BLAS's thread count is optional (resolved through the library's own dependencies).
// Stops   never: a library that is missing, or lacks a function, comes back as a failure.
#include "sparse/cholmod_library.hpp"

#include <dlfcn.h>

#include "sparse/library_call.hpp"
#include "sparse/thread_choice.hpp"

namespace sparse {

namespace {

// The function of that name from the library, into the pointer given; false when it lacks it.
template <class Function>
bool resolve(void* handle, const char* symbol, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(handle, symbol));
  return function != nullptr;
}

}  // namespace

CholmodLoad load_cholmod_library(const char* name) {
  CholmodLoad load;
  void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    load.failure = why != nullptr ? why : std::string(name) + ": nicht ladbar";
    return load;
  }
  CholmodLibrary& f = load.functions;
  const bool complete = resolve(handle, "cholmod_l_start", f.start) &&
                        resolve(handle, "cholmod_l_finish", f.finish) &&
                        resolve(handle, "cholmod_l_analyze", f.analyze) &&
                        resolve(handle, "cholmod_l_factorize", f.factorize) &&
                        resolve(handle, "cholmod_l_solve2", f.solve2) &&
                        resolve(handle, "cholmod_l_free_dense", f.free_dense) &&
                        resolve(handle, "cholmod_l_free_factor", f.free_factor);
  if (!complete) {
    const char* why = ::dlerror();
    load.failure = why != nullptr ? why : std::string(name) + ": eine Funktion fehlt";
    load.functions = {};
    ::dlclose(handle);
    return load;
  }
  // Optional: a BLAS or runtime without them keeps its own threads.
  resolve(handle, "openblas_set_num_threads", f.openblas_set_num_threads);
  load.loaded = true;
  return load;
}

namespace {

// The file the build found first: the library whose header the code was compiled with. A
// program installed where that file is not takes the library of that name the linker finds.
CholmodLoad load_the_builds_library() {
  CholmodLoad load = load_cholmod_library(TRAGWERK_CHOLMOD_LIBRARY_FILE);
  if (!load.loaded) load = load_cholmod_library(TRAGWERK_CHOLMOD_LIBRARY_NAME);
  return load;
}

}  // namespace

const CholmodLoad& cholmod_library() {
  // Loading starts the BLAS's threads, which may fail as a call does.
  static const CholmodLoad load = [] {
    prepare_thread_environment();
    const LibraryCall call;
    return load_the_builds_library();
  }();
  return load;
}

}  // namespace sparse
