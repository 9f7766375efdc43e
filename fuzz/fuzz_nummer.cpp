// libFuzzer target: the deck rewriting of tragwerk-nummer. The input is a deck (see
// deck_input.hpp). Findings besides crashes and sanitizer reports: the lines with the kinds the
// reader took them for must give back the file unchanged; a deck the program reads without faults is either refused by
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
  check(nummer::join_lines(nummer::split_structure(deck.structure, read.structure_lines)) ==
        deck.structure);
  if (!read.ok) return 0;

  nummer::Renumbering r;
  try {
    r = nummer::renumber(read, deck.structure);
  } catch (const nummer::RenumberFault&) { return 0; }
  if (!r.reduced) {
    check(r.structure == deck.structure);
    return 0;
  }
  check(r.NBAND_after <= r.NBAND_before);
  fuzzing::write_file(structure, r.structure);
  const tools::DeckRead again = tools::read_deck(commands, structure);
  check(again.ok);
  check(nummer::split_structure(r.structure, again.structure_lines).size() ==
        nummer::split_structure(deck.structure, read.structure_lines).size());
  return 0;
}
