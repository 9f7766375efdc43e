// The threads of the factorization's libraries: the bounds from the processors, --faeden and the
// standard variables, and the count for a factor of a given size on a machine of a given load.
#include "sparse/thread_choice.hpp"

#include <gtest/gtest.h>

namespace {

// The three strings stand for the texts of environment variables, with nullptr for one that is not
// set. A requested count of 0 means that the user asked for none, and a given count of 0 that no
// source supplied one.
struct BoundsCase {
  const char* name;
  int cpus;
  int requested;
  const char* openblas;
  const char* omp;
  const char* limit;
  int usable;
  int given;
};

class ThreadBoundsOf : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(ThreadBoundsOf, ProcessorsAndTheUsersCounts) {
  const BoundsCase& c = GetParam();
  const sparse::ThreadBounds b =
      sparse::thread_bounds(c.cpus, c.requested, c.openblas, c.omp, c.limit);
  EXPECT_EQ(c.usable, b.usable);
  EXPECT_EQ(c.given, b.given);
}

// The request goes before the OpenBLAS text, and that before the OpenMP text. The processors cap
// the result: 64 requested on 2 gives 2. The limit lowers both numbers, so 7 requested under a
// limit of 2 gives 2 and 2. An unusable text is passed over, as with the empty one that lets the 3
// through.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThreadBoundsOf,
    ::testing::Values(
        BoundsCase{"NothingSet", 8, 0, nullptr, nullptr, nullptr, 8, 0},
        BoundsCase{"Requested", 8, 3, nullptr, nullptr, nullptr, 8, 3},
        BoundsCase{"RequestedAboveTheProcessors", 2, 64, nullptr, nullptr, nullptr, 2, 2},
        BoundsCase{"RequestedBeforeTheVariables", 8, 3, "5", "6", nullptr, 8, 3},
        BoundsCase{"OpenblasBeforeOpenmp", 8, 0, "5", "6", nullptr, 8, 5},
        BoundsCase{"Openmp", 8, 0, nullptr, "6", nullptr, 8, 6},
        BoundsCase{"LimitBoundsAll", 8, 7, nullptr, nullptr, "2", 2, 2},
        BoundsCase{"NotANumberIsUnset", 8, 0, "viele", "2x", "-1", 8, 0},
        BoundsCase{"ZeroIsUnset", 8, 0, "0", nullptr, "0", 8, 0},
        BoundsCase{"EmptyIsUnset", 4, 0, "", "3", "", 4, 3},
        BoundsCase{"NoProcessorsReadCountsOne", 0, 0, nullptr, nullptr, nullptr, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
  const char* name;
  double flops;
  int usable;
  int given;
  double busy;
  int threads;
};

class ThreadsForFactor : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ThreadsForFactor, OnePerShareOfTheWorkAtMostTheIdleProcessors) {
  const ChoiceCase& c = GetParam();
  // The braces build the ThreadBounds straight from the row, usable before given.
  EXPECT_EQ(c.threads, sparse::threads_for_factor(c.flops, {c.usable, c.given}, c.busy));
}

// Rows written in multiples of F keep their meaning when the share is changed; the two with 1e6
// flops only need to stay below two shares.
constexpr double F = sparse::FLOPS_PER_THREAD;

INSTANTIATE_TEST_SUITE_P(
    Cases, ThreadsForFactor,
    ::testing::Values(ChoiceCase{"SmallFactor", 1e6, 8, 0, 0.0, 1},
                      ChoiceCase{"BelowTwoShares", 2 * F * 0.999, 8, 0, 0.0, 1},
                      ChoiceCase{"TwoShares", 2 * F, 8, 0, 0.0, 2},
                      ChoiceCase{"LargeFactorAllProcessors", 1000 * F, 8, 0, 0.0, 8},
                      ChoiceCase{"BusyProcessorsLeftOut", 1000 * F, 8, 0, 3.2, 5},
                      ChoiceCase{"BusyMachineOneThread", 1000 * F, 8, 0, 60.0, 1},
                      ChoiceCase{"GivenForASmallFactor", 1e6, 8, 3, 0.0, 3},
                      ChoiceCase{"GivenOnABusyMachine", 1000 * F, 8, 3, 60.0, 3},
                      ChoiceCase{"NoFlopCount", -1.0, 8, 0, 0.0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
