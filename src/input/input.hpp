// Structure input: the structure file reader and the element file E.
#pragma once

#include <string_view>

#include <cstdint>

#include "model/model.hpp"
#include "units/unit_numbers.hpp"

// What the structure input hands to the rest of the run.
struct StructureInput {
  int IFEHL = 0;  // 1: a fault was reported, the run stops after the size report
  int LFMAX = 0;  // highest load case
  int NBEL = 0;   // load records of a complete BELA block
  int IVORG = 0;  // 1: a prescribed displacement is not zero
  int LF1 = 0;    // load case of the first load record
};

class LineSource;

// Reads the structure file from its lines, echoes it when echo (flag 2 not "N"), checks it and
// writes file E (connected by the caller). extended: the large mode, where a block's keyword
// line may announce free-field records ("KOOR FREI") that carry numbers above 9,999; without it
// every deck reads as the legacy reader reads it.
StructureInput EINGAB(LineSource& lines, bool echo, bool extended = false);

// Whether a block's keyword line ("KOOR FREI") announces free-field records for its block.
bool announces_free_records(std::string_view keyword_line);

// The node fields of a fixed ELEM record "(A1,I4,5I5)": an element of the record has 1 to 3 nodes.
// A record marked "+" in column 1 is continued by a record "(A1,I4,7I5)" whose columns 2-15 are
// blank and whose node fields hold nodes 4 to 8: such an element has 4 to 8 nodes. A free-field
// record holds all MAX_ELEMENT_NODES node fields.
inline constexpr int ELEM_RECORD_NODES = 3;
inline constexpr int ELEM_CONTINUATION_NODES = 5;
inline constexpr char ELEM_CONTINUED = '+';
// Column 1 of a REFE record continued by a record with the beam's shear values.
inline constexpr char REFE_CONTINUED = '+';

// File E: one record per element, IEL, IREF, NKE, KNE(1..NKE) as 32-bit integers, NKE at most
// MAX_ELEMENT_NODES.
// Returns the record as written, as read_element_record will read it back.
ElementRecord write_element_record(int IEL, int IREF, int NKE, const ElementNodes& KNE);
// Reads the next record of E; a missing or short record ends the run.
ElementRecord read_element_record();
