// A fuzz target's private working folder: made at start, removed at exit, so that the files a
// run writes never meet the fuzzer's own corpus and artifacts.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzzing {

inline std::filesystem::path& private_folder() {
  static std::filesystem::path folder;
  return folder;
}

// Makes the folder (once, from LLVMFuzzerInitialize) and registers its removal at exit.
inline void make_private_folder() {
  std::string name = (std::filesystem::temp_directory_path() / "tragwerk-fuzz-XXXXXX").string();
  if (!::mkdtemp(name.data())) std::abort();
  private_folder() = name;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(private_folder(), ec);
  });
}

// The bytes as the whole file, written anew.
inline void write_file(const std::filesystem::path& name, std::string_view content) {
  std::ofstream(name, std::ios::binary)
      .write(content.data(), static_cast<std::streamsize>(content.size()));
}

}  // namespace fuzzing
