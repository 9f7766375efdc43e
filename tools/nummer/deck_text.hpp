// The structure file as lines, each with the kind the program's reader took it for: keyword
// lines, the data records of the blocks, and text the reader skips (titles, comments, after ENDE).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "in_process/in_process.hpp"

namespace nummer {

struct DeckLine {
  std::string text;  // the line without its end
  std::string end;   // "\n", "\r\n", or "" for a last line without one
  StructureLine kind = StructureLine::Skipped;
};

// Splits the file into lines, each with the kind the program's reader took it for (the reading's
// structure_lines, one a line).
std::vector<DeckLine> split_structure(std::string_view file,
                                      const std::vector<StructureLine>& kinds);

// The lines joined back into the file.
std::string join_lines(const std::vector<DeckLine>& lines);

// Writes value right-justified into columns first..first+width-1 (counted from 1), padding a
// shorter line with blanks; the rest of the line is left as it is.
void put_number(std::string& text, int first, int width, int value);

// A free-field record of the large mode ("*,12345,0.5,1.5"): its column 2 is a comma, which no
// fixed record the reader took can have there.
bool is_free_record(std::string_view text);
// Writes value as field number field (1: the first after the mark) of a free-field record,
// the blanks around the field kept; a record with fewer fields gets the missing ones empty.
void put_free_number(std::string& text, int field, int value);

}  // namespace nummer
