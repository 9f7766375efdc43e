// The built tragwerk-druck, end to end: run in a fresh folder, standard output and error and the
// exit status checked.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "druck/druck.hpp"
#include "support/workspace.hpp"

namespace {

using testing_support::Workspace;

using DruckRun = testing_support::ProgramRun;

// Runs the program in the current folder; standard input from stdin_file (or /dev/null).
DruckRun run_druck(const std::vector<std::string>& args, const std::string& stdin_file = "") {
  return testing_support::run_binary_from_file(TRAGWERK_DRUCK_BINARY, args, stdin_file);
}

TEST(DruckProgram, PrintsLpt1AsPlainText) {
  Workspace ws;
  ws.write("LPT1", "\r\n\r\n     KNOTEN\r               X\r\n     1\f\rSEITE 2");
  const DruckRun r = run_druck({});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("\n     KNOTEN    X\n     1\n\fSEITE 2\n", r.out);
  EXPECT_EQ("", r.err);
}

TEST(DruckProgram, ReadsStandardInputAndWritesThePdf) {
  Workspace ws;
  ws.write("eingabe", "\r\nA\f\rB");
  const DruckRun r = run_druck({"--pdf", "bericht.pdf", "-"}, "eingabe");
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ(druck::pdf({{"A"}, {"B"}}), ws.read("bericht.pdf"));
}

TEST(DruckProgram, HelpExitsWithZero) {
  Workspace ws;
  const DruckRun r = run_druck({"--help"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0u, r.out.rfind("Aufruf: tragwerk-druck", 0));
  EXPECT_EQ("", r.err);
}

TEST(DruckProgram, MissingFileExitsWithTwoAndGermanMessage) {
  Workspace ws;
  const DruckRun r = run_druck({"BERICHT"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ("tragwerk-druck: Berichtsdatei \"BERICHT\": besteht nicht\n", r.err);
}

TEST(DruckProgram, BadOptionExitsWithTwo) {
  Workspace ws;
  const DruckRun r = run_druck({"--seiten"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("tragwerk-druck: unbekannte Option \"--seiten\"\nHilfe: tragwerk-druck --help\n",
            r.err);
}

TEST(DruckProgram, VersionIsOneLineAndExitsWithZero) {
  Workspace ws;
  const DruckRun r = run_druck({"--version"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0u, r.out.rfind("tragwerk-druck (tragwerk) ", 0)) << r.out;
  EXPECT_EQ(1, std::count(r.out.begin(), r.out.end(), '\n'));
  EXPECT_EQ("", r.err);
}

// An output that is the report, under its name or another, is refused before anything is
// written: the report stays as it was.
TEST(DruckProgram, OutputThatIsTheReportIsRefusedAndTheReportKept) {
  Workspace ws;
  const std::string report = "\r\n\r\n     KNOTEN\r\n     1";
  ws.write("LPT1", report);
  std::filesystem::create_hard_link("LPT1", "anders");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-o", "LPT1"}, {"--pdf", "./LPT1"}, {"LPT1", "-o", "anders"}}) {
    const DruckRun r = run_druck(args);
    EXPECT_EQ(2, r.status) << args[1];
    EXPECT_EQ("", r.out);
    EXPECT_NE(std::string::npos, r.err.find("ist die Berichtsdatei")) << r.err;
    EXPECT_EQ(report, ws.read("LPT1"));
  }
  // The report on standard input is the same file too.
  const DruckRun piped = run_druck({"-", "-o", "anders"}, "LPT1");
  EXPECT_EQ(2, piped.status);
  EXPECT_EQ(report, ws.read("LPT1"));
}

// Unbounded and special inputs: one line naming the input and the cause, status 2, never an
// abort; nothing written.
TEST(DruckProgram, UnboundedOrSpecialInputIsRefusedWithOneLine) {
  Workspace ws;
  ASSERT_EQ(0, ::mkfifo("fifo", 0600));
  struct Case {
    std::vector<std::string> args;
    std::string stdin_file, err;
  };
  const std::string special = "ist keine gewoehnliche Datei (Geraet, FIFO oder Socket)\n";
  for (
      const Case& c : std::vector<Case>{
          {{"/dev/zero", "-o", "t"},
           "/dev/null",
           "tragwerk-druck: Berichtsdatei \"/dev/zero\": " + special},
          {{"/dev/full", "-o", "t"},
           "/dev/null",
           "tragwerk-druck: Berichtsdatei \"/dev/full\": " + special},
          {{"fifo", "-o", "t"}, "/dev/null", "tragwerk-druck: Berichtsdatei \"fifo\": " + special},
          {{"-", "-o", "t"},
           "/dev/zero",
           "tragwerk-druck: Standardeingabe: ist groesser als 256 MiB, die Grenze fuer Eingabedateien\n"}}) {
    const DruckRun r = run_druck(c.args, c.stdin_file);
    EXPECT_EQ(2, r.status) << c.args[0];
    EXPECT_EQ(c.err, r.err);
    EXPECT_FALSE(ws.exists("t"));
  }
}

}  // namespace
