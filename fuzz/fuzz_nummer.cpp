// libFuzzer target: the deck rewriting of tragwerk-nummer. The input is a deck (see
// deck_input.hpp). Findings besides crashes and sanitizer reports: the line scan must give back
// the file unchanged for every NFG; a deck the program reads without faults is either refused by
// a RenumberFault or renumbered into a deck that the program again reads without faults, whose
// band is not wider, and that has as many lines; an unchanged deck is written byte for byte.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/deck_reader.hpp"
#include "deck_input.hpp"
#include "nummer/deck_text.hpp"
#include "nummer/renumber.hpp"
#include "private_folder.hpp"

namespace fs = std::filesystem;

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::make_private_folder();
  static std::ostringstream discarded;
  std::cerr.rdbuf(discarded.rdbuf());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::DeckInput deck = fuzzing::split_deck(data, size);
  for (const int NFG : {2, 3, 6})
    check(nummer::join_lines(nummer::scan_structure(deck.structure, NFG)) == deck.structure);

  const fs::path commands = fuzzing::private_folder() / "B";
  const fs::path structure = fuzzing::private_folder() / "S";
  fuzzing::write_file(commands, deck.commands);
  fuzzing::write_file(structure, deck.structure);
  tools::DeckRead read;
  try {
    read = tools::read_deck(commands, structure);
  } catch (const std::runtime_error&) {
    return 0;  // a file that cannot be read: the tool's message, nothing to renumber
  }
  if (!read.ok) return 0;

  nummer::Renumbering r;
  try {
    r = nummer::renumber(read, deck.structure);
  } catch (const nummer::RenumberFault&) {
    return 0;
  }
  if (!r.reduced) {
    check(r.structure == deck.structure);
    return 0;
  }
  check(r.NBAND_after <= r.NBAND_before);
  check(nummer::scan_structure(r.structure, r.NFG).size() ==
        nummer::scan_structure(deck.structure, r.NFG).size());
  fuzzing::write_file(structure, r.structure);
  check(tools::read_deck(commands, structure).ok);
  return 0;
}
