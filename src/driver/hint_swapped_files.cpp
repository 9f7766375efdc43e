// hint_swapped_files: a wrong *DRU record in a file whose lines hold the structure file's block
// keywords: most likely the two file names were given the wrong way round.
// Reads   the rest of the command file, line by line (the run stops after it), columns 1-4.
#include <string>

#include "driver/command_file_notes.hpp"
#include "units/line_source.hpp"
#include "units/units.hpp"

void hint_swapped_files(LineSource& lines) {
  const std::string name = lines.file_name();
  std::string_view head = lines.last_line().substr(0, 4);
  for (int line = 1;; ++line) {
    for (const std::string_view k : {"KOOR", "ELEM", "REFE", "RAND", "BELA"}) {
      if (head != k) continue;
      note_on_error_stream("Hinweis: Befehlsdatei \"" + name + "\", Zeile " + std::to_string(line) +
                           " beginnt mit \"" + std::string(k) +
                           "\" wie ein Block der Strukturdatei: Befehlsdatei und Strukturdatei "
                           "vertauscht?");
      return;
    }
    if (!lines.read_line({})) return;
    head = lines.last_line().substr(0, 4);
  }
}
