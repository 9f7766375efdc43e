// announces_free_records: whether a block's keyword line announces free-field records.
// Reads   the whole line: the keyword in columns 1-4, column 5 blank, then the word FREI and
//         nothing else but blanks.
#include <string_view>

#include "input/input.hpp"

bool announces_free_records(std::string_view keyword_line) {
  std::string_view rest = keyword_line.size() > 4 ? keyword_line.substr(4) : "";
  const bool blank_after_keyword = !rest.empty() && rest.front() == ' ';
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  return blank_after_keyword && rest == "FREI";
}
