// The threads of the large mode's factorization as the operating system counts them: tragwerk
// --ohne-grenzen on CHOLMOD, restricted to one or two processors (its affinity mask, as taskset
// sets it), is held right after its factorization, and the "Threads:" line of its
// /proc/PID/status is read. One thread for a small factor, never more than the processors it
// may use, the count of --faeden / --threads and of the standard variables; every thread asleep
// while the run waits; and the run itself (console, standard error, status, every file) the
// same as without the hold.
//
// The hold: standard output is a pipe. Once the console shows CHOLBA (written before the
// factorization begins), the test fills the pipe, so that the run's next console write (after
// the factorization and the first block of solves) waits; /proc/PID/syscall shows when it does.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "e2e/tower_deck.hpp"
#include "support/workspace.hpp"

using testing_support::source_file;
using testing_support::Workspace;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The variables that set threads, cleared in the child before a case sets its own.
constexpr const char* THREAD_VARIABLES[] = {
    "OPENBLAS_NUM_THREADS", "GOTO_NUM_THREADS", "OMP_NUM_THREADS",        "OMP_THREAD_LIMIT",
    "OMP_WAIT_POLICY",      "GOMP_SPINCOUNT",   "OPENBLAS_THREAD_TIMEOUT"};

// The first `count` processors of this process's affinity mask; fewer when it has fewer.
std::vector<int> first_cpus(int count) {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cpus;
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
  for (int c = 0; c < CPU_SETSIZE && static_cast<int>(cpus.size()) < count; ++c)
    if (CPU_ISSET(c, &set)) cpus.push_back(c);
  return cpus;
}

