// fixed_end_temperature: the fixed-end forces of a temperature on a beam or bar
// (fixed_end_forces.hpp). The uniform change dT would lengthen the element by alpha*dT per unit
// of length: held, it takes the compression EA*alpha*dT, the ends pushed inwards. The difference
// dTg across a section of depth h would curve it by kappa = alpha*dTg/h, the hotter face (+local
// axis) convex: held, the ends take the constant moment EI*kappa, M1 = -EI*kappa, M2 = +EI*kappa.
#include "elements/fixed_end_forces.hpp"

EndForces fixed_end_temperature(double EA, double EI, double alpha, double dT, double dTg,
                                double h) {
  EndForces f;
  const double N = EA * alpha * dT;
  f.axial = {N, -N};
  if (dTg != 0.0) {
    const double moment = EI * alpha * dTg / h;
    f.bending = {0.0, -moment, 0.0, moment};
  }
  return f;
}
