// The built tragwerk-druck, end to end: run in a fresh folder, standard output and error and the
// exit status checked.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "druck/druck.hpp"
#include "support/workspace.hpp"

namespace {

using testing_support::Workspace;

using DruckRun = testing_support::ProgramRun;

// Runs the program in the current folder; standard input the content of stdin_file (or none).
DruckRun run_druck(const std::vector<std::string>& args, const std::string& stdin_file = "") {
  std::ifstream in(stdin_file, std::ios::binary);
  return testing_support::run_binary(TRAGWERK_DRUCK_BINARY, args,
                                     {std::istreambuf_iterator<char>(in), {}});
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

TEST(DruckProgram, MissingFileExitsWithOneAndGermanMessage) {
  Workspace ws;
  const DruckRun r = run_druck({"BERICHT"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ("tragwerk-druck: Berichtsdatei \"BERICHT\": nicht gefunden\n", r.err);
}

TEST(DruckProgram, BadOptionExitsWithTwo) {
  Workspace ws;
  const DruckRun r = run_druck({"--seiten"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("tragwerk-druck: unbekannte Option \"--seiten\"\nHilfe: tragwerk-druck --help\n",
            r.err);
}

}  // namespace
