// The German words for the cause a failed system call reports (errno), one wording per cause,
// shared by the program and the companion tools. The words are the program's own: no text of
// the C library reaches a message, whatever the locale.
#pragma once

#include <string>

// The cause in the program's words, e.g. "besteht nicht" for ENOENT; a cause without words of
// its own reads "Systemfehler <number>".
std::string system_error_text(int error_number);

// The cause that a file of the given name exists already and is not overwritten (a work file or
// P left over from an earlier run, or a concurrent run that created it first).
std::string file_exists_text(const std::string& name);
