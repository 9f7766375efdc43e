// The start and the ends of every companion tool: its statuses, the answers to --help and
// --version, and the one line of a fault ("tragwerk-x: cause", for a wrong call followed by the
// hint "Hilfe: tragwerk-x --help"). The man pages are made from the --help texts by help2man.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

namespace tools {

// The statuses of every tool.
inline constexpr int SUCCESS = 0;
inline constexpr int INPUT_FAULT = 1;  // a fault of the input itself: the deck, the mesh, a case
inline constexpr int CALL_FAULT = 2;   // a wrong call
inline constexpr int FILE_FAULT = 2;   // a file that cannot be read or written

struct Tool {
  std::string_view name;  // "tragwerk-druck"
  std::string_view help;  // the answer to --help
};

// Writes "NAME: fault" on err; returns status.
int fault_line(const Tool& tool, std::ostream& err, std::string_view fault, int status);
// A wrong call: the fault line and the hint to the help; returns CALL_FAULT.
int wrong_call(const Tool& tool, std::ostream& err, std::string_view fault);
// The start of a tool once its arguments are read: a wrong call (fault not empty) is refused,
// else --version and then --help are answered on out (SUCCESS, or FILE_FAULT when out fails).
// Returns the status to end with, or nothing when the tool goes on with its work.
std::optional<int> prologue(const Tool& tool, std::string_view fault, bool help, bool version,
                            std::ostream& out, std::ostream& err);

}  // namespace tools
