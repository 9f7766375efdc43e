// The file handling of the export: names of degrees of freedom, numbers at full precision, and
// the files written under their temporary names, never through a symbolic link, whose failures
// end the run as the file layer does.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "export/export_files.hpp"
#include "units/system_error_text.hpp"
#include "units/unit_table.hpp"
#include "units/units.hpp"

namespace export_detail {

std::string dof_name(int k) {
  const Name2& n = M.FGNAME(k);
  std::string name(n.c, 2);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  return name.empty() ? "FG" + std::to_string(k) : name;
}

std::string full_precision(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

bool is_node(int n) { return 1 <= n && n <= M.NKN; }

void refuse_output(const std::string& name, const std::string& cause) {
  units_detail::named_file_failure("OPEN", name, cause);
}

OutputFile::OutputFile(std::string name) : name_(std::move(name)) {
  // The temporary is new: one a killed run left was checked to be a regular file at the start.
  const std::string temporary = temporary_name(name_);
  static_cast<void>(::unlink(temporary.c_str()));
  std::string cause;
  const int fd = open_output_file(temporary, O_CREAT | O_EXCL, cause);
  if (fd < 0) units_detail::named_file_failure("OPEN", temporary, cause);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    const int error = errno;
    ::close(fd);
    units_detail::named_file_failure("OPEN", temporary, system_error_text(error));
  }
}

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
}

void OutputFile::write(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    const int error = errno;
    std::fclose(file_);
    file_ = nullptr;
    units_detail::named_file_failure("WRITE", name_, system_error_text(error));
  }
}

void OutputFile::close() {
  std::FILE* f = std::exchange(file_, nullptr);
  if (f && (std::fflush(f) != 0 || std::ferror(f) != 0)) {
    const int error = errno;
    std::fclose(f);
    units_detail::named_file_failure("CLOSE", name_, system_error_text(error));
  }
  if (f && std::fclose(f) != 0)
    units_detail::named_file_failure("CLOSE", name_, system_error_text(errno));
}

}  // namespace export_detail
