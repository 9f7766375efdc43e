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
