// ask_file_name: the console dialog for the name of an input file.
// Writes  the prompt on the console (a blank, then the text), unless the name was given on the
//         command line (give_file_names).
// Holds   the name is the whole typed line without its leading and trailing blanks; a path is
//         a name. It names a readable regular file within the bound of input files.
// Stops   end of input before a name, an empty name, or a name that names no such file is a
//         failure of the file layer: a run cannot go on without the file, and nothing is
//         created or changed.
#include "driver/ask_file_name.hpp"

#include <deque>
#include <string>
#include <utility>

#include "driver/driver.hpp"
#include "units/units.hpp"

namespace {

std::deque<std::string>& given_names() {
  static std::deque<std::string> names;
  return names;
}

std::string trimmed(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void give_file_names(std::vector<std::string> names) {
  given_names().assign(names.begin(), names.end());
}

void give_next_file_name(std::string name) { given_names().push_front(std::move(name)); }

std::string ask_file_name(std::string_view prompt) {
  std::string name;
  if (!given_names().empty()) {
    name = given_names().front();
    given_names().pop_front();
  } else {
    WRITE_TEXT(UNIT_CONSOLE, prompt);
    const auto line = READ_LINE(UNIT_CONSOLE);
    if (!line) file_failure("READ", UNIT_CONSOLE, "Eingabe endet vor dem Dateinamen");
    name = trimmed(*line);
  }
  if (name.empty()) file_failure("READ", UNIT_CONSOLE, "kein Dateiname eingegeben");
  check_input_file(name);
  return name;
}
