// The large mode's phases after the size report, on the sparse solver: the program's model in,
// the program's reports out. Only tragwerk_large links them; the legacy program does without.
#pragma once

#include "driver/driver.hpp"

// GESAMT, RAND, CHOLBA and every load case of the large mode (see unbounded_phases.cpp).
void UNBOUNDED_PHASES(const RunOptions& options, const StructureInput& input,
                      ResultListener* listener);
