// hint_read_error: the hint to a fixed-column record that could not be read. The report names
// the line only and lists three possible causes; the hint names the field and the likeliest one.
// Reads   the record as it stands and its FORMAT's fields; whether the run is the large mode.
// Holds   the field is found by converting each field alone, as READ converts it.
#include <string>

#include "input/input_notes.hpp"

namespace {

constexpr std::string_view KEYWORDS[] = {"KOOR", "ELEM", "REFE", "RAND",
                                         "BELA", "GELE", "FEDE", "ENDE"};

// Whether the field converts on its own, by a FORMAT of its width.
bool converts(const RecordField& f, const std::string& text) {
  if (f.kind == Edit::A) return true;
  const std::string fmt = "(" + std::string(f.kind == Edit::I ? "I" : "F") +
                          std::to_string(f.width) + (f.kind == Edit::I ? ")" : ".0)");
  int i = 0;
  double r = 0.0;
  const InItem item = f.kind == Edit::I ? InItem(i) : InItem(r);
  return format_read_line(fmt, text, {item}) == ReadResult::Ok;
}

std::string cause(ReaderState& S, std::string_view block, std::string_view fmt,
                  std::string_view record, std::size_t items) {
  const std::string line = "Zeile " + std::to_string(S.NZEILE);
  const std::string head = record_columns(record, 1, 4);
  for (const std::string_view k : KEYWORDS)
    if (head == k)
      return line + " (\"" + head + "\"): als Satz des Blocks " + std::string(block) +
             " gelesen; fehlt dem letzten Satz davor der Stern (*) in Spalte 1?";
  if (record.size() >= 2 && record[1] == ',')
    return line + ", Spalte 2: ein Komma wie in einem freien Satz; " +
           (S.extended
                ? "freie Saetze brauchen FREI hinter dem Schluesselwort " + std::string(block)
                : std::string("freie Saetze liest nur --ohne-grenzen, mit FREI hinter "
                              "dem Schluesselwort"));
  for (const RecordField& f : record_fields(fmt, items)) {
    const std::string text = record_columns(record, f.first, f.last());
    if (converts(f, text)) continue;
    const std::string where = line + ", Spalten " + std::to_string(f.first) + "-" +
                              std::to_string(f.last()) + " (\"" + text + "\"): ";
    if (text.find(',') != std::string::npos) return where + "Dezimalpunkt statt Komma?";
    return where + (f.kind == Edit::I ? "keine ganze Zahl" : "keine Zahl");
  }
  return line + ": Satz nicht lesbar";
}

}  // namespace

void hint_read_error(ReaderState& S, std::string_view block, std::string_view fmt,
                     std::string_view record, std::size_t items) {
  hint_first_fault(S, cause(S, block, fmt, record, items));
}
