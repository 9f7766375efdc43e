// tragwerk_measure: run a program once in a folder and print its wall time or its peak memory.
// Usage   tragwerk_measure time   DIR INPUT OUTPUT PROGRAM [ARG...]
//         tragwerk_measure memory DIR INPUT OUTPUT PROGRAM [ARG...]
//         The program runs in DIR with standard input from INPUT and standard output and error
//         into OUTPUT (both relative to DIR).
// Prints  time:   the wall time from before the fork to after the wait, in ms ("12.345").
//         memory: "ANON FILE" in KiB: the peak of the anonymous pages the process held, and the
//                 file-backed pages (program, libraries, mapped files) it held at that moment.
// Exits   0 when the program ended with status 0; 1 otherwise (its status on standard error).
// Holds   the anonymous pages of a process grow only by page faults and shrink only by a system
//         call (munmap, brk, mremap, madvise) or its end. So the memory mode stops the program
//         (ptrace) at every system call and at its end, and reads the page tables' count
//         (/proc/PID/smaps_rollup, exact, unlike the lagging counters of /proc/PID/status) before
//         each of those calls: the largest reading is the peak. The stops slow the program down;
//         the time mode does not trace.
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Pages {
  long anon_kib = 0;
  long file_kib = 0;
};

// Rss and Anonymous of the whole address space; the rest of Rss is file-backed (or shared).
Pages read_pages(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/smaps_rollup");
  Pages p;
  long rss = 0;
  std::string key;
  long value = 0;
  std::string line;
  while (std::getline(f, line)) {
    std::istringstream in(line);
    if (!(in >> key >> value)) continue;
    if (key == "Rss:") rss = value;
    if (key == "Anonymous:") p.anon_kib = value;
  }
  p.file_kib = rss - p.anon_kib;
  return p;
}

[[noreturn]] void start_child(char** argv, bool traced) {
  if (::chdir(argv[2]) != 0) _exit(126);
  const int in = ::open(argv[3], O_RDONLY | O_CLOEXEC);
  const int out = ::open(argv[4], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0)
    _exit(126);
  if (traced) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(126);
    ::raise(SIGSTOP);  // the parent sets its options, then lets the exec go
  }
  ::execv(argv[5], argv + 5);
  _exit(127);
}

// The system calls that can give anonymous pages back.
bool may_shrink(pid_t pid) {
#if defined(__x86_64__)
  user_regs_struct regs{};
  if (::ptrace(PTRACE_GETREGS, pid, nullptr, &regs) != 0) return true;
  switch (regs.orig_rax) {
    case 11:   // munmap
    case 12:   // brk
    case 25:   // mremap
    case 28:   // madvise
    case 60:   // exit
    case 231:  // exit_group
      return true;
    default: return false;
  }
#else
  static_cast<void>(pid);
  return true;
#endif
}

int finish(int status) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
  if (WIFEXITED(status))
    std::fprintf(stderr, "tragwerk_measure: exit status %d\n", WEXITSTATUS(status));
  else std::fprintf(stderr, "tragwerk_measure: ended by signal %d\n", WTERMSIG(status));
  return 1;
}

int measure_time(char** argv) {
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) return 1;
  if (pid == 0) start_child(argv, false);
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return 1;
  const auto t1 = std::chrono::steady_clock::now();
  std::printf("%.3f\n", std::chrono::duration<double, std::milli>(t1 - t0).count());
  return finish(status);
}

int measure_memory(char** argv) {
  const pid_t pid = ::fork();
  if (pid < 0) return 1;
  if (pid == 0) start_child(argv, true);
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return 1;
  ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
           PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
  Pages peak;
  int signal = 0;
  bool traced_exec = false;  // readings start with the program, not with this one's copy
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, pid, nullptr, signal) != 0) return 1;
    signal = 0;
    if (::waitpid(pid, &status, 0) != pid) return 1;
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status)) continue;
    const int stop = WSTOPSIG(status);
    const bool at_call = stop == (SIGTRAP | 0x80);
    const bool at_exit = (status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8));
    if (stop == SIGTRAP && !at_exit) {
      traced_exec = true;  // the exec's own stop
      continue;
    }
    if (at_call || at_exit) {
      if (traced_exec && (at_exit || may_shrink(pid))) {
        const Pages now = read_pages(pid);
        if (now.anon_kib > peak.anon_kib) peak = now;
      }
      continue;
    }
    signal = stop;  // a signal of the program's own: hand it on
  }
  std::printf("%ld %ld\n", peak.anon_kib, peak.file_kib);
  return finish(status);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || (std::strcmp(argv[1], "time") != 0 && std::strcmp(argv[1], "memory") != 0)) {
    std::fprintf(stderr, "usage: %s time|memory DIR INPUT OUTPUT PROGRAM [ARG...]\n", argv[0]);
    return 2;
  }
  // The program's name as given, before the child moves to DIR.
  char* program = ::realpath(argv[5], nullptr);
  if (!program) {
    std::fprintf(stderr, "%s: no program %s\n", argv[0], argv[5]);
    return 2;
  }
  argv[5] = program;
  return std::strcmp(argv[1], "time") == 0 ? measure_time(argv) : measure_memory(argv);
}
