// CHOLBA and VORRUE, however fast, give the same bits as the straightforward order: the loops
// below are that order written out plainly (a packed window moved one row down by a full shift,
// every record read and written whole), run in memory on the same random band matrices and
// right-hand sides, and compared with the program's routines on file G byte for byte.
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/model.hpp"
#include "solver/solver_fixture.hpp"

namespace {

using solver_test::SolverTest;
using Records = std::vector<std::vector<double>>;  // Records[r-1] = band row r

// The window and the records, moved as the band store moves them, all in memory.
struct PlainBand {
  int NGL, NBAND, KA, KE;
  Records& G;
  std::vector<double> W;  // W[p] = M.GSB(p), p = 1..KE

  PlainBand(Records& records, int ngl, int nband)
      : NGL(ngl),
        NBAND(nband),
        KA(nband * (nband - 1) / 2 + 1),
        KE(nband * (nband + 1) / 2),
        G(records),
        W(static_cast<std::size_t>(KE) + 1, 0.0) {}

  double& at(int p) { return W[static_cast<std::size_t>(p)]; }

  void move_to(int step, bool write_back) {
    if (step != 1) {
      for (int j = 1; j <= NBAND - 1; ++j) {
        for (int k = 1; k <= j; ++k) at(j * (j - 1) / 2 + k) = at(j * (j - 1) / 2 + k + j + 1);
      }
      if (write_back) G[static_cast<std::size_t>(step - 2)].assign(&at(KA), &at(KA) + NBAND);
      if (step == NGL + 1) return;
    }
    const std::vector<double>& record = G[static_cast<std::size_t>(step - 1)];
    std::copy(record.begin(), record.end(), &at(KA));
  }

  // Row i of U from band row i and the window, column by column, each sum in increasing row.
  void factor() {
    for (int i = 1; i <= NGL + 1; ++i) {
      move_to(i, true);
      if (i == NGL + 1) return;
      for (int j = 1; j <= NBAND; ++j) {
        const int p = KA + j - 1;
        for (int l = j; l <= NBAND - 1; ++l) {
          const int s = l * (l - 1) / 2;
          at(p) = at(p) - at(s + 1) * at(s + j);
        }
        if (j == 1) {
          ASSERT_GT(at(KA), 0.0) << "test matrix not definite in row " << i;
          at(KA) = std::pow(at(KA), 0.5);
        } else {
          at(p) = at(p) / at(KA);
        }
      }
    }
  }

