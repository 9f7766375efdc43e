// element_kind: the element kind of a reference's type code, for the assembly and the element
// results alike, so that every element reaches the result operation of the routine that
// assembled it.
// Reads   NFG.
// Holds   exact equality tests of the stored real, in the order 4.0, 1.0, 9.0. A kind is given
//         only where its element square is the NKE*NFG square the assembly reads: a truss with
//         NFG 2, 3 or 6, a triangle with NFG 2, a plane beam with NFG 3, a space beam with NFG 6.
//         Every other pair is Unsupported.
#include "elements/elements.hpp"

ElementKind element_kind(double type_code) {
  if (type_code == TYPE_BAR) {
    return (M.NFG == 2 || M.NFG == 3 || M.NFG == 6) ? ElementKind::Truss : ElementKind::Unsupported;
  }
  if (type_code == TYPE_TRIANGLE)
    return M.NFG == 2 ? ElementKind::Triangle : ElementKind::Unsupported;
  if (type_code == TYPE_BEAM) {
    if (M.NFG == 3) return ElementKind::PlaneBeam;
    if (M.NFG == 6) return ElementKind::SpaceBeam;
  }
  return ElementKind::Unsupported;
}
