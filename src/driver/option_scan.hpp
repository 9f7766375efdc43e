// The command line of tragwerk and of its tools, scanned one way for all six programs. An
// argument of two or more characters that starts with '-' is an option, up to "--"; after "--"
// every argument is a name, and "-" alone is always one. A value option takes the next argument,
// whatever it is, or for a long option also "--option=value"; a flag takes none, and an option
// with an optional value takes one only as "--option=value". A value that
// starts with "--" is refused (option_value_fault). Each program words the faults in its own
// messages: the scan names only the kind of fault, the argument and the option.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// What an option takes.
enum class OptionValue {
  None,      // a flag
  Required,  // a value option
  Optional,  // a flag, or with a value given "--option=value"
};

// An option a program knows.
struct KnownOption {
  std::string_view name;                  // "--csv", "-o"
  OptionValue value = OptionValue::None;  // what it takes
  bool refuse_empty = false;              // an empty value counts as missing
};

// One argument as given: a name (option empty) or an option with its value (empty for a flag).
struct ScannedArgument {
  std::string option;
  std::string value;
};

enum class ScanFault {
  None,
  UnknownOption,  // argument: an option the program does not know
  ValueNotTaken,  // argument: a flag given "--flag=value"
  MissingValue,   // option: a value option at the end of the line, or with an empty value
  RefusedValue,   // option: its value was refused; message says why
};

struct ScannedCall {
  // In the order given; up to the fault when there is one, so that a program's own checks of
  // the earlier arguments come first, as in a single pass.
  std::vector<ScannedArgument> given;
  ScanFault fault = ScanFault::None;
  std::string argument;  // the argument at fault, as given
  std::string option;    // the name of the option at fault
  std::string message;   // RefusedValue: the message of the refusal
};

// Scans the arguments (without the program's name) against the program's options; stops at the
// first fault.
ScannedCall scan_options(std::span<const std::string> args, std::span<const KnownOption> options);