  // Forward through the window, then back by direct reads: RS in place.
  void solve(std::vector<double>& RS) {
    auto rs = [&](int q) -> double& { return RS[static_cast<std::size_t>(q - 1)]; };
    for (int i = 1; i <= NGL; ++i) {
      move_to(i, false);
      for (int l = 1; l <= NBAND - 1; ++l) {
        const int r = i - NBAND + l;
        if (r >= 1) rs(i) = rs(i) - rs(r) * at(l * (l - 1) / 2 + 1);
      }
      rs(i) = rs(i) / at(KA);
    }
    for (int i = NGL; i >= 1; --i) {
      const std::vector<double>& record = G[static_cast<std::size_t>(i - 1)];
      std::copy(record.begin(), record.end(), &at(KA));
      for (int l = 1; l <= NBAND - 1; ++l) {
        if (i + l <= NGL) rs(i) = rs(i) - rs(i + l) * at(KA + l);
      }
      rs(i) = rs(i) / at(KA);
    }
  }
};

struct BandCase {
  int NGL;
  int NBAND;
};

// Random definite band rows: couplings of mixed signs and magnitudes, a few exact zeros and
// negative zeros, some penalty diagonals; values beyond column NGL 0.0.
Records random_band(int NGL, int NBAND, std::mt19937& random) {
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::uniform_int_distribution<int> decade(-3, 3), pick(0, 19);
  Records rows(static_cast<std::size_t>(NGL),
               std::vector<double>(static_cast<std::size_t>(NBAND), 0.0));
  std::vector<double> off(static_cast<std::size_t>(NGL), 0.0);
  for (int r = 0; r < NGL; ++r) {
    for (int k = 1; k < NBAND && r + k < NGL; ++k) {
      double v = value(random) * std::pow(10.0, decade(random));
      const int kind = pick(random);
      if (kind == 0) v = 0.0;
      if (kind == 1) v = -0.0;
      rows[r][k] = v;
      off[r] += std::abs(v);
      off[r + k] += std::abs(v);
    }
  }
  for (int r = 0; r < NGL; ++r) {
    rows[r][0] = pick(random) == 0 ? PENALTY : off[r] * (1.0 + std::abs(value(random))) + 0.25;
  }
  return rows;
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

class BitIdentity : public SolverTest, public ::testing::WithParamInterface<BandCase> {
 protected:
  std::vector<double> rs() const {
    std::vector<double> v;
    for (int q = 1; q <= M.NGL; ++q) v.push_back(M.RS(q));
    return v;
  }
};

TEST_P(BitIdentity, FactorAndEveryLoadCaseEqualThePlainOrderBitForBit) {
  const auto [NGL, NBAND] = GetParam();
  std::mt19937 random(static_cast<unsigned>(7919 * NGL + NBAND));
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  Records plain = random_band(NGL, NBAND, random);
  // Bands beyond the legacy 110, as the large mode's band solver runs them.
  if (NBAND > LEGACY_LIMITS.band) size_band_solver(NBAND);

  open_G(NGL, NBAND);
  for (int r = 1; r <= NGL; ++r) put_row(r, plain[static_cast<std::size_t>(r - 1)]);
  CHOLBA();
  PlainBand band(plain, NGL, NBAND);
  band.factor();
  for (int r = 1; r <= NGL; ++r)
    ASSERT_TRUE(same_bits(plain[static_cast<std::size_t>(r - 1)], row(r))) << "record " << r;

  // Several load cases in a row: what one leaves in the window or beyond NGL changes nothing.
  for (int LF = 1; LF <= 3; ++LF) {
    std::vector<double> b(static_cast<std::size_t>(NGL));
    for (double& x : b) x = value(random) * std::pow(10.0, 3 * LF - 6);
    if (LF == 2) b[0] = 0.01 * PENALTY;  // a prescribed displacement
    for (int q = 1; q <= NGL; ++q) M.RS(q) = b[static_cast<std::size_t>(q - 1)];
    for (int q = NGL + 1; q <= M.RS.size(); ++q) M.RS(q) = std::nan("");
    for (int p = 1; p <= M.GSB.size(); ++p) M.GSB(p) = std::nan("");
    VORRUE();
    band.solve(b);
    EXPECT_TRUE(same_bits(b, rs())) << "load case " << LF;
  }
  for (int r = 1; r <= NGL; ++r)
    ASSERT_TRUE(same_bits(plain[static_cast<std::size_t>(r - 1)], row(r)))
        << "G changed, record " << r;
}

INSTANTIATE_TEST_SUITE_P(
    BandWidthsAndSizes, BitIdentity,
    ::testing::Values(BandCase{1, 2}, BandCase{2, 2}, BandCase{41, 2}, BandCase{2, 3},
                      BandCase{3, 3}, BandCase{58, 3}, BandCase{5, 17}, BandCase{17, 17},
                      BandCase{18, 17}, BandCase{203, 17}, BandCase{500, 17}, BandCase{37, 110},
                      BandCase{109, 110}, BandCase{110, 110}, BandCase{111, 110},
                      BandCase{333, 110}, BandCase{500, 110}, BandCase{130, 130},
                      BandCase{300, 126}),
    [](const ::testing::TestParamInfo<BandCase>& info) {
      return "NGL" + std::to_string(info.param.NGL) + "_NBAND" + std::to_string(info.param.NBAND);
    });

}  // namespace
