// The built tragwerk-plot on the CSV export of a bundled frame: the export is made in-process
// by the program's reader and band solver (the exporter's layout), checked against the
// report's printed end forces, then drawn; every file of the folder, standard error and the
// exit status checked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/workspace.hpp"
#include "tools/auswertung/export.hpp"

namespace {

using testing_support::ProgramRun;
using testing_support::source_file;
using testing_support::Workspace;

// The folder is compared with this set as a whole, so a stray work file or an unwanted picture
// fails a test too. If the export gains a file, its name must be added here.
const std::set<std::string> RAHMEN{
    "rahmen.bef",       "rahmen.str",           "stamm-elemente.csv",      "stamm-knoten.csv",
    "stamm-lasten.csv", "stamm-reaktionen.csv", "stamm-verschiebungen.csv"};

std::set<std::string> files(const Workspace& ws) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(ws.path()))
    names.insert(e.path().filename().string());
  return names;
}

// The rahmen deck and its export in the folder, the solver's work files gone.
void put_rahmen_export(const Workspace& ws) {
  const std::string bef = source_file("examples/rahmen.bef"),
                    str = source_file("examples/rahmen.str");
  auswertung_test::solve_deck(ws, bef, str).files().write(ws, "stamm");
  // These two names are not in RAHMEN, so the folder comparisons would fail if they stayed.
  // Removing a file that does not exist is no error.
  for (const char* f : {"B", "S"}) std::filesystem::remove(ws.path() / f);
  ws.write("rahmen.bef", bef);
  ws.write("rahmen.str", str);
}

double field(const std::string& csv, const std::string& row_head) {
  // The leading line break ties the match to the start of a row. The row head must end with its
  // comma, so that the number begins right after it; stod then stops at the first character that
  // is not part of it.
  const std::size_t at = csv.find("\n" + row_head);
  EXPECT_NE(std::string::npos, at) << row_head;
  // The expectation above does not leave the function. NAN lets the caller's comparison fail as
  // well, since it is near no value.
  if (at == std::string::npos) return NAN;
  return std::stod(csv.substr(at + 1 + row_head.size()));
}

// In a PNG the width is the four bytes from 16 on, highest first, after the signature and the
// length and type of the first chunk. A width of 1684 is 00 00 06 94 in hex: 6 * 256 + 148. The
// detour over unsigned char keeps a byte such as 94 from being extended with its sign. Data too
// short gives 0, which no expected width equals.
std::uint32_t png_width(const std::string& png) {
  if (png.size() < 24) return 0;
  const auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i]));
  };
  return b(16) << 24 | b(17) << 16 | b(18) << 8 | b(19);
}

// The export's end forces are the report's (tests/decks/rahmen, load case 2) to its digits.
TEST(PlotExport, EndForcesOfTheFrameAreThoseOfTheReport) {
  Workspace ws;
  put_rahmen_export(ws);
  const std::string csv = ws.read("stamm-elemente.csv");
  // A row head is load case, element, element type, node and component; a bar has no node, so that
  // field is empty.
  const std::vector<std::pair<std::string, double>> printed{
      {"2,1,BALKEN2,1,MBZ,", 0.49451E+02},   {"2,1,BALKEN2,2,MBZ,", 0.30465E+02},
      {"2,2,BALKEN2,2,FQUER,", -.89049E-01}, {"2,3,BALKEN2,3,FLAENGS,", 0.49918E+02},
      {"1,1,BALKEN2,1,MBZ,", 0.46961E+03},   {"1,4,STAB,,F,", 21.183}};
  // Five digits after "0." round by at most 5e-5 of the value; the fixed 5e-4 covers 21.183 with
  // its three decimals. For 49.451 the sum is about 0.003.
  for (const auto& [row, value] : printed)
    EXPECT_NEAR(value, field(csv, row), 5e-5 * std::abs(value) + 5e-4) << row;
}

