// The model's tables take their capacities from the limits of the run.
#include <gtest/gtest.h>

#include "model/model.hpp"

#include <new>

namespace {

TEST(ModelLimits, TablesTakeTheirCapacityFromThePolicy) {
  struct Case {
    Limits limits;
  };
  const Case cases[] = {
      {LEGACY_LIMITS},
      {{.equations = 7,
        .band = 3,
        .block_values = 6,
        .coordinate_values = 9,
        .references = 2,
        .boundary_entries = 4,
        .load_records = 5,
        .load_cases = 6}},
  };
  for (const Case& c : cases) {
    const Limits& L = c.limits;
    M.NKN = 42;  // something of an earlier run
    M.ELEMENTS.push_back({.IEL = 1, .IREF = 1, .NKE = 2, .KNE = {}});
    reset_model(L);
    EXPECT_EQ(0, M.NKN);
    EXPECT_TRUE(M.ELEMENTS.empty());
    EXPECT_EQ(L.equations, M.limits.equations);
    EXPECT_EQ(L.equations, M.RS.size());
    EXPECT_EQ(L.band, M.GSZ.size());
    EXPECT_EQ(L.block_values, M.GSB.size());
    EXPECT_EQ(L.band * L.band, M.GSF.size());
    EXPECT_EQ(L.coordinate_values, M.XKN.size());
    EXPECT_EQ(7 * L.references, M.REF.size());
    EXPECT_EQ(L.boundary_entries, M.RBKN.size());
    EXPECT_EQ(MAX_FG * L.boundary_entries, M.RBNAME.size());
    EXPECT_EQ(MAX_FG * L.boundary_entries, M.RBWERT.size());
    EXPECT_EQ(L.load_records, M.BLKN.size());
    EXPECT_EQ(L.load_records, M.BLLF.size());
    EXPECT_EQ(MAX_FG * L.load_records, M.BLWERT.size());
    // Zero from the first value to the last, column-major: the last row of the last column.
    EXPECT_EQ(0.0, M.REF(L.references, 7));
    EXPECT_EQ(0.0, M.RS(L.equations));
  }
  reset_model();
  EXPECT_EQ(500, M.RS.size());
}

TEST(ModelLimits, RunTableIsColumnMajorLikeTheFixedTable) {
  RunTable<int, 3> t(4);
  Table<int, 4, 3> f;
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 4; ++i) t(i, j) = f(i, j) = 10 * i + j;
  for (int p = 1; p <= 12; ++p) EXPECT_EQ(f(p), t(p)) << p;
  EXPECT_EQ(t.at(5), &t(1, 2));
}

// The band solver's tables for a model sized without them: the legacy sizes up to the legacy
// band, wider beyond it; the right-hand side keeps its values; a window beyond a table's count
// is memory running out.
TEST(ModelLimits, BandSolverTablesFollowTheBand) {
  struct Case {
    int NBAND, band, block, window;
  };
  for (const Case& c : {Case{5, 110, 6105, 12100}, Case{110, 110, 6105, 12100},
                        Case{126, 126, 6105, 126 * 126}, Case{1000, 1000, 6105, 1000000}}) {
    reset_model(unbounded_limits({.nodes = 4}, 2, 2));  // RS: 8 values
    for (int q = 1; q <= 8; ++q) M.RS(q) = 0.5 * q;
    size_band_solver(c.NBAND);
    EXPECT_EQ(c.band, M.GSZ.size()) << c.NBAND;
    EXPECT_EQ(c.block, M.GSB.size()) << c.NBAND;
    EXPECT_EQ(c.window, M.GSF.size()) << c.NBAND;
    EXPECT_EQ(2 * c.band - 1, M.RS.size()) << c.NBAND;  // RAND1 builds a record of R in RS
    for (int q = 1; q <= 8; ++q) EXPECT_EQ(0.5 * q, M.RS(q));
    EXPECT_EQ(0.0, M.RS(9));
  }
  reset_model(unbounded_limits({.nodes = 4}, 2, 2));
  EXPECT_THROW(size_band_solver(46341), std::bad_alloc);  // 46341^2 > 2^31 - 1
  reset_model();
}

}  // namespace
