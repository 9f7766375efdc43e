// refuse_tab: a tab in a line of the structure file. Editors put them in; the fixed columns would
// count one as one column and read every field after it from the wrong place, so the line is
// refused like a field that cannot be read.
// Writes  the tab message with line NZEILE and the column on the report, IFEHL = 1, the hint.
#include <string>

#include "format/formats.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/input_notes.hpp"

bool refuse_tab(ReaderState& S, std::string_view record) {
  const int column = tab_column(record);
  if (column == 0) return false;
  constexpr int FIVE_COLUMNS = 99'999;
  const bool wide = S.extended && S.NZEILE > FIVE_COLUMNS;
  WRITE(UNIT_REPORT, wide ? F_TAB_IN_LINE_WIDE : F_TAB_IN_LINE, {S.NZEILE, column});
  S.IFEHL = 1;
  hint_first_fault(S, "Zeile " + std::to_string(S.NZEILE) + ", Spalte " + std::to_string(column) +
                          ": Tabulator; die festen Spalten zaehlen nur mit Leerzeichen richtig "
                          "(freie Saetze unter --ohne-grenzen erlauben Tabulatoren)");
  return true;
}
