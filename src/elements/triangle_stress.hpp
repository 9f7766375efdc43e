// The constant stresses of a plane triangle in plane stress from its corner translations: the
// one formula behind the report's triangle lines (SPA1) and the stress colours of tragwerk-plot.
#pragma once

#include <array>

struct TriangleStress {
  double sxx = 0.0, syy = 0.0, txy = 0.0;  // SIGMAXX, SIGMAYY, TAUXY; tension positive
  double sv = 0.0;                         // the equivalent (von Mises) stress SIGV
};

// Corners (x(p), y(p)) with translations (u(p), v(p)), p = 0..2, either way round. A triangle of
// zero area or nu = +-1 gives values that are not finite.
TriangleStress triangle_stress(const std::array<double, 3>& x, const std::array<double, 3>& y,
                               const std::array<double, 3>& u, const std::array<double, 3>& v,
                               double E, double nu);
