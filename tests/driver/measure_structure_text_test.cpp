// The large mode's first look at the structure file: upper bounds of what the reader will store,
// so that the tables sized from them never make a legacy capacity check fire.
#include <gtest/gtest.h>

#include <string>

#include "driver/driver.hpp"
#include "model/model.hpp"

namespace {

struct MeasureCase {
  const char* what;
  const char* structure;
  InputNeeds need;
};

class MeasureStructureFile : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureStructureFile, CountsEveryLineOfABlockAndTheHighestNumbers) {
  const InputNeeds got = measure_structure_text(GetParam().structure);
  const InputNeeds& want = GetParam().need;
  EXPECT_EQ(want.nodes, got.nodes);
  EXPECT_EQ(want.references, got.references);
  EXPECT_EQ(want.boundary_entries, got.boundary_entries);
  EXPECT_EQ(want.load_records, got.load_records);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeasureStructureFile,
    ::testing::Values(
        MeasureCase{
            "BlocksInAnyOrder",
            "TITEL\nRAND\n    1     UX\n*   2     UY\nKOOR\n    1\n*   2\n"
            "BELA\n    1    1\n    2    1\n*   2    2\nREFE\n*   1\nELEM\n*   1    1    2    1    2\nENDE\n",
            {2, 1, 2, 3}},
        MeasureCase{
            "HighestNodeNumberBeyondTheRecords", "KOOR\n    1\n* 812\nENDE\n", {812, 0, 0, 0}},
        // Numbers of free-field records far beyond their records: a fault the reader reports,
        // the tables sized a million rows beyond the records and no further.
        MeasureCase{"NodeNumberFarBeyondTheRecords",
                    "KOOR FREI\n ,1,0.,0.\n*,78000000,1.,0.\nENDE\n",
                    {1000002, 0, 0, 0}},
        MeasureCase{"NodeNumberOfTwentyTwoDigits",
                    "KOOR FREI\n*,4444444444444444444444,1.,0.\nENDE\n",
                    {1000001, 0, 0, 0}},
        MeasureCase{"ReferenceNumberFarBeyondTheRecords",
                    "REFE FREI\n*,1,4.,1.,1.\nELEM FREI\n*,1,300000000,2,1,2\nENDE\n",
                    {0, 1000001, 0, 0}},
        MeasureCase{
            "ReferenceNamedByAnElementOnly",
            "REFE\n*   2\nELEM\n    1   17    2    1    2\n*   2    0    2    2    3\nENDE\n",
            {0, 17, 0, 0}},
        MeasureCase{
            "FieldThatIsNoNumberIsPassedOver", "KOOR\n    1\n  x 9\n*   3\nENDE\n", {3, 0, 0, 0}},
        // Lines after ENDE belong to no block; a keyword after it is counted all the same, as the
        // reader may meet an ENDE line as a faulty record inside a block and read on.
        MeasureCase{"LinesAfterEndeBelongToNoBlockUntilAKeyword",
                    "KOOR\r\n    1\r\n*   2\r\nENDE\r\n 1777\nKOOR\n* 999\n",
                    {999, 0, 0, 0}},
        // Blocks of free-field records: the numbers from their fields, not from fixed columns.
        MeasureCase{"FreeFieldNodeNumbersWithGaps",
                    "KOOR FREI\n ,1,0.,0.\n , 5 0000 ,1.,0.\n*,7,2.,0.\nENDE\n",
                    {50000, 0, 0, 0}},
        MeasureCase{"FreeFieldReferencesOfElementsAndReferences",
                    "ELEM FREI\n ,1,25,2,1,2\n*,2,0,0,2,3\nREFE FREI\n ,31,4.,1.,1.\n"
                    "*,3,4.,1.,1.\nENDE\n",
                    {0, 31, 0, 0}},
        MeasureCase{"FixedBlockAfterAFreeOneReadsFixedColumns",
                    "KOOR FREI\n*,9,0.,0.\nKOOR\n*  12,0.,0.\nENDE\n",
                    {12, 0, 0, 0}},
        MeasureCase{"EmptyFileMeasuresEmpty", "", {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(UnboundedLimits, TablesHoldWhatTheFileNeedsAndAtLeastOneValue) {
  const Limits L = unbounded_limits(
      {.nodes = 30000, .references = 25, .boundary_entries = 51, .load_records = 0}, 3, 6);
  EXPECT_EQ(180000, L.equations);
  EXPECT_EQ(90000, L.coordinate_values);
  EXPECT_EQ(25, L.references);
  EXPECT_EQ(51, L.boundary_entries);
  EXPECT_EQ(1, L.load_records);
  // The band solver's window is not used in the large mode.
  EXPECT_EQ(1, L.band);
  EXPECT_EQ(1, L.block_values);
}

}  // namespace
