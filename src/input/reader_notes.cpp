// hint_first_fault, warn_about_record, tab_column: the reader's lines on standard error.
// Writes  through note_on_error_stream, naming the structure file as the file layer opened it.
// Holds   one hint a run, at most MAX_FIELD_WARNINGS warnings and one line for the rest.
#include <string>

#include "units/line_source.hpp"
#include "units/units.hpp"
#include "input/input_notes.hpp"

namespace {

std::string named(const ReaderState& S, std::string_view kind, std::string_view text) {
  return std::string(kind) + ": Strukturdatei \"" + S.lines->file_name() + "\", " +
         std::string(text);
}

}  // namespace

void hint_first_fault(ReaderState& S, std::string_view text) {
  if (S.hint_given) return;
  S.hint_given = true;
  note_on_error_stream(named(S, "Hinweis", text));
}

void warn_about_record(ReaderState& S, std::string_view text) {
  ++S.warnings;
  if (S.warnings <= MAX_FIELD_WARNINGS) note_on_error_stream(named(S, "Warnung", text));
  else if (S.warnings == MAX_FIELD_WARNINGS + 1)
    note_on_error_stream(named(S, "Warnung", "weitere verdaechtige Felder ohne eigene Zeile"));
}

int tab_column(std::string_view record) {
  const std::size_t at = record.find('\t');
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}
