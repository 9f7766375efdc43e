// Helpers of the element-matrix tests: a matrix full of garbage before the call, dense reference
// matrices built by hand, and the comparison with the routine's upper triangle.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "model/model.hpp"

namespace element_tests {

// What an earlier element left in ElementStiffness.
inline constexpr double GARBAGE = -777.25;

inline void fill_garbage() {
  for (int c = 1; c <= MAX_ELEMENT_DOFS; ++c) {
    for (int r = 1; r <= MAX_ELEMENT_DOFS; ++r) M.ElementStiffness(r, c) = GARBAGE;
  }
}

// A plain row-major dense matrix, 0-based.
using Dense = std::vector<std::vector<double>>;

inline Dense zeros(int rows, int cols) {
  return Dense(static_cast<std::size_t>(rows), std::vector<double>(static_cast<std::size_t>(cols)));
}

inline Dense multiply(const Dense& a, const Dense& b) {
  Dense p = zeros(static_cast<int>(a.size()), static_cast<int>(b[0].size()));
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b[0].size(); ++j) {
      for (std::size_t k = 0; k < b.size(); ++k) p[i][j] += a[i][k] * b[k][j];
    }
  }
  return p;
}

inline Dense transpose(const Dense& a) {
  Dense t = zeros(static_cast<int>(a[0].size()), static_cast<int>(a.size()));
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < a[0].size(); ++j) t[j][i] = a[i][j];
  }
  return t;
}

// T' * k * T.
inline Dense congruent(const Dense& k, const Dense& T) {
  return multiply(transpose(T), multiply(k, T));
}

// The routine's entries r <= c of the leading n x n square agree with the symmetric reference to
// tol relative to the reference's largest entry.
inline void expect_upper_triangle_near(const Dense& ref, double tol, const std::string& what) {
  const int n = static_cast<int>(ref.size());
  double scale = 0.0;
  for (const auto& row : ref) {
    for (double v : row) scale = std::max(scale, std::abs(v));
  }
  for (int c = 1; c <= n; ++c) {
    for (int r = 1; r <= c; ++r) {
      EXPECT_NEAR(ref[r - 1][c - 1], M.ElementStiffness(r, c), tol * scale)
          << what << " entry (" << r << "," << c << ")";
    }
  }
}

// Every entry outside the upper triangle of the leading n x n square still holds GARBAGE.
inline void expect_only_upper_triangle_written(int n) {
  for (int c = 1; c <= MAX_ELEMENT_DOFS; ++c) {
    for (int r = 1; r <= MAX_ELEMENT_DOFS; ++r) {
      if (r <= c && c <= n) continue;
      EXPECT_EQ(GARBAGE, M.ElementStiffness(r, c)) << "entry (" << r << "," << c << ") written";
    }
  }
}

// The full symmetric n x n matrix the routine's upper triangle stands for.
inline Dense symmetric_from_upper(int n) {
  Dense k = zeros(n, n);
  for (int c = 1; c <= n; ++c) {
    for (int r = 1; r <= c; ++r) {
      k[r - 1][c - 1] = M.ElementStiffness(r, c);
      k[c - 1][r - 1] = M.ElementStiffness(r, c);
    }
  }
  return k;
}

// The entries r <= c of the leading n x n square: the listed ones (to 4 ulp), all others 0.0.
struct Entry {
  int r, c;
  double v;
};
inline void expect_upper_triangle(int n, std::initializer_list<Entry> listed) {
  Dense want = zeros(n, n);
  for (const Entry& e : listed) {
    ASSERT_LE(e.r, e.c) << "a listed entry below the diagonal";
    want[e.r - 1][e.c - 1] = e.v;
  }
  for (int c = 1; c <= n; ++c) {
    for (int r = 1; r <= c; ++r) {
      EXPECT_DOUBLE_EQ(want[r - 1][c - 1], M.ElementStiffness(r, c))
          << "entry (" << r << "," << c << ")";
    }
  }
}

inline double uniform(std::mt19937& rng, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(rng);
}

}  // namespace element_tests
