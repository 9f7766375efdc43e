// SPA1: the stresses of a plane triangle on one line.
#include <gtest/gtest.h>

#include <string>

#include "model/model.hpp"
#include "report_lines.hpp"
#include "results/results.hpp"

using namespace result_tests;

namespace {

struct TriangleCase {
  const char* what;
  int nodes[3];     // KNE
  double xy[3][2];  // corner coordinates
  double u[3][2];   // corner displacements
  double E, nu;
  const char* line;
};

class Spa1 : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(Spa1, PrintsTheStressesOfTheCornerDisplacements) {
  const TriangleCase& k = GetParam();
  ReportLines report;
  M.NFG = 2;
  int IEL = 1;
  ElementNodes KNE;
  ElementCoordinates XE;
  for (int j = 1; j <= 3; ++j) {
    KNE(j) = k.nodes[j - 1];
    XE(j, 1) = k.xy[j - 1][0];
    XE(j, 2) = k.xy[j - 1][1];
    displace(KNE(j), {k.u[j - 1][0], k.u[j - 1][1]});
  }
  double E = k.E, nu = k.nu;
  SPA1(element_of_reference_1(IEL, KNE, 3, {1.0, E, nu}), XE, 1, displacements_in_RS());
  EXPECT_EQ(std::vector<std::string>{k.line}, report.lines()) << k.what;
}

// The worked element: strains ex = 0.001, ey = -0.0005, gxy = 0.002, from ux = 0.001 x and
// uy = 0.002 x - 0.0005 y; E / (1 - nu^2) = 1066.67 gives 0.933, -0.267; G = 400 gives 0.8.
INSTANTIATE_TEST_SUITE_P(
    Cases, Spa1,
    ::testing::Values(
        TriangleCase{"counter-clockwise",
                     {1, 2, 3},
                     {{0, 0}, {4, 0}, {0, 3}},
                     {{0, 0}, {0.004, 0.008}, {0, -0.0015}},
                     1000,
                     0.25,
                     "    1    SIGMAXX=    0.93  SIGMAYY=   -0.27  TAUXY=    0.80  SIGV=    1.76"},
        TriangleCase{"clockwise",
                     {1, 2, 3},
                     {{0, 0}, {0, 3}, {4, 0}},
                     {{0, 0}, {0, -0.0015}, {0.004, 0.008}},
                     1000,
                     0.25,
                     "    1    SIGMAXX=    0.93  SIGMAYY=   -0.27  TAUXY=    0.80  SIGV=    1.76"},
        TriangleCase{"other node numbers",
                     {7, 2, 5},
                     {{0, 0}, {4, 0}, {0, 3}},
                     {{0, 0}, {0.004, 0.008}, {0, -0.0015}},
                     1000,
                     0.25,
                     "    1    SIGMAXX=    0.93  SIGMAYY=   -0.27  TAUXY=    0.80  SIGV=    1.76"},
        // nu = 0: sxx = E ex = 1, syy = E ey = -0.5, txy = E/2 gxy = 1, sv = sqrt(4.75).
        TriangleCase{"nu = 0",
                     {1, 2, 3},
                     {{0, 0}, {4, 0}, {0, 3}},
                     {{0, 0}, {0.004, 0.008}, {0, -0.0015}},
                     1000,
                     0.0,
                     "    1    SIGMAXX=    1.00  SIGMAYY=   -0.50  TAUXY=    1.00  SIGV=    2.18"},
        // ex = 10, ey = 5, nu = 0: sxx = 10000 does not fit F7.2; sv = sqrt(7.5E7) = 8660.25.
        TriangleCase{"five digits",
                     {1, 2, 3},
                     {{0, 0}, {4, 0}, {0, 3}},
                     {{0, 0}, {40, 0}, {0, 15}},
                     1000,
                     0.0,
                     "    1    SIGMAXX= *******  SIGMAYY= 5000.00  TAUXY=    0.00  SIGV= 8660.25"},
        // sxx = -1000 needs eight columns with its sign.
        TriangleCase{"four digits and a sign",
                     {1, 2, 3},
                     {{0, 0}, {4, 0}, {0, 3}},
                     {{0, 0}, {-4, 0}, {0, 0}},
                     1000,
                     0.0,
                     "    1    SIGMAXX= *******  SIGMAYY=    0.00  TAUXY=    0.00  SIGV= 1000.00"},
        TriangleCase{"rigid translation",
                     {1, 2, 3},
                     {{0, 0}, {4, 0}, {0, 3}},
                     {{0.5, -0.25}, {0.5, -0.25}, {0.5, -0.25}},
                     1000,
                     0.25,
                     "    1    SIGMAXX=    0.00  SIGMAYY=    0.00  TAUXY=    0.00  SIGV=    0.00"},
        // A small rotation r about the origin: ux = -r y, uy = r x with r = 2^-10.
        TriangleCase{
            "rigid rotation",
            {1, 2, 3},
            {{1, 1}, {4, 2}, {2, 5}},
            {{-1.0 / 1024, 1.0 / 1024}, {-2.0 / 1024, 4.0 / 1024}, {-5.0 / 1024, 2.0 / 1024}},
            1000,
            0.25,
            "    1    SIGMAXX=    0.00  SIGMAYY=    0.00  TAUXY=    0.00  SIGV=    0.00"}),
    [](const ::testing::TestParamInfo<TriangleCase>& info) { return case_name(info.param.what); });

}  // namespace
