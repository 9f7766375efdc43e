// petsc_module: the module that speaks to PETSc (petsc_backend.hpp), loaded by the first run that
// asks for it.
// Reads   the module beside the program, then where an installation puts it (lib/tragwerk
//         beside bin), then the file the build made: never from the working folder.
// Holds   the module is loaded with its symbols global, as MPI's own plug-ins need them, and
//         is never unloaded.
// Stops   never: a module that is missing or lacks an entry comes back as the loader's words.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "sparse/petsc/petsc_solver.hpp"

namespace {

struct Module {
  petsc_backend::Backend* (*backend)() = nullptr;
  int (*rank)() = nullptr;
  void (*serve)() = nullptr;
  std::string failure;  // the loader's words when an entry is missing
};

Module loaded_from(const std::string& file) {
  Module m;
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    m.failure = why != nullptr ? why : file + ": nicht ladbar";
    return m;
  }
  m.backend = reinterpret_cast<decltype(m.backend)>(::dlsym(handle, "tragwerk_petsc_backend"));
  m.rank = reinterpret_cast<decltype(m.rank)>(::dlsym(handle, "tragwerk_petsc_rank"));
  m.serve = reinterpret_cast<decltype(m.serve)>(::dlsym(handle, "tragwerk_petsc_serve"));
  if (m.backend == nullptr || m.rank == nullptr || m.serve == nullptr)
    m.failure = file + ": Einsprung fehlt";
  return m;
}

// The module, loaded once a process.
const Module& module() {
  static const Module m = [] {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::vector<std::string> files;
    if (!error) {
      files.push_back((program.parent_path() / TRAGWERK_PETSC_MODULE_NAME).string());
      files.push_back(
          (program.parent_path().parent_path() / "lib/tragwerk" / TRAGWERK_PETSC_MODULE_NAME)
              .string());
    }
    files.emplace_back(TRAGWERK_PETSC_MODULE_FILE);
    Module first{.failure = TRAGWERK_PETSC_MODULE_NAME " nicht gefunden"};
    for (const std::string& file : files) {
      if (!std::filesystem::exists(file, error)) continue;
      Module one = loaded_from(file);
      if (one.failure.empty()) return one;
      first = one;
      break;
    }
    return first;
  }();
  return m;
}

}  // namespace

std::unique_ptr<petsc_backend::Backend> load_petsc_backend(std::string& failure) {
  const Module& m = module();
  failure = m.failure;
  if (!m.failure.empty()) return nullptr;
  return std::unique_ptr<petsc_backend::Backend>(m.backend());
}

bool served_as_petsc_helper() {
  const Module& m = module();
  if (!m.failure.empty() || m.rank() <= 0) return false;
  m.serve();
  return true;
}
