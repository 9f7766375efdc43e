// read_input_file: an input file read whole, the one rule for every executable.
// Reads   the named file: a regular file of at most INPUT_BYTES_MAX bytes.
// Holds   opened without waiting, so that a FIFO nobody writes is refused at once; a socket
//         cannot be opened at all (ENXIO) and is a special file as well. A file that grows
//         while it is read is caught by reading one piece past the bound.
// Stops   never: the cause comes back in the program's words, empty when the file was read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "units/system_error_text.hpp"
#include "units/units.hpp"

namespace {

const char* const SPECIAL_FILE = "ist keine gewoehnliche Datei (Geraet, FIFO oder Socket)";

std::string too_large() {
  return "ist groesser als " + std::to_string(INPUT_BYTES_MAX >> 20) +
         " MiB, die Grenze fuer Eingabedateien";
}

}  // namespace

std::string read_input_file(const std::string& name, std::string* text) {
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
  } else if (st.st_size > INPUT_BYTES_MAX) {
    cause = too_large();
  }
  if (cause.empty() && text) {
    std::string read;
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
      if (static_cast<long long>(read.size()) > INPUT_BYTES_MAX) {
        cause = too_large();
        break;
      }
    }
    if (cause.empty()) *text = std::move(read);
  }
  ::close(fd);
  return cause;
}
