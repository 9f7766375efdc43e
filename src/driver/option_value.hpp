// The value of a command-line option, checked the same way by tragwerk and its tools.
#pragma once

#include <string>
#include <string_view>

// The fault of a value given to a value option, empty when the value may be taken: a value that
// starts with "--" is another option forgotten its value ("--csv --ueberschreiben"), never a
// name; such a name is written "./--name". The message names the option and the value.
std::string option_value_fault(std::string_view option, std::string_view value);

// The fault of an export stem, empty when it can name files: a stem that ends in '/' or whose
// last part is "." or ".." names a folder, not the start of file names.
std::string stem_fault(std::string_view option, std::string_view stem);
