// The part of the PETSc solver that speaks to PETSc, behind a small interface of plain types: it
// lives in a module of its own (backend/petsc_backend.cpp), loaded by the first run that asks for
// PETSc, so that the program links neither PETSc nor MPI and every other run starts without them.
// The module and the program are built together by the one compiler: the types below are shared
// as they are.
#pragma once

#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace petsc_backend {

// The equation system handed to PETSc: rows 0..rows-1, entries as coordinates (both triangles,
// repeated ones added up); block the degrees of freedom of a node. Process 0 gives it whole;
// PETSc hands each process the contiguous range of whole nodes it owns.
struct System {
  int rows = 0;
  int block = 1;
  std::vector<int> entry_rows;
  std::vector<int> entry_columns;
  std::vector<double> entry_values;
  // The near null space: null_vectors vectors of rows values each, one after the other.
  int null_vectors = 0;
  std::vector<double> null_space;
};

// What PETSc was set up with: the method its options chose, or why it could not be set up.
struct Setup {
  bool ok = false;
  bool pivot_failed = false;   // a factorization met a zero pivot (the structure can move)
  std::string failure;         // PETSc's words when not ok
  std::string method;          // KSP type, e.g. "cg"
  std::string preconditioner;  // PC type, e.g. "gamg"
  std::string package;         // the factorization's package ("mumps"), empty without one
  int ranks = 1;
  double tolerance = 0.0;  // the relative residual the method stops at
};

// How one right-hand side was solved.
struct Solve {
  bool converged = false;
  bool breakdown = false;  // the method broke down (an indefinite or singular operator)
  int iterations = 0;
  double residual = 0.0;  // |b - A x| / |b| of the answer, computed afresh
  std::string reason;     // PETSc's name of how the method ended
  std::string failure;    // PETSc's words when it failed outside the method
};

class Backend {
 public:
  virtual ~Backend() = default;
  // The operator and its preconditioner, set up once; options the program's PETSc options
  // (after PETSC_OPTIONS, so that they win), defaults CG, GAMG, relative residual 1e-10.
  virtual Setup setup(System system, const std::string& options) = 0;
  // From now on *iterations holds the iteration the method has reached in its current solve,
  // written while it runs (for a progress line read from another thread).
  virtual void watch_iterations(std::atomic<int>* iterations) = 0;
  // x := the solution of A x = b from a zero start (every row, on process 0).
  virtual Solve solve(std::span<const double> b, std::span<double> x) = 0;
};

}  // namespace petsc_backend

// The module's entries. A new backend on PETSc (process 0), initializing PETSc (and MPI) at its
// first call; its setup and solves are mirrored by every other process.
extern "C" petsc_backend::Backend* tragwerk_petsc_backend();
// PETSc (and MPI) started: this process's rank among those mpirun started, -1 where PETSc
// cannot start.
extern "C" int tragwerk_petsc_rank();
// On a process other than 0: takes part in process 0's setups and solves until it ends.
extern "C" void tragwerk_petsc_serve();
