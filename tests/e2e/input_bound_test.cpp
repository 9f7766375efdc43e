// The bound on input files: the legacy mode refuses a file one byte above INPUT_BYTES_MAX, the
// large mode reads a regular file of any size, and a file that is no regular file is refused in
// both. The large file is the bundled truss with a sparse tail after ENDE (no disk blocks, read
// at memory speed), so that the real bound is shown, not a lowered one.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "support/workspace.hpp"
#include "units/units.hpp"

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::run_binary;
using testing_support::source_file;
using testing_support::Workspace;

namespace {

const std::string COMMANDS = source_file("examples/fachwerk.bef");
const std::string STRUCTURE = source_file("examples/fachwerk.str");

// The file of the deck that is made large: the command file B or the structure file S.
struct LargeFile {
  const char* what;
  const char* name;
};

class InputBound : public ::testing::TestWithParam<LargeFile> {};

// The deck in the current folder with the chosen file grown to INPUT_BYTES_MAX + 1 bytes.
void write_deck_with_large_file(const std::string& large) {
  testing_support::write_file("B", COMMANDS);
  testing_support::write_file("S", STRUCTURE);
  fs::resize_file(large, static_cast<std::uintmax_t>(INPUT_BYTES_MAX) + 1);
}

// Every file of the folder but the large input, with its bytes; the large one by its size and
// its first bytes (the deck it starts with), so that the test does not read 256 MiB.
std::map<std::string, std::string> small_files_and(const std::string& large) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    const std::string name = entry.path().filename().string();
    if (name == large) {
      std::ifstream in(name, std::ios::binary);
      std::string head(4096, '\0');
      in.read(head.data(), static_cast<std::streamsize>(head.size()));
      files[name] = std::to_string(fs::file_size(name)) + " bytes: " + head;
    } else {
      files[name] = read_file(name);
    }
  }
  return files;
}

TEST_P(InputBound, AFileAboveTheLegacyBoundIsRefusedThereAndReadInTheLargeMode) {
  const std::string large = GetParam().name;
  // The run of the deck as it is, large mode: what the run of the large file must give.
  Workspace plain;
  testing_support::write_file("B", COMMANDS);
  testing_support::write_file("S", STRUCTURE);
  const auto expected = run_binary(TRAGWERK_BINARY, {"--ohne-grenzen", "B", "S"});
  ASSERT_EQ(0, expected.status) << expected.err;
  std::map<std::string, std::string> expected_files = e2e::folder_map(plain.path());

  {
    Workspace ws;
    write_deck_with_large_file(large);
    const auto before = small_files_and(large);
    const auto refused = run_binary(TRAGWERK_BINARY, {"B", "S"});
    EXPECT_EQ(2, refused.status);
    EXPECT_EQ("tragwerk: Abbruch bei OPEN (Datei \"" + large +
                  "\"): ist groesser als 256 MiB, die Grenze fuer Eingabedateien\n",
              refused.err);
    EXPECT_EQ(large == "S" ? " EINGAB\r\n" : "", refused.out);
    EXPECT_EQ(before, small_files_and(large));  // nothing written, the inputs untouched
  }
  {
    Workspace ws;
    write_deck_with_large_file(large);
    const auto before = small_files_and(large);
    const auto read = run_binary(TRAGWERK_BINARY, {"--ohne-grenzen", "B", "S"});
    EXPECT_EQ(expected.status, read.status);
    EXPECT_EQ(expected.err, read.err);
    EXPECT_EQ(expected.out, read.out);
    std::map<std::string, std::string> files = small_files_and(large);
    EXPECT_EQ(before.at(large), files.at(large));
    files.erase(large);
    expected_files.erase(large);
    EXPECT_EQ(expected_files, files);  // the same report, P and the other input
  }
}

INSTANTIATE_TEST_SUITE_P(EitherFile, InputBound,
                         ::testing::Values(LargeFile{"StructureFile", "S"},
                                           LargeFile{"CommandFile", "B"}),
                         [](const auto& info) { return std::string(info.param.what); });

// A FIFO keeps its refusal in the large mode: nothing waits for a writer, nothing is written.
TEST(InputBound, AFifoIsRefusedInTheLargeModeAsInTheLegacyMode) {
  for (const bool large_mode : {false, true}) {
    Workspace ws;
    testing_support::write_file("B", COMMANDS);
    ASSERT_EQ(0, ::mkfifo("S", 0600));
    std::vector<std::string> args = {"B", "S"};
    if (large_mode) args.insert(args.begin(), "--ohne-grenzen");
    const auto run = run_binary(TRAGWERK_BINARY, args);
    EXPECT_EQ(2, run.status) << large_mode;
    EXPECT_EQ(
        "tragwerk: Abbruch bei OPEN (Datei \"S\"): ist keine gewoehnliche Datei (Geraet, "
        "FIFO oder Socket)\n",
        run.err)
        << large_mode;
    EXPECT_EQ(" EINGAB\r\n", run.out) << large_mode;
    EXPECT_EQ((std::map<std::string, std::string>{{"B", COMMANDS}, {"S", "<kein Inhalt>"}}),
              e2e::folder_map(ws.path()))
        << large_mode;
  }
}

}  // namespace
