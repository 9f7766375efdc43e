// The data of one element as the assembly and the element results see it: its node
// coordinates from XKN and the type code of its reference.
// Reads   XKN, NDIM; REF(n,1).
// Writes  XE (load_element_coordinates).
#include <cassert>

#include "elements/elements.hpp"

void load_element_coordinates(const ElementNodes& KNE, int NKE) {
  // A node's coordinates lie side by side in XKN: two or three copies per node, no loop over j.
  const int NDIM = M.NDIM;
  assert(NDIM == 2 || NDIM == 3);
  for (int i = 1; i <= NKE; ++i) {
    assert(1 <= KNE(i) && KNE(i) <= M.NKN);
    const double* x = M.XKN.at(coordinate_index(KNE(i), 1));
    M.XE(i, 1) = x[0];
    M.XE(i, 2) = x[1];
    if (NDIM == 3) M.XE(i, 3) = x[2];
  }
}

double reference_type_code(int n) { return 1 <= n && n <= M.limits.references ? M.REF(n, 1) : 0.0; }
