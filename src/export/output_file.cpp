// The file handling of the export: names of degrees of freedom, numbers at full precision, and
// files created new (or replaced when asked) whose failures end the run as the file layer does.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "export/export_files.hpp"
#include "units/system_error_text.hpp"
#include "units/unit_table.hpp"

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

void refuse_existing(const std::string& name, bool replace, std::string_view prefix) {
  std::error_code ec;
  if (!std::filesystem::exists(name, ec)) return;
  if (!replace) units_detail::named_file_failure("OPEN", name, file_exists_text(name));
  std::ifstream in(name, std::ios::binary);
  std::string start(prefix.size(), '\0');
  if (!in.read(start.data(), static_cast<std::streamsize>(start.size())) || start != prefix)
    units_detail::named_file_failure(
        "OPEN", name, "ist keine Exportdatei eines frueheren Laufs und wird nicht ersetzt");
}

void refuse_missing_folder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(name).parent_path();
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
    units_detail::named_file_failure("OPEN", name,
                                     "das Verzeichnis \"" + folder.string() + "\" besteht nicht");
}

OutputFile::OutputFile(std::string name, bool replace) : name_(std::move(name)) {
  // "x": a file that appeared since the check at the start is not overwritten either.
  file_ = std::fopen(name_.c_str(), replace ? "wb" : "wbx");
  if (!file_) {
    if (errno == EEXIST) units_detail::named_file_failure("OPEN", name_, file_exists_text(name_));
    units_detail::named_file_failure("OPEN", name_, system_error_text(errno));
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
