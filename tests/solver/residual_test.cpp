// CHOLBA then VORRUE on random symmetric positive definite band matrices: the relative
// residual ||K u - b|| / (||K|| ||u||) stays at rounding level for every band width and size.
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "solver_fixture.hpp"

namespace {

using solver_test::SolverTest;

struct BandCase {
  int NGL;
  int NBAND;
};

class BandSolve : public SolverTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BandSolve, ResidualIsAtRoundingLevel) {
  const auto [NGL, NBAND] = GetParam();
  std::mt19937 random(static_cast<unsigned>(1000 * NGL + NBAND));
  std::uniform_real_distribution<double> value(-1.0, 1.0);

  // Dense symmetric K with couplings inside the band, made definite by a dominant diagonal.
  std::vector<std::vector<double>> K(NGL, std::vector<double>(NGL, 0.0));
  for (int r = 0; r < NGL; ++r) {
    for (int c = r + 1; c < NGL && c - r < NBAND; ++c) K[r][c] = K[c][r] = value(random);
  }
  for (int r = 0; r < NGL; ++r) {
    double off = 0.0;
    for (int c = 0; c < NGL; ++c) off += std::abs(K[r][c]);
    K[r][r] = off + 0.5 + 0.5 * std::abs(value(random));
  }

  // Band rows on G, values beyond column NGL 0.0; then factor and solve.
  open_G(NGL, NBAND);
  for (int r = 0; r < NGL; ++r) {
    std::vector<double> band(static_cast<std::size_t>(NBAND), 0.0);
    for (int m = 0; m < NBAND && r + m < NGL; ++m) band[m] = K[r][r + m];
    put_row(r + 1, band);
  }
  std::vector<double> b(static_cast<std::size_t>(NGL));
  for (double& x : b) x = 10.0 * value(random);
  CHOLBA();
  for (int q = 1; q <= NGL; ++q) M.RS(q) = b[q - 1];
  VORRUE();

  double residual = 0.0, norm_K = 0.0, norm_u = 0.0;
  for (int r = 0; r < NGL; ++r) {
    double Ku = 0.0;
    for (int c = 0; c < NGL; ++c) {
      Ku += K[r][c] * M.RS(c + 1);
      norm_K += K[r][c] * K[r][c];
    }
    residual += (Ku - b[r]) * (Ku - b[r]);
    norm_u += M.RS(r + 1) * M.RS(r + 1);
  }
  const double ratio = std::sqrt(residual) / (std::sqrt(norm_K) * std::sqrt(norm_u));
  EXPECT_LT(ratio, 1e-12) << "NGL " << NGL << " NBAND " << NBAND;
  EXPECT_GT(norm_u, 0.0);
}

INSTANTIATE_TEST_SUITE_P(BandWidthsAndSizes, BandSolve,
                         ::testing::Values(BandCase{1, 2}, BandCase{2, 2}, BandCase{40, 2},
                                           BandCase{3, 3}, BandCase{57, 3}, BandCase{500, 3},
                                           BandCase{7, 12}, BandCase{60, 12}, BandCase{50, 110},
                                           BandCase{110, 110}, BandCase{111, 110},
                                           BandCase{500, 110}),
                         [](const ::testing::TestParamInfo<BandCase>& info) {
                           return "NGL" + std::to_string(info.param.NGL) + "_NBAND" +
                                  std::to_string(info.param.NBAND);
                         });

}  // namespace
