// note_on_error_stream, connected_file_name: a hint or warning line on standard error and the
// file name it names.
// Writes  one line, "tragwerk: " and the text, to the stream file_failure writes to (standard
//         error, or the stream an in-process caller took it to).
#include <ostream>
#include <string>

#include "units/unit_table.hpp"

using namespace units_detail;

void note_on_error_stream(std::string_view text) {
  *table().error_out << "tragwerk: " << text << "\n";
}

std::string connected_file_name(int unit) {
  if (unit < 0 || unit >= UNIT_COUNT) return {};
  const Unit& u = table().units[static_cast<std::size_t>(unit)];
  return u.connected ? u.name : std::string();
}
