// The bundled decks, end to end: the built program in a fresh folder, the report compared byte
// for byte with the reviewed one, file P and the console likewise, and the work files' life.
// The inputs are the examples (examples/<name>.bef, .str); tests/decks/<name>/ holds only what
// the run must produce from them.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/workspace.hpp"

using testing_support::run_program;
using testing_support::source_file;
using testing_support::Workspace;

namespace {

// The names of the files in the working folder.
std::set<std::string> files_of(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

struct DeckCase {
  const char* name;
  bool complete;  // the run goes through every phase
};

class BundledDeck : public ::testing::TestWithParam<DeckCase> {};

TEST_P(BundledDeck, ReproducesTheReviewedReport) {
  const std::string name = GetParam().name;
  const std::string dir = "tests/decks/" + name + "/";
  Workspace ws;
  const std::string commands = source_file("examples/" + name + ".bef");
  const std::string structure = source_file("examples/" + name + ".str");
  ASSERT_NE("", commands);
  ASSERT_NE("", structure);
  ws.write(name + ".bef", commands);
  ws.write(name + ".str", structure);

  const auto run = run_program(name + ".bef\n" + name + ".str\n");

  // A deck with input errors has no result: status 1 and the line that says so, after the hint
  // to its first fault (the reviewed file stderr); a sound deck has nothing to say there.
  EXPECT_EQ(GetParam().complete ? 0 : 1, run.status);
  const bool says_more =
      std::filesystem::exists(std::string(TRAGWERK_SOURCE_DIR) + "/" + dir + "stderr");
  EXPECT_EQ(says_more ? source_file(dir + "stderr") : std::string(), run.err);
  if (!GetParam().complete) {
    EXPECT_TRUE(run.err.ends_with("tragwerk: kein Ergebnis: die Eingabe hat Fehler, siehe LPT1\n"));
  }
  EXPECT_EQ(source_file(dir + "console"), run.out);
  EXPECT_EQ(source_file(dir + "LPT1"), ws.read("LPT1"));
  const bool expects_p =
      std::filesystem::exists(std::string(TRAGWERK_SOURCE_DIR) + "/" + dir + "P");
  EXPECT_EQ(expects_p, ws.exists("P"));
  if (expects_p) { EXPECT_EQ(source_file(dir + "P"), ws.read("P")); }
  // The input files are never changed; the work files go at the normal end only.
  EXPECT_EQ(commands, ws.read(name + ".bef"));
  EXPECT_EQ(structure, ws.read(name + ".str"));
  std::set<std::string> expected{name + ".bef", name + ".str", "LPT1"};
  if (expects_p) expected.insert("P");
  if (!GetParam().complete) expected.insert("E");
  EXPECT_EQ(expected, files_of(ws.path()));  // G and R never stay
}

TEST_P(BundledDeck, SecondRunInTheSameFolderRefusesToTouchTheFirstRunsFiles) {
  const std::string name = GetParam().name;
  Workspace ws;
  ws.write(name + ".bef", source_file("examples/" + name + ".bef"));
  ws.write(name + ".str", source_file("examples/" + name + ".str"));
  ASSERT_EQ(GetParam().complete ? 0 : 1, run_program(name + ".bef\n" + name + ".str\n").status);
  std::map<std::string, std::string> first;
  for (const auto& entry : std::filesystem::directory_iterator(ws.path()))
    first[entry.path().filename().string()] = ws.read(entry.path().filename().string());

  const auto again = run_program(name + ".bef\n" + name + ".str\n");
  // E left by the stopped run, P by the complete one: the next run is refused at its start.
  const std::string left = GetParam().complete ? "\"P\"" : "\"E\"";
  EXPECT_EQ(2, again.status);
  EXPECT_EQ(1, std::count(again.err.begin(), again.err.end(), '\n')) << again.err;
  EXPECT_NE(std::string::npos, again.err.find(left)) << again.err;
  EXPECT_NE(std::string::npos, again.err.find("entfernen")) << again.err;
  // Every file of the folder as the first run left it, and no other.
  std::map<std::string, std::string> after;
  for (const auto& entry : std::filesystem::directory_iterator(ws.path()))
    after[entry.path().filename().string()] = ws.read(entry.path().filename().string());
  EXPECT_EQ(first, after);
}

INSTANTIATE_TEST_SUITE_P(Examples, BundledDeck,
                         ::testing::Values(DeckCase{"fachwerk", true}, DeckCase{"fehler", false},
                                           DeckCase{"rahmen", true}, DeckCase{"raumfach", true},
                                           DeckCase{"raumrahm", true}, DeckCase{"scheibe", true},
                                           DeckCase{"gelenk", true}, DeckCase{"stockwerk", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
