// LibraryCall, inside_library_call, set_before_library_call, library_failed: see library_call.hpp.
// Holds   the state lives in constant-initialized atomics, not in an object: an allocator, an
//         exit handler and a signal handler read it at any time, before main and after it.
//         The handlers are those of the process: SIGINT's only while a call runs (a BLAS that
//         cannot start its threads raises it against itself; an interrupt from outside keeps
//         its meaning), the exit handler once the first call has run.
// Stops   library_failed ends the process; the rest never.
#include "sparse/library_call.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace sparse {

namespace {

constinit std::atomic<int> depth{0};        // calls running now, nested
constinit std::atomic<bool> ending{false};  // library_failed has begun
constinit std::atomic<BeforeLibraryCall> before{nullptr};
constinit std::atomic<int> real_stderr{-1};  // standard error as the program has it, kept
constinit std::atomic<int> nowhere{-1};      // /dev/null, for standard error during a call
struct sigaction saved_interrupt {};         // SIGINT's action outside the calls

void write_line(int fd, const char* line) noexcept {
  for (std::size_t at = 0, n = std::strlen(line); at < n;) {
    const ssize_t written = ::write(fd, line + at, n - at);
    if (written <= 0) return;
    at += static_cast<std::size_t>(written);
  }
}

// SIGINT raised by the process itself (raise, pthread_kill) inside a call is the library's
// end; any other is an interrupt as without this handler.
void on_interrupt(int, siginfo_t* info, void*) {
  const bool own = info != nullptr && (info->si_code == SI_TKILL || info->si_code == SI_USER) &&
                   info->si_pid == ::getpid();
  if (own && (inside_library_call() || ending)) library_failed(LIBRARY_ENDS_LINE);
  ::sigaction(SIGINT, &saved_interrupt, nullptr);
  ::raise(SIGINT);
}

// exit() called while a call runs comes from the library (an OpenMP runtime without threads).
void on_exit() {
  if (inside_library_call()) library_failed(LIBRARY_ENDS_LINE);
}

}  // namespace

LibraryCall::LibraryCall() noexcept {
  static const bool exit_handled = std::atexit(on_exit) == 0;
  static_cast<void>(exit_handled);
  if (depth.load() == 0)
    if (const BeforeLibraryCall b = before.load()) b();
  if (depth.fetch_add(1) > 0) return;
  // The libraries' own lines go nowhere while they run: the program's line is the one. The
  // program's standard error is kept in a descriptor of its own, once, so that a failure in
  // another thread writes to it whatever fd 2 is at that moment.
  if (real_stderr < 0) real_stderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (nowhere < 0) nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (real_stderr >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
  struct sigaction own {};
  own.sa_sigaction = on_interrupt;
  own.sa_flags = SA_SIGINFO;
  sigemptyset(&own.sa_mask);
  ::sigaction(SIGINT, &own, &saved_interrupt);
}

LibraryCall::~LibraryCall() {
  if (depth.fetch_sub(1) > 1) return;
  ::sigaction(SIGINT, &saved_interrupt, nullptr);
  if (real_stderr >= 0 && nowhere >= 0) ::dup2(real_stderr, STDERR_FILENO);
}

bool inside_library_call() noexcept { return depth.load() > 0; }

void set_before_library_call(BeforeLibraryCall b) noexcept { before = b; }

void library_failed(const char* line) noexcept {
  if (ending.exchange(true)) {
    for (;;) ::pause();  // the first failure ends the process
  }
  const int err = real_stderr;
  if (err >= 0) ::dup2(err, STDERR_FILENO);
  write_line(err >= 0 ? err : STDERR_FILENO, line);
  ::_exit(2);
}

}  // namespace sparse
