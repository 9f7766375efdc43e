// The scan of every program's command line: names, flags, the value forms, an optional value,
// "--", and the kind of fault with the argument and the option it names.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "driver/option_scan.hpp"

namespace {

constexpr KnownOption OPTIONS[] = {
    {"--flagge"},
    {"-o", OptionValue::Required, true},
    {"--wert", OptionValue::Required},
    {"--farbe", OptionValue::Optional, true},
};

const char* const FAULTS[] = {"", "unbekannt", "kein Wert", "fehlt", "abgewiesen"};

// The scan written out: names bare, options as [option=value], then the fault, its argument
// and its option.
std::string scanned(const std::vector<std::string>& args) {
  const ScannedCall call = scan_options(args, OPTIONS);
  std::string s;
  for (const ScannedArgument& g : call.given)
    s += (g.option.empty() ? g.value : "[" + g.option + "=" + g.value + "]") + " ";
  s += "| ";
  s += FAULTS[static_cast<int>(call.fault)];
  if (call.fault != ScanFault::None) s += " " + call.argument + " " + call.option;
  if (call.fault == ScanFault::RefusedValue) { EXPECT_NE("", call.message); }
  return s;
}

struct Case {
  std::vector<std::string> args;
  std::string expected;
};

void PrintTo(const Case& c, std::ostream* os) {
  for (const std::string& a : c.args) *os << "\"" << a << "\" ";
}

class ScanOptions : public testing::TestWithParam<Case> {};

TEST_P(ScanOptions, GivesArgumentsInOrderOrNamesTheFault) {
  EXPECT_EQ(GetParam().expected, scanned(GetParam().args));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScanOptions,
    testing::Values(
        Case{{}, "| "}, Case{{"a", "-", "b"}, "a - b | "},
        Case{{"--flagge", "a"}, "[--flagge=] a | "},
        Case{{"-o", "x", "--wert=1=2", "--wert", ""}, "[-o=x] [--wert=1=2] [--wert=] | "},
        Case{{"--", "--flagge", "-o"}, "--flagge -o | "},
        Case{{"a", "--gibtsnicht", "b"}, "a | unbekannt --gibtsnicht --gibtsnicht"},
        Case{{"-o=x"}, "| unbekannt -o=x -o=x"},  // "=" only for long options
        Case{{"--flagge=ja", "a"}, "| kein Wert --flagge=ja --flagge"},
        Case{{"a", "-o"}, "a | fehlt -o -o"}, Case{{"-o", ""}, "| fehlt -o -o"},
        Case{{"-o="}, "| unbekannt -o= -o="}, Case{{"--wert"}, "| fehlt --wert --wert"},
        Case{{"--farbe", "rot"}, "[--farbe=] rot | "}, Case{{"--farbe=rot"}, "[--farbe=rot] | "},
        Case{{"--farbe="}, "| fehlt --farbe= --farbe"},
        Case{{"--wert", "--flagge", "a"}, "| abgewiesen --wert --wert"},
        Case{{"--wert=--x"}, "| abgewiesen --wert=--x --wert"}, Case{{"-o", "-x"}, "[-o=-x] | "}));

}  // namespace
