// rigid_body_modes: the near null space of the structure's stiffness, for the multigrid.
// Reads   NKN, NDIM, NFG, XKN; which equations are constrained (own_diagonal not 0.0).
// Writes  system.null_vectors and system.null_space, vector by vector over the equations:
//         NDIM translations, then the rotations (one in the plane, three in space) as
//         u = theta x (x - centre) on the translation degrees of freedom and theta on a beam's
//         rotation degrees of freedom (degrees of freedom u, v[, w] then the rotations, as the
//         element routines number them).
// Holds   measured from the centre of the nodes, so that the vectors are of one scale; a kind of
//         node this cannot name (NFG neither NDIM nor a beam's) gets the translations alone.
//         Zero on every constrained equation. PETSc orthonormalizes them.
// Stops   never.
#include <algorithm>
#include <cstddef>

#include "model/model.hpp"
#include "sparse/petsc/petsc_solver.hpp"

namespace {

// Whether node degrees of freedom NFG in NDIM dimensions carry rotations the modes may name.
bool rotations_named(int NDIM, int NFG) {
  if (NDIM == 2) return NFG == 2 || NFG == 3;
  return NDIM == 3 && (NFG == 3 || NFG == 6);
}

}  // namespace

void rigid_body_modes(const std::vector<double>& own_diagonal, petsc_backend::System& system) {
  const int NDIM = M.NDIM, NFG = M.NFG;
  const bool rotations = rotations_named(NDIM, NFG);
  const int translations = std::min(NDIM, NFG);
  const int turns = rotations ? (NDIM == 2 ? 1 : 3) : 0;
  const auto rows = static_cast<std::size_t>(system.rows);
  system.null_vectors = translations + turns;
  system.null_space.assign(rows * static_cast<std::size_t>(system.null_vectors), 0.0);
  auto at = [&](int mode, int n, int k) -> double& {
    return system.null_space[static_cast<std::size_t>(mode) * rows +
                             static_cast<std::size_t>(equation_of(n, k) - 1)];
  };

  double centre[3] = {0.0, 0.0, 0.0};
  for (int n = 1; n <= M.NKN; ++n)
    for (int i = 1; i <= NDIM; ++i) centre[i - 1] += M.XKN(coordinate_index(n, i)) / M.NKN;

  for (int n = 1; n <= M.NKN; ++n) {
    double x[3] = {0.0, 0.0, 0.0};
    for (int i = 1; i <= NDIM; ++i) x[i - 1] = M.XKN(coordinate_index(n, i)) - centre[i - 1];
    for (int k = 1; k <= translations; ++k) at(k - 1, n, k) = 1.0;
    if (turns == 1) {  // about Z: (-y, x), and the rotation itself
      at(translations, n, 1) = -x[1];
      at(translations, n, 2) = x[0];
      if (NFG == 3) at(translations, n, 3) = 1.0;
    }
    if (turns == 3) {
      for (int a = 0; a < 3; ++a) {  // theta the unit vector of axis a: theta x x
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        at(translations + a, n, b + 1) = -x[c];
        at(translations + a, n, c + 1) = x[b];
        if (NFG == 6) at(translations + a, n, 4 + a) = 1.0;
      }
    }
  }
  for (int mode = 0; mode < system.null_vectors; ++mode)
    for (std::size_t q = 0; q < rows; ++q)
      if (own_diagonal[q] != 0.0)
        system.null_space[static_cast<std::size_t>(mode) * rows + q] = 0.0;
}
