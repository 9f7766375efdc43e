// The names of the dialog given on the command line instead.
#pragma once

#include <string>
#include <vector>

// The names answer the dialog's questions in their order, without a prompt; a question beyond
// them is asked on the console.
void give_file_names(std::vector<std::string> names);
