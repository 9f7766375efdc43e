// The equation-solver seam: a solver that is one more implementation of EquationSolver runs the
// whole analysis (assembly, supports, factor, every load case with its reports, reactions and
// listener) through the one loop the band solver and CHOLMOD use, and its faults end the run in
// the driver's words.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/driver.hpp"
#include "format/format.hpp"
#include "model/model.hpp"
#include "results/results.hpp"
#include "solver/solver.hpp"
#include "support/deck.hpp"
#include "support/workspace.hpp"
#include "units/program_stop.hpp"
#include "units/units.hpp"

namespace {

using testing_support::Deck;
using testing_support::Workspace;

// The band solver's arithmetic a block of load cases at a time: each case's right-hand side
// kept, the block solved case by case by VORRUE (the loads on the supports are in each case's
// record).
class BlockedBand : public EquationSolver {
 public:
  explicit BlockedBand(int block) : block_(block) {}
  void start_assembly() override {
    size_band_solver(M.NBAND);  // the large mode sizes the band tables for the band solver only
    band_->start_assembly();
  }
  void add_element(const ElementMatrix& k, std::span<const int> q) override {
    band_->add_element(k, q);
  }
  void finish_assembly() override { band_->finish_assembly(); }
  Outcome impose_supports(bool keep) override { return band_->impose_supports(keep); }
  Outcome factor() override { return band_->factor(); }
  long long factor_bytes() const override { return band_->factor_bytes(); }
  int block() const override { return block_; }
  void take_loads(int c) override {
    cases_.resize(static_cast<std::size_t>(c) + 1);
    cases_[static_cast<std::size_t>(c)] = {rs()};
  }
  Outcome solve(int count) override {
    ++solves_;
    for (int c = 0; c < count; ++c) {
      Case& one = cases_[static_cast<std::size_t>(c)];
      std::copy(one.rs.begin(), one.rs.end(), M.RS.at(1));
      if (const Outcome o = band_->solve(1); !o.ok()) return o;
      one.rs = rs();
    }
    return {};
  }
  void solves_done() override { band_->solves_done(); }
  void give_displacements(int c) override {
    const Case& one = cases_[static_cast<std::size_t>(c)];
    std::copy(one.rs.begin(), one.rs.end(), M.RS.at(1));
  }
  std::vector<double> reactions(int /*c*/, const LoadCase& lc) override {
    return band_->reactions(0, lc);
  }
  void finish() override { band_->finish(); }

  static inline int solves_ = 0;  // blocks solved in the last run