TEST(PlotExport, DrawsTheMomentDiagramAtTheResolutionAsked) {
  Workspace ws;
  put_rahmen_export(ws);
  const ProgramRun r = testing_support::run_binary(
      TRAGWERK_PLOT_BINARY, {"--ergebnisse", "stamm", "--lastfall", "2", "--schnittgroesse", "M",
                             "--aufloesung", "144", "rahmen.bef", "rahmen.str", "m.png"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  EXPECT_EQ("", r.out);
  std::set<std::string> expected = RAHMEN;
  expected.insert("m.png");
  // This has to come before the second run, which adds b.svg to the folder.
  EXPECT_EQ(expected, files(ws));
  // 144 pixels an inch over 72 points an inch are the 2 pixels a point.
  EXPECT_EQ(1684u, png_width(ws.read("m.png")));  // A4 across, 842 points at 2 pixels a point

  const ProgramRun line = testing_support::run_binary(
      TRAGWERK_PLOT_BINARY,
      {"--ergebnisse", "stamm", "--ohne-nummern", "rahmen.bef", "rahmen.str", "b.svg"});
  EXPECT_EQ(0, line.status) << line.err;
  EXPECT_EQ("", line.err);
  EXPECT_NE(std::string::npos, ws.read("b.svg").find("<svg"));
}

TEST(PlotExport, RefusesAnExportThatDoesNotFitOrIsMissing) {
  Workspace ws;
  put_rahmen_export(ws);
  // The truss lies beside the frame's export, so the first row pairs a readable deck with a
  // readable export of another structure: 4 nodes with 3 degrees of freedom against 5 with 2.
  ws.write("fachwerk.bef", source_file("examples/fachwerk.bef"));
  ws.write("fachwerk.str", source_file("examples/fachwerk.str"));
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // The fourth row names a P that is not in the folder: the clash of the two options must be
  // reported, not the missing file. The two rows about options end with the help hint, the others
  // do not.
  const std::vector<Row> rows{
      {{"--ergebnisse", "stamm", "fachwerk.bef", "fachwerk.str", "x.svg"},
       1,
       "tragwerk-plot: Export \"stamm\": gehört nicht zu dieser Struktur (4 Knoten, 3 "
       "Freiheitsgrade statt 5 und 2)\n"},
      {{"--ergebnisse", "anders", "rahmen.bef", "rahmen.str", "x.svg"},
       2,
       "tragwerk-plot: Datei \"anders-knoten.csv\": besteht nicht\n"},
      {{"--schnittgroesse", "M", "rahmen.bef", "rahmen.str", "x.svg"},
       2,
       "tragwerk-plot: --schnittgroesse braucht --ergebnisse STAMM: die Schnittgrößen kommen "
       "aus dem Export\nHilfe: tragwerk-plot --help\n"},
      {{"--ergebnisse", "stamm", "--p", "P", "rahmen.bef", "rahmen.str", "x.svg"},
       2,
       "tragwerk-plot: --p und --ergebnisse schließen sich aus: die Verschiebungen kommen aus "
       "einer Quelle\nHilfe: tragwerk-plot --help\n"},
      {{"--ergebnisse", "stamm", "--lastfall", "3", "rahmen.bef", "rahmen.str", "x.svg"},
       2,
       "tragwerk-plot: Lastfall 3 gibt es nicht: die Struktur hat die Lastfälle 1 bis 2\n"},
  };
  std::set<std::string> expected = RAHMEN;
  expected.insert({"fachwerk.bef", "fachwerk.str"});
  for (const Row& row : rows) {
    const ProgramRun r = testing_support::run_binary(TRAGWERK_PLOT_BINARY, row.args);
    EXPECT_EQ(row.status, r.status) << row.err;
    EXPECT_EQ(row.err, r.err);
    // Checked after each row, so a picture x.svg left behind is charged to the call that wrote it.
    EXPECT_EQ(expected, files(ws));
  }
}

}  // namespace
