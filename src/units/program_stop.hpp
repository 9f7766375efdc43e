// ProgramStop: how a run ends. STOP() and a failure of the file layer throw it, main() turns it
// into the exit status; so every routine stays callable in-process, as the tests do.
#pragma once

struct ProgramStop {
  int status;
};
