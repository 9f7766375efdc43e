// Progress of long work on standard error: which phase runs, how long it has run and, for the
// load cases, how many of how many are done; for the factorization what the solver knows of its
// size. Shown only when standard error is a terminal and the run has lasted more than a second,
// on one line that each update overwrites, redrawn by a timer thread while a phase runs (so a
// phase that gives no sign of its own, like a factorization inside a library, shows its time
// going on); the console text, the report and a redirected standard error never see it.
// The same phases give the times of --zeiten: each phase's wall time, summed, on standard error
// at the normal end.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The phase that starts now; done and total count its steps (load cases), 0 when it has none.
void show_progress(std::string_view phase, long long done = 0, long long total = 0);
// Clears the progress line before anything else goes to standard error; the timer leaves the
// line alone until the next show_progress.
void end_progress();
// A phase's word on the console, the progress line cleared first: both may be the same terminal.
void console_word(std::string_view word);
// Ends the timer thread (joined) and clears the line; the next show_progress starts it again.
void stop_progress();

// What the line adds to the phase that runs now while the object lives, "(4.1e+11 Flops)": the
// text is asked for at every redraw, from the timer thread, so the function must be safe to call
// from another thread; an empty text adds nothing. When the phase ends normally, the line is
// drawn once more with it (the phase's whole time), to stay until the next phase's.
class ProgressNote {
 public:
  explicit ProgressNote(std::function<std::string()> note);
  ~ProgressNote();
  ProgressNote(const ProgressNote&) = delete;
  ProgressNote& operator=(const ProgressNote&) = delete;
};

// --zeiten: from now on the time of each phase is summed; until the first phase the run reads
// its input ("Eingabe").
void time_phases();
// One line a phase on standard error in the order of their first start, "tragwerk: Zeit
// 0.123456 s PHASE", then the sum; nothing unless time_phases ran.
void print_phase_times();
