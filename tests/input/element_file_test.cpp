// File E: one record per element in the order of the input, read back after a rewind.
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "model/model.hpp"
#include "driver/stop.hpp"
#include "units/units.hpp"
#include "input/deck_lines.hpp"
#include "input/input.hpp"
#include "support/workspace.hpp"

using namespace input_test;
using testing_support::Workspace;

namespace {

// Checks element records on unit E by reading them back as Element values and comparing whole
// records. Some tests let EINGAB write the unit from a small deck, others open E themselves and
// write records directly. After a rewind, next_element takes one record per call, so the order of
// the calls is the order in the file. The model M and the units are shared by the tests, which is
// why each one starts with its own Workspace and a fresh run.
struct Element {
  int IEL, IREF, NKE;
  std::vector<int> KNE;
  friend bool operator==(const Element&, const Element&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Element& e) {
    os << e.IEL << " ref " << e.IREF << " nodes " << e.NKE << ":";
    for (int k : e.KNE) os << " " << k;
    return os;
  }
};

Element next_element() {
  const ElementRecord r = read_element_record();
  Element e{r.IEL, r.IREF, r.NKE, {}};
  for (int j = 1; j <= r.NKE; ++j) e.KNE.push_back(r.KNE(j));
  return e;
}

// EINGAB finds its control values already in M: a plane with two freedoms, whose names UX and UY
// are those of the RAND record in REST. The types 4 and 1 are the first values of its two REFE
// records.
void run_eingab(const std::string& structure) {
  std::ofstream("STRUKT.DAT", std::ios::binary) << structure;
  testing_support::fresh_run("STRUKT.DAT\n");
  M.NDIM = 2;
  M.NFG = 2;
  M.NTYP = 2;
  M.ETYP(1) = 4.0;
  M.ETYP(2) = 1.0;
  M.FGNAME(1) = Name2{{'U', 'X'}};
  M.FGNAME(2) = Name2{{'U', 'Y'}};
  OPEN(UNIT_REPORT, "LPT1");
  EINGAB(false);
}

const std::string REST = "REFE\n" + refe(" ", "1", {"4.", "1.", "1."}) +
                         refe("*", "3", {"1.", "1.", "1.", "1."}) + "RAND\n" +
                         rand_record("*", "1", {{"UX", "0."}, {"UY", "0."}}) + "BELA\n" +
                         bela("*", "2", "1", {"1."}) + "ENDE\n";
const std::string NODES =
    "KOOR\n" + koor(" ", "1", "0.", "0.") + koor(" ", "2", "1.", "0.") + koor("*", "3", "0.", "1.");

TEST(ElementFile, HoldsTheElementsInInputOrderAsReadAfterTheDefaults) {
  Workspace ws;
  // Element 2 leaves reference and node count blank and comes back with 1 and 2. Element 1 gives a
  // blank and a 0 and comes back with the 3 and 3 of the element before it. The numbers run 2, 3,
  // 1, so sorting the records would fail here.
  run_eingab(NODES + "ELEM\n" + elem(" ", "2", "", "", "1", "2") +
             elem(" ", "3", "3", "3", "1", "2", "3") + elem("*", "1", "", "0", "3", "2", "1") +
             REST);
  ASSERT_EQ(3, M.NEL);
  REWIND(UNIT_E);
  EXPECT_EQ((Element{2, 1, 2, {1, 2}}), next_element());
  EXPECT_EQ((Element{3, 3, 3, {1, 2, 3}}), next_element());
  EXPECT_EQ((Element{1, 3, 3, {3, 2, 1}}), next_element());
  // The file ends after the last element.
  EXPECT_THROW(next_element(), ProgramStop);
}

TEST(ElementFile, EveryReaderMeetsTheSameRecordsAgainAfterARewind) {
  Workspace ws;
  run_eingab(NODES + "ELEM\n" + elem(" ", "1", "1", "2", "1", "2") +
             elem("*", "2", "3", "3", "1", "2", "3") + REST);
  for (int pass = 1; pass <= 2; ++pass) {
    REWIND(UNIT_E);
    EXPECT_EQ((Element{1, 1, 2, {1, 2}}), next_element()) << "pass " << pass;
    EXPECT_EQ((Element{2, 3, 3, {1, 2, 3}}), next_element()) << "pass " << pass;
  }
}

TEST(ElementFile, RecordHoldsThreePlusNkeIntegers) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(UNIT_E, "E", OpenStatus::New, Access::Sequential, Form::Unformatted);
  ElementNodes KNE;
  KNE(1) = 7;
  KNE(2) = 8;
  KNE(3) = 9;
  write_element_record(1, 2, 2, KNE);
  write_element_record(2, 2, 3, KNE);
  ENDFILE(UNIT_E);
  REWIND(UNIT_E);
  std::int32_t values[8]{};
  // KNE(3) is filled for both records, so 5 = 3 + 2 shows that the first one leaves the unused
  // node out.
  EXPECT_EQ(5, READ_UNF(UNIT_E, values, 1));
  EXPECT_EQ(6, READ_UNF(UNIT_E, values, 1));
  EXPECT_EQ(9, values[5]);
}

TEST(ElementFile, NodeCountOutsideOneToThreeIsHeldToThePlacesKneHas) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(UNIT_E, "E", OpenStatus::New, Access::Sequential, Form::Unformatted);
  ElementNodes KNE;
  KNE(1) = 4;
  KNE(2) = 5;
  KNE(3) = 6;
  // The count itself is stored as held, not just the node list: 5 becomes 3 and -1 becomes 0, so a
  // reader can loop up to NKE.
  write_element_record(1, 1, 5, KNE);
  write_element_record(2, 1, -1, KNE);
  REWIND(UNIT_E);
  EXPECT_EQ((Element{1, 1, 3, {4, 5, 6}}), next_element());
  EXPECT_EQ((Element{2, 1, 0, {}}), next_element());
}

TEST(ElementFile, ElementWithFourNodesIsWrittenWithItsFirstThree) {
  Workspace ws;
  run_eingab(NODES + "ELEM\n" + elem("*", "1", "1", "4", "1", "2", "3") + REST);
  REWIND(UNIT_E);
  EXPECT_EQ((Element{1, 1, 3, {1, 2, 3}}), next_element());
}

TEST(ElementFile, RecordWhoseCountDoesNotMatchItsLengthEndsTheRun) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(UNIT_E, "E", OpenStatus::New, Access::Sequential, Form::Unformatted);
  const std::int32_t bad[] = {1, 1, 3, 1, 2};  // says three nodes, holds two
  // Written directly, because write_element_record fits the length to the count and could not
  // produce this mismatch.
  WRITE_UNF(UNIT_E, std::span<const std::int32_t>(bad));
  REWIND(UNIT_E);
  EXPECT_THROW(next_element(), ProgramStop);
}

}  // namespace
