// A combination drawn like a load case, from the shell: tragwerk --csv, tragwerk-auswertung
// --export writes the combination as an export of its own, and tragwerk-plot draws it. The
// pictures are the bytes of the pictures of the same loads run by tragwerk as a load case of
// their own, and the tables its rows; every file of both folders, the output, standard error
// and the status of each run checked.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/workspace.hpp"

#ifndef TRAGWERK_PLOT_BINARY
#define TRAGWERK_PLOT_BINARY ""
#endif
#ifndef TRAGWERK_AUSWERTUNG_BINARY
#define TRAGWERK_AUSWERTUNG_BINARY ""
#endif

namespace fs = std::filesystem;
using testing_support::ProgramRun;
using testing_support::read_file;
using testing_support::run_binary;
using testing_support::source_file;
using testing_support::Workspace;
using testing_support::write_file;

namespace {

const char* const TABLES[] = {"-knoten.csv", "-lasten.csv", "-verschiebungen.csv", "-elemente.csv",
                              "-reaktionen.csv"};

std::map<std::string, std::string> files_of(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename()] = read_file(e.path());
  return out;
}

// The rows of load case LF of a table, each as its fields after LASTFALL.
std::vector<std::vector<std::string>> rows_of(const std::string& table, const std::string& LF) {
  std::vector<std::vector<std::string>> out;
  std::istringstream in(table);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::istringstream s(line);
    for (std::string x; std::getline(s, x, ',');) f.push_back(x);
    if (!f.empty() && f[0] == LF) out.emplace_back(f.begin() + 1, f.end());
  }
  return out;
}

// Numbers of two rows within 1e-12 of the largest of the table, texts the same.
void expect_same_rows(const std::vector<std::vector<std::string>>& expected,
                      const std::vector<std::vector<std::string>>& got, const std::string& what) {
  ASSERT_EQ(expected.size(), got.size()) << what;
  double largest = 0.0;
  for (const auto& row : expected)
    for (const auto& f : row)
      largest = std::max(largest, std::abs(std::strtod(f.c_str(), nullptr)));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(expected[i].size(), got[i].size()) << what;
    for (std::size_t k = 0; k < expected[i].size(); ++k) {
      char* end = nullptr;
      const double x = std::strtod(expected[i][k].c_str(), &end);
      if (expected[i][k].empty() || *end != '\0') {
        EXPECT_EQ(expected[i][k], got[i][k]) << what << " row " << i;
      } else {
        EXPECT_NEAR(x, std::strtod(got[i][k].c_str(), nullptr), 1e-12 * largest)
            << what << " row " << i << " field " << k;
      }
    }
  }
}

