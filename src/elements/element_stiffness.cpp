// element_stiffness: fills ElementStiffness for an element of the given kind by its routine,
// with the values of its reference n.
// Reads   XE, REF(n,2..7), NFG (through STAB).
// Writes  ElementStiffness, as the routine of the kind writes it.
// Holds   the kind is one of the four element kinds and n a reference number 1..20.
#include <cassert>

#include "elements/elements.hpp"

void element_stiffness(ElementKind kind, const ElementCoordinates& XE, int n) {
  assert(1 <= n && n <= M.limits.references);
  const auto& R = M.REF;
  switch (kind) {
    case ElementKind::Truss: STAB(XE, R(n, 2), R(n, 3)); break;
    case ElementKind::Triangle: DREI(XE, R(n, 2), R(n, 3), R(n, 4)); break;
    case ElementKind::PlaneBeam: BALK2(XE, R(n, 2), R(n, 3), R(n, 4)); break;
    case ElementKind::SpaceBeam:
      BALK3(XE, R(n, 2), R(n, 3), R(n, 4), R(n, 5), R(n, 6), R(n, 7));
      break;
    case ElementKind::Unsupported: assert(false); break;
  }
}
