// ProgramStop: how a run ends. STOP() and a failure of the file layer throw it, main() turns it
// into the exit status; so every routine stays callable in-process, as the tests do.
#pragma once

#include <string>

struct ProgramStop {
  int status;          // 0 result or clean check, 1 no result, 2 failure of the files
  std::string reason;  // status 1: why no result came, for the line on standard error
};
