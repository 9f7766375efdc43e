// The companion tools read a deck with the program's own reader: the command file and the
// structure file, echo off, in a private temporary folder, so that the user's folder gets no
// work file and no report. The reader's messages come back as plain text lines.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct DeckElement {
  int number = 0;     // IEL
  int reference = 0;  // IREF
  std::vector<int> nodes;
};

struct DeckRead {
  bool ok = false;          // read without input faults, and no stop
  std::string messages;     // the reader's report, as printed (plain lines)
  int IFEHL = 0, LFMAX = 0, NBEL = 0, IVORG = 0, LF1 = 0;
  std::vector<DeckElement> elements;  // the elements of file E, in input order
};

// Reads both files; the structure model M holds the input afterwards (also after faults, as
// far as it was read). Throws std::runtime_error when a file cannot be read at all.
DeckRead read_deck(const std::filesystem::path& command_file,
                   const std::filesystem::path& structure_file);

}  // namespace tools
