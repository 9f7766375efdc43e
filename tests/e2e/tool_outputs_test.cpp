// The files the companion tools write, from the shell: a symbolic link (to a file elsewhere or
// dangling), a FIFO or a folder where a tool's output goes is refused before the tool writes
// anything, with one line and status 2; the working folder and the folder outside it are
// compared before and after, links by their target.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/workspace.hpp"

namespace fs = std::filesystem;
using testing_support::run_binary;
using testing_support::source_file;
using testing_support::Workspace;

namespace {

using testing_support::read_file;
using testing_support::write_file;

// Every entry of the folder: a link by its target, a file by its bytes, others by their kind.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> state;
  for (const auto& entry : fs::directory_iterator(dir)) {
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) != 0) continue;
    const std::string name = entry.path().filename().string();
    if (S_ISLNK(st.st_mode)) state[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (S_ISREG(st.st_mode)) state[name] = read_file(entry.path());
    else state[name] = S_ISDIR(st.st_mode) ? "<Verzeichnis>" : "<besondere Datei>";
  }
  return state;
}

// One tool's call with the name of the output planted on, and the inputs it reads.
struct ToolCall {
  const char* name;
  const char* binary;  // empty when the tool is not built
  std::vector<std::string> args;
  const char* output;
  std::function<void()> inputs;
};

void PrintTo(const ToolCall& c, std::ostream* os) { *os << c.name; }

void fachwerk_deck() {
  write_file("B", source_file("examples/fachwerk.bef"));
  write_file("S", source_file("examples/fachwerk.str"));
}

#ifndef TRAGWERK_DRUCK_BINARY
#define TRAGWERK_DRUCK_BINARY ""
#endif
#ifndef TRAGWERK_PLOT_BINARY
#define TRAGWERK_PLOT_BINARY ""
#endif
#ifndef TRAGWERK_NUMMER_BINARY
#define TRAGWERK_NUMMER_BINARY ""
#endif
#ifndef TRAGWERK_GMSH_BINARY
#define TRAGWERK_GMSH_BINARY ""
#endif
#ifndef TRAGWERK_AUSWERTUNG_BINARY
#define TRAGWERK_AUSWERTUNG_BINARY ""
#endif

const ToolCall CALLS[] = {
    {"DruckPdf",
     TRAGWERK_DRUCK_BINARY,
     {"--pdf", "aus", "LPT1"},
     "aus",
     [] { write_file("LPT1", source_file("tests/decks/fachwerk/LPT1")); }},
    {"DruckText",
     TRAGWERK_DRUCK_BINARY,
     {"-o", "aus", "LPT1"},
     "aus",
     [] { write_file("LPT1", source_file("tests/decks/fachwerk/LPT1")); }},
    {"PlotPicture", TRAGWERK_PLOT_BINARY, {"B", "S", "aus.svg"}, "aus.svg", fachwerk_deck},
    {"NummerDeck", TRAGWERK_NUMMER_BINARY, {"B", "S", "aus"}, "aus", fachwerk_deck},
    {"NummerTable",
     TRAGWERK_NUMMER_BINARY,
     {"B", "S", "neu", "--tabelle", "aus"},
     "aus",
     fachwerk_deck},
    {"GmshCommands",
     TRAGWERK_GMSH_BINARY,
     {"loch.msh", "aus", "--zuordnung", "loch.zuo"},
     "aus.bef",
     [] {
       write_file("loch.msh", source_file("examples/gmsh/loch.msh"));
       write_file("loch.zuo", source_file("examples/gmsh/loch.zuo"));
     }},
    {"GmshStructureWithReplace",
     TRAGWERK_GMSH_BINARY,
     {"loch.msh", "aus", "--zuordnung", "loch.zuo", "--ueberschreiben"},
     "aus.str",
     [] {
       write_file("loch.msh", source_file("examples/gmsh/loch.msh"));
       write_file("loch.zuo", source_file("examples/gmsh/loch.zuo"));
     }},
    {"AuswertungCsv",
     TRAGWERK_AUSWERTUNG_BINARY,
     {"--csv", "aus", "x"},
     "aus",
     [] {
       fachwerk_deck();
       ASSERT_EQ(0, run_binary(TRAGWERK_BINARY, {"--csv", "x", "B", "S"}).status);
     }},
    {"AuswertungExport",  // the fourth of the five tables: none of them is written
     TRAGWERK_AUSWERTUNG_BINARY,
     {"--kombination", "K = 1.35*LF1", "--export", "aus", "x"},
     "aus-elemente.csv",
     [] {
       fachwerk_deck();
       ASSERT_EQ(0, run_binary(TRAGWERK_BINARY, {"--csv", "x", "B", "S"}).status);
     }},
};

// What is planted at the output.
struct Plant {
  const char* name;
  std::function<void(const std::string& output, const fs::path& outside)> plant;
  const char* says;
};

const Plant PLANTS[] = {
    {"LinkToAFileElsewhere",
     [](const std::string& output, const fs::path& outside) {
       fs::create_symlink(outside / "ziel", output);
     },
     "ist ein symbolischer Verweis"},
    {"DanglingLink",
     [](const std::string& output, const fs::path& outside) {
       fs::create_symlink(outside / "neu", output);
     },
     "ist ein symbolischer Verweis"},
    {"Fifo", [](const std::string& output, const fs::path&) { ::mkfifo(output.c_str(), 0644); },
     "keine gewoehnliche Datei"},
    {"Folder", [](const std::string& output, const fs::path&) { fs::create_directory(output); },
     "ist ein Verzeichnis"},
};

class ToolOutput : public ::testing::TestWithParam<std::tuple<ToolCall, Plant>> {};

TEST_P(ToolOutput, IsRefusedBeforeTheToolWritesAnything) {
  const auto& [call, plant] = GetParam();
  if (std::string(call.binary).empty()) GTEST_SKIP() << "the tool is not built";
  Workspace ws;
  const fs::path outside = ws.path().string() + "-aussen";
  fs::create_directories(outside);
  write_file(outside / "ziel", "eine Datei ausserhalb\n");
  call.inputs();
  plant.plant(call.output, outside);
  const auto inside_before = snapshot(ws.path());
  const auto outside_before = snapshot(outside);
  const auto run = run_binary(call.binary, call.args);
  EXPECT_EQ(2, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
  EXPECT_EQ(0u, run.err.find(fs::path(call.binary).filename().string() + ": ")) << run.err;
  EXPECT_NE(std::string::npos, run.err.find(plant.says)) << run.err;
  EXPECT_EQ(inside_before, snapshot(ws.path()));
  EXPECT_EQ(outside_before, snapshot(outside));
  fs::remove_all(outside);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolOutput, ::testing::Combine(::testing::ValuesIn(CALLS), ::testing::ValuesIn(PLANTS)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace
