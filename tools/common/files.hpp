// Whole files read and written by the companion tools, with the messages they print.
#pragma once

#include <stdexcept>
#include <string>

namespace tools {

// A file that cannot be read or written: the tools end with status 2 and this one line.
struct FileFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the whole input file into text: only a regular file of at most INPUT_BYTES_MAX bytes
// (see in_process/in_process.hpp). Returns the message of a failure, naming the file as label
// "name", empty on success.
std::string read_whole_file(const std::string& label, const std::string& name, std::string& text);

// Writes data as the whole file, never through a symbolic link and never into anything but a
// regular file (output_fault); returns the message of a failure, naming the file as label
// "name" (or just "name" for an empty label), empty on success.
std::string write_whole_file(const std::string& label, const std::string& name,
                             const std::string& data);

// Why the name cannot be an output file, as the message naming it as label "name": a symbolic
// link at it (a dangling one too), a folder, a device, FIFO or socket, a folder that cannot be
// written, a name too long; empty when it can be written. Checked before a tool writes anything.
std::string output_fault(const std::string& label, const std::string& name);

// The cause of a failed write in the project's words: a missing name is a missing folder.
std::string write_cause(int error);

// Whether the two names are one file: the same file (device and inode) when both exist, else
// the same path.
bool same_file(const std::string& a, const std::string& b);

// Whether the named file is the file open on standard input.
bool is_standard_input(const std::string& name);

}  // namespace tools
