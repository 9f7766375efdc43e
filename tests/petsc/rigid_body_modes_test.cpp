// rigid_body_modes: every mode is a motion without strain of each element kind (K*m = 0 to
// rounding), there are as many as the kind's rigid motions, and none moves a constrained
// equation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "elements/elements.hpp"
#include "model/model.hpp"
#include "sparse/petsc/petsc_solver.hpp"

namespace {

// Builds a one-element model for each element kind and checks rigid_body_modes against that
// element's own stiffness matrix. The test copies a table entry into the global model M, and the
// entry's callback then fills M.ElementStiffness. The modes are computed twice on that model,
// first with all equations free and then with one held, and the free result is the reference for
// the held one.
struct Kind {
  const char* name;
  int NDIM, NFG;
  std::vector<std::array<double, 3>> nodes;
  std::function<void()> stiffness;  // ElementStiffness from M.XE
  // Three in the plane (two shifts, one turn), six in space. SpaceBar counts six too, though a
  // turn about its own axis moves neither node, so its modes are not linearly independent.
  int modes;
};

std::vector<Kind> kinds() {
  return {
      {"PlaneBar", 2, 2, {{1, 2, 0}, {5, -1, 0}}, [] { STAB(M.XE, 2.1e8, 0.01); }, 3},
      {"SpaceBar", 3, 3, {{1, 2, 3}, {4, -1, 5}}, [] { STAB(M.XE, 2.1e8, 0.01); }, 6},
      {"PlaneTriangle",
       2,
       2,
       {{0, 0, 0}, {4, 1, 0}, {1, 3, 0}},
       [] { DREI(M.XE, 0.2, 3e4, 0.2); },
       3},
      {"PlaneBeam", 2, 3, {{1, 2, 0}, {5, -1, 0}}, [] { BALK2(M.XE, 2.1e8, 0.01, 1e-4, 0.0); }, 3},
      {"PlaneShearBeam",
       2,
       3,
       {{1, 2, 0}, {5, -1, 0}},
       [] { BALK2(M.XE, 2.1e8, 0.01, 1e-4, 6.7e5); },
       3},
      {"PlaneQuadrilateral",
       2,
       2,
       {{0, 0, 0}, {4, 1, 0}, {5, 4, 0}, {1, 3, 0}},
       [] { VIER4(M.XE, 0.2, 3e4, 0.2); },
       3},
      {"SpaceBeam",
       3,
       6,
       {{1, 2, 3}, {4, -1, 5}},
       [] { BALK3(M.XE, 2.1e8, 0.01, 0.3, 1e-4, 2e-4, 3e-4, 0.0, 0.0); },
       6},
      {"SpaceShearBeam",
       3,
       6,
       {{1, 2, 3}, {4, -1, 5}},
       [] { BALK3(M.XE, 2.1e8, 0.01, 0.3, 1e-4, 2e-4, 3e-4, 6.7e5, 5.1e5); },
       6},
  };
}

void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

class RigidBodyModes : public ::testing::TestWithParam<Kind> {};

TEST_P(RigidBodyModes, MoveEveryKindWithoutStrainAndLeaveConstrainedEquationsAlone) {
  const Kind& k = GetParam();
  reset_model();
  M.NDIM = k.NDIM;
  M.NFG = k.NFG;
  M.NKN = static_cast<int>(k.nodes.size());
  M.NGL = M.NKN * M.NFG;
  // The coordinates go in twice: the stiffness callbacks read M.XE, while rigid_body_modes is
  // handed none and has to find them in the model.
  for (int n = 1; n <= M.NKN; ++n)
    for (int i = 1; i <= M.NDIM; ++i) {
      M.XKN(coordinate_index(n, i)) = k.nodes[static_cast<std::size_t>(n - 1)][i - 1];
      M.XE(n, i) = k.nodes[static_cast<std::size_t>(n - 1)][i - 1];
    }
  k.stiffness();
  // Only entries with row <= column are read, so K(3, 1) comes from ElementStiffness(1, 3).
  const auto K = [](int r, int c) {
    return r <= c ? M.ElementStiffness(r, c) : M.ElementStiffness(c, r);
  };
  double largest = 0.0;
  for (int r = 1; r <= M.NGL; ++r)
    for (int c = r; c <= M.NGL; ++c) largest = std::max(largest, std::abs(K(r, c)));

  petsc_backend::System free;
  free.rows = M.NGL;
  rigid_body_modes(std::vector<double>(static_cast<std::size_t>(M.NGL), 0.0), free);
  ASSERT_EQ(k.modes, free.null_vectors);
  for (int m = 0; m < free.null_vectors; ++m) {
    const double* v = free.null_space.data() + m * M.NGL;
    // The entry of largest magnitude, sign kept. The check on it rules out a zero mode, which
    // would pass the force test trivially.
    const double size = *std::max_element(
        v, v + M.NGL, [](double a, double b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(size), 0.5) << "mode " << m;
    for (int r = 1; r <= M.NGL; ++r) {
      double force = 0.0;
      for (int c = 1; c <= M.NGL; ++c) force += K(r, c) * v[c - 1];
      // The bound is relative, 1e-11 of the largest stiffness times the mode's largest entry, so
      // one limit suits moduli of 3e4 and 2.1e8.
      EXPECT_LE(std::abs(force), 1e-12 * largest * 10 * std::abs(size))
          << "mode " << m << " equation " << r;
    }
  }

  // Equation 2 constrained: no mode moves it, the others keep their values.
  std::vector<double> own(static_cast<std::size_t>(M.NGL), 0.0);
  own[1] = 1.0;
  petsc_backend::System held;
  held.rows = M.NGL;
  rigid_body_modes(own, held);
  // The comparison is exact: holding an equation may only zero its slot, and reordering or
  // rescaling the modes would fail here.
  for (int m = 0; m < held.null_vectors; ++m)
    for (int q = 0; q < M.NGL; ++q)
      EXPECT_EQ(q == 1 ? 0.0 : free.null_space[static_cast<std::size_t>(m * M.NGL + q)],
                held.null_space[static_cast<std::size_t>(m * M.NGL + q)]);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RigidBodyModes, ::testing::ValuesIn(kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
