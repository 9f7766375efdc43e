// AUSSPA: every element of file E to the result operation of its own reference's kind, in file
// order, whatever order the references come in.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "model/model.hpp"
#include "driver/stop.hpp"
#include "units/units.hpp"
#include "input/input.hpp"
#include "report_lines.hpp"
#include "results/results.hpp"

using namespace result_tests;

namespace {

class Recorder : public ResultListener {
 public:
  std::vector<ElementResult> elements;
  void refuse_existing_files() override {}
  void load_case_solved(const LoadCase&) override {}
  void element(const ElementResult& result) override { elements.push_back(result); }
  void reaction(int, int, double) override {}
  void load_case_done(int) override {}
  void run_done() override {}
};

// A plane frame of six nodes on a bent line; reference 1 a beam, 2 a bar, 3 a beam of other
// values; displacements that load every value.
void frame() {
  M.NDIM = 2;
  M.NFG = 3;
  M.NKN = 6;
  for (int n = 1; n <= M.NKN; ++n) {
    M.XKN(coordinate_index(n, 1)) = 1.5 * n;
    M.XKN(coordinate_index(n, 2)) = 0.25 * n * n;
    for (int k = 1; k <= 3; ++k) M.RS(equation_of(n, k)) = 0.01 * (n * 7 + k * 3) - 0.04 * k;
  }
  const double refs[3][4] = {{9.0, 210.0, 3.0, 2.5}, {4.0, 180.0, 2.0, 0.0}, {9.0, 70.0, 1.5, 0.8}};
  for (int n = 1; n <= 3; ++n)
    for (int j = 1; j <= 4; ++j) M.REF(n, j) = refs[n - 1][j - 1];
  OPEN(UNIT_E, "E", OpenStatus::New, Access::Sequential, Form::Unformatted);
}

void element(int IEL, int IREF, int first) {
  ElementNodes KNE;
  KNE(1) = first;
  KNE(2) = first + 1;
  write_element_record(IEL, IREF, 2, KNE);
  ++M.NEL;
}

// What the result operation of reference IREF's kind gives for the element alone.
ElementResult alone(int IEL, int IREF, int first) {
  ElementNodes KNE;
  KNE(1) = first;
  KNE(2) = first + 1;
  ElementCoordinates XE;
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) XE(i, j) = M.XKN(coordinate_index(first + i - 1, j));
  const ElementRecord e{.IEL = IEL, .IREF = IREF, .NKE = 2, .KNE = KNE};
  if (M.REF(IREF, 1) == 4.0) return SPA4(e, XE, 1, displacements_in_RS(), false);
  return SPA92(e, XE, 1, displacements_in_RS(), false);
}

TEST(Ausspa, EachElementGetsTheKindAndValuesOfItsOwnReference) {
  ReportLines report;
  frame();
  // References in runs, alternating, and back to the first.
  const int order[][3] = {{11, 1, 1}, {12, 1, 2}, {13, 2, 3}, {14, 1, 4}, {15, 2, 5},
                          {16, 2, 1}, {17, 3, 2}, {18, 3, 3}, {19, 1, 4}, {20, 2, 2}};
  for (const auto& e : order) element(e[0], e[1], e[2]);
  Recorder heard;
  AUSSPA(displacements_in_RS(), false, &heard);
  ASSERT_EQ(std::size(order), heard.elements.size());
  for (std::size_t k = 0; k < std::size(order); ++k) {
    const ElementResult want = alone(order[k][0], order[k][1], order[k][2]);
    const ElementResult& got = heard.elements[k];
    EXPECT_EQ(want.IEL, got.IEL);
    EXPECT_EQ(want.kind, got.kind) << "element " << want.IEL;
    EXPECT_EQ(want.nodes, got.nodes) << "element " << want.IEL;
    EXPECT_EQ(want.value_count, got.value_count) << "element " << want.IEL;
    EXPECT_EQ(0, std::memcmp(&want.values, &got.values, sizeof want.values))
        << "element " << want.IEL;
  }
  EXPECT_TRUE(report.lines().empty());
}

// An element whose reference is no element type, after elements of known kinds, ends the run
// naming the code it has: 0 for a number beyond the references, the stored code for a reference
// of another type.
TEST(Ausspa, ElementOfNoKnownKindEndsTheRunNamingItsCode) {
  for (const double code : {0.0, 2.0}) {
    testing_support::Workspace ws;
    testing_support::fresh_run("");
    OPEN(UNIT_REPORT, "LPT1");
    frame();
    M.REF(3, 1) = code;
    element(1, 1, 1);
    element(2, 2, 2);
    element(3, code == 0.0 ? M.limits.references + 1 : 3, 3);
    Recorder heard;
    const Outcome o = AUSSPA(displacements_in_RS(), false, &heard);
    EXPECT_EQ(Fault::ResultTypeMissing, o.fault);
    EXPECT_EQ(code, o.code);
    EXPECT_THROW(stop_for_outcome(o), ProgramStop);
    EXPECT_EQ(2u, heard.elements.size());
    const std::string want =
        code == 0.0 ? "ELEMENTTYP  0.00 NICHT VORHANDEN" : "ELEMENTTYP  2.00 NICHT VORHANDEN";
    EXPECT_EQ("\n" + want + "\n", testing_support::report_text(ws.read("LPT1")));
  }
}

// The result routines read the displacements of the load case they are handed, not RS: the same
// values from a copy while RS holds something else.
TEST(Ausspa, ResultsAreThoseOfTheLoadCaseHandedOver) {
  ReportLines report;
  frame();
  for (int e = 1; e <= 5; ++e) element(e, e % 3 + 1, e);
  Recorder from_rs;
  ASSERT_TRUE(AUSSPA(displacements_in_RS(), false, &from_rs).ok());
  const std::vector<double> u(M.RS.at(1), M.RS.at(1) + M.NFG * M.NKN);
  for (int q = 1; q <= M.NFG * M.NKN; ++q) M.RS(q) = std::numeric_limits<double>::quiet_NaN();
  LoadCase lc;
  lc.displacements = u;
  Recorder from_copy;
  ASSERT_TRUE(AUSSPA(lc, false, &from_copy).ok());
  ASSERT_EQ(5u, from_copy.elements.size());
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(from_rs.elements[k].value_count, from_copy.elements[k].value_count);
    EXPECT_EQ(0, std::memcmp(&from_rs.elements[k].values, &from_copy.elements[k].values,
                             sizeof from_rs.elements[k].values))
        << "element " << k + 1;
  }
  EXPECT_TRUE(report.lines().empty());
}

}  // namespace
