// The large mode's equation solver on CHOLMOD: the program's model in, the stiffness in memory
// in compressed form, no files G or R. Only tragwerk_large links it; the legacy program does
// without.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "solver/equation_solver.hpp"
#include "sparse/large_mode/in_memory_assembly.hpp"
#include "sparse/sparse.hpp"

class CholmodSolver : public InMemoryAssembly {
 public:
  Outcome factor() override;
  long long factor_bytes() const override;
  double factor_work() const override { return F_.analysed_flops(); }

  int block() const override;
  void take_loads(int c) override;
  Outcome solve(int count) override;
  void solves_done() override {}
  void give_displacements(int c) override;
  std::vector<double> reactions(int c, const LoadCase& lc) override;
  void finish() override {}

  // The ordering of the factor (CHOLMOD's code), -1 before it exists.
  int ordering_used() const { return F_.ordering_used(); }

 private:
  sparse::Factorization F_;
  std::vector<double> B_;  // the block: column c at B_[c*NGL ..]
};

// The ordering the large mode's factorization asks for, by the kind of structure in the model.
sparse::Ordering ordering_for_structure();

// The sparse solver for a large-mode run (RunMode::unbounded).
std::unique_ptr<EquationSolver> cholmod_solver();

// The band solver's factorization of K (band width NBAND) replayed in memory to its first
// refused pivot: that row and fault, as CHOLBA would give them; nothing when every pivot is
// sound or the replay would take more than `work` multiply-subtracts.
std::optional<Outcome> band_order_failure(const sparse::SymmetricMatrix& K, int NBAND, double work);
