// show_progress, end_progress: the progress line of a long run (see progress.hpp).
// Holds   the clock starts at the first call; a line is only written once a second has passed
//         and a tenth of a second after the one before, except when the phase changes.
#include "driver/progress.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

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

}  // namespace

void show_progress(std::string_view phase, long long done, long long total) {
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
