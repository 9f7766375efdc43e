// The file layer's shared helpers below the connections and the record files: a name resolved
// against the file folder, the check that a name is a regular file, the cause of a failed system
// call in the program's words, the check that an output's name can be written. They call nothing of connections.cpp or the record files, so that
// the calls among those run one way only (connections to the records).
// Stops   refuse_special_file and refuse_output_name through file_failure().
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

// An output file's name that cannot be written is refused at its open: a link (never followed,
// a dangling one included), a folder, a special file, a folder that cannot be written.
void refuse_output_name(int unit, const std::string& name) {
  const std::string cause = output_name_fault(name);
  if (cause.empty()) return;
  file_failure("OPEN", unit, "\"" + name + "\"" + (cause.starts_with("ist ") ? " " : ": ") + cause);
}

std::string in_file_folder(std::string_view name) {
  const std::string& folder = table().folder;
  if (name.empty() || folder.empty() || fs::path(name).is_absolute()) return std::string(name);
  return (fs::path(folder) / name).string();
}

}  // namespace units_detail
