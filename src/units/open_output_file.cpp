// open_output_file: an output file opened for writing without following a symbolic link and
// without waiting for a FIFO's reader.
// Holds   O_NOFOLLOW: a link at the name is refused, never its target written (a dangling link
//         would create a file elsewhere); O_NONBLOCK at the open: a FIFO without a reader is
//         refused at once, and anything but a regular file is refused after it opened. The
//         descriptor is blocking again when it comes back.
// Stops   never: -1, errno as the failed call left it, and the cause in the program's words
//         (output_name_fault's wording).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "units/system_error_text.hpp"
#include "units/units.hpp"

int open_output_file(const std::string& name, int flags, std::string& cause) {
  const int fd = ::open(name.c_str(), flags | O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int error = errno;
    cause = output_name_fault(name);  // a link, a FIFO, a folder: said as the start check says it
    if (cause.empty() || error == EEXIST) cause = system_error_text(error);
    errno = error;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    cause = output_name_fault(name);
    if (cause.empty()) cause = system_error_text(error);
    errno = error;
    return -1;
  }
  cause.clear();
  return fd;
}
