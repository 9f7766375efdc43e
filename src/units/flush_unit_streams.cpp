// flush_unit_streams: what the units have handed to their files and the console so far written
// out, each unit left connected as it is.
// Holds   the formatted output gathered in a unit's piece is handed to its stream first (its
//         bytes are final: a record's carriage control is written with it), so that the file
//         holds every record written. A failure is left for the close to report.
// Stops   never.
#include <cstdio>
#include <ostream>

#include "units/unit_table.hpp"
#include "units/units.hpp"

using namespace units_detail;

void flush_unit_streams() noexcept {
  for (Unit& u : table().units) {
    if (!u.connected || u.file == nullptr) continue;
    if (u.form == Form::Formatted) static_cast<void>(hand_over(u));
    static_cast<void>(std::fflush(u.file));
  }
  // The console's words so far too.
  if (table().console_out != nullptr) table().console_out->flush();
}
