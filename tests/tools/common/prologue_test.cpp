// The start of every tool: a wrong call refused with its line and the hint, --version before
// --help, and an answer that cannot be written is a failed one.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <streambuf>
#include <string>

#include "common/arguments.hpp"
#include "common/prologue.hpp"

namespace {

constexpr tools::Tool TOOL{"tragwerk-probe", "Aufruf: tragwerk-probe\n"};

// Output that is kept until it is flushed, and then cannot be written (a full disk).
class FailsWhenFlushed : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int overflow(int c) override { return c; }
  int sync() override { return -1; }
};

struct Case {
  std::string fault;
  bool help, version;
  std::optional<int> status;
  std::string out, err;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "\"" << c.fault << "\" help " << c.help << " version " << c.version;
}

class Prologue : public testing::TestWithParam<Case> {};

TEST_P(Prologue, RefusesOrAnswersOrLetsTheToolGoOn) {
  const Case& c = GetParam();
  std::ostringstream out, err;
  EXPECT_EQ(c.status, tools::prologue(TOOL, c.fault, c.help, c.version, out, err));
  EXPECT_EQ(c.out, out.str());
  EXPECT_EQ(c.err, err.str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Prologue,
    testing::Values(
        Case{"", false, false, std::nullopt, "", ""},
        Case{"", true, false, 0, "Aufruf: tragwerk-probe\n", ""},
        Case{"", false, true, 0, tools::version_line("tragwerk-probe"), ""},
        Case{"", true, true, 0, tools::version_line("tragwerk-probe"), ""},
        Case{"unbekannte Option \"-x\"", true, true, 2, "",
             "tragwerk-probe: unbekannte Option \"-x\"\nHilfe: tragwerk-probe --help\n"}));

TEST(Prologue, AnAnswerThatCannotBeWrittenFails) {
  for (const bool version : {false, true}) {
    FailsWhenFlushed full;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(std::optional<int>(tools::FILE_FAULT),
              tools::prologue(TOOL, "", !version, version, out, err))
        << version;
    EXPECT_EQ("", err.str());
  }
}

TEST(Prologue, AFaultOfTheRunIsOneLineWithItsStatus) {
  std::ostringstream err;
  EXPECT_EQ(1, tools::fault_line(TOOL, err, "die Eingabe hat Fehler", tools::INPUT_FAULT));
  EXPECT_EQ(2, tools::wrong_call(TOOL, err, "zu viele Dateinamen"));
  EXPECT_EQ(
      "tragwerk-probe: die Eingabe hat Fehler\ntragwerk-probe: zu viele Dateinamen\n"
      "Hilfe: tragwerk-probe --help\n",
      err.str());
}

}  // namespace
