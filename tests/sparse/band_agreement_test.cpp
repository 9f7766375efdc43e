// The sparse path beside the band solver on the same structures, in one process: the assembled
// matrix equals file G value for value, and the displacements of the penalty supports (held
// and prescribed) equal the band solver's to 1e-10 of the largest and the dense reference
// solve's (supports eliminated exactly) to 1e-9; the support reactions equal the band path's.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solver/solver_fixture.hpp"
#include "sparse_support.hpp"
#include "support/dense_reference.hpp"

namespace {

using solver_test::SolverTest;

class BandAgreement : public SolverTest {
 protected:
  // A plate of triangles, nx x ny nodes numbered row by row, held along its left edge, one
  // node of the right edge pulled by a prescribed displacement; loads in two load cases.
  void plate(int nx, int ny) {
    problem(2, {"UX", "UY"});
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) node(j * nx + i + 1, {1.5 * i, 1.0 * j + 0.1 * i});
    reference(1, 1.0, {0.2, 2.1e5, 0.3});
    std::vector<std::pair<int, std::vector<int>>> list;
    for (int j = 0; j + 1 < ny; ++j)
      for (int i = 0; i + 1 < nx; ++i) {
        const int a = j * nx + i + 1, b = a + 1, c = a + nx, d = c + 1;
        list.push_back({1, {a, b, d}});
        list.push_back({1, {a, d, c}});
      }
    elements(list);
    for (int j = 0; j < ny; ++j) support(j * nx + 1, {{"UX", 0.0}, {"UY", 0.0}});
    support(nx * ny, {{"UX", 0.002}});
    load(nx, 1, {0.0, -50.0});
    load(nx * (ny / 2), 1, {20.0, 10.0});
    load(nx, 2, {35.0, 0.0});
  }

