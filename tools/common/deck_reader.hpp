// The companion tools read a deck with the program's own reader, through its in-process entry
// (in_process/in_process.hpp): echo off, the user's folder untouched. The reader's messages come
// back as the plain text lines a printer prints.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "in_process/in_process.hpp"

namespace tools {

struct DeckRead : DeckReading {
  std::string messages;  // the reader's report, as printed (plain lines)
};

// Reads both files; the structure model M holds the input afterwards (also after faults, as
// far as it was read). Throws FileFault when a file cannot be read at all.
// mode Large reads as tragwerk --ohne-grenzen does: free-field records, no legacy limits.
DeckRead read_deck(const std::filesystem::path& command_file,
                   const std::filesystem::path& structure_file, DeckMode mode = DeckMode::Legacy);

// The same for a deck given as its two texts, named in a failure as the files they came from.
DeckRead read_deck_texts(std::string_view commands, std::string_view structure,
                         std::string_view command_name, std::string_view structure_name,
                         DeckMode mode = DeckMode::Legacy);

}  // namespace tools
