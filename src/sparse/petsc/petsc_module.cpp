// petsc_module: the module that speaks to PETSc (petsc_backend.hpp), loaded by the first run that
// asks for it.
// Reads   the module beside the program, then where an installation puts it (lib/tragwerk
//         beside bin), then the file the build made: never from the working folder.
// Holds   the module is loaded with its symbols global, as MPI's own plug-ins need them, and
//         is never unloaded.
// Stops   never: a module that is missing or lacks its entry comes back as the loader's words.
#include "sparse/petsc/petsc_solver.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace {

using Entry = petsc_backend::Backend* (*)();

Entry entry_of(const std::string& file, std::string& failure) {
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    if (failure.empty()) failure = why != nullptr ? why : file + ": nicht ladbar";
    return nullptr;
  }
  auto entry = reinterpret_cast<Entry>(::dlsym(handle, "tragwerk_petsc_backend"));
  if (entry == nullptr) failure = file + ": tragwerk_petsc_backend fehlt";
  return entry;
}

}  // namespace

std::unique_ptr<petsc_backend::Backend> load_petsc_backend(std::string& failure) {
  static Entry entry = nullptr;
  if (entry == nullptr) {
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
    for (const std::string& file : files) {
      if (!std::filesystem::exists(file, error)) continue;
      entry = entry_of(file, failure);
      if (entry != nullptr) break;
    }
    if (entry == nullptr && failure.empty()) failure = TRAGWERK_PETSC_MODULE_NAME " nicht gefunden";
  }
  if (entry == nullptr) return nullptr;
  failure.clear();
  return std::unique_ptr<petsc_backend::Backend>(entry());
}
