// The command-line scan the tools share: which argument is a file name, a flag or a value
// option, the two value forms, "--", and where a wrong call stops the scan.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/arguments.hpp"

namespace {

// The scan written out: file names bare, options as [option=value], then help and the fault.
std::string scanned(const std::vector<std::string>& args) {
  const tools::Arguments a = tools::scan_arguments(
      args, {"--flag"},
      {{"-o", "einen Dateinamen"}, {"--wert", "einen Wert"}, {"--leer", "einen Wert", false}});
  std::string s;
  for (const tools::Argument& g : a.given)
    s += (g.option.empty() ? g.value : "[" + g.option + "=" + g.value + "]") + " ";
  if (a.help) s += "help ";
  return s + "| " + a.fault;
}

struct Case {
  std::vector<std::string> args;
  std::string expected;
};

void PrintTo(const Case& c, std::ostream* os) {
  for (const std::string& a : c.args) *os << "\"" << a << "\" ";
}

class ScanArguments : public testing::TestWithParam<Case> {};

TEST_P(ScanArguments, GivesArgumentsInOrderOrStopsAtTheFault) {
  EXPECT_EQ(GetParam().expected, scanned(GetParam().args));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScanArguments,
    testing::Values(
        Case{{}, "| "}, Case{{"a", "-", "b"}, "a - b | "},
        Case{{"--flag", "a", "-h"}, "[--flag=] a help | "},
        Case{{"--wert", "1", "--wert=2", "--wert=a=b"}, "[--wert=1] [--wert=2] [--wert=a=b] | "},
        // The next argument is the value even when it starts with one '-'.
        Case{{"-o", "-", "--wert", "-h"}, "[-o=-] [--wert=-h] | "},
        // A value that starts with "--" is an option whose value was forgotten, in either form.
        Case{{"a", "-o", "--flag", "b"},
             "a | die Option -o nimmt keinen Wert, der mit \"--\" beginnt: \"--flag\" ist eine "
             "Option (ein solcher Name: ./--flag)"},
        Case{{"-o", "--"},
             "| die Option -o nimmt keinen Wert, der mit \"--\" beginnt: \"--\" ist "
             "eine Option (ein solcher Name: ./--)"},
        Case{{"--wert=--x"},
             "| die Option --wert nimmt keinen Wert, der mit \"--\" beginnt: "
             "\"--x\" ist eine Option (ein solcher Name: ./--x)"},
        // After "--" everything is a file name, "--" too.
        Case{{"--", "-h", "--", "--wert"}, "-h -- --wert | "},
        // "=" belongs to the name of a short option.
        Case{{"-o=x"}, "| unbekannte Option \"-o=x\""},
        Case{{"--flag=1"}, "| unbekannte Option \"--flag=1\""},
        Case{{"--help=1"}, "| unbekannte Option \"--help=1\""},
        Case{{"--wertx"}, "| unbekannte Option \"--wertx\""},
        Case{{"a", "--wert"}, "a | Option --wert braucht einen Wert"},
        Case{{"-o"}, "| Option -o braucht einen Dateinamen"},
        Case{{"-o", ""}, "| Option -o braucht einen Dateinamen"},
        Case{{"--wert="}, "| Option --wert braucht einen Wert"},
        Case{{"--leer=", "--leer", ""}, "[--leer=] [--leer=] | "},
        // The scan stops at the fault: what came before is kept, what follows is not read.
        Case{{"-h", "a", "--bad", "b", "--flag"}, "a help | unbekannte Option \"--bad\""}));

}  // namespace
