// The names of the dialog given on the command line instead.
#pragma once

#include <string>
#include <vector>

// The names answer the dialog's questions in their order, without a prompt; a question beyond
// them is asked on the console.
void give_file_names(std::vector<std::string> names);

// Puts a name before the given ones: the next question takes it without a prompt. The large
// mode asks for the structure file before the reader does and hands the answer on this way.
void give_next_file_name(std::string name);
