// The PETSc solver's runs that end otherwise than with results, and where its options come
// from: a solve short of its tolerance (status 1, the report's message, one line on standard
// error, no numbers), options PETSc cannot take (status 2, PETSc's words), PETSC_OPTIONS under
// --petsc-optionen, and the module loaded only by a run on PETSc.
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "petsc/petsc_test_support.hpp"

using petsc_test::DeckRun;
using petsc_test::solve_deck;

namespace {

std::set<std::string> names(const DeckRun& r) {
  std::set<std::string> n;
  for (const auto& [name, bytes] : r.files) n.insert(name);
  return n;
}

void expect_decks_untouched(const DeckRun& r, const std::string& stem) {
  EXPECT_EQ(testing_support::source_file(stem + ".bef"), r.files.at("deck.bef"));
  EXPECT_EQ(testing_support::source_file(stem + ".str"), r.files.at("deck.str"));
}

TEST(PetscRun, SolveShortOfItsToleranceEndsWithStatusOneAndNoResults) {
  const DeckRun r =
      solve_deck("examples/raumrahm", {"--loeser=petsc", "--petsc-optionen", "-ksp_max_it 2"});
  EXPECT_EQ(1, r.run.status);
  EXPECT_TRUE(std::regex_match(
      r.run.err, std::regex(R"(tragwerk: kein Ergebnis: das Gleichungssystem wurde nicht geloest )"
                            R"(\(nicht konvergiert\), siehe LPT1 \(Lastfall 1, 2 Iterationen, )"
                            R"(Residuum [0-9]\.[0-9]{2}e[-+][0-9]{2}\)\n)")))
      << r.run.err;
  EXPECT_EQ(" EINGAB\r\n GESAMT\r\n RAND\r\n CHOLBA\r\n\r\nExecution terminated : 0\r\n",
            r.run.out);
  EXPECT_EQ((std::set<std::string>{"E", "LPT1", "deck.bef", "deck.str"}), names(r));
  const std::string& report = r.files.at("LPT1");
  EXPECT_NE(std::string::npos,
            report.find("\r\nGLEICH.-SYSTEM NICHT GELOEST: LASTFALL     1 NACH      2 ITERATIONEN"
                        "\r\nNICHT KONVERGIERT, REL. RESIDUUM"))
      << report;
  EXPECT_EQ(std::string::npos, report.find("ERGEBNISSE LASTFALL"));
  EXPECT_EQ(std::string::npos, report.find("VERSCHIEBUNGEN DER STRUKTUR"));
  expect_decks_untouched(r, "examples/raumrahm");
}

struct WrongCall {
  const char* name;
  std::vector<std::string> options;
  const char* err;  // the whole of standard error (a regular expression)
  bool report;      // whether the run got as far as its report
};

void PrintTo(const WrongCall& c, std::ostream* os) { *os << c.name; }

class PetscWrongCall : public ::testing::TestWithParam<WrongCall> {};

TEST_P(PetscWrongCall, EndsWithStatusTwoAndOneLine) {
  const WrongCall& c = GetParam();
  const DeckRun r = solve_deck("examples/rahmen", c.options);
  EXPECT_EQ(2, r.run.status);
  EXPECT_TRUE(std::regex_match(r.run.err, std::regex(c.err))) << r.run.err;
  const std::set<std::string> left =
      c.report ? std::set<std::string>{"E", "LPT1", "deck.bef", "deck.str"}
               : std::set<std::string>{"deck.bef", "deck.str"};
  EXPECT_EQ(left, names(r));
  expect_decks_untouched(r, "examples/rahmen");
}

INSTANTIATE_TEST_SUITE_P(
    Table, PetscWrongCall,
    ::testing::Values(WrongCall{"OptionsWithoutPetsc",
                                {"--loeser=cholmod", "--petsc-optionen", "-pc_type jacobi"},
                                "tragwerk: die Option --petsc-optionen gilt nur mit --loeser=petsc "
                                "\\(Hilfe: tragwerk --help\\)\n",
                                false},
                      WrongCall{"UnknownPreconditioner",
                                {"--loeser=petsc", "--petsc-optionen", "-pc_type keiner"},
                                "tragwerk: Abbruch: Loeser PETSc: [^\n]*keiner[^\n]*\n",
                                true},
                      WrongCall{"UnknownMethod",
                                {"--loeser=petsc", "--petsc-optionen", "-ksp_type nichts"},
                                "tragwerk: Abbruch: Loeser PETSc: [^\n]*nichts[^\n]*\n",
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

// The method line of the report, without its trailing blanks.
std::string method_of(const DeckRun& r) {
  const std::string& report = r.files.at("LPT1");
  const std::size_t at = report.find("VERFAHREN: ");
  if (at == std::string::npos) return "";
  std::string line = report.substr(at, report.find('\r', at) - at);
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

TEST(PetscRun, OptionsComeFromPetscOptionsAndTheCommandLineWins) {
  const std::string direct =
      "PETSC_OPTIONS=-ksp_type preonly -pc_type cholesky -pc_factor_mat_solver_type mumps";
  const DeckRun from_variable = solve_deck("examples/raumrahm", {"--loeser=petsc"}, {direct});
  EXPECT_EQ(0, from_variable.run.status) << from_variable.run.err;
  EXPECT_EQ("VERFAHREN: KSP PREONLY      PC CHOLESKY     PAKET MUMPS", method_of(from_variable));
  const DeckRun both =
      solve_deck("examples/raumrahm",
                 {"--loeser=petsc", "--petsc-optionen", "-ksp_type cg -pc_type jacobi"}, {direct});
  EXPECT_EQ(0, both.run.status) << both.run.err;
  EXPECT_EQ("", both.run.err);
  EXPECT_EQ("VERFAHREN: KSP CG           PC JACOBI       PAKET -", method_of(both));
}

// The dynamic linker's account: PETSc and MPI come with a run on PETSc and with no other.
TEST(PetscRun, OnlyARunOnPetscLoadsPetscAndMpi) {
  struct Case {
    std::vector<std::string> options;
    bool loads;
  };
  for (const Case& c : {Case{{"--loeser=petsc"}, true}, Case{{"--loeser=cholmod"}, false},
                        Case{{"--loeser=band"}, false}}) {
    const DeckRun r = solve_deck("examples/rahmen", c.options, {"LD_DEBUG=files"});
    EXPECT_EQ(0, r.run.status);
    ASSERT_NE(std::string::npos, r.run.err.find("libc.so")) << "the loader's account is missing";
    for (const char* library : {"libpetsc", "libmpi"})
      EXPECT_EQ(c.loads, r.run.err.find(library) != std::string::npos)
          << library << " " << c.options[0];
  }
}

}  // namespace
