// The run driver's command file, end to end: the built program in a fresh folder.
#include <algorithm>

#include <gtest/gtest.h>

#include "support/workspace.hpp"

using testing_support::report_text;
using testing_support::run_program;
using testing_support::Workspace;

namespace {

// Compared with the raw console output, hence the CR LF line ends.
const char* const PROMPT_COMMANDS = " Bitte Namen der Befehlsdatei eingeben:\r\n";
const char* const CLOSING = "\r\nExecution terminated : 0\r\n";

// The report field holds the message alone; the test puts the two line ends before it.
struct CommandFault {
  const char* name;
  const char* command_file;
  const char* report;
};

class CommandFileFault : public ::testing::TestWithParam<CommandFault> {};

TEST_P(CommandFileFault, PrintsItsMessageAfterOneEmptyLineAndStops) {
  Workspace ws;
  ws.write("BEF.DAT", GetParam().command_file);
  const auto run = run_program("BEF.DAT\nSTR.DAT\n");
  EXPECT_EQ(1, run.status);
  // One prompt, then the closing line: it is printed even though the run stops with status 1, so
  // its 0 is not the exit status.
  EXPECT_EQ(std::string(PROMPT_COMMANDS) + CLOSING, run.out);
  EXPECT_EQ("tragwerk: kein Ergebnis: die Befehlsdatei ist fehlerhaft, siehe LPT1\n", run.err);
  // An exact comparison, so nothing may follow the message either, not even a line end.
  EXPECT_EQ(std::string("\r\n\r\n") + GetParam().report, ws.read("LPT1"));
  EXPECT_FALSE(ws.exists("STR.DAT"));  // the structure file is never asked for
  EXPECT_FALSE(ws.exists("E"));
}

// A missing record gives the general message, whether the file is empty or ends after a good *DRU.
// A record that is present but wrong gets the message of its own position. In the two faulty *DRU
// cases the *TYP record is right, so only the first record can be the cause.
INSTANTIATE_TEST_SUITE_P(
    Messages, CommandFileFault,
    ::testing::Values(
        CommandFault{"Empty", "", "BEFEHLE FEHLEN ODER SIND FALSCH"},
        CommandFault{"OnlyDru", "*DRU         J\n", "BEFEHLE FEHLEN ODER SIND FALSCH"},
        CommandFault{"DruWrong", "*DRX\n*TYP\n", "*DRUCK-BEFEHL FALSCH ODER NICHT 1. SATZ"},
        CommandFault{"DruLowerCase", "*dru\n*TYP\n", "*DRUCK-BEFEHL FALSCH ODER NICHT 1. SATZ"},
        CommandFault{"TypWrong", "*DRU\n*TYX\n", "*TYP-BEFEHL FALSCH ODER NICHT 2.SATZ"},
        CommandFault{"TypWithCrLf", "*DRU\r\n*TY\r\n", "*TYP-BEFEHL FALSCH ODER NICHT 2.SATZ"}),
    [](const auto& info) { return std::string(info.param.name); });

// All three values are out of range at once, which shows that the check goes on after the first
// fault and reports them in the order of the fields.
TEST(CommandFile, ProblemTypesNoElementProvidesForAreRefused) {
  Workspace ws;
  // NDIM 4, NFG 7, NTYP 3 in columns 14, 21, 28.
  ws.write("BEF.DAT", "*DRU\n*TYP         4      7      3\n");
  const auto run = run_program("BEF.DAT\nSTR.DAT\n");
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("tragwerk: kein Ergebnis: die Befehlsdatei ist fehlerhaft, siehe LPT1\n", run.err);
  EXPECT_EQ(
      "\n"
      "FEHLER IN *TYP:     4 KOORDINATEN JE KNOTEN (ERLAUBT 2 ODER 3)\n"
      "\n"
      "FEHLER IN *TYP:     7 FREIHEITSGRADE JE KNOTEN (ERLAUBT 1 BIS 6)\n"
      "\n"
      "FEHLER IN *TYP:     3 ELEMENTTYPEN (ERLAUBT 1 ODER 2)\n",
      report_text(ws.read("LPT1")));
}

struct ConsoleFailure {
  const char* name;
  const char* stdin_text;
};

// Failures while the file name itself is read from the console, before there is any command file
// to report on.
class ConsoleNameFailure : public ::testing::TestWithParam<ConsoleFailure> {};

TEST_P(ConsoleNameFailure, EndsWithOneLineOnStandardErrorAndNonZeroStatus) {
  Workspace ws;
  const auto run = run_program(GetParam().stdin_text);
  EXPECT_NE(0, run.status);
  EXPECT_EQ(0u, run.err.find("tragwerk: Abbruch bei READ (Konsole): ")) << run.err;
  // The message has to speak of the console, not of a unit.
  EXPECT_EQ(std::string::npos, run.err.find("Einheit")) << run.err;
  EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n'));
  // Unlike a faulty command file, this abort prints no closing line.
  EXPECT_EQ(std::string::npos, run.out.find("Execution terminated"));
}

// End of input at once, an empty line and a line of blanks must all fail the same way.
INSTANTIATE_TEST_SUITE_P(Names, ConsoleNameFailure,
                         ::testing::Values(ConsoleFailure{"NoInput", ""},
                                           ConsoleFailure{"EmptyName", "\n"},
                                           ConsoleFailure{"BlankName", "    \n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The X stands in column 14, where NDIM is read. A value that is no number ends with status 2 and
// the file's name on standard error, whereas a readable number out of range gives status 1 and a
// message in LPT1.
TEST(CommandFile, UnreadableNumberInTypIsAFailureOfTheFileLayer) {
  Workspace ws;
  ws.write("BEF.DAT", "*DRU\n*TYP         X\n");
  const auto run = run_program("BEF.DAT\n");
  EXPECT_EQ(2, run.status);
  EXPECT_NE(std::string::npos, run.err.find("BEF.DAT"));
}

}  // namespace
