// The command line of the companion tools: file names and options, scanned one way for all.
// An argument of two or more characters that starts with '-' is an option, up to "--"; after
// "--" every argument is a file name. -h and --help ask for the help, --version for the version.
// A value option takes the next argument or for a long option also "--option=value", but never a
// value that starts with "--" (another option, its own value forgotten); a flag takes none, and
// a name among both the flags and the value options takes a value only as "--option=value".
// The scan is tragwerk's own (driver/option_scan.hpp); this is the tools' wording of its faults.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// An option that takes a value.
struct ValueOption {
  std::string_view name;     // "--pdf", "-o"
  std::string_view needs;    // the missing value in the message: "einen Dateinamen", "einen Wert"
  bool refuse_empty = true;  // an empty value counts as missing
};

// One argument as given: a file name (option empty) or an option with its value (empty for a
// flag).
struct Argument {
  std::string option;
  std::string value;
};

struct Arguments {
  // In the order given; up to the fault when there is one, so that the caller's own checks of
  // the earlier arguments come first, as in a single pass.
  std::vector<Argument> given;
  bool help = false;     // -h or --help
  bool version = false;  // --version
  std::string fault;     // the message of a wrong call, empty when every argument was read
};

// Scans the arguments (without the program name) against the tool's flags and value options.
// Stops at the first unknown option or missing value with its message.
Arguments scan_arguments(const std::vector<std::string>& args,
                         const std::vector<std::string_view>& flags,
                         const std::vector<ValueOption>& values);

// The answer to --version: the tool's name, the program it belongs to and the version, one line.
std::string version_line(std::string_view tool);

}  // namespace tools
