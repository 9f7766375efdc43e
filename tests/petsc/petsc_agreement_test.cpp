// The PETSc solver end to end: the bundled decks and a large-mode model solved by GAMG and by
// MUMPS agree with CHOLMOD (every export value, every number of P, within the method's
// tolerance); the report is CHOLMOD's but for the method's lines; each run in a fresh folder,
// every file, the console, standard error and the status checked.
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "petsc/petsc_test_support.hpp"

using petsc_test::DeckRun;
using petsc_test::solve_deck;

namespace {

struct Method {
  const char* name;
  std::vector<std::string> options;  // after --loeser=petsc
  double tolerance;                  // relative to the largest value of a quantity
  const char* report_line;           // the method as the report names it
};

const std::vector<Method>& methods() {
  static const std::vector<Method> m{
      {"Gamg", {}, 1e-8, "VERFAHREN: KSP CG           PC GAMG         PAKET -           \r\n"},
      {"Mumps",
       {"--petsc-optionen", "-ksp_type preonly -pc_type cholesky -pc_factor_mat_solver_type mumps"},
       1e-11,
       "VERFAHREN: KSP PREONLY      PC CHOLESKY     PAKET MUMPS       \r\n"},
  };
  return m;
}

const std::vector<std::string>& decks() {
  // The bundled decks (the large one, lochfein, is the benchmark's: CHOLMOD alone takes seconds).
  static const std::vector<std::string> d{
      "examples/fachwerk", "examples/rahmen",    "examples/raumfach", "examples/raumrahm",
      "examples/scheibe",  "examples/stockwerk", "examples/gelenk",   "examples/gmsh/loch"};
  return d;
}

struct Case {
  std::string deck;
  Method method;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.deck << " " << c.method.name; }

std::vector<Case> cases() {
  std::vector<Case> c;
  for (const std::string& d : decks())
    for (const Method& m : methods()) c.push_back({d, m});
  return c;
}

// The report without the lines that name the solver and its solves.
std::string without_solver_lines(const std::string& report) {
  std::istringstream in(report);
  std::string out, line;
  while (std::getline(in, line)) {
    if (line.find("BERECHNUNG OHNE GRENZEN") != std::string::npos ||
        line.find("SPEICHER DER ZERLEGUNG") != std::string::npos ||
        line.find("VERFAHREN: KSP") != std::string::npos ||
        line.find("PROZESSE    1, TOLERANZ  0.10E-09") != std::string::npos ||
        line.find("GLEICH.-SYSTEM GELOEST IN") != std::string::npos)
      continue;
    // The numbers differ in their last digits and in the rounding noise: the layout must not.
    static const std::regex number(R"( *-?[0-9]*\.?[0-9]+(E[-+]?[0-9]+)?)");
    out += std::regex_replace(line, number, " #") + "\n";
  }
  return out;
}

class AgreesWithCholmod : public ::testing::TestWithParam<Case> {};

TEST_P(AgreesWithCholmod, EveryExportedValueAndPWithinTheTolerance) {
  const Case& c = GetParam();
  const DeckRun direct = solve_deck(c.deck, {"--loeser=cholmod", "--csv", "x"});
  std::vector<std::string> options{"--loeser=petsc", "--csv", "x"};
  options.insert(options.end(), c.method.options.begin(), c.method.options.end());
  const DeckRun petsc = solve_deck(c.deck, options);
  ASSERT_EQ(0, direct.run.status) << direct.run.err;
  EXPECT_EQ(0, petsc.run.status) << petsc.run.err;
  EXPECT_EQ("", petsc.run.err);
  EXPECT_EQ(direct.run.out, petsc.run.out);
  std::set<std::string> names, direct_names;
  for (const auto& [name, bytes] : petsc.files) names.insert(name);
  for (const auto& [name, bytes] : direct.files) direct_names.insert(name);
  ASSERT_EQ(direct_names, names);

  const std::string& report = petsc.files.at("LPT1");
  EXPECT_NE(std::string::npos, report.find(c.method.report_line)) << report;
  EXPECT_NE(std::string::npos,
            report.find("\r\n                    PROZESSE    1, TOLERANZ  0.10E-09\r\n"));
  EXPECT_NE(std::string::npos, report.find("PETSC, GENAU BIS AUF DIE TOLERANZ DES VERFAHRENS"));
  EXPECT_EQ(petsc_test::count(report, "ERGEBNISSE LASTFALL"),
            petsc_test::count(report, "GLEICH.-SYSTEM GELOEST IN"));
  EXPECT_EQ(without_solver_lines(direct.files.at("LPT1")), without_solver_lines(report));
  for (const auto& [name, bytes] : direct.files) {
    if (name.ends_with(".csv")) {
      petsc_test::expect_near_table(bytes, petsc.files.at(name), c.method.tolerance, name);
    } else if (name == "P") {  // four digits: the printed rounding is the bound
      petsc_test::expect_near_table(bytes, petsc.files.at(name), 1.01e-4, name);
    } else if (name != "LPT1") {
      EXPECT_EQ(bytes, petsc.files.at(name)) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Decks, AgreesWithCholmod, ::testing::ValuesIn(cases()),
                         [](const auto& info) {
                           std::string n = std::filesystem::path(info.param.deck).filename();
                           return n + info.param.method.name;
                         });

}  // namespace
