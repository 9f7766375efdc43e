// Shared helpers of the sparse solver's tests: the structure in the model assembled the sparse
// way (as the large mode will do it), a dense solve to check against, and random problems.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "elements/elements.hpp"
#include "input/input.hpp"
#include "model/model.hpp"
#include "solver/solver.hpp"
#include "sparse/sparse.hpp"
#include "units/units.hpp"

namespace sparse_test {

struct ModelElement {
  int IREF = 0;
  std::vector<int> nodes;
};

// The NEL elements of file E, rewound first.
inline std::vector<ModelElement> model_elements() {
  REWIND(UNIT_E);
  std::vector<ModelElement> list;
  for (int e = 1; e <= M.NEL; ++e) {
    const ElementRecord r = read_element_record();
    ModelElement m{r.IREF, {}};
    for (int i = 1; i <= r.NKE; ++i) m.nodes.push_back(r.KNE(i));
    list.push_back(m);
  }
  return list;
}

inline std::vector<int> equations_of(const ModelElement& e) {
  std::vector<int> q;
  for (int n : e.nodes)
    for (int k = 1; k <= M.NFG; ++k) q.push_back(equation_of(n, k));
  return q;
}

// The stiffness of the structure in the model (NDIM, NFG, NKN, XKN, REF), pattern then values.
inline sparse::SymmetricMatrix assemble(const std::vector<ModelElement>& elements) {
  sparse::PatternBuilder pattern(M.NFG * M.NKN);
  for (const ModelElement& e : elements) pattern.add_element(equations_of(e));
  sparse::SymmetricMatrix K = pattern.finish();
  for (const ModelElement& e : elements) {
    for (std::size_t i = 0; i < e.nodes.size(); ++i)
      for (int j = 1; j <= M.NDIM; ++j)
        M.XE(static_cast<int>(i) + 1, j) = M.XKN(coordinate_index(e.nodes[i], j));
    element_stiffness(element_kind(reference_type_code(e.IREF)), M.XE, e.IREF);
    constexpr int rows = MAX_ELEMENT_DOFS;  // ElementStiffness, column by column
    const sparse::ElementMatrix k{M.ElementStiffness.at(1), rows,
                                  static_cast<int>(e.nodes.size()) * M.NFG};
    EXPECT_TRUE(sparse::add_element(K, k, equations_of(e)));
  }
  return K;
}

// The constrained slots of the support entries, in the order entry i, slot j, name k.
inline std::vector<sparse::ConstrainedSlot> model_slots() {
  std::vector<sparse::ConstrainedSlot> slots;
  for_each_constrained_slot([&](const ::ConstrainedSlot& s) {
    slots.push_back({equation_of(M.RBKN(s.i), s.k), M.RBWERT(s.i, s.j)});
  });
  return slots;
}

// The loads of load case LF by equation.
inline std::vector<double> model_loads(int LF, int NBEL) {
  std::vector<double> f(static_cast<std::size_t>(M.NFG * M.NKN), 0.0);
  for (int i = 1; i <= NBEL; ++i) {
    if (M.BLLF(i) != LF) continue;
    for (int k = 1; k <= M.NFG; ++k)
      f[static_cast<std::size_t>(equation_of(M.BLKN(i), k) - 1)] += M.BLWERT(i, k);
  }
  return f;
}

using Dense = std::vector<std::vector<double>>;

// The full symmetric matrix of K.
inline Dense dense_of(const sparse::SymmetricMatrix& K) {
  const auto n = static_cast<std::size_t>(K.n);
  Dense A(n, std::vector<double>(n, 0.0));
  for (std::size_t c = 0; c < n; ++c)
    for (auto p = K.column_start[c]; p < K.column_start[c + 1]; ++p) {
      const auto r = static_cast<std::size_t>(K.row[static_cast<std::size_t>(p)]);
      A[r][c] = A[c][r] = K.value[static_cast<std::size_t>(p)];
    }
  return A;
}

// Solves A x = b by Gaussian elimination with partial pivoting (an independent solve).
inline std::vector<double> dense_solve(Dense A, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t p = 0; p < n; ++p) {
    std::size_t pivot = p;
    for (std::size_t r = p + 1; r < n; ++r)
      if (std::abs(A[r][p]) > std::abs(A[pivot][p])) pivot = r;
    std::swap(A[p], A[pivot]);
    std::swap(b[p], b[pivot]);
    for (std::size_t r = p + 1; r < n; ++r) {
      const double f = A[r][p] / A[p][p];
      for (std::size_t c = p; c < n; ++c) A[r][c] -= f * A[p][c];
      b[r] -= f * b[p];
    }
  }
  for (std::size_t p = n; p-- > 0;) {
    double s = b[p];
    for (std::size_t c = p + 1; c < n; ++c) s -= A[p][c] * b[c];
    b[p] = s / A[p][p];
  }
  return b;
}

inline double largest(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::abs(x));
  return m;
}

}  // namespace sparse_test
