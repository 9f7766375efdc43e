// The deck writer: the records of a command file and a structure file in the columns the reader
// takes them from (the FORMATs of the *DRU, *TYP and block records), for the tools that make
// decks and for the tests that generate them. Every function returns whole lines, each ended by
// "\n", without trailing blanks; "last" puts the "*" that ends a block into column 1.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace deck_writer {

// A real in a ten-column input field, right-justified: a decimal point always, the shortest text
// that reads back exactly, in nine columns where it can so that a blank separates it from the
// field before; a value that no text reads back exactly gets the closest in nine.
std::string real_field(double v);

// An integer right-justified in width columns.
std::string integer_field(long long v, int width);

// *DRU with the six flags; each after its label, as in the examples ("TEST:N ECHO:J ...").
std::string dru_record(std::string_view six_flags);
// *TYP: NDIM, NFG, the element type codes (at most two) and the names of the freedoms.
std::string typ_record(int NDIM, int NFG, const std::vector<double>& types,
                       const std::vector<std::string>& names);

// A block's keyword line, with an optional text after the keyword.
std::string keyword_line(std::string_view keyword, std::string_view text = {});

std::string koor_record(bool last, int node, std::span<const double> x);
std::string elem_record(bool last, int number, int reference, std::span<const int> nodes);
std::string refe_record(bool last, int number, double type, std::span<const double> values);
// A RAND entry: node and its slots (name, prescribed value), three a record; above three
// freedoms (NFG > 3) the entry takes a second record, which carries the mark.
std::string rand_entry(bool last, int node, const std::vector<std::pair<std::string, double>>& slots,
                       int NFG);
std::string bela_record(bool last, int node, int load_case, std::span<const double> values);

}  // namespace deck_writer
