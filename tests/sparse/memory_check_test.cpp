// The memory check before the factorization: the smallest room of the bounds known, and the
// line for a need beyond it (the BLAS threads' buffers counted against the address space only).
#include "sparse/memory_check.hpp"

#include <gtest/gtest.h>

namespace {

// A double, so that whole multiples of it and their differences stay exact and the tests can
// compare byte counts with EXPECT_EQ.
constexpr double MIB = 1024.0 * 1024.0;

// One row of the table. With known false no room is expected at all, and bytes and bound are not
// looked at.
struct RoomCase {
  const char* name;
  // Filled by position: address limit and its use, group limit and its use, then the available
  // memory. An empty {} stands for a value that is not known.
  sparse::MemoryFacts facts;
  bool known;
  double bytes;
  const char* bound;
};

class MemoryRoomOf : public ::testing::TestWithParam<RoomCase> {};

TEST_P(MemoryRoomOf, TheSmallestRoomOfTheBoundsKnown) {
  const RoomCase& c = GetParam();
  const std::optional<sparse::MemoryRoom> room = sparse::memory_room(c.facts);
  // ASSERT rather than EXPECT: a room missing where one is expected must end the test here, before
  // it is dereferenced below.
  ASSERT_EQ(c.known, room.has_value());
  if (!room) return;
  EXPECT_EQ(c.bytes, room->bytes);
  // Compares the characters; two equal literals in different translation units need not share an
  // address.
  EXPECT_STREQ(c.bound, room->bound);
}

// AvailableSmallest weighs three rooms, 4000 - 100 = 3900, 8000 - 10 = 7990 and 900 MiB, and the
// last wins. A use beyond its limit, 150 of 100 MiB, gives a room of 0 and not -50.
INSTANTIATE_TEST_SUITE_P(Cases, MemoryRoomOf,
                         ::testing::Values(RoomCase{"NoBound", {}, false, 0, ""},
                                           RoomCase{"AddressLimitLessItsUse",
                                                    {1000 * MIB, 300 * MIB, {}, {}, {}},
                                                    true,
                                                    700 * MIB,
                                                    "Adressraum-Grenze des Prozesses"},
                                           RoomCase{"GroupLimitLessItsUse",
                                                    {{}, {}, 800 * MIB, 500 * MIB, 4000 * MIB},
                                                    true,
                                                    300 * MIB,
                                                    "Grenze der cgroup"},
                                           RoomCase{"AvailableSmallest",
                                                    {4000 * MIB, 100 * MIB, 8000 * MIB, 10 * MIB,
                                                     900 * MIB},
                                                    true,
                                                    900 * MIB,
                                                    "verfuegbarer Arbeitsspeicher"},
                                           RoomCase{"UsedBeyondTheLimitIsNoRoom",
                                                    {100 * MIB, 150 * MIB, {}, {}, {}},
                                                    true,
                                                    0,
                                                    "Adressraum-Grenze des Prozesses"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryShortfall, NamesNeedRoomAndBoundAndCountsTheThreadsInTheAddressSpaceOnly) {
  // The third member marks a room in the address space. Both rooms have the same 500 MiB, so a
  // different answer can come only from this flag.
  const sparse::MemoryRoom address{500 * MIB, "Adressraum-Grenze des Prozesses", true};
  const sparse::MemoryRoom available{500 * MIB, "verfuegbarer Arbeitsspeicher", false};
  // 400 MiB of factor fit either room on no thread's buffers, not with one in the address space.
  EXPECT_FALSE(sparse::memory_shortfall(400 * MIB, 1, available));
  // One thread adds 528 - 400 = 128 MiB here, which takes the need past 500 MiB; the same call on
  // the available memory above returned nothing.
  const std::optional<std::string> line = sparse::memory_shortfall(400 * MIB, 1, address);
  ASSERT_TRUE(line);
  EXPECT_EQ(
      "die Zerlegung braucht 528 MiB Arbeitsspeicher, vorhanden sind 500 MiB "
      "(Adressraum-Grenze des Prozesses); weniger braucht der iterative Loeser: --loeser=petsc",
      *line);
  // Zero threads leave the bare need, which tests the edge: 501 MiB exceeds the room, while
  // exactly 500 MiB still fits.
  EXPECT_TRUE(sparse::memory_shortfall(501 * MIB, 0, available));
  EXPECT_FALSE(sparse::memory_shortfall(500 * MIB, 0, available));
}

TEST(ByteText, MebibytesBelowAGibibyteThenGibibytesToATenth) {
  EXPECT_EQ("0 MiB", sparse::byte_text(0));
  // The last whole mebibyte count before the unit changes; 1024 MiB is already written as 1.0 GiB.
  EXPECT_EQ("1023 MiB", sparse::byte_text(1023 * MIB));
  EXPECT_EQ("1.0 GiB", sparse::byte_text(1024 * MIB));
  EXPECT_EQ("12.5 GiB", sparse::byte_text(12.5 * 1024 * MIB));
}

}  // namespace
