// Reference beams built by hand from the textbook local matrices, for the element-matrix tests
// (T'*k*T) and the end-force tests (k*T*u).
#pragma once

#include <array>
#include <cmath>

#include "stiffness_check.hpp"

namespace element_tests {

// Plane beam, local u along the axis, v turned +90 degrees, rotation; both ends. With the shear
// ratio phi = 12EI/(GA L^2) the Timoshenko beam (Przemieniecki's matrix), phi = 0 Bernoulli's.
inline Dense plane_beam_local(double L, double E, double A, double I, double phi = 0.0) {
  const double s = 1 + phi;
  const double a = E * A / L, b12 = 12 * E * I / (L * L * L) / s, b6 = 6 * E * I / (L * L) / s;
  const double b4 = (4 + phi) * E * I / L / s, b2 = (2 - phi) * E * I / L / s;
  return {{a, 0, 0, -a, 0, 0}, {0, b12, b6, 0, -b12, b6},   {0, b6, b4, 0, -b6, b2},
          {-a, 0, 0, a, 0, 0}, {0, -b12, -b6, 0, b12, -b6}, {0, b6, b2, 0, -b6, b4}};
}

// Global to local at both ends of a plane beam with direction (c, s).
inline Dense plane_beam_rotation(double c, double s) {
  Dense T = zeros(6, 6);
  for (int n = 0; n < 2; ++n) {
    T[3 * n][3 * n] = c;
    T[3 * n][3 * n + 1] = s;
    T[3 * n + 1][3 * n] = -s;
    T[3 * n + 1][3 * n + 1] = c;
    T[3 * n + 2][3 * n + 2] = 1;
  }
  return T;
}

using Point = std::array<double, 3>;
using Axes = std::array<Point, 3>;  // rows: local x, y, z in global components

struct Section {
  double E, A, nu, Iz, Iy, J;
};

inline double distance(const Point& a, const Point& b) {
  return std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) +
                   (b[2] - a[2]) * (b[2] - a[2]));
}

// Local x from a to b, y horizontal and perpendicular (global Y for a vertical beam), z = x cross
// y.
inline Axes space_beam_axes(const Point& a, const Point& b) {
  const double L = distance(a, b);
  const Point x = {(b[0] - a[0]) / L, (b[1] - a[1]) / L, (b[2] - a[2]) / L};
  const double h = std::hypot(x[0], x[1]);
  const Point y = h == 0.0 ? Point{0, 1, 0} : Point{-x[1] / h, x[0] / h, 0};
  const Point z = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
  return {x, y, z};
}

// Space beam, order u v w rx ry rz of each end, local axes; phi_y, phi_z the shear ratios of
// the shear along y (bending with Iz) and along z (with Iy), 0: Bernoulli's.
inline Dense space_beam_local(double L, const Section& s, double phi_y = 0.0, double phi_z = 0.0) {
  Dense k = zeros(12, 12);
  const double G = s.E / (2.0 * (1.0 + s.nu));
  auto pair = [&k](int i, int j, double v) {  // +v on both diagonals, -v between the ends
    k[i][i] += v;
    k[j][j] += v;
    k[i][j] -= v;
    k[j][i] -= v;
  };
  pair(0, 6, s.E * s.A / L);
  pair(3, 9, G * s.J / L);
  // Bending: the plane beam pattern on (deflection, rotation) of both ends; in the x-z plane the
  // rotation about y turns the other way, so its rows and columns change sign.
  auto bending = [&k, L](const int(&dof)[4], double EI, double sign, double f) {
    const double n = 4 + f, m = 2 - f;
    const double P[4][4] = {{12 / (L * L * L), 6 / (L * L), -12 / (L * L * L), 6 / (L * L)},
                            {6 / (L * L), n / L, -6 / (L * L), m / L},
                            {-12 / (L * L * L), -6 / (L * L), 12 / (L * L * L), -6 / (L * L)},
                            {6 / (L * L), m / L, -6 / (L * L), n / L}};
    const double D[4] = {1, sign, 1, sign};
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) k[dof[i]][dof[j]] += D[i] * D[j] * P[i][j] * EI / (1 + f);
    }
  };
  bending({1, 5, 7, 11}, s.E * s.Iz, 1.0, phi_y);
  bending({2, 4, 8, 10}, s.E * s.Iy, -1.0, phi_z);
  return k;
}

// Global to local for the four blocks of three (translations and rotations of each end).
inline Dense space_beam_rotation(const Axes& lambda) {
  Dense T = zeros(12, 12);
  for (int b = 0; b < 4; ++b) {
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) T[3 * b + i][3 * b + j] = lambda[i][j];
    }
  }
  return T;
}

}  // namespace element_tests
