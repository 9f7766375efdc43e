// The large mode's phases after the size report, on the sparse solver: the program's model in,
// the program's reports out. Only tragwerk_large links them; the legacy program does without.
#pragma once

#include <vector>

#include "driver/driver.hpp"
#include "sparse/sparse.hpp"

// GESAMT, RAND, CHOLBA and every load case of the large mode (see unbounded_phases.cpp).
void UNBOUNDED_PHASES(const RunOptions& options, const StructureInput& input,
                      ResultListener* listener);

// Its assembly, also for the benchmark that hands the same matrix to CHOLMOD directly: the
// stiffness of the elements of file E, and RAND1's slots (both stop as GESAMT and RAND1 stop).
sparse::SymmetricMatrix assemble_stiffness();
std::vector<sparse::ConstrainedSlot> constrained_slots();
