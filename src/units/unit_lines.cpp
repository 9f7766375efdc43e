// UnitLines: a line source over a connected unit of the file layer; and the failure of any
// line source.
// Reads   the unit's records through READ and READ_LINE, as the run always read them.
// Stops   through file_failure on the unit, naming its file (or the name a text stands for).
#include "units/line_source.hpp"
#include "units/units.hpp"

ReadResult UnitLines::read(const FormatText& fmt, std::span<const InItem> items) {
  return READ(unit(), fmt, items);
}

std::optional<std::string> UnitLines::read_line(std::string_view) { return READ_LINE(unit()); }

std::string_view UnitLines::last_line() const { return last_record(unit()); }

std::string LineSource::file_name() const { return name_ ? *name_ : connected_file_name(unit_); }

void LineSource::fail(std::string_view operation, std::string_view cause) const {
  if (name_) file_failure(operation, unit_, *name_, cause);
  file_failure(operation, unit_, cause);
}
