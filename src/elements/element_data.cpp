// The data of one element as the assembly and the element results see it: its node
// coordinates from XKN and the type code of its reference.
// Reads   XKN, NDIM; REF(n,1).
// Writes  XE (load_element_coordinates).
#include <cassert>

#include "elements/elements.hpp"

void load_element_coordinates(const ElementNodes& KNE, int NKE) {
  for (int i = 1; i <= NKE; ++i) {
    assert(1 <= KNE(i) && KNE(i) <= M.NKN);
    for (int j = 1; j <= M.NDIM; ++j) M.XE(i, j) = M.XKN(coordinate_index(KNE(i), j));
  }
}

double reference_type_code(int n) { return 1 <= n && n <= M.limits.references ? M.REF(n, 1) : 0.0; }
