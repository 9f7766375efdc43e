// The structure file as lines, each line told apart as the reader meets it: keyword lines,
// the data records of the blocks, and text the reader skips (titles, comments, after ENDE).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nummer {

enum class RecordKind {
  Text,              // skipped by the reader: title, comment, anything after ENDE
  Keyword,           // KOOR, ELEM, REFE, RAND, BELA or ENDE in columns 1-4
  Koor,              // node record
  Elem,              // element record
  Refe,              // reference record
  Rand,              // first record of a boundary-condition entry
  RandContinuation,  // second record of an entry when NFG > 3
  Bela,              // load record
};

struct DeckLine {
  std::string text;  // the line without its end
  std::string end;   // "\n", "\r\n", or "" for a last line without one
  RecordKind kind = RecordKind::Text;
};

// Splits the file into lines and gives each its kind by the block grammar: a block keyword line
// is followed by data records up to the one with "*" in column 1 (a RAND entry of two records
// when NFG > 3, its second record deciding), lines between blocks are text, ENDE ends the input.
std::vector<DeckLine> scan_structure(std::string_view file, int NFG);

// The lines joined back into the file.
std::string join_lines(const std::vector<DeckLine>& lines);

// Writes value right-justified into columns first..first+width-1 (counted from 1), padding a
// shorter line with blanks; the rest of the line is left as it is.
void put_number(std::string& text, int first, int width, int value);

}  // namespace nummer
