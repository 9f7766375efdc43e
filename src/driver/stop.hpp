// STOP: the one end of a run. Writes the closing line on the console, closes every unit keeping
// its file and ends the run with status 0. A failure of the file layer ends it with status 2.
#pragma once

#include "units/program_stop.hpp"

[[noreturn]] void STOP();
