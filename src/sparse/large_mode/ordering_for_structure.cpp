// ordering_for_structure: the ordering the large mode asks CHOLMOD for.
// Reads   NDIM.
// Returns MinimumDegree for a plane structure (NDIM 2), the library's trials otherwise.
// Holds   a plane structure's graph is a plane mesh, on which AMD's factor is as small as nested
//         dissection's (measured on the plates of 10^5 to 10^7 equations: METIS's flops within
//         2 %, its factor within 1 %) and on which CHOLMOD's default itself keeps AMD's ordering
//         up to 10^6 equations; but from about 10^6 equations on the default tries METIS as well,
//         at more cost than the factorization. AMD alone gives the default's AMD permutation,
//         so every plane structure the default ordered by AMD keeps its factor to the last bit.
//         A space structure keeps the trials: there METIS's factor takes a third of AMD's flops.
// Stops   never.
#include "model/model.hpp"
#include "sparse/large_mode/cholmod_solver.hpp"

sparse::Ordering ordering_for_structure() {
  return M.NDIM == 2 ? sparse::Ordering::MinimumDegree : sparse::Ordering::LibraryTrials;
}
