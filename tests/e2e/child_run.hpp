// The built program as a child process with arguments, an optional file-size limit, and runs
// side by side; standard input, output and error live outside the working folder.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/workspace.hpp"

namespace e2e {

// Whether the tests run under the address sanitizer, whose shadow memory needs more address
// space than any limit a test sets (RLIMIT_AS): such tests are skipped there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool ADDRESS_SANITIZER = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool ADDRESS_SANITIZER = true;
#else
inline constexpr bool ADDRESS_SANITIZER = false;
#endif
#else
inline constexpr bool ADDRESS_SANITIZER = false;
#endif

struct Launch {
  std::vector<std::string> args;  // after the program name
  std::string stdin_text;
  long long file_size_limit = -1;  // RLIMIT_FSIZE in bytes (SIGXFSZ ignored); -1 none
  long long memory_limit = -1;     // RLIMIT_AS in bytes; -1 none
};

struct Finished {
  int status = -1;  // exit status; -1 killed or hung
  std::string out;
  std::string err;
};

// A started run in the current folder; wait() collects it (at most a minute, then it is killed).
class Child {
 public:
  // WRAPPER, when given, is a command the program runs under (its full path first).
  explicit Child(const Launch& launch, const std::vector<std::string>& wrapper = {});
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  Finished wait();
  // Sends the signal to the running child (kill(2)); wait() collects it afterwards.
  void signal(int number) const;

 private:
  std::filesystem::path io_;
  pid_t pid_ = -1;
};

inline Finished run(const Launch& launch) { return Child(launch).wait(); }

// Every regular file of the folder with its bytes, by name.
std::vector<std::pair<std::string, std::string>> folder_files(const std::filesystem::path& dir);
// The same as a map, for lookups by name.
inline std::map<std::string, std::string> folder_map(const std::filesystem::path& dir) {
  const auto files = folder_files(dir);
  return {files.begin(), files.end()};
}

// The 1-based number of the n-th line after the keyword line of a block; 0 without the block.
int line_after(const std::string& structure, const std::string& keyword, int n);
// A number as the report's I5 field prints it, for the expected messages.
std::string i5(int v);

// A run of the program on a command file B and a structure file S written into a fresh folder,
// OPTIONS before the two names: its status, output and standard error, and every file it left.
struct DeckRun {
  testing_support::ProgramRun run;
  std::map<std::string, std::string> files;
};
DeckRun run_deck(const std::string& commands, const std::string& structure,
                 const std::vector<std::string>& options);

}  // namespace e2e
