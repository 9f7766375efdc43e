// hint_free_record_error: the hint to a free-field record that could not be read: a keyword line
// read as one because a star is missing, no comma in column 2, more fields than the block reads.
// Reads   the record whole; the number of items its block reads (the mark and the fields).
// Holds   the fields are counted as the reader counts them: a comma ends each, a comma at the
//         end of the line starts no field.
#include <string>

#include "input/input_notes.hpp"

void hint_free_record_error(ReaderState& S, std::string_view block, std::string_view record,
                            std::size_t items) {
  const std::string line = "Zeile " + std::to_string(S.NZEILE);
  const std::string head = record_columns(record, 1, 4);
  for (const std::string_view k : {"KOOR", "ELEM", "REFE", "RAND", "BELA", "ENDE"}) {
    if (head != k) continue;
    hint_first_fault(S, line + " (\"" + head + "\"): als Satz des Blocks " + std::string(block) +
                            " gelesen; fehlt dem letzten Satz davor der Stern (*) in Spalte 1?");
    return;
  }
  if (record.size() < 2 || record[1] != ',') {
    hint_first_fault(S, line + ": ein freier Satz des Blocks " + std::string(block) +
                            " braucht ein Komma in Spalte 2");
    return;
  }
  std::size_t fields = 0;
  for (std::size_t at = 1; at != std::string_view::npos; at = record.find(',', at + 1))
    if (at + 1 < record.size()) ++fields;
  if (fields > items - 1) {
    hint_first_fault(S, line + ": " + std::to_string(fields) + " Felder, der Block " +
                            std::string(block) + " liest " + std::to_string(items - 1) +
                            "; Dezimalpunkt statt Komma?");
    return;
  }
  hint_first_fault(S, line + ": ein Feld des freien Satzes ist keine Zahl oder zu lang");
}
