// The run driver and the start of a run.
#pragma once

#include <string>
#include <string_view>

#include "model/model.hpp"
#include "units/unit_numbers.hpp"


// Asks for a file name on the console and returns it without trailing blanks.
std::string ask_file_name(std::string_view prompt);

// Asks for the command file, connects the report and reads the run flags and the problem type.
void read_command_file(RunFlags& FLAGS);

// Runs one analysis from the console dialog to the stop; never returns normally.
[[noreturn]] void MAIN();
