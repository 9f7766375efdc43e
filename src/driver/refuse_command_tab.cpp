// refuse_command_tab: a tab in a record of the command file. The flags and numbers stand in fixed
// columns; a tab would count as one column and shift every field after it.
// Reads   the line of the command file taken last, as it stands.
// Writes  the tab message on the report; the hint on standard error.
#include <string>

#include "driver/command_file_notes.hpp"
#include "format/formats.hpp"
#include "units/line_source.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"

bool refuse_command_tab(const LineSource& lines, int record) {
  const std::string_view text = lines.last_line();
  const std::size_t at = text.find('\t');
  if (at == std::string_view::npos) return false;
  const int column = static_cast<int>(at) + 1;
  WRITE(UNIT_REPORT, F_TAB_IN_COMMANDS, {record, column});
  note_on_error_stream("Hinweis: Befehlsdatei \"" + lines.file_name() + "\", Satz " +
                       std::to_string(record) + ", Spalte " + std::to_string(column) +
                       ": Tabulator; die Schalter und Zahlen stehen in festen Spalten, die nur "
                       "mit Leerzeichen richtig zaehlen");
  return true;
}
