/*
 * Runs the built program in a forked child whose standard streams are files in a temporary folder
 * of its own, and collects the result from those files. The constructor forks, wait() polls, reaps
 * and reads, and the destructor kills a child still running and removes the folder. They share
 * pid_: above zero, there is a child left to reap. The free functions run decks and build expected
 * values.
 */
#include "e2e/child_run.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace e2e {

Child::Child(const Launch& launch, const std::vector<std::string>& wrapper) {
  std::string pattern = (fs::temp_directory_path() / "tragwerk-child-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  io_ = pattern;
  std::ofstream(io_ / "stdin", std::ios::binary) << launch.stdin_text;
  const std::string in = (io_ / "stdin").string(), out = (io_ / "stdout").string(),
                    err = (io_ / "stderr").string();
  std::vector<std::string> words = wrapper;
  words.emplace_back(TRAGWERK_BINARY);
  words.insert(words.end(), launch.args.begin(), launch.args.end());
  // The pointers lead into the strings of words, so words must not change until execv. All this is
  // built before the fork, leaving the child only system calls to make.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ == 0) {
    const int i = ::open(in.c_str(), O_RDONLY);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (i < 0 || o < 0 || e < 0 || ::dup2(i, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0)
      ::_exit(127);
    // Set in the child alone, so the test process keeps its own limits. Zero is a real limit; only
    // a negative value means none. The redirected output files count under it too.
    if (launch.file_size_limit >= 0) {
      ::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails with EFBIG instead
      const rlimit limit{static_cast<rlim_t>(launch.file_size_limit),
                         static_cast<rlim_t>(launch.file_size_limit)};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
    }
    if (launch.memory_limit >= 0) {
      const rlimit limit{static_cast<rlim_t>(launch.memory_limit),
                         static_cast<rlim_t>(launch.memory_limit)};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(127);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
}

Finished Child::wait() {
  Finished done;
  int raw = 0;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  pid_t got = 0;
  while ((got = ::waitpid(pid_, &raw, WNOHANG)) == 0 && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // got is still 0 only when the minute has run out. The status stays -1 here, as it does for a
  // child ended by a signal.
  if (got == 0) {  // hung: a FIFO read, for instance
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &raw, 0);
  } else if (WIFEXITED(raw)) {
    done.status = WEXITSTATUS(raw);
  }
  // The process number may be reused once reaped; -1 keeps signal() and the destructor from
  // hitting a stranger.
  pid_ = -1;
  done.out = testing_support::read_file(io_ / "stdout");
  done.err = testing_support::read_file(io_ / "stderr");
  return done;
}

void Child::signal(int number) const {
  if (pid_ > 0) ::kill(pid_, number);
}

Child::~Child() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  // With the error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(io_, ec);
}

std::vector<std::pair<std::string, std::string>> folder_files(const fs::path& dir) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : fs::directory_iterator(dir))
    files.emplace_back(entry.path().filename().string(),
                       entry.is_regular_file() ? testing_support::read_file(entry.path())
                                               : std::string("<kein Inhalt>"));
  // The directory iterator promises no order; sorting makes two listings comparable.
  std::sort(files.begin(), files.end());
  return files;
}

DeckRun run_deck(const std::string& commands, const std::string& structure,
                 const std::vector<std::string>& options) {
  testing_support::Workspace ws;
  ws.write("B", commands);
  ws.write("S", structure);
  std::vector<std::string> args = options;
  args.insert(args.end(), {"B", "S"});
  DeckRun r{testing_support::run_binary(TRAGWERK_BINARY, args), {}};
  r.files = folder_map(ws.path());
  return r;
}

int line_after(const std::string& structure, const std::string& keyword, int n) {
  std::istringstream in(structure);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number)
    if (line.rfind(keyword, 0) == 0) return number + n;
  return 0;
}

// 42 becomes three blanks and "42"; a number wider than five keeps all its digits.
std::string i5(int v) {
  char s[16];
  std::snprintf(s, sizeof s, "%5d", v);
  return s;
}

}  // namespace e2e
