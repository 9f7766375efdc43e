// The file layer's shared helpers below the connections and the record files: a name resolved
// against the file folder, the check that a name is a regular file, the cause of a failed system
// call in the program's words. They call nothing of connections.cpp or the record files, so that
// the calls among those run one way only (connections to the records).
// Stops   refuse_special_file through file_failure().
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "units/unit_table.hpp"

namespace fs = std::filesystem;

namespace units_detail {

std::string errno_text() { return system_error_text(errno); }

void refuse_special_file(int unit, const std::string& name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode))
    file_failure("OPEN", unit, "\"" + name + "\" ist ein Verzeichnis, keine Datei");
  if (!S_ISREG(st.st_mode))
    file_failure("OPEN", unit,
                 "\"" + name + "\" ist keine gewoehnliche Datei (Geraet, FIFO oder Socket)");
}

std::string in_file_folder(std::string_view name) {
  const std::string& folder = table().folder;
  if (name.empty() || folder.empty() || fs::path(name).is_absolute()) return std::string(name);
  return (fs::path(folder) / name).string();
}

}  // namespace units_detail
