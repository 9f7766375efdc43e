// show_progress, end_progress: the progress line of a long run (see progress.hpp).
// Holds   the clock starts at the first call; a line is only written once a second has passed
//         and a tenth of a second after the one before, except when the phase changes.
#include "driver/progress.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "units/unit_numbers.hpp"
#include "units/units.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct ProgressLine {
  bool terminal = isatty(STDERR_FILENO) == 1;
  Clock::time_point start = Clock::now();
  Clock::time_point last{};
  std::string phase;
  std::size_t width = 0;  // characters on the line now
};

ProgressLine& line() {
  static ProgressLine state;
  return state;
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
  const Clock::time_point now = Clock::now();
  const bool new_phase = phase != p.phase;
  p.phase = phase;
  if (now - p.start < std::chrono::seconds(1)) return;
  if (!new_phase && now - p.last < std::chrono::milliseconds(100)) return;
  p.last = now;
  std::string text = "tragwerk: " + std::string(phase);
  if (total > 0) text += " " + std::to_string(done) + " von " + std::to_string(total);
  const std::size_t width = text.size();
  if (width < p.width) text.append(p.width - width, ' ');
  std::fprintf(stderr, "\r%s", text.c_str());
  std::fflush(stderr);
  p.width = width;
}

void end_progress() {
  ProgressLine& p = line();
  if (p.width == 0) return;
  std::fprintf(stderr, "\r%s\r", std::string(p.width, ' ').c_str());
  std::fflush(stderr);
  p.width = 0;
}

void console_word(std::string_view word) {
  end_progress();
  WRITE(UNIT_CONSOLE, word);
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
