// Whole files for the companion tools: a folder, a file that cannot be opened, a read or write
// error come back as a message naming the file; nothing throws. And whether two names are one.
#include "common/files.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "units/system_error_text.hpp"

namespace tools {

std::string read_whole_file(const std::string& label, const std::string& name, std::string& text) {
  std::error_code ec;
  if (std::filesystem::is_directory(name, ec))
    return label + " \"" + name + "\": " + system_error_text(EISDIR);
  std::ifstream f(name, std::ios::binary);
  if (!f) return label + " \"" + name + "\": nicht lesbar (" + system_error_text(errno) + ")";
  text.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  if (f.bad()) return label + " \"" + name + "\": Lesefehler";
  return {};
}

std::string write_whole_file(const std::string& label, const std::string& name,
                             const std::string& data) {
  const std::string file = (label.empty() ? "" : label + " ") + "\"" + name + "\"";
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (f == nullptr) return file + ": nicht schreibbar (" + system_error_text(errno) + ")";
  const bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) return file + ": Schreibfehler";
  return {};
}

bool same_file(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

}  // namespace tools
