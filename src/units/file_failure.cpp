// file_failure: the one end of a run for a failure outside the program's own checks.
// Writes  one line on standard error naming the operation, the unit, its file and the cause.
// Stops   every unit closed keeping its file, ProgramStop with status 2.
#include <iostream>
#include <string>

#include "units/program_stop.hpp"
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
  throw ProgramStop{2};
}

}  // namespace

void file_failure(std::string_view operation, int unit, std::string_view cause) {
  std::string file;
  if (unit >= 0 && unit < UNIT_COUNT) file = table().units[static_cast<std::size_t>(unit)].name;
  std::ostream& err = *table().error_out;
  err << "tragwerk: Abbruch bei " << operation << " auf Einheit " << unit;
  if (!file.empty()) err << " (Datei \"" << file << "\")";
  err << ": " << cause << "\n";
  end_run();
}

void units_detail::named_file_failure(std::string_view operation, const std::string& name,
                                      std::string_view cause) {
  *table().error_out << "tragwerk: Abbruch bei " << operation << " (Datei \"" << name
                     << "\"): " << cause << "\n";
  end_run();
}
