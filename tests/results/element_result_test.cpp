// The record each result operation returns: the values its lines print, unrounded, in the
// order printed; unprinted when asked, with the same record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/model.hpp"
#include "report_lines.hpp"
#include "results/results.hpp"

using namespace result_tests;

namespace {

// Runs one element of each kind through its result operation twice, once printing and once not,
// and compares the two records with each other and with the report text. run_kind fills the model
// and picks the operation. A ReportLines object must already be alive by then, because its
// constructor starts the fresh run and opens the report unit.
struct KindCase {
  const char* what;
  ElementKind kind;
  int nfg, nodes, values;
};

// Element 7 on nodes 1, 2 (and 3) with coordinates and displacements that load every value.
ElementResult run_kind(ElementKind kind, int nfg, bool print) {
  M.NFG = nfg;
  ElementNodes KNE;
  ElementCoordinates XE;
  const double xyz[3][3] = {{0.0, 0.0, 0.0}, {3.0, 4.0, 1.0}, {1.0, 5.0, 0.0}};
  for (int j = 1; j <= 3; ++j) {
    KNE(j) = j;
    for (int i = 1; i <= 3; ++i) XE(j, i) = xyz[j - 1][i - 1];
    // Successive nodes differ by 0.07 in every freedom (k = 1 gives 0.05 at node 1, 0.12 at node
    // 2), so the element does not merely shift.
    for (int k = 1; k <= nfg; ++k) M.RS(equation_of(j, k)) = 0.01 * (j * 7 + k * 3) - 0.05 * k;
  }
  // The load case holds a span onto M.RS, not a copy, so RS must keep these values until the
  // operation returns.
  const LoadCase lc = displacements_in_RS();
  switch (kind) {
    case ElementKind::Truss:
      return SPA4(element_of_reference_1(7, KNE, 2, {210.0, 3.0}), XE, 2, lc, print);
    case ElementKind::Triangle:
      return SPA1(element_of_reference_1(7, KNE, 3, {1.0, 210.0, 0.3}), XE, 2, lc, print);
    case ElementKind::PlaneBeam:
      return SPA92(element_of_reference_1(7, KNE, 2, {210.0, 3.0, 2.5}), XE, 2, lc, print);
    default:
      return SPA93(element_of_reference_1(7, KNE, 2, {210.0, 3.0, 0.3, 2.5, 1.5, 0.7}), XE, 2, lc,
                   print);
  }
}

class ElementRecord : public ::testing::TestWithParam<KindCase> {};

TEST_P(ElementRecord, HoldsThePrintedValuesAndPrintsNothingWhenAsked) {
  const KindCase& c = GetParam();
  std::vector<std::string> printed, quiet;
  ElementResult loud, silent;
  {
    ReportLines report;
    loud = run_kind(c.kind, c.nfg, true);
    printed = report.lines();
  }
  {
    ReportLines report;
    silent = run_kind(c.kind, c.nfg, false);
    quiet = report.lines();
  }
  // front() is evaluated only when the check fails, so it is not called on an empty vector.
  EXPECT_TRUE(quiet.empty()) << quiet.front();
  EXPECT_EQ(7, loud.IEL);
  EXPECT_EQ(c.kind, loud.kind);
  EXPECT_EQ(c.nodes, loud.node_count);
  EXPECT_EQ(c.values, loud.value_count);
  // Compares bytes over the whole array, so slots beyond value_count must agree too.
  EXPECT_EQ(0, std::memcmp(&loud.values, &silent.values, sizeof loud.values));

  // The printed numbers, in order, are the record's values rounded.
  std::vector<double> shown;
  // numbers() takes only figures with a decimal point, which leaves out the element number 7.
  for (const std::string& line : printed)
    for (double v : numbers(line)) shown.push_back(v);
  ASSERT_EQ(static_cast<std::size_t>(c.values), shown.size());
  for (int v = 0; v < c.values; ++v) {
    const double value = loud.values[static_cast<std::size_t>(v)];
    // The relative part covers five printed digits (0.1xxxx is off by up to 5e-6), the absolute
    // part two decimals (0.93 is off by up to 0.005).
    EXPECT_NEAR(shown[static_cast<std::size_t>(v)], value, 5e-5 * std::fabs(value) + 5e-3)
        << "value " << v + 1;
  }
  const auto names = element_value_names(c.kind);
  // A record may run through its names several times, so only a whole multiple is required.
  EXPECT_EQ(0, c.values % static_cast<int>(names.size()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ElementRecord,
                         ::testing::Values(KindCase{"bar", ElementKind::Truss, 2, 2, 2},
                                           KindCase{"triangle", ElementKind::Triangle, 2, 3, 4},
                                           KindCase{"plane beam", ElementKind::PlaneBeam, 3, 2, 6},
                                           KindCase{"space beam", ElementKind::SpaceBeam, 6, 2,
                                                    18}),
                         [](const auto& info) { return case_name(info.param.what); });

}  // namespace