 private:
  struct Case {
    std::vector<double> rs;
  };
  static std::vector<double> rs() { return {M.RS.at(1), M.RS.at(1) + M.NGL}; }
  int block_;
  std::unique_ptr<EquationSolver> band_ = band_solver();
  std::vector<Case> cases_;
};

template <int N>
std::unique_ptr<EquationSolver> blocked_band() {
  return std::make_unique<BlockedBand>(N);
}

// Every call of the listener, in order, values to the last bit.
class Recorder final : public ResultListener {
 public:
  std::ostringstream log;
  void refuse_existing_files() override {}
  void load_case_solved(const LoadCase& lc) override {
    log << "solved " << lc.LF << " loads";
    for (const NodalLoad& load : lc.nodal_loads) {
      log << " " << load.record << ":" << load.node;
      for (const double v : load.values) log << " " << std::hexfloat << v;
    }
    log << " u";
    for (int q = 1; q <= M.NGL; ++q) log << " " << std::hexfloat << lc.u(q);
    log << "\n";
  }
  void element(const ElementResult& r) override {
    log << "element " << r.IEL;
    for (int v = 0; v < r.value_count; ++v) log << " " << std::hexfloat << r.values[v];
    log << "\n";
  }
  void reaction(int node, int k, double value) override {
    log << "reaction " << node << " " << k << " " << std::hexfloat << value << "\n";
  }
  void load_case_done(int LF) override { log << "done " << LF << "\n"; }
  void run_done() override { log << "run done\n"; }
};

// A plane truss of panels, held at both ends (one support moved), a load case per panel node.
Deck truss_with_load_cases(int panels) {
  Deck d;
  for (int p = 0; p <= panels; ++p) {
    d.nodes.push_back({2 * p + 1, {3.0 * p, 0.0, 0}});
    d.nodes.push_back({2 * p + 2, {3.0 * p, 2.5, 0}});
  }
  int e = 0;
  for (int p = 0; p <= panels; ++p) d.elements.push_back({++e, 1, {2 * p + 1, 2 * p + 2}});
  for (int p = 0; p < panels; ++p) {
    d.elements.push_back({++e, 1, {2 * p + 1, 2 * p + 3}});
    d.elements.push_back({++e, 1, {2 * p + 2, 2 * p + 4}});
    d.elements.push_back({++e, 1, {2 * p + 1, 2 * p + 4}});
  }
  d.references = {{1, {4, 2.1e8, 0.003, 0, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {2 * panels + 1, {{"UY", 0.001}}}};
  for (int p = 1; p < panels; ++p) d.loads.push_back({2 * p + 1, p, {5.0 * p, -30.0}});
  return d;
}

struct SeamRun {
  int status = -1;
  std::string reason;
  std::string console;
  std::map<std::string, std::string> files;  // every file of the folder afterwards
  std::string heard;                         // the listener's log
};

SeamRun run(const Deck& deck, const RunMode& given) {
  Workspace ws;
  ws.write("B", deck.command_file("NNJJJJ"));
  ws.write("S", deck.structure_file());
  testing_support::fresh_run("B\nS\n");
  Recorder heard;
  RunMode mode = given;
  mode.listener = &heard;
  SeamRun r;
  try {
    MAIN(mode);
  } catch (const ProgramStop& stop) {
    r.status = stop.status;
    r.reason = stop.reason;
  }
  reset_units();
  set_integer_overflow(IntegerOverflow::Stars);
  r.console = testing_support::console_out();
  for (const auto& entry : std::filesystem::directory_iterator(ws.path()))
    r.files[entry.path().filename().string()] = ws.read(entry.path().filename().string());
  r.heard = heard.log.str();
  return r;
}

// The size report's line that names the solver, the one line where the two runs may differ.
std::string without_solver_line(std::string report) {
  const std::size_t at = report.find("BERECHNUNG OHNE GRENZEN");
  if (at == std::string::npos) return report;
  const std::size_t end = report.find('\n', at);
  return report.erase(at, end - at);
}

struct BlockCase {
  const char* name;
  SolverMaker make;
  int blocks;  // blocks solved for the nine load cases
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class SolverSeam : public ::testing::TestWithParam<BlockCase> {};

TEST_P(SolverSeam, AnotherSolverGivesTheBandSolversRunByteForByte) {
  const Deck deck = truss_with_load_cases(10);
  RunMode band;
  band.unbounded = blocked_band<1>;  // the large mode, its solver chosen below
  band.solver = LargeSolver::Band;
  const SeamRun expected = run(deck, band);
  ASSERT_EQ(0, expected.status) << expected.reason;

  RunMode other;
  other.unbounded = GetParam().make;
  other.solver = LargeSolver::Sparse;  // the solver the mode makes
  BlockedBand::solves_ = 0;
  const SeamRun got = run(deck, other);
  EXPECT_EQ(0, got.status) << got.reason;
  EXPECT_EQ(GetParam().blocks, BlockedBand::solves_);
  EXPECT_EQ(expected.console, got.console);
  EXPECT_EQ(expected.heard, got.heard);
  ASSERT_EQ(expected.files.size(), got.files.size());
  for (const auto& [name, bytes] : expected.files) {
    ASSERT_TRUE(got.files.count(name)) << name;
    if (name == "LPT1") {
      EXPECT_NE(bytes, got.files.at(name));  // the size report names the solver
      EXPECT_EQ(without_solver_line(bytes), without_solver_line(got.files.at(name)));
    } else {
      EXPECT_EQ(bytes, got.files.at(name)) << name;
    }
  }
  EXPECT_EQ(0u, got.files.count("G"));
  EXPECT_EQ(0u, got.files.count("R"));
  EXPECT_NE(std::string::npos, expected.files.at("LPT1").find("LASTFALL")) << "reports printed";
}

INSTANTIATE_TEST_SUITE_P(Blocks, SolverSeam,
                         ::testing::Values(BlockCase{"One", blocked_band<1>, 9},
                                           BlockCase{"Four", blocked_band<4>, 3},
                                           BlockCase{"Nine", blocked_band<9>, 1},
                                           BlockCase{"More", blocked_band<32>, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A solver whose factorization fails at equation 5 (node 3, UX), with a pivot that is not
// positive or one that vanishes: standard error names the node and degree of freedom either way.
template <Fault FAULT>
class PivotFails final : public BlockedBand {
 public:
  PivotFails() : BlockedBand(1) {}
  Outcome factor() override { return {.fault = FAULT, .index = 5}; }
};

template <Fault FAULT>
std::unique_ptr<EquationSolver> pivot_fails() {
  return std::make_unique<PivotFails<FAULT>>();
}

struct FaultCase {
  const char* name;
  SolverMaker make;
  const char* reason;
  const char* message;  // the report's first line for the fault
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class SolverFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SolverFault, EndsTheRunWithTheMessageOnceAndNoLoadCase) {
  RunMode mode;
  mode.unbounded = GetParam().make;
  mode.solver = LargeSolver::Sparse;
  const SeamRun r = run(truss_with_load_cases(4), mode);
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(GetParam().reason, r.reason);
  const std::string& report = r.files.at("LPT1");
  EXPECT_NE(std::string::npos, report.find(GetParam().message)) << report;
  const std::string message = "DA IN DER ZEILE     5 DAS DIAGONALELEMENT";
  const std::size_t at = report.find(message);
  ASSERT_NE(std::string::npos, at) << report;
  EXPECT_EQ(std::string::npos, report.find(message, at + 1)) << "written once";
  EXPECT_EQ(std::string::npos, report.find("LASTFALL")) << report;
  EXPECT_EQ(std::string::npos, r.console.find("BELA")) << r.console;
  EXPECT_NE(std::string::npos, r.console.find("CHOLBA")) << r.console;
  EXPECT_EQ("", r.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Pivot, SolverFault,
    ::testing::Values(
        FaultCase{"NotPositive", pivot_fails<Fault::PivotNotPositive>,
                  "kein Ergebnis: das Gleichungssystem ist singulaer (Struktur verschieblich?), "
                  "siehe LPT1 (Gleichung 5: Knoten 3, Freiheitsgrad UX)",
                  "GLEICH.-SYSTEM MIT CHOLESKY NICHT LOESBAR"},
        FaultCase{"Vanishes", pivot_fails<Fault::PivotVanishes>,
                  "kein Ergebnis: das Gleichungssystem ist singulaer (Struktur verschieblich?), "
                  "siehe LPT1 (Gleichung 5: Knoten 3, Freiheitsgrad UX)",
                  "STRUKTUR VERSCHIEBLICH: GLEICH.-SYSTEM SINGULAER"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
