// Structure input: the structure file reader and the element file E.
#pragma once

#include <cstdint>

#include "model/model.hpp"
#include "units/unit_numbers.hpp"

// Reads the structure file named on the console, echoes it unless flag 2 is "N", checks it and
// writes file E. Returns the error flag and the load-case range.
void EINGAB(int& IFEHL, char& flag2, int& LFMAX, int& NBEL, int& IVORG, int& LF1);

// File E: one record per element, IEL, IREF, NKE, KNE(1..NKE) as 32-bit integers.
void write_element_record(int IEL, int IREF, int NKE, const ElementNodes& KNE);
// Reads the next record of E; a missing or short record ends the run.
void read_element_record(int& IEL, int& IREF, int& NKE, ElementNodes& KNE);
