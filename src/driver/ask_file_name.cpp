// ask_file_name: the console dialog for one file name.
// Writes  the prompt on the console (a blank, then the text).
// Holds   the name is the first 12 characters of the typed line without its trailing blanks.
// Stops   end of input before a name, or an empty name, is a failure of the file layer: a run
//         cannot go on without the file.
#include <string>

#include "driver/driver.hpp"
#include "format/formats.hpp"
#include "units/units.hpp"

std::string ask_file_name(std::string_view prompt) {
  WRITE_TEXT(UNIT_CONSOLE, prompt);
  char typed[12];
  switch (READ(UNIT_CONSOLE, F_FILE_NAME, {InItem(typed, 12)})) {
    case ReadResult::Ok: break;
    case ReadResult::End: file_failure("READ", UNIT_CONSOLE, "Eingabe endet vor dem Dateinamen");
    case ReadResult::Error: file_failure("READ", UNIT_CONSOLE, "Dateiname nicht lesbar");
  }
  std::string name(typed, 12);
  name.erase(name.find_last_not_of(' ') + 1);
  if (name.empty()) file_failure("READ", UNIT_CONSOLE, "kein Dateiname eingegeben");
  return name;
}

