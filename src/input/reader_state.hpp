// The structure-file reader: the state EINGAB keeps for its one call and the block routines it
// runs. Each block routine reads its data records from the lines up to the record with "*" in
// column 1, echoes them unless the echo is off, reports its faults and returns to the dispatcher.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/format.hpp"

class LineSource;

struct ReaderState {
  LineSource* lines = nullptr;  // the structure file's lines, handed to EINGAB

  bool echo = true;           // flag 2 is not "N"
  bool extended = false;      // the large mode: a keyword line may announce free-field records
  bool free_records = false;  // the current block's keyword line announced them ("KOOR FREI")
  int IFEHL = 0;              // 1 as soon as one fault has been reported
  int NZEILE = 0;             // lines of the structure file read so far: the number of the last one

  // A block counts as started as soon as its keyword line is met.
  bool koor_started = false;
  bool elem_started = false;
  bool refe_started = false;
  bool rand_started = false;
  bool bela_started = false;

  // Numbering checksums; 64 bits, so that no record count makes them wrap.
  std::int64_t node_sum = 0;     // node numbers read in KOOR (those from 1 up)
  std::int64_t element_sum = 0;  // element numbers read in ELEM

  // ELEM defaults and the band width.
  int previous_reference = 1;   // IREF taken by a record whose reference field is 0 or blank
  int previous_node_count = 2;  // NKE taken by a record whose node-count field is 0 or blank
  int D = 1;                    // largest node-number difference inside one element so far

  // Values handed back to the run driver.
  int IVORG = 0;  // 1: a prescribed displacement is not zero
  int LFMAX = 0;  // highest load case
  int NBEL = 0;   // load records of a complete BELA block
  int LF1 = 0;    // load case of the first load record

  int loads_stored = 0;     // load records in BLKN, BLLF, BLWERT, also of a block cut short
  int boundary_stored = 0;  // RAND entries in RBKN, RBNAME, RBWERT, also of a block cut short

  // Notes on standard error beside the report (input_notes.hpp).
  bool hint_given = false;  // the hint to the run's first fault is written
  int warnings = 0;         // warnings about suspicious records written
  struct SkippedLine {
    int line = 0;      // its number
    std::string head;  // its columns 1-4
  };
  std::vector<SkippedLine> lookalikes;  // skipped lines that look like a keyword or *DRU, *TYP
};

// The blocks, run by the dispatcher when it meets their keyword line.
void KOOR(ReaderState& S);
void ELEM(ReaderState& S);
void REFE(ReaderState& S);
void RAND(ReaderState& S);
void BELA(ReaderState& S);
void GELE(ReaderState& S);  // optional blocks: end releases and spring supports
void FEDE(ReaderState& S);

// After the whole input: the releases against the elements, the springs against the nodes and
// the rigid supports (each message names the entry's line).
void check_releases(ReaderState& S);
void check_springs(ReaderState& S);
void STLA(ReaderState& S);  // optional: the element loads, self-weight, settlements
void EIGE(ReaderState& S);
void VERS(ReaderState& S);
// The fields a record of the block's FORMAT fmt (items with the mark) gives: the number of the
// last field after the mark that is not blank, in the fixed columns or free-field.
int fields_given(std::string_view record, bool free, std::string_view fmt, std::size_t items);
// After the whole input: the element loads against the elements, their nodes and the load cases.
void check_element_loads(ReaderState& S);
// After the element loads: the self-weight (turned into element loads) and the settlements.
void check_self_weight(ReaderState& S);
void check_settlements(ReaderState& S);
// Then ELEMENT_LOAD_ORDER of all the element loads.
void order_element_loads();

// Reads one data record of a block from the lines and counts its line. A field that cannot be
// converted is reported with its line number, sets IFEHL and returns false: the block ends
// there. End of file inside a block ends the run: its last record lacked the "*".
// In a block announced with FREI the record is a free-field one instead (read_free_record).
bool read_data_record(ReaderState& S, std::string_view block, const FormatText& fmt,
                      std::span<const InItem> items);

// Free-field records, read only in the large mode in a block whose keyword line reads
// "KOOR FREI" (column 5 blank, then the word FREI and nothing else). Column 1 is the mark as in
// the fixed record, column 2 a comma; then the fields of the fixed record in its order, each
// ended by a comma or by the end of the line, blanks and tabs around a field ignored. Numbers follow the
// fixed fields' rules (blanks inside ignored, an empty field is 0, F without a point is an
// integer); integers are at most FREE_INTEGER_LIMIT in size. A name (A2) is its text, at most
// two characters. Fields left out at the end read as blank fields; more fields than the block
// reads, a field wider than a FORMAT field can be, or a missing comma in column 2 are a read
// error like a field that does not convert. The comma in column 2 is what makes such a record
// unreadable in the fixed columns: the legacy reader reports it instead of misreading it.
inline constexpr int FREE_INTEGER_LIMIT = 99'999'999;
bool read_free_record(ReaderState& S, std::string_view block, std::string_view fmt,
                      std::span<const InItem> items);
// Converts one free-field record into the items; false where the fixed reader has a read error.
bool convert_free_record(std::string_view record, std::span<const InItem> items);
// The read-error message for line NZEILE, and IFEHL = 1. The large mode widens the line number
// where five columns cannot hold it; the legacy mode prints it as it always did.
void report_read_error(ReaderState& S);
// The end of the file inside a block: the file layer ends the run.
[[noreturn]] void end_of_file_in_block(const ReaderState& S, std::string_view block);
