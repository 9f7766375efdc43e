// The large mode's equation solver on PETSc (--loeser=petsc): the stiffness assembled in memory as
// for CHOLMOD, the constrained degrees of freedom taken out of the coupling, and the system handed
// to PETSc, whose preconditioner is set up once for every load case. The displacements agree with
// the other solvers to the method's tolerance, not to the bit. Only tragwerk_petsc links it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "solver/equation_solver.hpp"
#include "sparse/large_mode/in_memory_assembly.hpp"
#include "sparse/petsc/petsc_backend.hpp"
#include "sparse/sparse.hpp"

// A coupling of a free equation to a constrained one, taken out of the system: the free
// equation's right-hand side loses value * (the constrained displacement).
struct Coupling {
  int free = 0;         // 0-based equation
  int constrained = 0;  // 0-based equation
  double value = 0.0;
};

// The system PETSc solves: every equation, a constrained one left alone on its diagonal.
struct DecoupledSystem {
  petsc_backend::System system;
  std::vector<Coupling> couplings;
  std::vector<double> own_diagonal;  // per equation: the constrained one's diagonal, else 0.0
};

// From K (upper triangle, penalty diagonals of RAND1) and the constrained slots with the
// diagonals saved before their penalties: the free equations as assembled, each constrained
// equation q as d*u(q) = d*prescribed with d its assembled diagonal (1.0 where that is not
// positive), its couplings moved to the right-hand side.
DecoupledSystem decoupled_system(const sparse::SymmetricMatrix& K,
                                 const std::vector<sparse::ConstrainedSlot>& slots,
                                 const std::vector<double>& diagonal_before);

// The rigid-body modes of the nodes (NKN, XKN, NDIM, NFG) as the near null space: translations,
// and rotations u = theta x (x - centre) on the translations with theta itself on the rotation
// degrees of freedom of a beam; zero on the constrained equations.
void rigid_body_modes(const std::vector<double>& own_diagonal, petsc_backend::System& system);

class PetscSolver : public InMemoryAssembly {
 public:
  Outcome factor() override;
  long long factor_bytes() const override { return 0; }
  bool report_method() const override;

  int block() const override;
  void take_loads(int c) override;
  Outcome solve(int count) override;
  void solves_done() override {}
  void report_solve(int c) const override;
  std::function<std::string()> solve_note() override;
  PhaseNames phase_names() const override {
    return {.factor = "PETSc (Vorkonditionierer)", .solve = "PETSc (Iterationen)"};
  }
  void give_displacements(int c) override;
  std::vector<double> reactions(int c, const LoadCase& lc) override;
  void finish() override {}

 private:
  Outcome mechanism_or(const Outcome& otherwise) const;

  std::vector<Coupling> couplings_;
  std::vector<double> own_diagonal_;
  std::unique_ptr<petsc_backend::Backend> backend_;
  petsc_backend::Setup setup_;
  std::vector<petsc_backend::Solve> solves_;  // those of the block
  std::vector<double> B_;                     // the block: column c at B_[c*NGL ..]
  std::atomic<int> iterations_{0};            // of the solve running now (the backend's monitor)
};

// The PETSc options of the run (--petsc-optionen), read by the solver's setup after PETSC_OPTIONS.
void set_petsc_options(std::string options);

// The PETSc solver for a large-mode run (RunMode::unbounded).
std::unique_ptr<EquationSolver> petsc_solver();

// The backend module loaded (once a process) and a backend made; null with the loader's words.
std::unique_ptr<petsc_backend::Backend> load_petsc_backend(std::string& failure);

// Under mpirun: PETSc started, and on a process other than 0 the solver's part of process 0's
// run taken until it ends (true); false on process 0, alone, or where PETSc cannot start (the
// run then reports it where it needs PETSc).
bool served_as_petsc_helper();
