// ordering_for_structure: the ordering the large mode asks CHOLMOD for.
// Reads   NDIM.
// Returns PlaneMesh for a plane structure (NDIM 2), the library's trials otherwise.
// Holds   CHOLMOD's trials run AMD and, where its factor has many flops per entry, METIS beside
//         it: on the plates from 10^6 equations on that second ordering costs more than the
//         factorization. A plane structure's graph is a plane mesh: AMD there keeps the trials'
//         own choice while its factor is cheap (every plate up to 10^6 equations, and every
//         small structure, whose trials never try METIS, to the last bit), and METIS takes over
//         where AMD's factor becomes costly (from 2*10^6 equations on, where the trials take
//         METIS too). A space structure keeps the trials: there METIS's factor wins early
//         (a third of AMD's flops on the towers of 10^4 and 10^5 equations).
// Stops   never.
#include "model/model.hpp"
#include "sparse/large_mode/cholmod_solver.hpp"

sparse::Ordering ordering_for_structure() {
  return {.kind = M.NDIM == 2 ? sparse::Ordering::Kind::PlaneMesh
                              : sparse::Ordering::Kind::LibraryTrials};
}
