// The in-process entry of the reader: a command text and a structure text (or two files) read
// into the model M as a run reads them, echo off, each through a line source of its own, the
// report into a text. No folder is touched and no console is read or written; the companion
// tools and the tests use this entry instead of a faked run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.hpp"

// The start of a run inside this process, as the tests and the fuzzer make it (the reader below
// needs no console): every unit forgotten, the model sized by the limits, the console read from
// in and written to out (both must live as long as the run).
void fresh_in_process_run(std::istream& in, std::ostream& out,
                          const Limits& limits = LEGACY_LIMITS);

struct DeckElement {
  int number = 0;     // IEL
  int reference = 0;  // IREF
  std::vector<int> nodes;
};

// How the reader took a line of the structure file.
enum class StructureLine {
  Skipped,           // a title, a comment, a line after ENDE or one never reached
  Keyword,           // a block's keyword (KOOR ... BELA, GELE FEDE VERS STLA EIGE) or ENDE
  Koor,              // node record
  Elem,              // element record
  ElemContinuation,  // second record of an element marked "+" (nodes 4 to 8)
  Refe,              // reference record
  RefeContinuation,  // second record of a reference marked "+" (a beam's shear values)
  Rand,              // first record of a boundary-condition entry
  RandContinuation,  // second record of an entry when NFG > 3
  Bela,              // load record
  Gele,              // first record of an end-release entry
  GeleContinuation,  // its second record when NFG > 3
  Fede,              // first record of a spring-support entry
  FedeContinuation,  // its second record when NFG > 3
  Vers,              // first record of a settlement entry
  VersContinuation,  // its second record when NFG > 3
  Stla,              // load on an element
  Eige,              // self-weight record
};

// What the reader found. The model M holds the input afterwards, as far as it was read.
struct DeckReading {
  bool ok = false;     // read whole, without an input fault and without a stop
  int status = 0;      // 0 read, 1 input faults or a stop of the reader, 2 a failure of the files
  std::string fault;   // status 2: one line naming the file and the cause (the file layer's
                       // line without the program's name, the texts under their names)
  std::string report;  // file LPT1 as the reader wrote it: its messages, as a printer stream
  int IFEHL = 0, LFMAX = 0, NBEL = 0, IVORG = 0, LF1 = 0;
  int NKN = 0, NEL = 0, NBAND = 0, NGL = 0, NRB = 0;
  std::vector<DeckElement> elements;  // the elements of file E in input order, when IFEHL is 0
  std::vector<StructureLine> structure_lines;  // line n of the structure file at n-1
};

// How the deck is read. Legacy: as a run reads it, under the legacy limits. Large: as a run of
// the large mode (--ohne-grenzen) reads it: free-field records announced with FREI are read, and
// the tables are sized by the deck itself (its records per block), so that only the program's
// checks of the numbering, the references and the names can refuse it.
enum class DeckMode { Legacy, Large };

// Reads the deck from its two texts; the names stand for them in a failure of the file layer.
DeckReading read_deck_texts(std::string_view commands, std::string_view structure,
                            std::string_view command_name = "Befehlsdatei",
                            std::string_view structure_name = "Strukturdatei",
                            DeckMode mode = DeckMode::Legacy);

// Reads the deck from its two files (the file layer's read_input_file; in the large mode a
// regular file of any size); a file that cannot be read gives status 2 and its fault, and the
// model is not touched.
DeckReading read_deck_files(const std::filesystem::path& command_file,
                            const std::filesystem::path& structure_file,
                            DeckMode mode = DeckMode::Legacy);
