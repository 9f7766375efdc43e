// File E: one record per element in the order of the input, read back after a rewind.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/driver.hpp"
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
  read_structure_file(false);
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

TEST(ElementFile, NodeCountOutsideItsPlacesIsHeldToThePlacesKneHas) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(UNIT_E, "E", OpenStatus::New, Access::Sequential, Form::Unformatted);
  ElementNodes KNE;
  std::vector<int> all;
  for (int j = 1; j <= MAX_ELEMENT_NODES; ++j) all.push_back(KNE(j) = j + 3);
  write_element_record(1, 1, MAX_ELEMENT_NODES + 2, KNE);
  write_element_record(2, 1, -1, KNE);
  REWIND(UNIT_E);
  EXPECT_EQ((Element{1, 1, MAX_ELEMENT_NODES, all}), next_element());
  EXPECT_EQ((Element{2, 1, 0, {}}), next_element());
}

TEST(ElementFile, ElementWithFourNodesIsWrittenWithItsFirstThree) {
  Workspace ws;
  run_eingab(NODES + "ELEM\n" + elem("*", "1", "1", "4", "1", "2", "3") + REST);
  REWIND(UNIT_E);
  EXPECT_EQ((Element{1, 1, 3, {1, 2, 3}}), next_element());
}

// The element list kept after ELEM is file E as written, node fields beyond the count zero, and
// finds an element by its number however the elements are numbered.
TEST(ElementFile, ElementListInMemoryIsTheFileAsWritten) {
  Workspace ws;
  run_eingab(NODES + "ELEM\n" + elem(" ", "2", "", "2", "1", "2", "3") +
             elem(" ", "3", "3", "4", "1", "2", "3") + elem("*", "1", "", "0", "3", "2", "1") +
             REST);
  ASSERT_EQ(3u, M.ELEMENTS.size());
  REWIND(UNIT_E);
  for (const ElementRecord& kept : M.ELEMENTS) {
    const ElementRecord read = read_element_record();
    EXPECT_EQ(read.IEL, kept.IEL);
    EXPECT_EQ(read.IREF, kept.IREF);
    EXPECT_EQ(read.NKE, kept.NKE);
    for (int j = 1; j <= MAX_ELEMENT_NODES; ++j)
      EXPECT_EQ(read.KNE(j), kept.KNE(j)) << "element " << kept.IEL << " node " << j;
  }
  EXPECT_EQ(0, M.ELEMENTS[0].KNE(3));  // a third field beyond a count of 2
  const int found[][2] = {{2, 1}, {3, 2}, {1, 3}, {4, 0}, {0, 0}, {-2, 0}};
  for (const auto& [IEL, p] : found) EXPECT_EQ(p, find_element(IEL)) << "element " << IEL;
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

// A record as the file holds it: its length in bytes, the bytes, the length again (trailer).
std::string framed(const std::vector<std::int32_t>& values, int length, int trailer) {
  std::string r(sizeof length, '\0');
  std::memcpy(r.data(), &length, sizeof length);
  r.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(std::int32_t));
  r.append(reinterpret_cast<const char*>(&trailer), sizeof trailer);
  return r;
}
std::string framed(const std::vector<std::int32_t>& values) {
  const int bytes = static_cast<int>(values.size() * sizeof(std::int32_t));
  return framed(values, bytes, bytes);
}

// A record whose node count and length agree, one node more than an element can have.
std::string beyond_the_places() {
  std::vector<std::int32_t> values{1, 1, MAX_ELEMENT_NODES + 1};
  for (int j = 1; j <= MAX_ELEMENT_NODES + 1; ++j) values.push_back(j);
  return framed(values);
}

struct DamagedCase {
  const char* what;
  std::string record;  // the bytes of the damaged record, the file's last
  const char* cause;   // the end of the failure's line
};

class DamagedElementRecord : public ::testing::TestWithParam<DamagedCase> {};

