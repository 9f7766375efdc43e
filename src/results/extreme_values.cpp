// ExtremeValues: the largest and the smallest of each named value of a load case's table, with
// the node or element where each occurs, printed after the table under --bericht=extremwerte.
// Reads   the values handed to take, in the table's order.
// Writes  print: the heading and one line per name, in the order the names first came; nothing
//         for a table without values.
// Holds   of equal values the first keeps its place (the lowest position in the table's order).
#include "format/formats.hpp"
#include "results/results.hpp"
#include "units/units.hpp"

int ExtremeValues::slot(std::string_view name) {
  for (std::size_t s = 0; s < entries_.size(); ++s)
    if (entries_[s].name == name) return static_cast<int>(s);
  entries_.push_back({std::string(name)});
  return static_cast<int>(entries_.size() - 1);
}

void ExtremeValues::take(int slot, double value, int number) {
  Entry& e = entries_[static_cast<std::size_t>(slot)];
  if (e.max_at == 0 || value > e.max) {
    e.max = value;
    e.max_at = number;
  }
  if (e.min_at == 0 || value < e.min) {
    e.min = value;
    e.min_at = number;
  }
}

void ExtremeValues::print(const FormatText& line) const {
  bool any = false;
  for (const Entry& e : entries_) any = any || e.max_at != 0;
  if (!any) return;
  WRITE(UNIT_REPORT, F_EXTREMES_HEADING);
  for (const Entry& e : entries_)
    if (e.max_at != 0)
      WRITE(UNIT_REPORT, line,
            {OutItem(e.name.data(), static_cast<int>(e.name.size())), e.max, e.max_at, e.min,
             e.min_at});
}
