// band_solver: the equation solver of the legacy program on its work files: the band rows of
// the GS-MATRIX on G (GESAMT's rows, RAND1's penalty diagonals, CHOLBA's factor in place), the
// assembled rows of the supports on R, one load case at a time solved by VORRUE in RS.
// Holds   no state of its own: everything is in M and on G and R, so that the phases can also
//         be called one by one (the tests and benchmarks do).
#include <memory>

#include "model/model.hpp"
#include "solver/solver.hpp"
#include "units/units.hpp"

namespace {

class BandSolver final : public EquationSolver {
 public:
  void start_assembly() override {
    // G: one band row of NBAND reals per record; RS(L) marks row L written.
    OPEN(UNIT_G, "G", OpenStatus::New, Access::Direct, Form::Unformatted, 8 * M.NBAND);
    for (int L = 1; L <= M.NGL; ++L) M.RS(L) = 0.0;
  }
  void add_element(const ElementMatrix& k, std::span<const int> equations) override {
    add_band_element(k, equations);
  }
  // Rows no element reached read as zeros.
  void finish_assembly() override { extend_direct(UNIT_G, M.NGL); }

  Outcome impose_supports(bool keep_reaction_rows) override { return RAND1(keep_reaction_rows); }
  Outcome factor() override { return CHOLBA(); }
  // File G: a band row an equation.
  long long factor_bytes() const override { return 8LL * M.NBAND * M.NGL; }

  // One load case at a time, in RS where BELA1 builds it and the result routines read it.
  int block() const override { return 1; }
  void take_loads(int /*c*/) override {}
  Outcome solve(int /*count*/) override {
    VORRUE();
    return {};
  }
  void solves_done() override { CLOSE(UNIT_G, CloseStatus::Delete); }  // the factor is done with
  void give_displacements(int /*c*/) override {}
  std::vector<double> reactions(int /*c*/, const LoadCase& lc) override {
    return band_reactions(lc);
  }
  void finish() override { CLOSE(UNIT_R, CloseStatus::Delete); }
};

}  // namespace

std::unique_ptr<EquationSolver> band_solver() { return std::make_unique<BandSolver>(); }
