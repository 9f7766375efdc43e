// tragwerk_deck_cholmod: CHOLMOD called directly on the matrix that tragwerk --ohne-grenzen
// assembles for a deck, the baseline of the large mode's goals (bench/large_goals.sh).
// Usage   tragwerk_deck_cholmod BEF STR [ORDERING]   (in a folder of its own: the run's files land
//         there); ORDERING is the program's own choice for the structure (programm, the default:
//         ordering_for_structure, as the run asks for it), CHOLMOD's default trials (versuche),
//         or one ordering alone: amd, metis, nesdis; a fourth argument analyse stops after
//         the analysis (the ordering and the factor's size, without factoring)
// Does    the large mode's input and assembly (the program's own code, up to the penalty
//         diagonal of the supports), then CHOLMOD alone: cholmod_l_analyze, cholmod_l_factorize,
//         cholmod_l_solve of the first load case, and of all load cases at once when there are
//         more. The right-hand sides are BELA1's, as in the run.
// Prints  on standard error, one "cholmod NAME VALUE" line each: the times in s (assembly,
//         analyse, factorize, solve1, solve_all, cases), the bytes of K and of the factor, the
//         resident peak in bytes when the assembly is done (the model and K), the largest
//         displacement of load case 1 (to match the run's report) and the BLAS of dgemm_;
//         the ordering CHOLMOD took (ordering: 2 AMD, 3 METIS, 4 NESDIS), its flop count.
//         The console of the run goes to standard output.
// Exits   0 when all of it ran, 1 otherwise.
#include <dlfcn.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <suitesparse/cholmod.h>

#include "driver/ask_file_name.hpp"
#include "driver/driver.hpp"
#include "input/input.hpp"
#include "model/model.hpp"
#include "solver/solver.hpp"
#include "sparse/large_mode/cholmod_solver.hpp"
#include "sparse/sparse.hpp"
#include "units/program_stop.hpp"
#include "units/units.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

double peak_bytes_so_far() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void figure(const char* name, double value) {
  std::fprintf(stderr, "cholmod %s %.9g\n", name, value);
}

// The library that answers for dgemm_, the BLAS routine of the supernodes.
std::string blas_in_use() {
  void* dgemm = dlsym(RTLD_DEFAULT, "dgemm_");
  Dl_info info{};
  return dgemm != nullptr && dladdr(dgemm, &info) != 0 && info.dli_fname != nullptr ? info.dli_fname
                                                                                    : "(not found)";
}

bool done = false;
std::string ordering_asked = "programm";
bool analyse_only = false;   // the ordering and the symbolic factor alone
bool program_choice = true;  // the program's choice, not one asked for