// The damaged record first (read through the copying path, the piece still empty) and after a
// sound one (where the piece read ahead holds it): the same refusal either way.
TEST_P(DamagedElementRecord, EndsTheRunWithTheFileLayersCause) {
  for (const bool after_a_sound_one : {false, true}) {
    Workspace ws;
    const std::string sound = framed({4, 1, 2, 1, 2});
    ws.write("E", (after_a_sound_one ? sound : "") + GetParam().record);
    testing_support::fresh_run("");
    std::ostringstream err;
    set_error_stream(&err);
    OPEN(UNIT_E, "E", OpenStatus::Unknown, Access::Sequential, Form::Unformatted);
    if (after_a_sound_one) { EXPECT_EQ((Element{4, 1, 2, {1, 2}}), next_element()); }
    EXPECT_THROW(next_element(), ProgramStop);
    EXPECT_EQ(std::string("tragwerk: Abbruch bei READ (Datei \"E\"): ") + GetParam().cause + "\n",
              err.str())
        << (after_a_sound_one ? "after a sound record" : "first record");
    set_error_stream(&std::cerr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Framings, DamagedElementRecord,
    ::testing::Values(
        DamagedCase{"two_values", framed({1, 1}), "Satz zu kurz"},
        DamagedCase{"length_not_whole_integers", framed({1, 1, 0, 0}, 14, 14), "Satz beschaedigt"},
        DamagedCase{"negative_length", framed({1, 1, 0}, -12, -12), "Satz beschaedigt"},
        DamagedCase{"trailer_differs", framed({1, 1, 0}, 12, 16),
                    "Satz beschaedigt oder abgeschnitten"},
        DamagedCase{"cut_short", framed({1, 1, 2, 1, 2}).substr(0, 14),
                    "Satz beschaedigt oder abgeschnitten"},
        DamagedCase{"length_beyond_the_file", framed({1, 1, 0}, 4000, 12),
                    "Satz beschaedigt oder abgeschnitten"},
        DamagedCase{"more_nodes_than_values", framed({1, 1, 3, 1, 2}),
                    "Elementsatz passt nicht zu seiner Knotenzahl"},
        DamagedCase{"node_count_beyond_the_places", beyond_the_places(),
                    "Elementsatz passt nicht zu seiner Knotenzahl"},
        DamagedCase{"node_count_negative", framed({1, 1, -1, 1, 2}),
                    "Elementsatz passt nicht zu seiner Knotenzahl"}),
    [](const auto& info) { return std::string(info.param.what); });

// More records than one piece of the read-ahead holds: those within a piece are taken where they
// stand, the ones across a piece's end are copied, and all read back as written, twice.
TEST(ElementFile, RecordsAcrossThePiecesOfTheReadAheadReadBackAsWritten) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(UNIT_E, "E", OpenStatus::New, Access::Sequential, Form::Unformatted);
  constexpr int RECORDS = 12000;  // about 250 KiB: several pieces
  const auto element = [](int n) {
    const int nodes = n % 4;
    Element e{n, n % 7, nodes, {}};
    for (int j = 1; j <= nodes; ++j) e.KNE.push_back(3 * n + j);
    return e;
  };
  for (int n = 1; n <= RECORDS; ++n) {
    const Element e = element(n);
    ElementNodes KNE;
    for (int j = 1; j <= e.NKE; ++j) KNE(j) = e.KNE[static_cast<std::size_t>(j - 1)];
    write_element_record(e.IEL, e.IREF, e.NKE, KNE);
  }
  ENDFILE(UNIT_E);
  for (int pass = 1; pass <= 2; ++pass) {
    REWIND(UNIT_E);
    for (int n = 1; n <= RECORDS; ++n) ASSERT_EQ(element(n), next_element()) << "pass " << pass;
  }
  EXPECT_THROW(next_element(), ProgramStop);  // the file ends after the last
}

}  // namespace
