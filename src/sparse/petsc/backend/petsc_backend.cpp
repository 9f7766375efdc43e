// tragwerk_petsc_backend: the equation system solved by PETSc, in the module that alone links it.
// Reads   the system as coordinates, its near null space, the program's PETSc options.
// Writes  a PETSc matrix of the node's blocks, its near null space orthonormalized, one KSP
//         whose preconditioner is set up once; each solve from a zero start.
// Holds   PETSc (and MPI) is initialized once a process and finalized when it ends; PETSc's own
//         signal handlers stay off (the program has its own) and its errors come back as codes,
//         turned into its words, never printed by PETSc itself. Under mpirun process 0 runs the
//         program and every other process serves it: process 0 sends each step (setup, solve,
//         the end of a backend, the end of the run) to all, and they take part in PETSc's
//         collective calls with no values of their own. Each process owns a contiguous range
//         of whole nodes in the equations' order; process 0 gives the entries, right-hand
//         sides and near null space whole, and PETSc sends each process its rows.
// Stops   never: a failure of PETSc comes back in the result.
#include "sparse/petsc/petsc_backend.hpp"

#include <petscksp.h>

#include <cstdlib>
#include <memory>

namespace {

// The steps process 0 sends to the others.
enum Step : int { SETUP = 1, SOLVE = 2, DESTROY = 3, END = 4 };

int rank_of_world() {
  PetscMPIInt rank = 0;
  (void)MPI_Comm_rank(PETSC_COMM_WORLD, &rank);
  return rank;
}

int size_of_world() {
  PetscMPIInt size = 1;
  (void)MPI_Comm_size(PETSC_COMM_WORLD, &size);
  return size;
}

// Process 0: the step to every other process.
void send_step(int step) {
  if (size_of_world() > 1) (void)MPI_Bcast(&step, 1, MPI_INT, 0, PETSC_COMM_WORLD);
}

// The words of the first error PETSc met since the last call that asked for them: its own
// message where it gave one (the option or type it could not take), else its error class.
std::string& first_error() {
  static std::string words;
  return words;
}

PetscErrorCode keep_first_error(MPI_Comm, int, const char*, const char*, PetscErrorCode code,
                                PetscErrorType kind, const char* message, void*) {
  if (kind == PETSC_ERROR_INITIAL && first_error().empty() && message != nullptr)
    first_error() = message;
  return code;
}

// PETSc started once a process; its end when the process ends (process 0 ends the others').
void finalize_petsc() {
  PetscBool finalized = PETSC_FALSE;
  if (PetscFinalized(&finalized) != 0 || finalized) return;
  if (rank_of_world() == 0) send_step(END);
  (void)PetscFinalize();
}

PetscErrorCode start_petsc() {
  PetscBool initialized = PETSC_FALSE;
  PetscCall(PetscInitialized(&initialized));
  if (initialized) return 0;
  PetscCall(PetscOptionsSetValue(nullptr, "-no_signal_handler", nullptr));
  PetscCall(PetscInitializeNoArguments());
  PetscCall(PetscPushErrorHandler(keep_first_error, nullptr));
  std::atexit(finalize_petsc);
  return 0;
}

std::string words_of(PetscErrorCode code) {
  std::string words = std::move(first_error());
  first_error().clear();
  if (!words.empty()) return words;
  const char* text = nullptr;
  if (PetscErrorMessage(code, &text, nullptr) != 0 || text == nullptr)
    return "PETSc-Fehler " + std::to_string(static_cast<int>(code));
  return text;
}

// The methods that stop because the operator or the preconditioner is not positive definite.
bool is_breakdown(KSPConvergedReason reason) {
  return reason == KSP_DIVERGED_BREAKDOWN || reason == KSP_DIVERGED_INDEFINITE_PC ||
         reason == KSP_DIVERGED_INDEFINITE_MAT || reason == KSP_DIVERGED_PC_FAILED ||
         reason == KSP_DIVERGED_NANORINF;
}

class PetscBackend final : public petsc_backend::Backend {
 public:
  explicit PetscBackend(bool serving = false) : serving_(serving) {}
  ~PetscBackend() override {
    if (!serving_) send_step(DESTROY);
    // PETSc's objects after an error of theirs may be half made: they stay to the process's end.
    if (failed_) return;
    (void)VecScatterDestroy(&to_zero_);
    (void)VecDestroy(&whole_);
    (void)VecDestroy(&b_);
    (void)VecDestroy(&x_);
    (void)VecDestroy(&r_);
    (void)KSPDestroy(&ksp_);
    (void)MatDestroy(&A_);
  }

