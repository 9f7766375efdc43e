// The buffered records of the file layer: whatever the order of the transfers, a direct-access
// file reads back what was written (zeros where nothing was), record runs and records handed out
// to change see writes still held in memory, whether the file is held whole or in blocks, and
// the file on disk is the same as if every record had gone straight to it.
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
      const double* run = direct_records(UNIT, first, count);
      for (int j = 0; j < count; ++j) {
        expect_record(first + j, std::vector<double>(run + j * p.width, run + (j + 1) * p.width));
      }
    } else if (kind < 83) {
      extend_direct(UNIT, std::max(in_file, r));
      in_file = std::max(in_file, r);
    } else if (kind < 90) {
      // As GESAMT: the record changed where the file layer hands it out.
      double* in_place = direct_record_to_write(UNIT, r);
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
  }
  EXPECT_FALSE(read_direct(UNIT, in_file + 1, got.data()));
  EXPECT_THROW(direct_records(UNIT, in_file, 2), ProgramStop);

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

INSTANTIATE_TEST_SUITE_P(RecordSizes, BufferedRecords,
                         ::testing::Values(Pattern{"band110", 110, 1u},
                                           Pattern{"band110b", 110, 2u}, Pattern{"band2", 2, 3u},
                                           Pattern{"band17", 17, 4u},
                                           // outgrows the memory image (512 KiB) midway: the blocks
                                           Pattern{"outgrows_the_image", 250, 6u},
                                           Pattern{"larger_than_a_block", 3000, 5u}),
                         [](const ::testing::TestParamInfo<Pattern>& info) {
                           return std::string(info.param.what);
                         });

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

// A record handed out as reals must be a whole number of them: records of another length are
// transferred as bytes, and asking for one in place ends the run instead of misaligning it.
TEST(BufferedRecords, RecordsOfPartRealsAreNotHandedOut) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(UNIT, "G", OpenStatus::New, Access::Direct, Form::Unformatted, 12);
  const double values[2] = {1.5, 2.5};  // the first 12 bytes are the record
  WRITE_DIRECT(UNIT, 1, values);
  double got[2] = {0.0, 0.0};
  ASSERT_TRUE(read_direct(UNIT, 1, got));
  EXPECT_EQ(0, std::memcmp(values, got, 12));
  EXPECT_THROW(direct_record_to_write(UNIT, 1), ProgramStop);
  EXPECT_THROW(direct_records(UNIT, 1, 1), ProgramStop);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(values), 12), ws.read("G"));
}

}  // namespace
