// tragwerk_petsc_backend: the equation system solved by PETSc, in the module that alone links it.
// Reads   the system as coordinates, its near null space, the program's PETSc options.
// Writes  a PETSc matrix of the node's blocks, its near null space orthonormalized, one KSP
//         whose preconditioner is set up once; each solve from a zero start.
// Holds   PETSc (and MPI) is initialized by the first backend made and finalized when the
//         process ends; PETSc's own signal handlers stay off (the program has its own) and its
//         errors come back as codes, turned into its words, never printed by PETSc itself.
// Stops   never: a failure of PETSc comes back in the result.
#include "sparse/petsc/petsc_backend.hpp"

#include <petscksp.h>

#include <cstdlib>

namespace {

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

// PETSc started once a process; its end when the process ends.
void finalize_petsc() {
  PetscBool finalized = PETSC_FALSE;
  if (PetscFinalized(&finalized) == 0 && !finalized) (void)PetscFinalize();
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
  ~PetscBackend() override {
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
    if (const PetscErrorCode code = build(system, options, s); code != 0)
      s.failure = words_of(code);
    else s.ok = !s.pivot_failed;
    return s;
  }

  petsc_backend::Solve solve(std::span<const double> b, std::span<double> x) override {
    petsc_backend::Solve s;
    if (const PetscErrorCode code = solve_one(b, x, s); code != 0) s.failure = words_of(code);
    return s;
  }

 private:
  PetscErrorCode build(petsc_backend::System& system, const std::string& options,
                       petsc_backend::Setup& s);
  PetscErrorCode near_null_space(const petsc_backend::System& system);
  PetscErrorCode describe(petsc_backend::Setup& s);
  PetscErrorCode solve_one(std::span<const double> b, std::span<double> x, petsc_backend::Solve& s);

  Mat A_ = nullptr;
  KSP ksp_ = nullptr;
  Vec b_ = nullptr, x_ = nullptr, r_ = nullptr;
};

PetscErrorCode PetscBackend::build(petsc_backend::System& system, const std::string& options,
                                   petsc_backend::Setup& s) {
  // The matrix of the node's blocks, its entries by coordinates.
  PetscCall(MatCreate(PETSC_COMM_WORLD, &A_));
  PetscCall(MatSetSizes(A_, system.local_rows, system.local_rows, system.rows, system.rows));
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

  // The preconditioner once, for every load case.
  PetscCall(KSPSetUp(ksp_));
  PCFailedReason failed = PC_NOERROR;
  PetscCall(PCGetFailedReason(pc, &failed));
  s.pivot_failed = failed == PC_FACTOR_NUMERIC_ZEROPIVOT || failed == PC_FACTOR_STRUCT_ZEROPIVOT;
  if (failed != PC_NOERROR && !s.pivot_failed)
    SETERRQ(PETSC_COMM_WORLD, PETSC_ERR_LIB, "%s", PCFailedReasons[failed]);
  PetscCall(MatCreateVecs(A_, &x_, &b_));
  PetscCall(VecDuplicate(b_, &r_));
  return describe(s);
}

// The rigid-body modes as the near null space, orthonormalized as PETSc asks.
PetscErrorCode PetscBackend::near_null_space(const petsc_backend::System& system) {
  if (system.null_vectors < 1) return 0;
  std::vector<Vec> modes(static_cast<std::size_t>(system.null_vectors), nullptr);
  for (std::size_t m = 0; m < modes.size(); ++m) {
    PetscCall(MatCreateVecs(A_, &modes[m], nullptr));
    PetscScalar* v = nullptr;
    PetscCall(VecGetArrayWrite(modes[m], &v));
    const double* from = system.null_space.data() + m * static_cast<std::size_t>(system.local_rows);
    std::copy(from, from + system.local_rows, v);
    PetscCall(VecRestoreArrayWrite(modes[m], &v));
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

PetscErrorCode PetscBackend::solve_one(std::span<const double> b, std::span<double> x,
                                       petsc_backend::Solve& s) {
  PetscScalar* v = nullptr;
  PetscCall(VecGetArrayWrite(b_, &v));
  std::copy(b.begin(), b.end(), v);
  PetscCall(VecRestoreArrayWrite(b_, &v));
  PetscCall(VecSet(x_, 0.0));
  PetscCall(KSPSolve(ksp_, b_, x_));
  KSPConvergedReason reason = KSP_CONVERGED_ITERATING;
  PetscCall(KSPGetConvergedReason(ksp_, &reason));
  const char* name = nullptr;
  PetscCall(KSPGetConvergedReasonString(ksp_, &name));
  s.reason = name != nullptr ? name : "";
  PetscInt iterations = 0;
  PetscCall(KSPGetIterationNumber(ksp_, &iterations));
  s.iterations = static_cast<int>(iterations);
  s.converged = reason > 0;
  s.breakdown = is_breakdown(reason);

  // The residual of the answer itself, whatever norm the method watched.
  PetscReal b_norm = 0.0, r_norm = 0.0;
  PetscCall(MatMult(A_, x_, r_));
  PetscCall(VecAYPX(r_, -1.0, b_));
  PetscCall(VecNorm(r_, NORM_2, &r_norm));
  PetscCall(VecNorm(b_, NORM_2, &b_norm));
  s.residual = b_norm > 0.0 ? r_norm / b_norm : r_norm;

  const PetscScalar* answer = nullptr;
  PetscCall(VecGetArrayRead(x_, &answer));
  std::copy(answer, answer + x.size(), x.begin());
  PetscCall(VecRestoreArrayRead(x_, &answer));
  return 0;
}

}  // namespace

extern "C" petsc_backend::Backend* tragwerk_petsc_backend() { return new PetscBackend(); }
