// output_name_fault: whether a name can become an output file, decided before anything is
// written. An output is only ever a regular file in a folder that can be written; what stands
// at the name is looked at itself, a symbolic link never followed (the folders on the way may be
// links: the user named them).
// Reads   the name's entry (lstat), its folder (stat, faccessat) and the folder's NAME_MAX.
// Holds   the folder: absent, not a folder or not writable; the last part longer than the
//         folder's NAME_MAX; at the name a link (a dangling one and a loop too), a folder, a
//         device, FIFO or socket: each a cause of its own. A regular file or nothing: no cause.
// Stops   never: the cause comes back in the program's words, empty when the name can be used.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "units/system_error_text.hpp"
#include "units/units.hpp"

std::string output_name_fault(const std::string& name) {
  if (name.empty()) return "leerer Dateiname";
  const std::filesystem::path path(name);
  const std::string last = path.filename().string();
  if (last.empty() || last == "." || last == "..") return "ist ein Verzeichnis, kein Dateiname";
  const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";

  // The folder: there, a folder, writable.
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0)
    return "das Verzeichnis \"" + folder + "\" " +
           (errno == ENOENT ? std::string("besteht nicht") : system_error_text(errno));
  if (!S_ISDIR(st.st_mode)) return "\"" + folder + "\" ist kein Verzeichnis";
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return "das Verzeichnis \"" + folder + "\" ist nicht beschreibbar: " + system_error_text(errno);
  const long name_max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const auto longest = static_cast<std::size_t>(name_max > 0 ? name_max : NAME_MAX);
  if (last.size() > longest)
    return "Name zu lang: " + std::to_string(last.size()) + " Zeichen, hoechstens " +
           std::to_string(longest) + " in diesem Verzeichnis";

  // What stands at the name, itself.
  if (::lstat(name.c_str(), &st) != 0)
    return errno == ENOENT ? std::string() : system_error_text(errno);
  if (S_ISLNK(st.st_mode))
    return "ist ein symbolischer Verweis: eine Ausgabe wird nie durch einen Verweis geschrieben";
  if (S_ISDIR(st.st_mode)) return system_error_text(EISDIR);
  if (!S_ISREG(st.st_mode)) return "ist keine gewoehnliche Datei (Geraet, FIFO oder Socket)";
  return {};
}
