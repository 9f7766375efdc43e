// fault_line, wrong_call, prologue: the tools' start and their lines of a fault.
// Writes  the help or the version line on standard output, flushed, so that a failed write is
//         a failed answer; a fault's line on standard error.
#include "common/prologue.hpp"

#include "common/arguments.hpp"

namespace tools {

int fault_line(const Tool& tool, std::ostream& err, std::string_view fault, int status) {
  err << tool.name << ": " << fault << "\n";
  return status;
}

int wrong_call(const Tool& tool, std::ostream& err, std::string_view fault) {
  err << tool.name << ": " << fault << "\n"
      << "Hilfe: " << tool.name << " --help\n";
  return CALL_FAULT;
}

std::optional<int> prologue(const Tool& tool, std::string_view fault, bool help, bool version,
                            std::ostream& out, std::ostream& err) {
  if (!fault.empty()) return wrong_call(tool, err, fault);
  if (!version && !help) return std::nullopt;
  if (version) out << version_line(tool.name);
  else out << tool.help;
  out.flush();
  return out ? SUCCESS : FILE_FAULT;
}

}  // namespace tools