  // A space frame of beams: a 2 x 2 bay grid of columns, storeys high, floor beams both ways;
  // the ground nodes clamped, one with a prescribed settlement; wind and a floor load.
  void frame(int storeys) {
    problem(3, {"UX", "UY", "UZ", "RX", "RY", "RZ"});
    const int per_floor = 9;
    for (int s = 0; s <= storeys; ++s)
      for (int k = 0; k < per_floor; ++k)
        node(s * per_floor + k + 1, {4.0 * (k % 3), 5.0 * (k / 3), 3.2 * s});
    reference(1, 9.0, {2.1e8, 0.01, 0.3, 8.0e-5, 4.0e-5, 1.0e-6});
    reference(2, 9.0, {2.1e8, 0.006, 0.3, 5.0e-5, 2.0e-5, 6.0e-7});
    std::vector<std::pair<int, std::vector<int>>> list;
    for (int s = 1; s <= storeys; ++s)
      for (int k = 0; k < per_floor; ++k) {
        const int top = s * per_floor + k + 1;
        list.push_back({1, {top - per_floor, top}});
        if (k % 3 != 2) list.push_back({2, {top, top + 1}});
        if (k / 3 != 2) list.push_back({2, {top, top + 3}});
      }
    elements(list);
    for (int k = 1; k <= per_floor; ++k)
      support(k, {{"UX", 0.0},
                  {"UY", 0.0},
                  {"UZ", k == 5 ? -0.004 : 0.0},
                  {"RX", 0.0},
                  {"RY", 0.0},
                  {"RZ", 0.0}});
    const int roof = storeys * per_floor;
    load(roof + 1, 1, {12.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    load(roof + 5, 1, {0.0, 0.0, -80.0, 0.0, 0.0, 3.0});
    load(roof - 2, 2, {0.0, -9.0, 0.0, 1.5, 0.0, 0.0});
  }

  // Every value of K against band row L of file G: column LC of row L is value LC-L+1.
  void expect_equal_to_file_G(const sparse::SymmetricMatrix& K) {
    for (int L = 1; L <= M.NGL; ++L) {
      const std::vector<double> band = row(L);
      for (int m = 1; m <= M.NBAND && L + m - 1 <= M.NGL; ++m) {
        const sparse::Index p = K.position(L - 1, L + m - 2);
        const double sparse_value = p < 0 ? 0.0 : K.value[static_cast<std::size_t>(p)];
        ASSERT_EQ(band[static_cast<std::size_t>(m - 1)], sparse_value)
            << "row " << L << " column " << L + m - 1;
      }
    }
  }

  static void expect_band_reactions(const LoadCase& lc, const std::vector<double>& reactions) {
    const std::vector<double> band = testing_support::program_reactions(lc);
    ASSERT_EQ(band.size(), reactions.size());
    const double scale = std::max(1.0, sparse_test::largest(band));
    for (std::size_t s = 0; s < band.size(); ++s)
      EXPECT_NEAR(band[s], reactions[s], 1e-9 * scale) << "slot " << s + 1;
  }

  // Band path and sparse path on the structure in the model, load cases 1 and 2, prescribed
  // displacements applied in the first and ignored in the second.
  void expect_agreement() {
    const std::vector<sparse_test::ModelElement> elements = sparse_test::model_elements();
    GESAMT();
    sparse::SymmetricMatrix K = sparse_test::assemble(elements);
    expect_equal_to_file_G(K);
    char flag = 'J';
    RAND1(flag);
    CHOLBA();

    const std::vector<sparse::ConstrainedSlot> slots = sparse_test::model_slots();
    const std::optional<std::vector<double>> assembled = sparse::impose_supports(K, slots);
    ASSERT_TRUE(assembled.has_value());
    sparse::Factorization F;
    const sparse::Result r = F.factor(K);
    ASSERT_TRUE(r.ok()) << r.message;

    for (int LF = 1; LF <= 2; ++LF) {
      int IVORG = LF == 1 ? 1 : 0;
      LoadCase lc = load_case_of(LF, NBEL);
      BELA1(lc, IVORG);
      VORRUE();
      std::vector<double> band(static_cast<std::size_t>(M.NGL));
      for (int q = 1; q <= M.NGL; ++q) band[static_cast<std::size_t>(q - 1)] = M.RS(q);

      std::vector<double> u = sparse_test::model_loads(LF, NBEL);
      const auto load_before =
          sparse::add_penalty_terms(u, slots,
                                    LF == 1 ? sparse::PrescribedDisplacements::Applied
                                            : sparse::PrescribedDisplacements::Ignored);
      ASSERT_TRUE(load_before.has_value());
      // The loads on the supports are those the band path keeps for its reactions.
      ASSERT_EQ(lc.prescribed.size(), load_before->size());
      for (std::size_t s = 0; s < lc.prescribed.size(); ++s)
        EXPECT_EQ(lc.prescribed[s].load, (*load_before)[s]);
      ASSERT_TRUE(F.solve(u, 1).ok());
      const std::vector<double> reactions =
          sparse::support_reactions(K, slots, *assembled, *load_before, u);

      const double scale = sparse_test::largest(band);
      ASSERT_GT(scale, 0.0);
      for (int q = 0; q < M.NGL; ++q)
        EXPECT_NEAR(band[static_cast<std::size_t>(q)], u[static_cast<std::size_t>(q)],
                    1e-10 * scale)
            << "load case " << LF << " equation " << q + 1;

      // The reactions of the saved rows, as the band path forms them.
      expect_band_reactions(lc, reactions);

      // The supports eliminated exactly give the same displacements to 1e-9.
      if (LF == 1) {
        const testing_support::ReferenceSolution dense = testing_support::dense_reference(LF, NBEL);
        ASSERT_FALSE(dense.singular);
        for (int q = 0; q < M.NGL; ++q)
          EXPECT_NEAR(dense.u[static_cast<std::size_t>(q)], u[static_cast<std::size_t>(q)],
                      1e-9 * scale)
              << "equation " << q + 1;
      }
    }
  }
};

TEST_F(BandAgreement, PlateOfTrianglesSmallerThanItsBand) {
  plate(3, 2);
  expect_agreement();
}

TEST_F(BandAgreement, PlateOfTriangles) {
  plate(12, 8);
  expect_agreement();
}

TEST_F(BandAgreement, SpaceFrameOfBeams) {
  frame(3);
  expect_agreement();
}

}  // namespace
