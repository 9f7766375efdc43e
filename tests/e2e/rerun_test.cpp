// A run again in a folder that holds what an earlier run left: with --ueberschreiben the report and
// P are replaced and the work files E, G, R of a run that stopped early are removed, never another
// file, never what stands at those names when it is no regular file; without it the refusal names
// the option.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "support/workspace.hpp"

using testing_support::source_file;
using testing_support::tree_map;
using testing_support::Workspace;

namespace {

void write_deck(const Workspace& ws) {
  ws.write("B", source_file("examples/fachwerk.bef"));
  ws.write("S", source_file("examples/fachwerk.str"));
}

// What a fresh run of the deck leaves in an empty folder, and its console.
struct Fresh {
  std::map<std::string, std::string> files;
  std::string console;
};

const Fresh& fresh_run() {
  static const Fresh fresh = [] {
    Workspace ws;
    write_deck(ws);
    const auto run = e2e::run({{"B", "S"}, ""});
    EXPECT_EQ(0, run.status) << run.err;
    return Fresh{tree_map(ws.path()), run.out};
  }();
  return fresh;
}

std::size_t lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// What an earlier run (or the user) left in the folder.
struct Leftover {
  const char* name;
  std::function<void(const Workspace&)> plant;
  std::vector<std::string> kept;  // planted names that are no files of a run and must stay
};

void earlier_report_and_p(const Workspace& ws) {
  ws.write("LPT1", "the earlier run's report\r\n");
  ws.write("P", "the earlier run's displacements\n");
}

void stopped_early(const Workspace& ws) {
  ws.write("LPT1", "a report cut off\r\n");
  ws.write("E", "element records");
  ws.write("G", "stiffness");
  ws.write("R", "reactions");
}

class Replaced : public ::testing::TestWithParam<Leftover> {};

TEST_P(Replaced, TheFolderHoldsTheFreshRunsFilesAndWhatIsNoRunsFile) {
  const Fresh& expected = fresh_run();
  Workspace ws;
  write_deck(ws);
  GetParam().plant(ws);
  const auto planted = tree_map(ws.path());
  const auto run = e2e::run({{"--ueberschreiben", "B", "S"}, ""});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ("", run.err);
  EXPECT_EQ(expected.console, run.out);
  auto want = expected.files;
  for (const std::string& name : GetParam().kept) want[name] = planted.at(name);
  EXPECT_EQ(want, tree_map(ws.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Rerun, Replaced,
    ::testing::Values(
        Leftover{"ReportAndPOfACompleteRun", earlier_report_and_p, {}},
        Leftover{"WorkFilesOfARunThatStoppedEarly", stopped_early, {}},
        Leftover{"EOfACheckOnlyRun", [](const Workspace& ws) { ws.write("E", "records"); }, {}},
        Leftover{"EverythingAtOnce",
                 [](const Workspace& ws) {
                   earlier_report_and_p(ws);
                   stopped_early(ws);
                 },
                 {}},
        Leftover{"FilesOfSimilarNamesStay",
                 [](const Workspace& ws) {
                   stopped_early(ws);
                   for (const char* name : {"E.alt", "P1", "g", "R~", "LPT1.sik"})
                     ws.write(name, std::string("kept ") + name);
                   std::filesystem::create_directory("lauf");
                   ws.write("lauf/E", "another folder's E");
                 },
                 {"E.alt", "P1", "g", "R~", "LPT1.sik", "lauf", "lauf/E"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What stands at one of the run's names and is no regular file: refused with the option too.
class StillRefused : public ::testing::TestWithParam<Leftover> {};

TEST_P(StillRefused, WithTheOptionEndsWithOneLineAndChangesNothing) {
  Workspace ws;
  write_deck(ws);
  ws.write("ziel", "a file elsewhere that a link names");
  stopped_early(ws);
  GetParam().plant(ws);
  const auto before = tree_map(ws.path());
  const auto run = e2e::run({{"--ueberschreiben", "B", "S"}, ""});
  EXPECT_EQ(2, run.status);
  EXPECT_EQ(1u, lines(run.err)) << run.err;
  EXPECT_NE(std::string::npos, run.err.find(GetParam().kept.front())) << run.err;
  EXPECT_EQ(before, tree_map(ws.path()));
}

void replace_by(const std::string& name, const std::function<void()>& make) {
  std::filesystem::remove(name);
  make();
}

INSTANTIATE_TEST_SUITE_P(
    Rerun, StillRefused,
    ::testing::Values(Leftover{"ELinkToAFile",
                               [](const Workspace&) {
                                 replace_by("E", [] { ASSERT_EQ(0, ::symlink("ziel", "E")); });
                               },
                               {"\"E\" ist ein symbolischer Verweis"}},
                      Leftover{"RDanglingLink",
                               [](const Workspace&) {
                                 replace_by("R", [] { ASSERT_EQ(0, ::symlink("weg", "R")); });
                               },
                               {"\"R\" ist ein symbolischer Verweis"}},
                      Leftover{"GFolder",
                               [](const Workspace&) {
                                 replace_by("G", [] { std::filesystem::create_directory("G"); });
                               },
                               {"\"G\" ist ein Verzeichnis"}},
                      Leftover{"PFifo",
                               [](const Workspace&) { ASSERT_EQ(0, ::mkfifo("P", 0644)); },
                               {"\"P\" ist keine gewoehnliche Datei"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without the option a file an earlier run left refuses the run, and the line says how to go on.
TEST(Rerun, WithoutTheOptionTheRefusalNamesIt) {
  for (const char* name : {"E", "G", "R", "P"}) {
    Workspace ws;
    write_deck(ws);
    ws.write(name, "left by an earlier run");
    const auto before = tree_map(ws.path());
    const auto run = e2e::run({{"B", "S"}, ""});
    EXPECT_EQ(2, run.status) << name;
    EXPECT_EQ(1u, lines(run.err)) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("\"" + std::string(name) + "\" besteht schon"))
        << run.err;
    EXPECT_NE(std::string::npos, run.err.find("tragwerk --ueberschreiben")) << run.err;
    EXPECT_EQ(before, tree_map(ws.path())) << name;
  }
}

}  // namespace
