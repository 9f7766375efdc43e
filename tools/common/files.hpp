// Whole files read and written by the companion tools, with the messages they print.
#pragma once

#include <string>

namespace tools {

// Reads the whole file into text; returns the message of a failure, naming the file as
// label "name", empty on success.
std::string read_whole_file(const std::string& label, const std::string& name, std::string& text);

// Writes data as the whole file; returns the message of a failure, naming the file as
// label "name" (or just "name" for an empty label), empty on success.
std::string write_whole_file(const std::string& label, const std::string& name,
                             const std::string& data);

// Whether the two names are one file: the same file when both exist, else the same path.
bool same_file(const std::string& a, const std::string& b);

}  // namespace tools
