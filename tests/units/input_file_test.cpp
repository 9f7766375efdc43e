// The one rule for input files: a regular file up to the bound is read whole; the refusals are
// tested through their callers (the program's start, the in-process reader, the tools).
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/workspace.hpp"
#include "units/units.hpp"

namespace fs = std::filesystem;
using testing_support::Workspace;

namespace {

TEST(InputFile, AFileOfTheBoundIsReadWholeAndOneByteMoreIsRefused) {
  Workspace ws;
  std::ofstream("in") << "x";
  fs::resize_file("in", static_cast<std::uintmax_t>(INPUT_BYTES_MAX));
  std::string text;
  EXPECT_EQ("", read_input_file("in", &text));
  EXPECT_EQ(static_cast<std::size_t>(INPUT_BYTES_MAX), text.size());
  EXPECT_EQ('x', text[0]);

  fs::resize_file("in", static_cast<std::uintmax_t>(INPUT_BYTES_MAX) + 1);
  std::string unchanged = "before";
  EXPECT_EQ("ist groesser als 256 MiB, die Grenze fuer Eingabedateien",
            read_input_file("in", &unchanged));
  EXPECT_EQ("before", unchanged);
  EXPECT_EQ("ist groesser als 256 MiB, die Grenze fuer Eingabedateien",
            read_input_file("in", nullptr));
}

TEST(InputFile, CheckOnlyReadsNothing) {
  Workspace ws;
  std::ofstream("in") << "KOOR";
  EXPECT_EQ("", read_input_file("in", nullptr));
  EXPECT_EQ("besteht nicht", read_input_file("fehlt", nullptr));
}

}  // namespace

namespace {

// The bound of the process, lowered to a few bytes: a file above it is refused while the bound
// holds and read whole where regular files are unbounded (the large mode); the bound comes back
// with the units' reset.
TEST(InputFile, ALoweredBoundRefusesAboveItUnlessRegularFilesAreUnbounded) {
  Workspace ws;
  std::ofstream("in") << "KOOR\n*   1\nENDE\n";  // 16 bytes
  struct Case {
    InputBound bound;
    const char* cause;
  };
  const Case cases[] = {
      {{.bytes = 16, .regular_files_unbounded = false}, ""},
      {{.bytes = 15, .regular_files_unbounded = false},
       "ist groesser als 15 Bytes, die Grenze fuer Eingabedateien"},
      {{.bytes = 15, .regular_files_unbounded = true}, ""},
      {{.bytes = 1LL << 20, .regular_files_unbounded = false}, ""},
  };
  for (const Case& c : cases) {
    set_input_bound(c.bound);
    std::string text;
    EXPECT_EQ(c.cause, read_input_file("in", &text)) << c.bound.bytes;
    EXPECT_EQ(c.cause, read_input_file("in", nullptr)) << c.bound.bytes;
    EXPECT_EQ(*c.cause ? "" : "KOOR\n*   1\nENDE\n", text) << c.bound.bytes;
  }
  reset_units();
  EXPECT_EQ(INPUT_BYTES_MAX, input_bound().bytes);
  EXPECT_FALSE(input_bound().regular_files_unbounded);
}

}  // namespace
