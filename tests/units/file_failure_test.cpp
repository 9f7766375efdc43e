// The line of a failure of the file layer names the file (or the console), never a unit number,
// and names the file once when the cause already does.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "units/program_stop.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "support/workspace.hpp"

namespace {

struct Failure {
  const char* name;
  int unit;
  const char* connected_to;  // the file the unit is connected to; empty: none
  const char* cause;
  const char* line;
};

class FileFailureLine : public ::testing::TestWithParam<Failure> {};

TEST_P(FileFailureLine, NamesTheFileNotTheUnit) {
  testing_support::Workspace ws;
  testing_support::fresh_run("");
  const Failure& f = GetParam();
  if (*f.connected_to) OPEN(f.unit, f.connected_to);
  std::ostringstream err;
  set_error_stream(&err);
  try {
    file_failure("READ", f.unit, f.cause);
    ADD_FAILURE() << "file_failure returned";
  } catch (const ProgramStop& stop) { EXPECT_EQ(2, stop.status); }
  set_error_stream(&std::cerr);
  EXPECT_EQ(std::string(f.line) + "\n", err.str());
  EXPECT_EQ(std::string::npos, err.str().find("Einheit"));
  reset_units();
}

INSTANTIATE_TEST_SUITE_P(
    Units, FileFailureLine,
    ::testing::Values(Failure{"ConnectedFile", UNIT_STRUCTURE, "rahmen.str", "Probe",
                              "tragwerk: Abbruch bei READ (Datei \"rahmen.str\"): Probe"},
                      Failure{"Console", UNIT_CONSOLE, "CON", "kein Dateiname eingegeben",
                              "tragwerk: Abbruch bei READ (Konsole): kein Dateiname eingegeben"},
                      Failure{"UnconnectedWorkFile", UNIT_G, "", "Probe",
                              "tragwerk: Abbruch bei READ (Datei \"G\"): Probe"},
                      Failure{"CauseNamesTheFile", UNIT_P, "", "die Datei \"P\" besteht schon",
                              "tragwerk: Abbruch bei READ: die Datei \"P\" besteht schon"},
                      Failure{"ReportUnderItsName", UNIT_REPORT, "", "Probe",
                              "tragwerk: Abbruch bei READ (Datei \"LPT1\"): Probe"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
