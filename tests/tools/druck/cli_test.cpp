// The command line in process: where the report comes from, where text and PDF go, wrong calls
// and files that cannot be read or written.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "druck/druck.hpp"
#include "support/workspace.hpp"

namespace {

using testing_support::Workspace;

// The tests drive the tool's run function in process, with string streams in place of the standard
// ones, and gather status, output and error text in one value. Reports lie in a Workspace, whose
// folder the relative names refer to, or come through the input stream. A good call is checked for
// where text and PDF go, a failing one for status 2, its message and, where tested, the absence of
// output.
struct Result {
  int status;
  std::string out;
  std::string err;
};

Result call(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = druck::run(args, in, out, err);
  return {status, out.str(), err.str()};
}

// The constant holds raw printer controls. Two line advances before the first text leave one empty
// line. After "  KNOTEN" the lone CR goes back to column 1, and ten blanks put the X in column 11
// without wiping what stands there, so the line becomes "  KNOTEN  X". The form feed ends that
// line and opens the next page.
const std::string REPORT = "\r\n\r\n  KNOTEN\r          X\f\rSEITE 2";
const std::string TEXT = "\n  KNOTEN  X\n\fSEITE 2\n";

TEST(DruckCall, WithoutArgumentsPrintsLpt1OfTheWorkingFolder) {
  Workspace ws;
  ws.write("LPT1", REPORT);
  const Result r = call({});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(TEXT, r.out);
  EXPECT_EQ("", r.err);
}

TEST(DruckCall, FileArgumentNamesTheReport) {
  Workspace ws;
  ws.write("BERICHT", REPORT);
  // A second report under the default name would give other text if the argument were ignored.
  ws.write("LPT1", "\r\nANDERER");
  EXPECT_EQ(TEXT, call({"BERICHT"}).out);
}

TEST(DruckCall, DashReadsStandardInput) {
  Workspace ws;
  const Result r = call({"-"}, REPORT);
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(TEXT, r.out);
}

TEST(DruckCall, DoubleDashEndsTheOptions) {
  Workspace ws;
  // Without "--" the name "-x" is refused as an unknown option.
  ws.write("-x", REPORT);
  EXPECT_EQ(TEXT, call({"--", "-x"}).out);
}

TEST(DruckCall, OutputOptionWritesTheTextToTheFile) {
  Workspace ws;
  ws.write("LPT1", REPORT);
  const Result r = call({"-o", "bericht.txt"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ(TEXT, ws.read("bericht.txt"));
}

TEST(DruckCall, PdfOptionWritesOnlyThePdf) {
  Workspace ws;
  ws.write("LPT1", REPORT);
  const Result r = call({"--pdf", "bericht.pdf"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.out);
  // The expected bytes come from the library's own functions, so this checks the routing and not
  // the PDF's content; it needs the same report to give the same bytes twice.
  EXPECT_EQ(druck::pdf(druck::print(REPORT)), ws.read("bericht.pdf"));
}

TEST(DruckCall, PdfAndOutputOptionsWriteBoth) {
  Workspace ws;
  ws.write("LPT1", REPORT);
  // Asking for a PDF drops the text unless -o is given too; "-" then sends the text to standard
  // output. The "=" form of the option is covered on the way.
  const Result r = call({"--pdf=bericht.pdf", "-o", "-"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(TEXT, r.out);
  EXPECT_EQ(druck::pdf(druck::print(REPORT)), ws.read("bericht.pdf"));
}

TEST(DruckCall, PdfToDashGoesToStandardOutput) {
  Workspace ws;
  // The first "-" is the value of --pdf, the second names standard input as the report.
  const Result r = call({"--pdf", "-", "-"}, REPORT);
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(druck::pdf(druck::print(REPORT)), r.out);
}

TEST(DruckCall, HelpIsGermanAndGoesToStandardOutput) {
  for (const char* option : {"--help", "-h"}) {
    const Result r = call({option});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(0u, r.out.rfind("Aufruf: tragwerk-druck [OPTION]... [BERICHT]\n", 0));
    EXPECT_NE(std::string::npos, r.out.find("--pdf DATEI"));
    EXPECT_EQ("", r.err);
  }
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct WrongCall {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

// GoogleTest finds this overload by argument type and prints the case by its name in failure
// messages.
void PrintTo(const WrongCall& c, std::ostream* os) { *os << c.name; }

class DruckWrongCall : public ::testing::TestWithParam<WrongCall> {};

TEST_P(DruckWrongCall, ExitsWithTwoAndGermanMessageAndHint) {
  Workspace ws;
  // A readable report lies ready, so only the arguments can make the call fail.
  ws.write("LPT1", REPORT);
  const Result r = call(GetParam().args);
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ(
      std::string("tragwerk-druck: ") + GetParam().message + "\nHilfe: tragwerk-druck --help\n",
      r.err);
}

INSTANTIATE_TEST_SUITE_P(
    Options, DruckWrongCall,
    ::testing::Values(
        WrongCall{"UnknownOption", {"-x"}, "unbekannte Option \"-x\""},
        WrongCall{"UnknownLongOption", {"--farbe"}, "unbekannte Option \"--farbe\""},
        WrongCall{"OutputWithoutName", {"-o"}, "Option -o braucht einen Dateinamen"},
        WrongCall{"PdfWithoutName", {"LPT1", "--pdf"}, "Option --pdf braucht einen Dateinamen"},
        WrongCall{"PdfWithEmptyName", {"--pdf="}, "Option --pdf braucht einen Dateinamen"},
        WrongCall{"OutputTwice", {"-o", "a", "-o", "b"}, "Option -o ist mehrfach angegeben"},
        WrongCall{"TwoReports",
                  {"LPT1", "B"},
                  "nur eine Berichtsdatei möglich, \"LPT1\" und \"B\" angegeben"},
        WrongCall{"TextAndPdfBothToStandardOutput",
                  {"-o", "-", "--pdf", "-"},
                  "Text und PDF können nicht beide auf die Standardausgabe gehen"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DruckCall, MissingReportExitsWithTwoAndNamesTheFile) {
  Workspace ws;
  const Result r = call({"fehlt.txt", "-o", "bericht.txt"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ("tragwerk-druck: Berichtsdatei \"fehlt.txt\": besteht nicht\n", r.err);
  EXPECT_FALSE(ws.exists("bericht.txt"));  // nothing is written when the report cannot be read
}

// The default report has an addition to its message that a named file lacks; only the start is
// compared, leaving the rest of the wording free.
TEST(DruckCall, MissingLpt1SaysThatNoRunLeftAReport) {
  Workspace ws;
  const Result r = call({});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(0u,
            r.err.rfind("tragwerk-druck: Berichtsdatei \"LPT1\": besteht nicht (kein Bericht", 0))
      << r.err;
}

TEST(DruckCall, FolderAsReportIsRefused) {
  Workspace ws;
  std::filesystem::create_directory("ORDNER");
  const Result r = call({"ORDNER"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("tragwerk-druck: Berichtsdatei \"ORDNER\": ist ein Verzeichnis, keine Datei\n", r.err);
}

TEST(DruckCall, UnwritableOutputExitsWithTwoAndNamesTheFile) {
  Workspace ws;
  ws.write("LPT1", REPORT);
  // The report can be read here, so the missing target folder alone causes the failure, and the
  // message comes without the help hint.
  const Result r = call({"--pdf", "fehlt/bericht.pdf"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("tragwerk-druck: Ausgabedatei \"fehlt/bericht.pdf\": Verzeichnis besteht nicht\n",
            r.err);
}

}  // namespace