TEST(CombinationPicture, IsThePictureOfItsLoadsRunAsALoadCase) {
  if (std::string(TRAGWERK_PLOT_BINARY).empty() || std::string(TRAGWERK_AUSWERTUNG_BINARY).empty())
    GTEST_SKIP() << "the tools are not built";
  Workspace ws;
  const std::string commands = source_file("examples/rahmen.bef");
  const std::string structure = source_file("examples/rahmen.str");
  // The loads of 1.35*LF1 + 1.5*LF2 as load case 3: 20 in X at node 2, -50 in Y at 2 and 3.
  std::string direct = structure;
  direct.replace(direct.find("*   3    0"), 1, " ");
  direct.insert(direct.find("ENDE"),
                "    2    3       27.      -75.        0.\n"
                "*   3    3        0.      -75.        0.\n");
  for (const char* dir : {"kombination", "direkt"}) {
    fs::create_directory(dir);
    write_file(fs::path(dir) / "rahmen.bef", commands);
    write_file(fs::path(dir) / "rahmen.str", structure);
  }
  write_file("direkt/direkt.str", direct);

  fs::current_path(ws.path() / "kombination");
  ASSERT_EQ(0, run_binary(TRAGWERK_BINARY, {"--csv", "x", "rahmen.bef", "rahmen.str"}).status);
  const auto solved = files_of(".");
  const ProgramRun k =
      run_binary(TRAGWERK_AUSWERTUNG_BINARY,
                 {"x", "--kombination", "K = 1.35*LF1 + 1.5*LF2", "--export", "k"});
  EXPECT_EQ(0, k.status) << k.err;
  EXPECT_EQ("", k.err);
  EXPECT_NE(std::string::npos,
            k.out.find("\nK = 1.35*LF1 + 1.5*LF2\n  im Export k als Lastfall 3\n"))
      << k.out;
  auto combined = files_of(".");
  for (const char* t : TABLES) {
    ASSERT_EQ(1u, combined.count(std::string("k") + t)) << t;
    combined.erase(std::string("k") + t);
  }
  // The frame has no loads on elements: the table of their equivalent loads is its header.
  EXPECT_EQ("LASTFALL,ELEMENT,KNOTEN,UX,UY,RZ\n", combined["k-ersatzlasten.csv"]);
  combined.erase("k-ersatzlasten.csv");
  EXPECT_EQ(solved, combined);  // the export read is untouched, nothing else written
  // The set reads back as an export of one load case.
  const ProgramRun again = run_binary(TRAGWERK_AUSWERTUNG_BINARY, {"k"});
  EXPECT_EQ(0, again.status) << again.err;
  EXPECT_EQ("", again.err);
  EXPECT_NE(std::string::npos, again.out.find("\nLF3   ")) << again.out;

  fs::current_path(ws.path() / "direkt");
  ASSERT_EQ(0, run_binary(TRAGWERK_BINARY, {"--csv", "k", "rahmen.bef", "direkt.str"}).status);
  for (const char* t : TABLES) {
    const std::string mine = read_file(ws.path() / "kombination" / (std::string("k") + t));
    const std::string theirs = read_file(ws.path() / "direkt" / (std::string("k") + t));
    if (std::string(t) == "-knoten.csv") EXPECT_EQ(theirs, mine);
    else expect_same_rows(rows_of(theirs, "3"), rows_of(mine, "3"), t);
    if (std::string(t) != "-knoten.csv") {  // every row is the combination's
      EXPECT_EQ(static_cast<std::size_t>(std::count(mine.begin(), mine.end(), '\n') - 1),
                rows_of(mine, "3").size())
          << t;
    }
  }

  // Drawn from the deck of load cases 1 and 2 in both folders: no loads, the same picture.
  const std::vector<std::vector<std::string>> pictures{
      {"--schnittgroesse", "M"}, {"--schnittgroesse", "N"}, {"--schnittgroesse", "Q"}, {}};
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    std::map<std::string, std::string> drawn;
    for (const char* dir : {"kombination", "direkt"}) {
      fs::current_path(ws.path() / dir);
      std::vector<std::string> args{"--ergebnisse", "k", "--lastfall", "3"};
      args.insert(args.end(), pictures[i].begin(), pictures[i].end());
      const std::string picture = "bild" + std::to_string(i) + ".svg";
      args.insert(args.end(), {"rahmen.bef", "rahmen.str", picture});
      const ProgramRun p = run_binary(TRAGWERK_PLOT_BINARY, args);
      EXPECT_EQ(0, p.status) << dir << p.err;
      EXPECT_EQ("", p.err) << dir;
      EXPECT_EQ("", p.out) << dir;
      drawn[dir] = read_file(picture);
    }
    EXPECT_FALSE(drawn["direkt"].empty());
    EXPECT_EQ(drawn["direkt"], drawn["kombination"]) << i;
  }
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files_of(ws.path() / "direkt")) names.push_back(name);
  EXPECT_EQ((std::vector<std::string>{"LPT1", "P", "bild0.svg", "bild1.svg", "bild2.svg",
                                      "bild3.svg", "direkt.str", "k-elemente.csv", "k-knoten.csv",
                                      "k-lasten.csv", "k-reaktionen.csv", "k-verschiebungen.csv",
                                      "rahmen.bef", "rahmen.str"}),
            names);
  // A load case neither the deck nor the export has is still refused.
  fs::current_path(ws.path() / "kombination");
  const auto before = files_of(".");
  const ProgramRun none = run_binary(TRAGWERK_PLOT_BINARY, {"--ergebnisse", "k", "--lastfall", "4",
                                                            "rahmen.bef", "rahmen.str", "x.svg"});
  EXPECT_EQ(2, none.status);
  EXPECT_EQ("tragwerk-plot: Lastfall 4 gibt es nicht: die Struktur hat die Lastfälle 1 bis 2\n",
            none.err);
  EXPECT_EQ(before, files_of("."));
  fs::current_path(ws.path());
}

}  // namespace
