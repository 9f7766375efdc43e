// The buffered records of the file layer: whatever the order of the transfers, a direct-access
// file reads back what was written (zeros where nothing was), record runs see writes still held
// in memory, and the file on disk is the same as if every record had gone straight to it.
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/stop.hpp"
#include "units/units.hpp"
#include "support/workspace.hpp"

namespace {

using testing_support::Workspace;

constexpr int UNIT = 70;

// Records of `width` values; record r holds r + k/100 in value k, version v added.
std::vector<double> record_of(int r, int width, int version) {
  std::vector<double> v(static_cast<std::size_t>(width));
  for (int k = 0; k < width; ++k) v[static_cast<std::size_t>(k)] = r + k / 100.0 + version * 1000.0;
  return v;
}

struct Pattern {
  const char* what;
  int width;  // values per record: 880 bytes as for NBAND 110, and a few other sizes
  unsigned seed;
  bool held_in_memory;  // 300 records fit the memory image (512 KiB)
};

class BufferedRecords : public ::testing::TestWithParam<Pattern> {};

TEST_P(BufferedRecords, ReadBackAndFileEqualAPlainRecordStore) {
  const Pattern p = GetParam();
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(UNIT, "G", OpenStatus::New, Access::Direct, Form::Unformatted, 8 * p.width);
  std::mt19937 random(p.seed);
  std::uniform_int_distribution<int> pick(0, 99);
  const int records = 300;
  std::vector<std::vector<double>>
      plain;  // plain[r-1]: what record r holds, empty if never written
  int in_file = 0;
  auto expect_record = [&](int r, const std::vector<double>& got) {
    std::vector<double> want(static_cast<std::size_t>(p.width), 0.0);
    if (r <= static_cast<int>(plain.size()) && !plain[static_cast<std::size_t>(r - 1)].empty())
      want = plain[static_cast<std::size_t>(r - 1)];
    ASSERT_EQ(0, std::memcmp(want.data(), got.data(), want.size() * sizeof(double)))
        << "record " << r;
  };
  auto write = [&](int r, int version) {
    const std::vector<double> v = record_of(r, p.width, version);
    WRITE_DIRECT(UNIT, r, v.data());
    if (r > static_cast<int>(plain.size())) plain.resize(static_cast<std::size_t>(r));
    plain[static_cast<std::size_t>(r - 1)] = v;
    in_file = std::max(in_file, r);
  };
  std::vector<double> got(static_cast<std::size_t>(p.width));
  int held_runs = 0, in_place_writes = 0;

  // Mixed work: rows of elements far apart, sweeps up with write-behind, sweeps down, runs.
  for (int step = 0; step < 400; ++step) {
    const int kind = pick(random);
    const int r = 1 + pick(random) * records / 100;
    if (kind < 30) {
      write(r, step);
      write(std::min(records, r + 107), step);
    } else if (kind < 45 && in_file > 0) {
      const int q = 1 + (r - 1) % in_file;
      ASSERT_TRUE(read_direct(UNIT, q, got.data()));
      expect_record(q, got);
    } else if (kind < 55 && in_file > 0) {
      for (int q = 1; q <= in_file; ++q) {  // as CHOLBA: read q, write q-1
        ASSERT_TRUE(read_direct(UNIT, q, got.data()));
        expect_record(q, got);
        if (q > 1) write(q - 1, step);
      }
    } else if (kind < 65 && in_file > 0) {
      for (int q = in_file; q >= 1; --q) {
        ASSERT_TRUE(read_direct(UNIT, q, got.data()));
        expect_record(q, got);
      }
    } else if (kind < 80 && in_file > 0) {
      const int first = 1 + (r - 1) % in_file;
      const int count = std::min(in_file - first + 1, 1 + pick(random) % 60);
      std::vector<double> run(static_cast<std::size_t>(count * p.width));
      READ_DIRECT_RECORDS(UNIT, first, count, run.data());
      for (int j = 0; j < count; ++j) {
        expect_record(first + j, std::vector<double>(run.begin() + j * p.width,
                                                     run.begin() + (j + 1) * p.width));
      }
      // Where the file is held in memory, the records in place are the same.
      if (const double* held = direct_records_in_memory(UNIT, first, count)) {
        ++held_runs;
        ASSERT_EQ(0, std::memcmp(run.data(), held, run.size() * sizeof(double)));
      }
    } else if (kind < 83) {
      extend_direct(UNIT, std::max(in_file, r));
      in_file = std::max(in_file, r);
    } else if (kind < 90) {
      // As GESAMT: the record changed where it stands, where the file is held in memory.
      if (double* in_place = direct_record_to_write(UNIT, r)) {
        ++in_place_writes;
        std::vector<double> want(static_cast<std::size_t>(p.width), 0.0);
        if (r <= static_cast<int>(plain.size()) && !plain[static_cast<std::size_t>(r - 1)].empty())
          want = plain[static_cast<std::size_t>(r - 1)];
        ASSERT_EQ(0, std::memcmp(want.data(), in_place, want.size() * sizeof(double)))
            << "record " << r << " before its change in place";
        const std::vector<double> v = record_of(r, p.width, step);
        std::memcpy(in_place, v.data(), v.size() * sizeof(double));
        if (r > static_cast<int>(plain.size())) plain.resize(static_cast<std::size_t>(r));
        plain[static_cast<std::size_t>(r - 1)] = v;
        in_file = std::max(in_file, r);
      } else {
        write(r, step);
      }
    } else {
      write(r, step);
    }
  }
  // A file within the memory image's size is served in place to the end, a larger one not.
  EXPECT_EQ(p.held_in_memory,
            held_runs > 0 && direct_records_in_memory(UNIT, 1, in_file) != nullptr);
  EXPECT_EQ(p.held_in_memory, in_place_writes > 0 && direct_record_to_write(UNIT, 1) != nullptr);
  if (p.held_in_memory) {  // the last check counted record 1 as written: it is
    if (plain.empty()) plain.resize(1);
    if (plain[0].empty()) plain[0].assign(static_cast<std::size_t>(p.width), 0.0);
  }
  EXPECT_FALSE(read_direct(UNIT, in_file + 1, got.data()));
  EXPECT_THROW(READ_DIRECT_RECORDS(UNIT, in_file, 2, got.data()), ProgramStop);

  // On disk, after the close: every record as written, zeros for the others.
  testing_support::fresh_run("");
  const std::string bytes = ws.read("G");
  ASSERT_EQ(static_cast<std::size_t>(in_file) * 8 * static_cast<std::size_t>(p.width),
            bytes.size());
  for (int q = 1; q <= in_file; ++q) {
    std::memcpy(got.data(), bytes.data() + static_cast<std::size_t>(q - 1) * 8 * p.width,
                got.size() * sizeof(double));
    expect_record(q, got);
  }
}

INSTANTIATE_TEST_SUITE_P(
    RecordSizes, BufferedRecords,
    ::testing::Values(Pattern{"band110", 110, 1u, true}, Pattern{"band110b", 110, 2u, true},
                      Pattern{"band2", 2, 3u, true}, Pattern{"band17", 17, 4u, true},
                      // outgrows the memory image midway: the blocks
                      Pattern{"outgrows_the_image", 250, 6u, false},
                      Pattern{"larger_than_a_block", 3000, 5u, false}),
    [](const ::testing::TestParamInfo<Pattern>& info) { return std::string(info.param.what); });

TEST(BufferedRecords, WritesHeldInMemoryAreOnDiskAfterAFailureEndsTheRun) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(UNIT, "G", OpenStatus::New, Access::Direct, Form::Unformatted, 16);
  const double row[2] = {4.0, 2.0};
  WRITE_DIRECT(UNIT, 2, row);
  double got[2];
  EXPECT_THROW(READ_DIRECT(UNIT, 3, got), ProgramStop);  // the file layer ends the run
  const std::string bytes = ws.read("G");
  ASSERT_EQ(std::size_t{32}, bytes.size());
  double second[2];
  std::memcpy(second, bytes.data() + 16, sizeof second);
  EXPECT_EQ(4.0, second[0]);
  EXPECT_EQ(2.0, second[1]);
}

}  // namespace