  petsc_backend::Setup setup(petsc_backend::System system, const std::string& options) override {
    petsc_backend::Setup s;
    if (const PetscErrorCode code = start_petsc(); code != 0) {
      s.failure = words_of(code);
      return s;
    }
    if (!serving_ && size_of_world() > 1) {
      send_step(SETUP);
      int header[3] = {system.rows, system.block, system.null_vectors};
      int length = static_cast<int>(options.size());
      (void)MPI_Bcast(header, 3, MPI_INT, 0, PETSC_COMM_WORLD);
      (void)MPI_Bcast(&length, 1, MPI_INT, 0, PETSC_COMM_WORLD);
      std::string text = options;
      (void)MPI_Bcast(text.data(), length, MPI_CHAR, 0, PETSC_COMM_WORLD);
    }
    if (const PetscErrorCode code = build(system, options, s); code != 0) {
      s.failure = words_of(code);
      failed_ = true;
    } else s.ok = !s.pivot_failed;
    return s;
  }

  void watch_iterations(std::atomic<int>* iterations) override { iterations_ = iterations; }

  petsc_backend::Solve solve(std::span<const double> b, std::span<double> x) override {
    if (!serving_) send_step(SOLVE);
    petsc_backend::Solve s;
    if (const PetscErrorCode code = solve_one(b, x, s); code != 0) {
      s.failure = words_of(code);
      failed_ = true;
    }
    return s;
  }

 private:
  PetscErrorCode build(petsc_backend::System& system, const std::string& options,
                       petsc_backend::Setup& s);
  PetscErrorCode near_null_space(const petsc_backend::System& system);
  PetscErrorCode describe(petsc_backend::Setup& s);
  PetscErrorCode solve_one(std::span<const double> b, std::span<double> x, petsc_backend::Solve& s);
  PetscErrorCode true_residual(PetscReal& residual, PetscReal& backward);

