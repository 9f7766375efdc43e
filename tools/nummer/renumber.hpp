// tragwerk-nummer: a structure file renumbered for a small band width, every node reference of
// every block rewritten, every other character kept.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/deck_reader.hpp"
#include "nummer/ordering.hpp"

namespace nummer {

// A deck the program reads without faults but that cannot be renumbered (a node number that
// no KOOR record carries, a node given twice, ...). The message is German and complete.
struct RenumberFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Renumbering {
  bool reduced = false;  // false: the band cannot be made smaller, the file is unchanged
  int NKN = 0, NFG = 0, NGL = 0;
  int D_before = 0, D_after = 0;          // largest node-number difference inside an element
  int NBAND_before = 0, NBAND_after = 0;  // band widths
  Numbering new_of_old;                   // new_of_old[n]: new number of old node n
  std::string structure;                  // the new structure file
};

// Renumbers the structure file whose text is given; read is what the program's reader made of
// it (tools::read_deck, ok), and the model M holds that input.
Renumbering renumber(const tools::DeckRead& read, std::string_view structure_text);

// The table of old and new node numbers, one node a line, in the order of the old numbers.
std::string numbering_table(const Numbering& new_of_old);

// The band widths and the work of the solution before and after, for the console.
std::string summary(const Renumbering& r);

// The command: arguments without the program name. Returns the exit status: 0 done, 1 a deck
// fault, 2 a wrong call or a file that cannot be read or written.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace nummer
