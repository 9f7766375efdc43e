// SPA4: normal force and stress of a truss bar on one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.hpp"
#include "report_lines.hpp"
#include "results/results.hpp"

using namespace result_tests;

namespace {

struct TrussCase {
  const char* what;
  int nfg;
  double a[3], b[3];    // end coordinates
  double u1[6], u2[6];  // displacements of the end nodes, NFG values each
  double E, A;
  const char* line;
};

class Spa4 : public ::testing::TestWithParam<TrussCase> {};

TEST_P(Spa4, PrintsForceAndStressOfTheElongation) {
  const TrussCase& k = GetParam();
  ReportLines report;
  M.NFG = k.nfg;
  int IEL = 12;
  ElementNodes KNE;
  KNE(1) = 3;  // the bar runs from node 3 to node 2
  KNE(2) = 2;
  ElementCoordinates XE;
  for (int j = 1; j <= 3; ++j) {
    XE(1, j) = k.a[j - 1];
    XE(2, j) = k.b[j - 1];
  }
  for (int d = 1; d <= k.nfg; ++d) {
    M.RS(equation_of(3, d)) = k.u1[d - 1];
    M.RS(equation_of(2, d)) = k.u2[d - 1];
  }
  double E = k.E, A = k.A;
  SPA4(element_of_reference_1(IEL, KNE, 2, {E, A}), XE, 1, displacements_in_RS());
  EXPECT_EQ(std::vector<std::string>{k.line}, report.lines()) << k.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Spa4,
    ::testing::Values(
        // L = 5, elongation 0.5: F = 2 * 0.5 * 200 / 5.
        TrussCase{"tension",
                  2,
                  {0, 0, 0},
                  {3, 4, 0},
                  {0, 0},
                  {0.3, 0.4},
                  200,
                  2,
                  "   12         F =       40.000  SIGMA =       20.000"},
        TrussCase{"compression",
                  2,
                  {0, 0, 0},
                  {3, 4, 0},
                  {0, 0},
                  {-0.3, -0.4},
                  200,
                  2,
                  "   12         F =      -40.000  SIGMA =      -20.000"},
        TrussCase{"perpendicular displacement",
                  2,
                  {0, 0, 0},
                  {3, 4, 0},
                  {0, 0},
                  {0.4, -0.3},
                  200,
                  2,
                  "   12         F =        0.000  SIGMA =        0.000"},
        // L = 3, elongation (-0.9 - 1.6 - 1.4) / 3 = -1.3: F = 4 * -1.3 * 100 / 3.
        TrussCase{"space truss",
                  3,
                  {0, 0, 0},
                  {1, 2, 2},
                  {1, 1, 1},
                  {0.1, 0.2, 0.3},
                  100,
                  4,
                  "   12         F =     -173.333  SIGMA =      -43.333"},
        // The plane frame's third degree of freedom is a rotation; z = 0 keeps it out.
        TrussCase{"plane frame",
                  3,
                  {0, 0, 0},
                  {3, 4, 0},
                  {0, 0, 5},
                  {0.3, 0.4, -7},
                  200,
                  2,
                  "   12         F =       40.000  SIGMA =       20.000"},
        // A bar in a space frame is a space bar; its rotations do not enter.
        TrussCase{"space frame",
                  6,
                  {0, 0, 0},
                  {1, 2, 2},
                  {1, 1, 1, 9, 9, 9},
                  {0.1, 0.2, 0.3, -9, 8, 7},
                  100,
                  4,
                  "   12         F =     -173.333  SIGMA =      -43.333"},
        // L = 13; only the z displacement: elongation 1.3 * 12 / 13 = 1.2, F = 2 * 1.2 * 130 / 13.
        TrussCase{"space frame, z only",
                  6,
                  {0, 0, 0},
                  {3, 4, 12},
                  {0, 0, 0, 0, 0, 0},
                  {0, 0, 1.3, 0, 0, 0},
                  130,
                  2,
                  "   12         F =       24.000  SIGMA =       12.000"},
        // F = 1E9 needs thirteen columns.
        TrussCase{"too wide",
                  2,
                  {0, 0, 0},
                  {1, 0, 0},
                  {0, 0},
                  {1, 0},
                  1e9,
                  1,
                  "   12         F = ************  SIGMA = ************"}),
    [](const ::testing::TestParamInfo<TrussCase>& info) { return case_name(info.param.what); });

}  // namespace
