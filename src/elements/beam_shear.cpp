// beam_shear: the shear stiffness of a beam reference and the shear ratio of a beam of it
// (elements.hpp), the one place the REFE continuation's values are given their meaning.
// Reads   REF(n,2) E and REF(n,4) nu of a space beam; QREF(n,1..2) of reference n.
// Holds   G = E / (2 (1 + nu)); a plane beam's nu is its continuation's second value, a space
//         beam's the nu of its torsion. A shear area of 0 gives 0: rigid in shear, the
//         Bernoulli beam. phi = 12 E I / (G A_Q L^2) is the bending stiffness of the beam over
//         its shear stiffness; phi = 0 exactly when G A_Q = 0.
#include "elements/elements.hpp"

double beam_shear_stiffness(ElementKind kind, int n, int axis) {
  const bool plane = kind == ElementKind::PlaneBeam;
  const double area = plane || axis == 2 ? M.QREF(n, 1) : M.QREF(n, 2);
  if (!(area > 0.0)) return 0.0;
  const double nu = plane ? M.QREF(n, 2) : M.REF(n, 4);
  const double G = M.REF(n, 2) / (2.0 * (1.0 + nu));
  return G * area;
}

double beam_shear_ratio(double EI, double GA, double L) {
  if (GA == 0.0) return 0.0;
  return 12.0 * EI / (GA * L * L);
}
