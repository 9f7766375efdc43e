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
#include "support/deck.hpp"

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

// Mechanisms too wide for the band order's replay before PETSc: a bar triangle on nodes 1, 2 and
// 3000, the nodes between without elements (zero diagonals: GAMG's setup or its smoother fails);
// a plate of 31 x 31 nodes numbered at random (a band of nearly every equation) held at one node
// only, which moves as a rigid body (MUMPS's Cholesky goes on through the vanishing pivots to an
// answer far from the loads). Either way the run names the row the leading blocks give, as
// CHOLMOD does, and prints no numbers.
std::vector<testing_support::Deck> wide_mechanisms() {
  testing_support::Deck loose;
  for (int n = 1; n <= 3000; ++n) loose.nodes.push_back({n, {0.01 * n, n == 3000 ? 3.0 : 0.0, 0}});
  loose.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3000}}, {3, 1, {1, 3000}}};
  loose.references = {{1, {4, 2.1e8, 0.001, 0, 0, 0, 0}}};
  loose.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {2, {{"UY", 0.0}}}};
  loose.loads = {{3000, 1, {10, -5}}};
  testing_support::Deck plate;
  plate.type_codes = {1};
  constexpr int side = 31, nodes = side * side;
  const auto node = [](int i, int j) { return (i * side + j) * 7919 % nodes + 1; };
  for (int n = 1; n <= nodes; ++n) plate.nodes.push_back({n, {0, 0, 0}});
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j)
      plate.nodes[static_cast<std::size_t>(node(i, j) - 1)].x = {0.5 * i, 0.5 * j, 0};
  int e = 0;
  for (int i = 0; i + 1 < side; ++i) {
    for (int j = 0; j + 1 < side; ++j) {
      plate.elements.push_back({++e, 1, {node(i, j), node(i + 1, j), node(i + 1, j + 1)}});
      plate.elements.push_back({++e, 1, {node(i, j), node(i + 1, j + 1), node(i, j + 1)}});
    }
  }
  plate.references = {{1, {1, 3e4, 0.2, 0.2, 0, 0, 0}}};
  plate.supports = {{node(0, 0), {{"UX", 0.0}}}};
  plate.loads = {{node(side - 1, side - 1), 1, {0, -1}}};
  return {loose, plate};
}

// Where the report's refusal starts: the legacy message or its sibling for a vanishing pivot.
std::size_t refusal_at(const std::string& report) {
  const std::size_t legacy = report.find("GLEICH.-SYSTEM MIT CHOLESKY NICHT LOESBAR");
  return legacy != std::string::npos ? legacy : report.find("STRUKTUR VERSCHIEBLICH:");
}

class WideMechanism : public ::testing::TestWithParam<testing_support::Deck> {};

TEST_P(WideMechanism, IsRefusedAsOnCholmod) {
  const testing_support::Deck& d = GetParam();
  const DeckRun direct =
      petsc_test::solve_texts(d.command_file(), d.structure_file(), {"--loeser=cholmod"});
  ASSERT_EQ(1, direct.run.status);
  ASSERT_NE(std::string::npos, direct.run.err.find("singulaer")) << direct.run.err;
  const std::string& direct_report = direct.files.at("LPT1");
  const std::size_t message = refusal_at(direct_report);
  ASSERT_NE(std::string::npos, message) << direct_report;
  const std::string refusal = direct_report.substr(message);
  for (const std::vector<std::string>& method :
       {std::vector<std::string>{}, std::vector<std::string>{"--petsc-optionen",
                                                             "-ksp_type preonly -pc_type cholesky "
                                                             "-pc_factor_mat_solver_type mumps"}}) {
    std::vector<std::string> options{"--loeser=petsc"};
    options.insert(options.end(), method.begin(), method.end());
    const DeckRun r = petsc_test::solve_texts(d.command_file(), d.structure_file(), options);
    EXPECT_EQ(1, r.run.status) << options.size();
    EXPECT_EQ(direct.run.err, r.run.err);
    EXPECT_EQ(direct.run.out, r.run.out);
    const std::string& report = r.files.at("LPT1");
    const std::size_t at = refusal_at(report);
    ASSERT_NE(std::string::npos, at) << report;
    EXPECT_EQ(refusal, report.substr(at));
    EXPECT_EQ(std::string::npos, report.find("ERGEBNISSE LASTFALL"));
    EXPECT_EQ((std::set<std::string>{"E", "LPT1", "deck.bef", "deck.str"}), names(r));
  }
}

INSTANTIATE_TEST_SUITE_P(Decks, WideMechanism, ::testing::ValuesIn(wide_mechanisms()),
                         [](const auto& info) {
                           return std::string(info.index == 0 ? "NodesWithoutElements"
                                                              : "PlateOnOneSupport");
                         });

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