// CHOLMOD alone on K (with its penalty diagonal) and the right-hand sides B of every load case.
void direct(const sparse::SymmetricMatrix& K, std::vector<double>& B, int cases) {
  const std::size_t n = static_cast<std::size_t>(M.NGL);
  auto t = Clock::now();
  cholmod_common common;
  cholmod_l_start(&common);
  common.supernodal = CHOLMOD_SUPERNODAL;
  // The program's choice (ordering_for_structure) in CHOLMOD's terms, as its Factorization
  // makes it: for a plane structure AMD, and METIS instead where AMD's factor is costly.
  const sparse::Ordering program = ordering_for_structure();
  const bool plane = program.kind == sparse::Ordering::Kind::PlaneMesh;
  if (ordering_asked == "programm") ordering_asked = plane ? "amd" : "versuche";
  const int alone = ordering_asked == "amd"      ? CHOLMOD_AMD
                    : ordering_asked == "metis"  ? CHOLMOD_METIS
                    : ordering_asked == "nesdis" ? CHOLMOD_NESDIS
                                                 : -1;
  if (alone >= 0) {
    common.nmethods = 1;
    common.method[0].ordering = alone;
  }
  cholmod_sparse A{};
  A.nrow = A.ncol = n;
  A.nzmax = static_cast<std::size_t>(K.nonzeros());
  // CHOLMOD only reads A: the solver's own arrays, not a copy of them.
  A.p = const_cast<sparse::Index*>(K.column_start.data());
  A.i = const_cast<sparse::Index*>(K.row.data());
  A.x = const_cast<double*>(K.value.data());
  A.stype = 1;
  A.itype = CHOLMOD_LONG;
  A.xtype = CHOLMOD_REAL;
  A.dtype = CHOLMOD_DOUBLE;
  A.sorted = 1;
  A.packed = 1;

  t = Clock::now();
  cholmod_factor* L = cholmod_l_analyze(&A, &common);
  if (plane && L != nullptr && program_choice &&
      common.fl > program.metis_above * static_cast<double>(K.nonzeros())) {
    cholmod_l_free_factor(&L, &common);
    common.method[0].ordering = CHOLMOD_METIS;
    L = cholmod_l_analyze(&A, &common);
  }
  figure("analyse", seconds_since(t));
  const std::size_t index = sizeof(SuiteSparse_long);
  if (L != nullptr) {
    // The symbolic factor already has the sizes of the numeric one.
    figure("ordering", L->ordering);
    figure("flops", common.fl);
    figure("L_bytes", static_cast<double>(2 * L->n * index + 3 * (L->nsuper + 1) * index +
                                          L->ssize * index + L->xsize * sizeof(double)));
  }
  if (analyse_only) {
    done = L != nullptr;
    cholmod_l_free_factor(&L, &common);
    cholmod_l_finish(&common);
    return;
  }
  t = Clock::now();
  if (L != nullptr) cholmod_l_factorize(&A, L, &common);
  figure("factorize", seconds_since(t));
  if (L == nullptr || common.status != CHOLMOD_OK) {
    std::fprintf(stderr, "cholmod failed: status %d\n", common.status);
    return;
  }

  cholmod_dense b{};
  b.nrow = n;
  b.ncol = 1;
  b.nzmax = b.d = n;
  b.x = B.data();
  b.xtype = CHOLMOD_REAL;
  b.dtype = CHOLMOD_DOUBLE;
  t = Clock::now();
  cholmod_dense* X = cholmod_l_solve(CHOLMOD_A, L, &b, &common);
  figure("solve1", seconds_since(t));
  double u_max = 0.0;
  for (std::size_t q = 0; X != nullptr && q < n; ++q)
    u_max = std::max(u_max, std::abs(static_cast<const double*>(X->x)[q]));
  figure("u_max", u_max);
  cholmod_l_free_dense(&X, &common);
  b.ncol = static_cast<std::size_t>(cases);
  b.nzmax = n * b.ncol;
  t = Clock::now();
  X = cholmod_l_solve(CHOLMOD_A, L, &b, &common);
  figure("solve_all", seconds_since(t));
  figure("cases", cases);
  figure("peak", peak_bytes_so_far());
  std::fprintf(stderr, "cholmod blas %s\n", blas_in_use().c_str());
  done = X != nullptr;
  cholmod_l_free_dense(&X, &common);
  cholmod_l_free_factor(&L, &common);
  cholmod_l_finish(&common);
}

// The run's own assembly and right-hand sides, then CHOLMOD called directly in place of the
// factorization and the solves; the run ends there.
class DirectCholmod final : public CholmodSolver {
 public:
  void start_assembly() override {
    start_ = Clock::now();
    CholmodSolver::start_assembly();
  }
  Outcome impose_supports(bool keep_reaction_rows) override {
    const Outcome o = CholmodSolver::impose_supports(keep_reaction_rows);
    figure("assembly", seconds_since(start_));
    figure("K_bytes", static_cast<double>(stiffness().bytes()));
    figure("assembly_peak", peak_bytes_so_far());
    return o;
  }
  Outcome factor() override { return {}; }  // in solve, by CHOLMOD itself
  long long factor_bytes() const override { return 0; }
  int block() const override { return std::numeric_limits<int>::max(); }  // every load case
  void take_loads(int c) override {
    const std::size_t n = static_cast<std::size_t>(M.NGL);
    B_.resize(n * static_cast<std::size_t>(c + 1));
    std::copy_n(M.RS.at(1), n, B_.begin() + static_cast<std::ptrdiff_t>(n * c));
  }
  Outcome solve(int count) override {
    direct(stiffness(), B_, count);
    close_all_units();
    throw ProgramStop{0, {}};
  }

 private:
  Clock::time_point start_;
  std::vector<double> B_;
};

std::unique_ptr<EquationSolver> direct_cholmod() { return std::make_unique<DirectCholmod>(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4) ordering_asked = argv[3];
  program_choice = ordering_asked == "programm";
  analyse_only = argc == 5 && std::string(argv[4]) == "analyse";
  const std::string known[] = {"programm", "versuche", "amd", "metis", "nesdis"};
  if (argc < 3 || argc > 5 || (argc == 5 && !analyse_only) ||
      std::find(std::begin(known), std::end(known), ordering_asked) == std::end(known)) {
    std::fprintf(
        stderr,
        "usage: tragwerk_deck_cholmod BEF STR [programm|versuche|amd|metis|nesdis [analyse]]\n");
    return 2;
  }
  try {
    give_file_names({argv[1], argv[2]});
    RunMode mode;
    mode.unbounded = direct_cholmod;
    MAIN(mode);
  } catch (const ProgramStop&) {
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tragwerk_deck_cholmod: %s\n", e.what());
    return 1;
  }
  return done ? 0 : 1;
}
