// file_failure: the one end of a run for a failure outside the program's own checks.
// Writes  one line on standard error naming the operation, the file (or the console) and the cause,
//         a name of any length shortened (shorten_names).
// Stops   every unit closed keeping its file, ProgramStop with status 2.
#include <iostream>
#include <string>

#include "units/program_stop.hpp"
#include "units/unit_numbers.hpp"
#include "units/unit_table.hpp"

using namespace units_detail;

namespace {

[[noreturn]] void end_run() {
  UnitTable& t = table();
  if (!t.failing) {
    t.failing = true;
    close_all_units();
  }
  t.failing = false;
  throw ProgramStop{2, {}};
}

// The file a unit stands for when it is not connected (yet): the run's fixed names.
std::string_view standard_name(int unit) {
  switch (unit) {
    case UNIT_CONSOLE: return "CON";
    case UNIT_REPORT: return "LPT1";
    case UNIT_E: return "E";
    case UNIT_G: return "G";
    case UNIT_R: return "R";
    case UNIT_P: return "P";
    default: return {};
  }
}

}  // namespace

void file_failure(std::string_view operation, int unit, std::string_view cause) {
  std::string file;
  if (unit >= 0 && unit < UNIT_COUNT) file = table().units[static_cast<std::size_t>(unit)].name;
  if (file.empty()) file = standard_name(unit);
  file_failure(operation, unit, file, cause);
}

// The line names the file the user knows, or the console; never the unit's number. A cause
// that names the file itself is not preceded by its name again.
void file_failure(std::string_view operation, int, std::string_view file, std::string_view cause) {
  check_interrupt();  // a read of the console cut off by the signal is the interrupt
  std::string line = "tragwerk: Abbruch bei " + std::string(operation);
  const std::string quoted = "\"" + std::string(file) + "\"";
  if (file == "CON") line += " (Konsole)";
  else if (!file.empty() && cause.find(quoted) == std::string_view::npos)
    line += " (Datei " + quoted + ")";
  *table().error_out << shorten_names(line + ": " + std::string(cause)) << "\n";
  end_run();
}

void units_detail::named_file_failure(std::string_view operation, const std::string& name,
                                      std::string_view cause) {
  check_interrupt();
  *table().error_out << shorten_names("tragwerk: Abbruch bei " + std::string(operation) +
                                      " (Datei \"" + name + "\"): " + std::string(cause))
                     << "\n";
  end_run();
}