std::string read_text(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The value of a "Name:" line of /proc/PID/status; -1 without it.
int status_value(pid_t pid, const std::string& name) {
  std::istringstream in(read_text("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(in, line);)
    if (line.rfind(name + ":", 0) == 0) return std::stoi(line.substr(name.size() + 1));
  return -1;
}

// Whether the process waits in write(2) on its standard output.
bool waits_on_console(pid_t pid) {
  std::istringstream in(read_text("/proc/" + std::to_string(pid) + "/syscall"));
  std::string number, fd;
  in >> number >> fd;
  return number == "1" && fd == "0x1";
}

// Whether every thread of the process sleeps (state S in its task's stat).
bool all_asleep(pid_t pid) {
  const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code ec;
  for (const auto& task : fs::directory_iterator(tasks, ec)) {
    const std::string stat = read_text(task.path() / "stat");
    const std::size_t paren = stat.rfind(')');
    if (paren == std::string::npos || paren + 2 >= stat.size() || stat[paren + 2] != 'S')
      return false;
  }
  return !ec;
}

constexpr char FILLER = '\x01';

struct HeldRun {
  e2e::Finished run;
  int threads = -1;     // Threads: while held after the factorization
  bool asleep = false;  // every thread slept while held
  bool held = false;    // the run reached its console write after CHOLBA
  std::map<std::string, std::string> files;
};

// Runs tragwerk ARGS in the workspace's folder on the processors given, with the variables, and
// holds it after its factorization (see the top of the file).
HeldRun run_held(const std::vector<std::string>& args, const std::vector<int>& cpus,
                 const std::vector<std::pair<std::string, std::string>>& variables) {
  HeldRun held;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return held;
  ::fcntl(fds[1], F_SETPIPE_SZ, 4096);
  // The test's own way in to fill the pipe, without blocking and without changing the child's.
  const int fill = ::open(("/proc/self/fd/" + std::to_string(fds[1])).c_str(),
                          O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  const fs::path err =
      fs::temp_directory_path() / ("tragwerk-threads-" + std::to_string(::getpid()) + ".err");
  std::vector<std::string> words{TRAGWERK_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int i = ::open("/dev/null", O_RDONLY);
    if (e < 0 || i < 0 || ::dup2(fds[1], 1) < 0 || ::dup2(e, 2) < 0 || ::dup2(i, 0) < 0)
      ::_exit(127);
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int c : cpus) CPU_SET(c, &set);
    if (::sched_setaffinity(0, sizeof set, &set) != 0) ::_exit(127);
    for (const char* v : THREAD_VARIABLES) ::unsetenv(v);
    for (const auto& [name, value] : variables) ::setenv(name.c_str(), value.c_str(), 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);

  // Up to CHOLBA, then the pipe filled.
  std::string out;
  char buffer[4096];
  while (out.find("CHOLBA") == std::string::npos) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  if (out.find("CHOLBA") != std::string::npos) {
    const std::string filler(4096, FILLER);
    while (::write(fill, filler.data(), filler.size()) > 0) {}
    const auto give_up = Clock::now() + std::chrono::seconds(60);
    while (!(held.held = waits_on_console(pid)) && Clock::now() < give_up &&
           ::waitpid(pid, nullptr, WNOHANG) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (held.held) {
      held.threads = status_value(pid, "Threads");
      const auto patience = Clock::now() + std::chrono::seconds(20);
      while (!(held.asleep = all_asleep(pid)) && Clock::now() < patience)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ::close(fill);
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  out.erase(std::remove(out.begin(), out.end(), FILLER), out.end());

  int raw = 0;
  ::waitpid(pid, &raw, 0);
  held.run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  held.run.out = out;
  held.run.err = read_text(err);
  fs::remove(err);
  return held;
}

struct ThreadCase {
  const char* name;
  bool large;  // the tower, else examples/gmsh/lochfein (a factor of some 10^8 operations)
  std::vector<std::string> options;
  int cpus;
  std::vector<std::pair<std::string, std::string>> variables;
  int fewest;  // threads seen
  int most;
};

void PrintTo(const ThreadCase& c, std::ostream* os) { *os << c.name; }

class ThreadChoice : public ::testing::TestWithParam<ThreadCase> {};

TEST_P(ThreadChoice, ThreadsAfterTheFactorizationAsChosenAndTheRunUnchanged) {
  const ThreadCase& c = GetParam();
  const std::vector<int> cpus = first_cpus(c.cpus);
  if (static_cast<int>(cpus.size()) < c.cpus) GTEST_SKIP() << "fewer processors than the case";
  if (read_text("/proc/" + std::to_string(::getpid()) + "/syscall").empty())
    GTEST_SKIP() << "no /proc/PID/syscall here to see where a run waits";
  std::string commands, structure;
  if (c.large) {
    commands = e2e::tower_commands();
    structure = e2e::tower_deck(16);
  } else {
    commands = source_file("examples/gmsh/lochfein.bef");
    structure = source_file("examples/gmsh/lochfein.str");
  }
  std::vector<std::string> args{"--ohne-grenzen", "--loeser=cholmod"};
  args.insert(args.end(), c.options.begin(), c.options.end());

  // The same run, not held and not restricted.
  const e2e::DeckRun whole = e2e::run_deck(commands, structure, args);
  ASSERT_EQ(0, whole.run.status) << whole.run.err;

  Workspace ws;
  ws.write("B", commands);
  ws.write("S", structure);
  args.insert(args.end(), {"B", "S"});
  const HeldRun held = run_held(args, cpus, c.variables);
  ASSERT_TRUE(held.held) << held.run.out << held.run.err;
  EXPECT_LE(c.fewest, held.threads);
  EXPECT_GE(c.most, held.threads);
  EXPECT_TRUE(held.asleep);
  EXPECT_EQ(0, held.run.status) << held.run.err;
  EXPECT_EQ(whole.run.out, held.run.out);
  EXPECT_EQ("", held.run.err);
  EXPECT_EQ(whole.files, e2e::folder_map(ws.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThreadChoice,
    ::testing::Values(
        ThreadCase{"SmallFactorOneThread", false, {}, 2, {}, 1, 1},
        ThreadCase{"GivenCount", false, {"--faeden=2"}, 2, {}, 2, 2},
        ThreadCase{"EnglishName", false, {"--threads", "2"}, 2, {}, 2, 2},
        ThreadCase{"GivenAboveTheProcessors", false, {"--faeden=8"}, 2, {}, 2, 2},
        ThreadCase{"GivenOnOneProcessor", false, {"--faeden=2"}, 1, {}, 1, 1},
        ThreadCase{"OpenblasVariable", false, {}, 2, {{"OPENBLAS_NUM_THREADS", "2"}}, 2, 2},
        ThreadCase{"OpenmpVariable", false, {}, 2, {{"OMP_NUM_THREADS", "2"}}, 2, 2},
        ThreadCase{"OptionBeforeVariable",
                   false,
                   {"--faeden=1"},
                   2,
                   {{"OPENBLAS_NUM_THREADS", "2"}},
                   1,
                   1},
        ThreadCase{"ThreadLimit", false, {"--faeden=2"}, 2, {{"OMP_THREAD_LIMIT", "1"}}, 1, 1},
        ThreadCase{"LargeFactorOnOneProcessor", true, {}, 1, {}, 1, 1},
        // As many as the other processes leave idle: one or two.
        ThreadCase{"LargeFactorOnTwoProcessors", true, {}, 2, {}, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
