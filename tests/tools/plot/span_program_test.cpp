// The built tragwerk-plot on the two-storey frame with floor loads, solved by the built program
// with --csv: the moment diagram through the export's stations (a picture other than the one
// of the end values alone), a faulty station table refused with its file and line; every file
// of the folder, standard output and error and the status checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/workspace.hpp"

namespace {

using testing_support::ProgramRun;
using testing_support::source_file;
using testing_support::Workspace;

std::set<std::string> files(const Workspace& ws) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(ws.path()))
    names.insert(e.path().filename().string());
  return names;
}

TEST(PlotSpanProgram, DiagramsFollowTheStationsOfTheExport) {
  Workspace ws;
  ws.write("stockwerk.bef", source_file("examples/stockwerk.bef"));
  ws.write("stockwerk.str", source_file("examples/stockwerk.str"));
  const ProgramRun solved = testing_support::run_binary(
      TRAGWERK_BINARY, {"--csv", "st", "stockwerk.bef", "stockwerk.str"});
  ASSERT_EQ(0, solved.status) << solved.err;
  ASSERT_TRUE(ws.exists("st-schnittgroessen.csv"));
  std::set<std::string> expected = files(ws);
  const auto plot = [&](const std::string& picture) {
    return testing_support::run_binary(
        TRAGWERK_PLOT_BINARY,
        {"--ergebnisse", "st", "--schnittgroesse", "M", "stockwerk.bef", "stockwerk.str", picture});
  };
  const ProgramRun curved = plot("m.svg");
  EXPECT_EQ(0, curved.status) << curved.err;
  EXPECT_EQ("", curved.err);
  EXPECT_EQ("", curved.out);
  expected.insert("m.svg");
  EXPECT_EQ(expected, files(ws));
  const std::string stations = ws.read("st-schnittgroessen.csv");

  // The end values alone: without the table the diagram is straight between the ends.
  std::filesystem::rename(ws.path() / "st-schnittgroessen.csv", ws.path() / "weg.csv");
  const ProgramRun straight = plot("gerade.svg");
  EXPECT_EQ(0, straight.status) << straight.err;
  EXPECT_EQ("", straight.err);
  EXPECT_NE(ws.read("m.svg"), ws.read("gerade.svg"));
  EXPECT_GT(ws.read("m.svg").size(), ws.read("gerade.svg").size());  // more points a path

  // A row cut short: status 1, file and line named, no picture.
  ws.write("st-schnittgroessen.csv", stations.substr(0, stations.find('\n', 30)) + "\n1,5\n");
  const ProgramRun cut = plot("kaputt.svg");
  EXPECT_EQ(1, cut.status);
  EXPECT_EQ("tragwerk-plot: Datei \"st-schnittgroessen.csv\", Zeile 3: 2 Felder statt 6\n",
            cut.err);
  EXPECT_FALSE(ws.exists("kaputt.svg"));
}

}  // namespace
