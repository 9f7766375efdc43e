// Whole files for the companion tools: a folder, a special file, a file too large or one that
// cannot be opened, a read or write error come back as a message naming the file in the
// project's German words; nothing throws. An output is never written through a symbolic link
// nor into a FIFO or device. And whether two names are one file.
#include "common/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "units/system_error_text.hpp"
#include "units/units.hpp"

namespace tools {

namespace {

std::string file_label(const std::string& label, const std::string& name) {
  return (label.empty() ? "" : label + " ") + "\"" + name + "\"";
}

bool same_identity(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::string write_cause(int error) {
  // A file that cannot be created for want of its folder: say which is missing.
  return error == ENOENT ? "Verzeichnis besteht nicht" : system_error_text(error);
}

std::string read_whole_file(const std::string& label, const std::string& name, std::string& text) {
  const std::string fault = read_input_file(name, &text);
  return fault.empty() ? fault : file_label(label, name) + ": " + fault;
}

std::string output_fault(const std::string& label, const std::string& name) {
  // A missing folder in the tools' own words.
  const std::filesystem::path folder = std::filesystem::path(name).parent_path();
  struct stat st {};
  if (!folder.empty() && ::stat(folder.c_str(), &st) != 0 && errno == ENOENT)
    return file_label(label, name) + ": " + write_cause(ENOENT);
  const std::string cause = output_name_fault(name);
  return cause.empty() ? cause : file_label(label, name) + ": " + cause;
}

std::string write_whole_file(const std::string& label, const std::string& name,
                             const std::string& data) {
  if (std::string fault = output_fault(label, name); !fault.empty()) return fault;
  std::string cause;
  const int fd = open_output_file(name, O_CREAT, cause);
  if (fd < 0)
    return file_label(label, name) + ": " + (errno == ENOENT ? write_cause(errno) : cause);
  // Emptied only now that it is known to be a regular file of its own name.
  bool written = ::ftruncate(fd, 0) == 0;
  int error = errno;
  for (std::size_t at = 0; written && at < data.size();) {
    const ssize_t n = ::write(fd, data.data() + at, data.size() - at);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    error = n == 0 ? ENOSPC : errno;
    if (written) at += static_cast<std::size_t>(n);
  }
  const bool closed = ::close(fd) == 0;
  if (written && !closed) error = errno;
  if (!written || !closed)
    return file_label(label, name) + ": Schreibfehler: " + write_cause(error);
  return {};
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0) return same_identity(sa, sb);
  std::error_code ec;
  return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

bool is_standard_input(const std::string& name) {
  struct stat sn {
  }, si{};
  return ::stat(name.c_str(), &sn) == 0 && ::fstat(STDIN_FILENO, &si) == 0 && S_ISREG(si.st_mode) &&
         same_identity(sn, si);
}

}  // namespace tools
