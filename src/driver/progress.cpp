// show_progress, end_progress, console_word, stop_progress, ProgressNote: the progress line of a
// long run (see progress.hpp).
// Holds   the clock starts with the program; a line is only written once a second has passed
//         and a tenth of a second after the one before, except when the phase changes. The line's
//         state is shared by the run's thread and the timer thread under one lock; the timer
//         draws only between a show_progress and the next end_progress (every other output of
//         the run clears the line first and so stops it). The timer thread blocks every signal,
//         so that SIGINT and SIGTERM reach the run's thread as before, and it writes to its own
//         copy of standard error (a library call sends descriptor 2 elsewhere while it runs).
// Stops   never.
#include "driver/progress.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "units/unit_numbers.hpp"
#include "units/units.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto TICK = std::chrono::milliseconds(100);

// The program's start: the user has waited since then (the dialog's questions included).
const Clock::time_point PROGRAM_START = Clock::now();

struct ProgressLine {
  std::mutex lock;
  bool terminal = isatty(STDERR_FILENO) == 1;
  Clock::time_point start = PROGRAM_START;
  Clock::time_point last{};
  std::string phase;
  Clock::time_point phase_start{};
  long long done = 0, total = 0;
  std::function<std::string()> note;
  bool shown = false;     // a phase is on the line (show_progress to end_progress)
  std::size_t width = 0;  // characters on the line now
  int out = -1;           // standard error, kept for the line
  std::thread timer;
  bool stopping = false;
  std::condition_variable wake;

  ProgressLine() = default;
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  // A run that ends without stop_progress (in process, an exit) still joins its timer.
  ~ProgressLine() {
    {
      const std::lock_guard<std::mutex> hold(lock);
      stopping = true;
    }
    wake.notify_all();
    if (timer.joinable()) timer.join();
  }
};

ProgressLine& line() {
  static ProgressLine state;
  return state;
}

void put(const ProgressLine& p, const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t n =
        ::write(p.out >= 0 ? p.out : STDERR_FILENO, text.data() + at, text.size() - at);
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
  }
}

// The line of the phase that runs now, written over the one before. Under the lock.
void draw(ProgressLine& p, Clock::time_point now) {
  p.last = now;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "  %.1f s",
                std::chrono::duration<double>(now - p.phase_start).count());
  std::string text = "tragwerk: " + p.phase;
  if (p.total > 0) text += " " + std::to_string(p.done) + " von " + std::to_string(p.total);
  text += seconds;
  if (p.note)
    if (const std::string note = p.note(); !note.empty()) text += "  (" + note + ")";
  const std::size_t width = text.size();
  if (width < p.width) text.append(p.width - width, ' ');
  put(p, "\r" + text);
  p.width = width;
}

// The timer: a redraw a tick while a phase is on the line and the run has lasted a second.
void tick(ProgressLine& p) {
  std::unique_lock<std::mutex> hold(p.lock);
  while (!p.stopping) {
    p.wake.wait_for(hold, TICK);
    const Clock::time_point now = Clock::now();
    if (!p.stopping && p.shown && now - p.start >= std::chrono::seconds(1) && now - p.last >= TICK)
      draw(p, now);
  }
}

// The timer thread, started once a terminal shows the line; it blocks every signal.
void start_timer(ProgressLine& p) {
  if (p.timer.joinable()) return;
  if (p.out < 0) p.out = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  p.stopping = false;
  p.timer = std::thread(tick, std::ref(p));
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void clear(ProgressLine& p) {
  p.shown = false;
  if (p.width == 0) return;
  put(p, "\r" + std::string(p.width, ' ') + "\r");
  p.width = 0;
}

// --zeiten: the phases in the order of their first start, each with its summed time.
struct PhaseTimes {
  bool on = false;
  Clock::time_point since{};  // start of the phase that runs now
  std::size_t now = 0;        // its index in phases
  std::vector<std::pair<std::string, Clock::duration>> phases;
};

PhaseTimes& times() {
  static PhaseTimes state;
  return state;
}

// Ends the phase that runs now at t and starts phase (a name seen before adds to its sum).
void switch_phase(PhaseTimes& p, std::string_view phase, Clock::time_point t) {
  p.phases[p.now].second += t - p.since;
  p.since = t;
  for (p.now = 0; p.now < p.phases.size() && p.phases[p.now].first != phase; ++p.now) {}
  if (p.now == p.phases.size()) p.phases.emplace_back(std::string(phase), Clock::duration{});
}

}  // namespace

void show_progress(std::string_view phase, long long done, long long total) {
  if (PhaseTimes& t = times(); t.on && phase != t.phases[t.now].first)
    switch_phase(t, phase, Clock::now());
  ProgressLine& p = line();
  if (!p.terminal) return;
  const std::lock_guard<std::mutex> hold(p.lock);
  start_timer(p);
  const Clock::time_point now = Clock::now();
  const bool new_phase = phase != p.phase;
  if (new_phase) {
    p.phase = phase;
    p.phase_start = now;
    p.note = nullptr;
  }
  p.done = done;
  p.total = total;
  p.shown = true;
  if (now - p.start < std::chrono::seconds(1)) return;
  if (!new_phase && now - p.last < TICK) return;
  draw(p, now);
}

void end_progress() {
  ProgressLine& p = line();
  if (!p.terminal) return;
  const std::lock_guard<std::mutex> hold(p.lock);
  clear(p);
}

void stop_progress() {
  ProgressLine& p = line();
  if (!p.terminal) return;
  {
    const std::lock_guard<std::mutex> hold(p.lock);
    clear(p);
    p.stopping = true;
  }
  p.wake.notify_all();
  if (p.timer.joinable()) p.timer.join();
}

void console_word(std::string_view word) {
  end_progress();
  WRITE(UNIT_CONSOLE, word);
}

ProgressNote::ProgressNote(std::function<std::string()> note) {
  ProgressLine& p = line();
  if (!p.terminal) return;
  const std::lock_guard<std::mutex> hold(p.lock);
  p.note = std::move(note);
}

ProgressNote::~ProgressNote() {
  ProgressLine& p = line();
  if (!p.terminal) return;
  const std::lock_guard<std::mutex> hold(p.lock);
  const Clock::time_point now = Clock::now();
  if (std::uncaught_exceptions() == 0 && p.shown && now - p.start >= std::chrono::seconds(1))
    draw(p, now);
  p.note = nullptr;
}

void time_phases() {
  PhaseTimes& t = times();
  t.on = true;
  t.since = Clock::now();
  t.now = 0;
  t.phases.assign(1, {"Eingabe", Clock::duration{}});
}

void print_phase_times() {
  PhaseTimes& t = times();
  if (!t.on) return;
  switch_phase(t, t.phases[t.now].first, Clock::now());  // closes the phase that runs now
  Clock::duration sum{};
  auto print = [](Clock::duration d, const std::string& what) {
    std::fprintf(stderr, "tragwerk: Zeit %10.6f s %s\n", std::chrono::duration<double>(d).count(),
                 what.c_str());
  };
  for (const auto& [phase, d] : t.phases) {
    print(d, phase);
    sum += d;
  }
  print(sum, "zusammen");
  std::fflush(stderr);
  t.on = false;
}
