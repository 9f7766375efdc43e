// The reader's notes beside the report: a tab refused, a suspicious fixed field, the hint to a
// run's first input fault. A tab is a fault with its message on the report; the others are one
// line each on standard error, and the report stays as the reader has always written it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/format.hpp"
#include "format/format_nodes.hpp"
#include "input/reader_state.hpp"

// A field of a fixed-column record: its edit descriptor and its columns first..last (from 1).
struct RecordField {
  Edit kind = Edit::I;
  int first = 0;
  int width = 0;
  int last() const { return first + width - 1; }
};
// The fields of the first record of fmt that a READ of `items` items fills, in their order.
const std::vector<RecordField>& record_fields(std::string_view fmt, std::size_t items);
// The columns first..last of a record, blanks where the record is shorter.
std::string record_columns(std::string_view record, int first, int last);

// The column (from 1) of the first tab in the record, 0 when there is none.
int tab_column(std::string_view record);

// A tab in the structure file's line NZEILE: its message on the report, IFEHL = 1 and the hint.
// Returns whether the line held one.
bool refuse_tab(ReaderState& S, std::string_view record);

// The run's one hint to its first fault: "Hinweis: Strukturdatei "name", " and the text, on
// standard error; nothing once a hint has been given.
void hint_first_fault(ReaderState& S, std::string_view text);
// A warning about a record that was read: "Warnung: Strukturdatei "name", " and the text; after
// MAX_FIELD_WARNINGS of them one line says that more are left unsaid.
inline constexpr int MAX_FIELD_WARNINGS = 10;
void warn_about_record(ReaderState& S, std::string_view text);

// A fixed-column record of the block that read without a fault: an empty line, an integer or a
// real with blanks between its digits, digits that meet across the edge of two fields, and
// characters in columns the record does not read, each one warning (an empty line is a hint).
void warn_suspicious_fields(ReaderState& S, std::string_view block, std::string_view fmt,
                            std::string_view record, std::span<const InItem> items);

// The hint to a record of the block that could not be read: the field and its likely cause (a
// decimal comma, a keyword line read as data because a star is missing, a free-field record
// where the block does not announce one).
void hint_read_error(ReaderState& S, std::string_view block, std::string_view fmt,
                     std::string_view record, std::size_t items);

// The hint to a free-field record that could not be read: no comma in column 2, more fields
// than the block reads (a decimal comma splits a number in two), or which field does not convert.
void hint_free_record_error(ReaderState& S, std::string_view block, std::string_view record,
                            std::size_t items);

// A line between blocks whose columns 1-4 look like a keyword (lower case, one letter wrong or
// two swapped) or like a command-file record: kept for the hint when a block is missing.
void note_skipped_line(ReaderState& S, std::string_view record);
// The hint when blocks are missing: which ones, and the skipped line that was probably meant.
void hint_missing_blocks(ReaderState& S);
