// The built tragwerk-plot, end to end: run in a fresh folder on the example decks, the output
// files, standard error and the exit status checked.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/workspace.hpp"

namespace {

using testing_support::source_file;
using testing_support::Workspace;

using PlotRun = testing_support::ProgramRun;

PlotRun run_plot(const std::vector<std::string>& args) {
  return testing_support::run_binary(TRAGWERK_PLOT_BINARY, args);
}

// The deck's two files in the workspace under their own names.
void put_example(const Workspace& ws, const std::string& name) {
  ws.write(name + ".bef", source_file("examples/" + name + ".bef"));
  ws.write(name + ".str", source_file("examples/" + name + ".str"));
}

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned. An empty head matches, and a string shorter than the head does not.
bool starts_with(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

TEST(PlotProgram, WritesTheThreeFormats) {
  Workspace ws;
  put_example(ws, "rahmen");
  // The same deck is drawn three times with only the file ending changed, which is what selects
  // the format.
  for (const char* file : {"bild.svg", "bild.png", "bild.pdf"}) {
    const PlotRun r = run_plot({"rahmen.bef", "rahmen.str", file});
    EXPECT_EQ(0, r.status) << file << ": " << r.err;
    EXPECT_EQ("", r.err) << file;
  }
  // The eight bytes are the PNG signature. For the text formats the closing mark is looked for as
  // well, since a file cut short would still have the right beginning.
  EXPECT_TRUE(starts_with(ws.read("bild.png"), "\x89PNG\r\n\x1a\n"));
  const std::string svg = ws.read("bild.svg");
  EXPECT_TRUE(starts_with(svg, "<?xml")) << svg.substr(0, 80);
  EXPECT_NE(std::string::npos, svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_NE(std::string::npos, svg.find("</svg>"));
  EXPECT_TRUE(starts_with(ws.read("bild.pdf"), "%PDF-"));
  EXPECT_NE(std::string::npos, ws.read("bild.pdf").find("%%EOF"));
}

TEST(PlotProgram, DrawsTheDeformedShapeFromTheProgramsFileP) {
  Workspace ws;
  put_example(ws, "raumfach");
  // The program writes P beside its report.
  const testing_support::ProgramRun run =
      testing_support::run_program("raumfach.bef\nraumfach.str\n");
  // Both checks stop the test, because without a solved deck and its file P the plot run below
  // would fail for an unrelated reason.
  ASSERT_EQ(0, run.status) << run.err;
  ASSERT_TRUE(ws.exists("P"));
  const PlotRun r = run_plot({"--p", "P", "--lastfall", "2", "--ansicht", "45,30", "raumfach.bef",
                              "raumfach.str", "lf2.svg"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  EXPECT_NE(std::string::npos, ws.read("lf2.svg").find("<svg"));
}

// --ohne-verformung: the plate coloured by its stress from file P, without the dashed deformed
// shape (and its legend entry); the folder holds the deck, the run's files and the picture.
TEST(PlotProgram, WithoutTheDeformedShapeOnlyTheColoursRemain) {
  std::map<bool, std::string> svg;
  // Each pass solves the deck in its own workspace, so the exact list of files below holds for
  // both and neither picture can be left over from the other.
  for (const bool shape : {true, false}) {
    Workspace ws;
    put_example(ws, "scheibe");
    const testing_support::ProgramRun run =
        testing_support::run_program("scheibe.bef\nscheibe.str\n");
    ASSERT_EQ(0, run.status) << run.err;
    std::vector<std::string> args = {"--p",         "P",           "--spannung",
                                     "scheibe.bef", "scheibe.str", "bild.svg"};
    // Put at the very front, the switch cannot come between --p and its value or among the file
    // names.
    if (!shape) args.insert(args.begin(), "--ohne-verformung");
    const PlotRun r = run_plot(args);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    EXPECT_EQ("", r.out);
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(ws.path()))
      names.insert(e.path().filename().string());
    EXPECT_EQ((std::set<std::string>{"LPT1", "P", "bild.svg", "scheibe.bef", "scheibe.str"}),
              names);
    svg[shape] = ws.read("bild.svg");
  }
  // The dash attribute stands for the deformed shape: it must appear with the shape and be wholly
  // absent without it, legend included.
  EXPECT_NE(std::string::npos, svg[true].find("stroke-dasharray"));
  EXPECT_EQ(std::string::npos, svg[false].find("stroke-dasharray"));
  EXPECT_NE(svg[true], svg[false]);
}

TEST(PlotProgram, HelpIsGermanAndExitsWithZero) {
  Workspace ws;
  // No deck is given, so help must be answered before the file arguments are demanded. The text
  // goes to standard output and standard error stays empty.
  const PlotRun r = run_plot({"--help"});
  EXPECT_EQ(0, r.status);
  EXPECT_TRUE(
      starts_with(r.out, "Aufruf: tragwerk-plot [OPTION]... BEFEHLSDATEI STRUKTURDATEI BILDDATEI"));
  EXPECT_NE(std::string::npos, r.out.find("--lastfall N"));
  EXPECT_EQ("", r.err);
}

TEST(PlotProgram, WrongCallExitsWithTwoAndAHint) {
  Workspace ws;
  put_example(ws, "rahmen");
  // The deck itself is valid, so the ending .gif is the only reason to refuse. A wrong call gives
  // status 2 and a second line pointing to the help.
  const PlotRun r = run_plot({"rahmen.bef", "rahmen.str", "bild.gif"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(
      "tragwerk-plot: Bilddatei \"bild.gif\": die Endung muss .svg, .png oder .pdf sein\n"
      "Hilfe: tragwerk-plot --help\n",
      r.err);
  EXPECT_FALSE(ws.exists("bild.gif"));
}

TEST(PlotProgram, LoadCaseTheDeckDoesNotHaveExitsWithTwo) {
  Workspace ws;
  put_example(ws, "rahmen");
  // The number is well formed and only the deck shows that it is out of range, yet the status is
  // 2, as for a wrong call. Here the message gives the valid range and no help line follows.
  const PlotRun r = run_plot({"--lastfall", "3", "rahmen.bef", "rahmen.str", "bild.svg"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("tragwerk-plot: Lastfall 3 gibt es nicht: die Struktur hat die Lastfälle 1 bis 2\n",
            r.err);
  EXPECT_FALSE(ws.exists("bild.svg"));
}

TEST(PlotProgram, MissingFilesAreNamed) {
  Workspace ws;
  put_example(ws, "rahmen");
  // Three runs share one folder, each with a single thing missing: the command file, then P, which
  // no solver run has written here, then the picture's folder. The last check covers the first two
  // runs, which both name bild.svg.
  const PlotRun deck = run_plot({"fehlt.bef", "rahmen.str", "bild.svg"});
  EXPECT_EQ(2, deck.status);
  EXPECT_EQ("tragwerk-plot: Befehlsdatei \"fehlt.bef\": besteht nicht\n", deck.err);
  const PlotRun p = run_plot({"--p", "P", "rahmen.bef", "rahmen.str", "bild.svg"});
  EXPECT_EQ(2, p.status);
  EXPECT_EQ("tragwerk-plot: Datei P \"P\": besteht nicht\n", p.err);
  const PlotRun out = run_plot({"rahmen.bef", "rahmen.str", "kein/ordner/bild.svg"});
  EXPECT_EQ(2, out.status);
  EXPECT_EQ("tragwerk-plot: Bilddatei \"kein/ordner/bild.svg\": Verzeichnis besteht nicht\n",
            out.err);
  EXPECT_FALSE(ws.exists("bild.svg"));
}

TEST(PlotProgram, MalformedFilePIsRefusedAndNoPictureWritten) {
  Workspace ws;
  put_example(ws, "rahmen");
  // Four nodes, but the third record is cut short.
  ws.write("P",
           "    1     0.1950E-28  0.1255E-28\r\n"
           "    2     0.1000E+00  0.2834E-03\r\n"
           "    3     0.9038E-01\r\n"
           "    4     0.4979E-30 -0.1255E-28\r\n");
  // A full record has 32 characters, a node number and two displacements. The third ends after 5 +
  // 5 + 10 = 20, and the count in the message leaves out the line end. Unlike a missing P, which
  // gives 2, bad content gives status 1.
  const PlotRun r = run_plot({"--p", "P", "rahmen.bef", "rahmen.str", "bild.png"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(
      "tragwerk-plot: Datei P \"P\", Satz 3: 20 Zeichen, erwartet 32 (Knotennummer und 2 "
      "Verschiebungen)\n",
      r.err);
  EXPECT_FALSE(ws.exists("bild.png"));
}

TEST(PlotProgram, InputFaultsPrintTheReadersMessagesThenExitWithOne) {
  Workspace ws;
  put_example(ws, "fehler");
  const PlotRun r = run_plot({"fehler.bef", "fehler.str", "bild.svg"});
  EXPECT_EQ(1, r.status);
  EXPECT_NE(std::string::npos, r.err.find("FEHLER: KNOTENNUMMER IN KOOR FEHLT,\n"));
  EXPECT_NE(std::string::npos, r.err.find("EINLESEFEHLER IN ZEILE   21\n"));
  const std::string last =
      "tragwerk-plot: die Eingabe hat Fehler (Meldungen oben), kein Bild geschrieben\n";
  // Guards the subtraction below: with a shorter text the unsigned difference would wrap round and
  // substr would throw instead of reporting a failed check.
  ASSERT_GE(r.err.size(), last.size());
  // Comparing the tail proves the order: the reader's messages come first and the program's own
  // line is the last.
  EXPECT_EQ(last, r.err.substr(r.err.size() - last.size()));
  EXPECT_FALSE(ws.exists("bild.svg"));
}

TEST(PlotProgram, ElementOnAMissingNodeIsNamed) {
  Workspace ws;
  put_example(ws, "fachwerk");
  // Bar 7 from node 2 to node 6; the truss has nodes 1 to 5. The reader lets it pass.
  std::string str = source_file("examples/fachwerk.str");
  const std::string bar = "*   7    0    0    2    4";
  // If the example's row ever changes, the test stops here; otherwise replace would be called with
  // npos and throw.
  ASSERT_NE(std::string::npos, str.find(bar));
  // The new row is as long as the old one, so every column keeps its place and only the end node
  // changes from 4 to 6.
  str.replace(str.find(bar), bar.size(), "*   7    0    0    2    6");
  ws.write("fachwerk.str", str);
  const PlotRun r = run_plot({"fachwerk.bef", "fachwerk.str", "bild.svg"});
  EXPECT_EQ(1, r.status);
  EXPECT_NE(std::string::npos,
            r.err.find("tragwerk-plot: Element 7 nennt Knoten 6; die Struktur hat die Knoten 1 "
                       "bis 5\n"))
      << r.err;
  EXPECT_FALSE(ws.exists("bild.svg"));
}

TEST(PlotProgram, VersionIsOneLineAndExitsWithZero) {
  Workspace ws;
  const PlotRun r = run_plot({"--version"});
  EXPECT_EQ(0, r.status);
  // Only the beginning is pinned down, so a new version number does not break the test.
  EXPECT_EQ(0u, r.out.rfind("tragwerk-plot (tragwerk) ", 0)) << r.out;
  EXPECT_EQ("", r.err);
}

// A picture that would overwrite an input, also under another name of the same file.
TEST(PlotProgram, PictureThatIsAnInputIsRefusedAndTheInputKept) {
  Workspace ws;
  put_example(ws, "rahmen");
  const std::string structure = ws.read("rahmen.str");
  // The hard link gives the structure file a second name with an allowed picture ending. Comparing
  // path texts would not reveal that both are one file. The relative names rely on the workspace
  // being the current folder.
  std::filesystem::create_hard_link("rahmen.str", "rahmen.svg");
  ws.write("P.pdf", "P");
  // The second case reaches the same file by another spelling, P.pdf and ./P.pdf. The first entry
  // spells out its type so that the compiler can deduce the list's element type.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"rahmen.bef", "rahmen.str", "rahmen.svg"},
        {"--p", "P.pdf", "rahmen.bef", "rahmen.str", "./P.pdf"}}) {
    const PlotRun r = run_plot(args);
    EXPECT_EQ(2, r.status);
    EXPECT_NE(std::string::npos, r.err.find("überschreibt keine Eingabe")) << r.err;
  }
  // Read through the linked name, which shares its content with rahmen.str, so a write through
  // either name would show up here.
  EXPECT_EQ(structure, ws.read("rahmen.svg"));
  EXPECT_EQ("P", ws.read("P.pdf"));
}

TEST(PlotProgram, SpecialInputIsRefusedWithOneLine) {
  Workspace ws;
  put_example(ws, "rahmen");
  // /dev/zero exists but never reaches an end, so a reader that tried to load it whole would not
  // return. The refusal must therefore rest on the kind of file, not on its content.
  const PlotRun r = run_plot({"/dev/zero", "rahmen.str", "bild.svg"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(
      "tragwerk-plot: Befehlsdatei \"/dev/zero\": ist keine gewoehnliche Datei "
      "(Geraet, FIFO oder Socket)\n",
      r.err);
  EXPECT_FALSE(ws.exists("bild.svg"));
}

}  // namespace
