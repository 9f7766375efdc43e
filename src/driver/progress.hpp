// Progress of long work on standard error: which phase runs and, for the load cases, how many of
// how many are done. Shown only when standard error is a terminal and the run has lasted more
// than a second, at most ten times a second, on one line that each update overwrites; the
// console text, the report and a redirected standard error never see it.
#pragma once

#include <string_view>

// The phase that starts now; done and total count its steps (load cases), 0 when it has none.
void show_progress(std::string_view phase, long long done = 0, long long total = 0);
// Clears the progress line before anything else goes to standard error.
void end_progress();
