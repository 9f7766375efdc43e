// Progress of long work on standard error: which phase runs and, for the load cases, how many of
// how many are done. Shown only when standard error is a terminal and the run has lasted more
// than a second, at most ten times a second, on one line that each update overwrites; the
// console text, the report and a redirected standard error never see it.
// The same phases give the times of --zeiten: each phase's wall time, summed, on standard error
// at the normal end.
#pragma once

#include <string_view>

// The phase that starts now; done and total count its steps (load cases), 0 when it has none.
void show_progress(std::string_view phase, long long done = 0, long long total = 0);
// Clears the progress line before anything else goes to standard error.
void end_progress();
// A phase's word on the console, the progress line cleared first: both may be the same terminal.
void console_word(std::string_view word);

// --zeiten: from now on the time of each phase is summed; until the first phase the run reads
// its input ("Eingabe").
void time_phases();
// One line a phase on standard error in the order of their first start, "tragwerk: Zeit
// 0.123456 s PHASE", then the sum; nothing unless time_phases ran.
void print_phase_times();
