// read_input_file: an input file read whole, the one rule for every executable.
// Reads   the named file: a regular file within the process's input bound (INPUT_BYTES_MAX,
//         or any size in the large mode).
// Holds   opened without waiting, so that a FIFO nobody writes is refused at once; a socket
//         cannot be opened at all (ENXIO) and is a special file as well. A file that grows
//         while it is read is caught by reading one piece past the bound. The text is reserved
//         at the file's size, so that a large file is held once, not twice while it grows.
// Stops   never: the cause comes back in the program's words, empty when the file was read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "units/system_error_text.hpp"
#include "units/unit_table.hpp"
#include "units/units.hpp"

namespace {

const char* const SPECIAL_FILE = "ist keine gewoehnliche Datei (Geraet, FIFO oder Socket)";

std::string too_large(long long bytes) {
  // The bound in MiB as always; a test's lowered bound in bytes.
  const std::string bound = bytes % (1LL << 20) == 0 ? std::to_string(bytes >> 20) + " MiB"
                                                     : std::to_string(bytes) + " Bytes";
  return "ist groesser als " + bound + ", die Grenze fuer Eingabedateien";
}

}  // namespace

void set_input_bound(const InputBound& bound) { units_detail::table().input_bound = bound; }

InputBound input_bound() { return units_detail::table().input_bound; }

std::string read_input_file(const std::string& name, std::string* text) {
  const InputBound bound = input_bound();
  const bool bounded = !bound.regular_files_unbounded;
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENXIO ? SPECIAL_FILE : system_error_text(errno);
  struct stat st {};
  std::string cause;
  if (::fstat(fd, &st) != 0) {
    cause = system_error_text(errno);
  } else if (S_ISDIR(st.st_mode)) {
    cause = system_error_text(EISDIR);
  } else if (!S_ISREG(st.st_mode)) {
    cause = SPECIAL_FILE;
  } else if (bounded && st.st_size > bound.bytes) {
    cause = too_large(bound.bytes);
  }
  if (cause.empty() && text) {
    std::string read;
    read.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        cause = system_error_text(errno);
        break;
      }
      if (n == 0) break;
      read.append(buffer, static_cast<std::size_t>(n));
      if (bounded && static_cast<long long>(read.size()) > bound.bytes) {
        cause = too_large(bound.bytes);
        break;
      }
    }
    if (cause.empty()) *text = std::move(read);
  }
  ::close(fd);
  return cause;
}
