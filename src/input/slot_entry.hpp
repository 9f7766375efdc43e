// An entry of named slots (RAND, FEDE): a node, then up to six slots of a degree-of-freedom name
// and a value, read by read_slot_entry.
#pragma once

#include <string_view>

#include "format/format_text.hpp"
#include "model/model.hpp"
#include "input/reader_state.hpp"

struct SlotEntry {
  int KN = 0;                   // Knotennummer: the node
  Table<Name2, MAX_FG> name;    // the slots' degree-of-freedom names
  Table<double, MAX_FG> value;  // and their values
};

// Reads one entry into e: its record and, with more than three degrees of freedom, the
// continuation (a free-field entry is one record with all six slots); marker is column 1 of the
// last record read. False when a record cannot be read: the block ends there.
bool read_slot_entry(ReaderState& S, std::string_view block, const FormatText& record,
                     const FormatText& continuation, char& marker, SlotEntry& e);