  bool serving_ = false;  // a process other than 0, taking part in process 0's steps
  bool failed_ = false;   // PETSc reported an error: its objects are left alone
  Mat A_ = nullptr;
  KSP ksp_ = nullptr;
  Vec b_ = nullptr, x_ = nullptr, r_ = nullptr;
  Vec whole_ = nullptr;                     // the solution whole on process 0
  PetscReal a_max_ = 0.0;                   // the largest row sum of |A|
  std::atomic<int>* iterations_ = nullptr;  // told each iteration, when watched
  VecScatter to_zero_ = nullptr;
};

// The rows of whole nodes this process owns: the nodes shared out evenly, the first processes
// one more where they do not divide.
PetscInt local_rows(int rows, int block) {
  const int nodes = rows / block, size = size_of_world(), rank = rank_of_world();
  return static_cast<PetscInt>(block * (nodes / size + (rank < nodes % size ? 1 : 0)));
}

// Values given whole on process 0 (none elsewhere) into the vector, rows 0.. in order.
PetscErrorCode set_whole(Vec v, std::span<const double> values) {
  PetscCall(VecSet(v, 0.0));
  std::vector<PetscInt> rows(values.size());
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<PetscInt>(i);
  PetscCall(VecSetValues(v, static_cast<PetscInt>(rows.size()), rows.data(), values.data(),
                         INSERT_VALUES));
  PetscCall(VecAssemblyBegin(v));
  PetscCall(VecAssemblyEnd(v));
  return 0;
}

PetscErrorCode PetscBackend::build(petsc_backend::System& system, const std::string& options,
                                   petsc_backend::Setup& s) {
  // The matrix of the node's blocks, its entries by coordinates.
  PetscCall(MatCreate(PETSC_COMM_WORLD, &A_));
  const PetscInt local = local_rows(system.rows, system.block);
  PetscCall(MatSetSizes(A_, local, local, system.rows, system.rows));
  PetscCall(MatSetType(A_, MATAIJ));
  PetscCall(MatSetBlockSize(A_, system.block));
  PetscCall(MatSetPreallocationCOO(A_, static_cast<PetscCount>(system.entry_rows.size()),
                                   system.entry_rows.data(), system.entry_columns.data()));
  PetscCall(MatSetValuesCOO(A_, system.entry_values.data(), INSERT_VALUES));
  system.entry_rows = {};
  system.entry_columns = {};
  system.entry_values = {};
  PetscCall(MatSetOption(A_, MAT_SYMMETRIC, PETSC_TRUE));
  PetscCall(MatSetOption(A_, MAT_SYMMETRY_ETERNAL, PETSC_TRUE));
  PetscCall(MatSetOption(A_, MAT_SPD, PETSC_TRUE));
  PetscCall(near_null_space(system));

  // The method: CG on GAMG to a relative residual of 1e-10, unless the options say otherwise.
  PetscCall(KSPCreate(PETSC_COMM_WORLD, &ksp_));
  PetscCall(KSPSetOperators(ksp_, A_, A_));
  PetscCall(KSPSetType(ksp_, KSPCG));
  PC pc = nullptr;
  PetscCall(KSPGetPC(ksp_, &pc));
  PetscCall(PCSetType(pc, PCGAMG));
  PetscCall(KSPSetTolerances(ksp_, 1e-10, PETSC_DEFAULT, PETSC_DEFAULT, 10000));
  if (!options.empty()) PetscCall(PetscOptionsInsertString(nullptr, options.c_str()));
  PetscCall(KSPSetFromOptions(ksp_));
  // CG measures the true residual, so that the tolerance means what the report says.
  PetscBool cg = PETSC_FALSE, norm_given = PETSC_FALSE;
  PetscCall(PetscObjectTypeCompare(reinterpret_cast<PetscObject>(ksp_), KSPCG, &cg));
  PetscCall(PetscOptionsHasName(nullptr, nullptr, "-ksp_norm_type", &norm_given));
  if (cg && !norm_given) PetscCall(KSPSetNormType(ksp_, KSP_NORM_UNPRECONDITIONED));

  // Each iteration told to the watcher, if any.
  PetscCall(KSPMonitorSet(
      ksp_,
      [](KSP, PetscInt it, PetscReal, void* self) -> PetscErrorCode {
        std::atomic<int>* watched = static_cast<PetscBackend*>(self)->iterations_;
        if (watched != nullptr) watched->store(static_cast<int>(it), std::memory_order_relaxed);
        return 0;
      },
      this, nullptr));

  // The preconditioner once, for every load case.
  PetscCall(KSPSetUp(ksp_));
  PCFailedReason failed = PC_NOERROR;
  PetscCall(PCGetFailedReason(pc, &failed));
  s.pivot_failed = failed == PC_FACTOR_NUMERIC_ZEROPIVOT || failed == PC_FACTOR_STRUCT_ZEROPIVOT;
  if (failed != PC_NOERROR && !s.pivot_failed)
    SETERRQ(PETSC_COMM_WORLD, PETSC_ERR_LIB, "%s", PCFailedReasons[failed]);
  PetscCall(MatCreateVecs(A_, &x_, &b_));
  PetscCall(VecDuplicate(b_, &r_));
  PetscCall(VecScatterCreateToZero(x_, &to_zero_, &whole_));
  PetscCall(MatNorm(A_, NORM_INFINITY, &a_max_));
  return describe(s);
}

// The rigid-body modes as the near null space, orthonormalized as PETSc asks.
PetscErrorCode PetscBackend::near_null_space(const petsc_backend::System& system) {
  if (system.null_vectors < 1) return 0;
  std::vector<Vec> modes(static_cast<std::size_t>(system.null_vectors), nullptr);
  for (std::size_t m = 0; m < modes.size(); ++m) {
    PetscCall(MatCreateVecs(A_, &modes[m], nullptr));
    const std::size_t rows = system.null_space.empty() ? 0 : static_cast<std::size_t>(system.rows);
    PetscCall(
        set_whole(modes[m], std::span<const double>(system.null_space.data() + m * rows, rows)));
    for (std::size_t earlier = 0; earlier < m; ++earlier) {
      PetscScalar along = 0.0;
      PetscCall(VecDot(modes[m], modes[earlier], &along));
      PetscCall(VecAXPY(modes[m], -along, modes[earlier]));
    }
    PetscCall(VecNormalize(modes[m], nullptr));
  }
  MatNullSpace space = nullptr;
  PetscCall(
      MatNullSpaceCreate(PETSC_COMM_WORLD, PETSC_FALSE, system.null_vectors, modes.data(), &space));
  PetscCall(MatSetNearNullSpace(A_, space));
  PetscCall(MatNullSpaceDestroy(&space));
  for (Vec& v : modes) PetscCall(VecDestroy(&v));
  return 0;
}

PetscErrorCode PetscBackend::describe(petsc_backend::Setup& s) {
  KSPType method = nullptr;
  PetscCall(KSPGetType(ksp_, &method));
  s.method = method != nullptr ? method : "";
  PC pc = nullptr;
  PetscCall(KSPGetPC(ksp_, &pc));
  PCType preconditioner = nullptr;
  PetscCall(PCGetType(pc, &preconditioner));
  s.preconditioner = preconditioner != nullptr ? preconditioner : "";
  PetscBool factor = PETSC_FALSE;
  PetscCall(PetscObjectTypeCompareAny(reinterpret_cast<PetscObject>(pc), &factor, PCLU, PCCHOLESKY,
                                      PCILU, PCICC, ""));
  if (factor) {
    MatSolverType package = nullptr;
    PetscCall(PCFactorGetMatSolverType(pc, &package));
    s.package = package != nullptr ? package : "";
  }
  PetscMPIInt ranks = 1;
  PetscCallMPI(MPI_Comm_size(PETSC_COMM_WORLD, &ranks));
  s.ranks = ranks;
  PetscReal rtol = 0.0;
  PetscCall(KSPGetTolerances(ksp_, &rtol, nullptr, nullptr, nullptr));
  s.tolerance = rtol;
  return 0;
}

// The residual |b - A x| / |b| of the answer itself, whatever norm the method watched, and its
// backward error |b - A x| / (|A| |x| + |b|) in the largest entries: how far from the given
// system the one lies that the answer solves exactly.
PetscErrorCode PetscBackend::true_residual(PetscReal& residual, PetscReal& backward) {
  PetscReal b_norm = 0.0, r_norm = 0.0, b_max = 0.0, r_max = 0.0, x_max = 0.0;
  PetscCall(MatMult(A_, x_, r_));
  PetscCall(VecAYPX(r_, -1.0, b_));
  PetscCall(VecNorm(r_, NORM_2, &r_norm));
  PetscCall(VecNorm(b_, NORM_2, &b_norm));
  PetscCall(VecNorm(r_, NORM_INFINITY, &r_max));
  PetscCall(VecNorm(b_, NORM_INFINITY, &b_max));
  PetscCall(VecNorm(x_, NORM_INFINITY, &x_max));
  residual = b_norm > 0.0 ? r_norm / b_norm : r_norm;
  const PetscReal scale = a_max_ * x_max + b_max;
  backward = scale > 0.0 ? r_max / scale : r_max;
  return 0;
}

// One solve from a zero start. CG's own residual drifts from the true one on an ill-conditioned
// structure (stiffness ratios of 1e8, long slender chains), and there no answer in double
// precision reaches a relative residual of 1e-10 (MUMPS's neither): an answer is taken when its
// true residual is within ten times the tolerance or its backward error within the tolerance
// (and its residual within 1e-3);
// else the method starts again from its answer, at most RESTARTS times, and a solve that still
// misses both has not converged. A direct method (preonly) is not started again, but its answer
// is judged alike: a factorization that went on through a vanishing pivot (MUMPS's Cholesky of
// a structure that can move) gives an answer far from both.
PetscErrorCode PetscBackend::solve_one(std::span<const double> b, std::span<double> x,
                                       petsc_backend::Solve& s) {
  constexpr int RESTARTS = 5;
  PetscCall(set_whole(b_, b));
  PetscCall(VecSet(x_, 0.0));
  PetscBool direct = PETSC_FALSE;
  PetscCall(PetscObjectTypeCompare(reinterpret_cast<PetscObject>(ksp_), KSPPREONLY, &direct));
  PetscReal rtol = 0.0;
  PetscCall(KSPGetTolerances(ksp_, &rtol, nullptr, nullptr, nullptr));
  KSPConvergedReason reason = KSP_CONVERGED_ITERATING;
  PetscReal residual = 0.0, backward = 0.0;
  // The backward error alone would take the huge answer of a structure that can move: beyond it
  // the residual must stay within the equilibrium check's bound of 1e-3.
  const auto good = [&] {
    return residual <= 10.0 * rtol || (backward <= rtol && residual <= 1e-3);
  };
  for (int start = 0; start <= RESTARTS; ++start) {
    PetscCall(KSPSetInitialGuessNonzero(ksp_, start > 0 ? PETSC_TRUE : PETSC_FALSE));
    PetscCall(KSPSolve(ksp_, b_, x_));
    PetscCall(KSPGetConvergedReason(ksp_, &reason));
    PetscInt iterations = 0;
    PetscCall(KSPGetIterationNumber(ksp_, &iterations));
    s.iterations += static_cast<int>(iterations);
    PetscCall(true_residual(residual, backward));
    if (reason <= 0 || direct || good()) break;
  }
  PetscCall(KSPSetInitialGuessNonzero(ksp_, PETSC_FALSE));
  const char* name = nullptr;
  PetscCall(KSPGetConvergedReasonString(ksp_, &name));
  s.reason = name != nullptr ? name : "";
  s.residual = residual;
  s.converged = reason > 0 && good();
  s.breakdown = is_breakdown(reason);

  PetscCall(VecScatterBegin(to_zero_, x_, whole_, INSERT_VALUES, SCATTER_FORWARD));
  PetscCall(VecScatterEnd(to_zero_, x_, whole_, INSERT_VALUES, SCATTER_FORWARD));
  const PetscScalar* answer = nullptr;
  PetscCall(VecGetArrayRead(whole_, &answer));
  std::copy(answer, answer + x.size(), x.begin());
  PetscCall(VecRestoreArrayRead(whole_, &answer));
  return 0;
}

// A process other than 0: each step of process 0 in turn, until the end of the run.
void serve() {
  std::unique_ptr<PetscBackend> backend;
  for (;;) {
    int step = END;
    if (MPI_Bcast(&step, 1, MPI_INT, 0, PETSC_COMM_WORLD) != MPI_SUCCESS || step == END) return;
    if (step == SETUP) {
      int header[3] = {0, 1, 0};
      int length = 0;
      (void)MPI_Bcast(header, 3, MPI_INT, 0, PETSC_COMM_WORLD);
      (void)MPI_Bcast(&length, 1, MPI_INT, 0, PETSC_COMM_WORLD);
      std::string options(static_cast<std::size_t>(length), ' ');
      (void)MPI_Bcast(options.data(), length, MPI_CHAR, 0, PETSC_COMM_WORLD);
      petsc_backend::System system;
      system.rows = header[0];
      system.block = header[1];
      system.null_vectors = header[2];
      backend = std::make_unique<PetscBackend>(true);
      (void)backend->setup(std::move(system), options);
    } else if (step == SOLVE && backend) {
      (void)backend->solve({}, {});
    } else if (step == DESTROY) {
      backend.reset();
    }
  }
}

}  // namespace

extern "C" petsc_backend::Backend* tragwerk_petsc_backend() { return new PetscBackend(); }

extern "C" int tragwerk_petsc_rank() { return start_petsc() == 0 ? rank_of_world() : -1; }

extern "C" void tragwerk_petsc_serve() { serve(); }
