// fields_given: how many fields a data record gives (reader_state.hpp), for the blocks whose
// records may end early (STLA, EIGE) and must give the fields their kind needs.
// Holds   a field is given when it is not blank: the columns of its FORMAT field, or the text
//         between its commas in a free-field record. The mark is not counted.
#include <algorithm>

#include "input/input_notes.hpp"
#include "input/reader_state.hpp"

namespace {
bool blank(std::string_view s) { return s.find_first_not_of(" \t\r") == std::string_view::npos; }
}  // namespace

int fields_given(std::string_view record, bool free, std::string_view fmt, std::size_t items) {
  int last = 0;
  if (free) {
    std::string_view rest = record.size() > 2 ? record.substr(2) : std::string_view{};
    for (int k = 1; k < static_cast<int>(items); ++k) {
      const std::size_t comma = rest.find(',');
      if (!blank(rest.substr(0, comma))) last = k;
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    return last;
  }
  // The columns of each field as they stand in the record (those beyond its end are blank).
  const std::vector<RecordField>& fields = record_fields(fmt, items);
  for (std::size_t k = 1; k < fields.size(); ++k) {
    const auto first = static_cast<std::size_t>(std::max(1, fields[k].first) - 1);
    const auto end = std::min(record.size(), static_cast<std::size_t>(fields[k].last()));
    if (first < end && !blank(record.substr(first, end - first))) last = static_cast<int>(k);
  }
  return last;
}
