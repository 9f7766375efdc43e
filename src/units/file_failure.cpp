// file_failure: the one end of a run for a failure outside the program's own checks.
// Writes  one line on standard error naming the operation, the unit, its file and the cause.
// Stops   every unit closed keeping its file, ProgramStop with status 2.
#include <iostream>
#include <string>

#include "units/program_stop.hpp"
#include "units/unit_table.hpp"

using namespace units_detail;

void file_failure(std::string_view operation, int unit, std::string_view cause) {
  UnitTable& t = table();
  std::string file;
  if (unit >= 0 && unit < UNIT_COUNT) file = t.units[static_cast<std::size_t>(unit)].name;
  std::cerr << "tragwerk: Abbruch bei " << operation << " auf Einheit " << unit;
  if (!file.empty()) std::cerr << " (Datei \"" << file << "\")";
  std::cerr << ": " << cause << "\n";
  if (!t.failing) {
    t.failing = true;
    close_all_units();
  }
  t.failing = false;
  throw ProgramStop{2};
}
