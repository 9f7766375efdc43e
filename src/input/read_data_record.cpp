// read_data_record: one data record of a structure-file block, with the read-error report.
// Reads   the next line of the structure file with the block's FORMAT into the items.
// Writes  NZEILE + 1 for the line, also a failed one (it is consumed); on a conversion error the
//         read-error message with that line number, and IFEHL = 1.
//         In a block announced with FREI, read_free_record reads the record instead.
//         A tab in the line is refused like a read error; a record read is looked at for
//         suspicious fields, a read error for its likely cause (input_notes.hpp).
// Stops   end of file: the block's last record has no "*"; the source ends the run.
#include <string>

#include "format/formats.hpp"
#include "units/line_source.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/input_notes.hpp"
#include "input/reader_state.hpp"

bool read_data_record(ReaderState& S, std::string_view block, const FormatText& fmt,
                      std::span<const InItem> items) {
  if (S.free_records) return read_free_record(S, block, fmt.text, items);
  const ReadResult read = S.lines->read(fmt, items);
  if (read == ReadResult::End) end_of_file_in_block(S, block);
  ++S.NZEILE;
  const std::string_view record = S.lines->last_line();
  if (refuse_tab(S, record)) return false;
  if (read == ReadResult::Ok) {
    warn_suspicious_fields(S, block, fmt.text, record, items);
    return true;
  }
  report_read_error(S);
  hint_read_error(S, block, fmt.text, record, items.size());
  return false;
}

void report_read_error(ReaderState& S) {
  constexpr int FIVE_COLUMNS = 99'999;
  const bool wide = S.extended && S.NZEILE > FIVE_COLUMNS;
  WRITE(UNIT_REPORT, wide ? F_READ_ERROR_WIDE : F_READ_ERROR, {S.NZEILE});
  S.IFEHL = 1;
}

void end_of_file_in_block(const ReaderState& S, std::string_view block) {
  S.lines->fail("READ", "Dateiende im Block " + std::string(block) + " nach Zeile " +
                            std::to_string(S.NZEILE) +
                            ": der letzte Satz des Blocks hat keinen Stern (*) in Spalte 1");
}
