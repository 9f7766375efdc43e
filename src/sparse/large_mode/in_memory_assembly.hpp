// The assembly the large mode's solvers share: the stiffness in memory in compressed form, its
// pattern from every element's equations first, then the values as the band assembly adds them,
// and the supports as RAND1's penalty diagonal with each slot's diagonal kept from before it.
// A solver of the large mode derives from it and adds its factor and solves.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "solver/equation_solver.hpp"
#include "sparse/sparse.hpp"

class InMemoryAssembly : public EquationSolver {
 public:
  bool needs_pattern() const override { return true; }
  void start_assembly() override;
  void add_equations(std::span<const int> equations) override;
  void equations_done() override;
  void add_element(const ElementMatrix& k, std::span<const int> equations) override;
  void finish_assembly() override {}
  Outcome impose_supports(bool keep_reaction_rows) override;

  // The assembled stiffness (after impose_supports with its penalty diagonal) and the
  // constrained slots, for the benchmark that hands the same matrix to CHOLMOD directly.
  const sparse::SymmetricMatrix& stiffness() const { return K_; }
  const std::vector<sparse::ConstrainedSlot>& slots() const { return slots_; }

 protected:
  std::optional<sparse::PatternBuilder> pattern_;
  sparse::SymmetricMatrix K_;
  std::vector<sparse::ConstrainedSlot> slots_;
  std::vector<double> diagonal_;  // each slot's diagonal before its penalty
};
