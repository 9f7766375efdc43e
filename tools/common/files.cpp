// Whole files for the companion tools: a folder, a special file, a file too large or one that
// cannot be opened, a read or write error come back as a message naming the file in the
// project's German words; nothing throws. And whether two names are one file.
#include "common/files.hpp"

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

std::string write_whole_file(const std::string& label, const std::string& name,
                             const std::string& data) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (f == nullptr) return file_label(label, name) + ": " + write_cause(errno);
  const bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  int error = errno;
  const bool closed = std::fclose(f) == 0;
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
