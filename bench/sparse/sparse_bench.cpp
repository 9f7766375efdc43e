// tragwerk_sparse_bench: the sparse solver on plate meshes of triangles (NFG 2) and space
// frames of beams (NFG 6) from 10^3 to 10^6 equations, beside CHOLMOD called directly on the
// same matrix. Not a test. The frames are wide rather than tall, so that their factor, like the
// plates', grows about as n log n and 10^6 equations fit in memory.
//   ours     pattern pass, value pass (DREI / BALK3 per element), penalty supports, analysis
//            and factorization (Factorization::factor), one load case, a block of further ones
//   cholmod  the same element matrices as triplets, cholmod_l_triplet_to_sparse, the same
//            penalty diagonal, cholmod_l_analyze, cholmod_l_factorize, cholmod_l_solve of one
//            load case and of the block at once
// Columns: assembly (from the first element to the penalty diagonal), analysis and factorization
// (ours does both in one call), one load case, the block of further ones and its time per load
// case; the stored values of K and L, CHOLMOD's flop count, the bytes of K and of the factor, the
// peak resident memory when the assembly is done and at the end.
// Every case runs in a process of its own (this program started again with --one), so that the
// peak resident memory (getrusage of the child) belongs to that case alone. Times are the
// median of the runs; the peak is the largest of them.
// Usage   tragwerk_sparse_bench [--max EQUATIONS] [--runs N] [--large-runs N] [--rhs K]
//         defaults: 10^6, 3 runs (1 from 10^6 equations on), a block of 16 further load cases.
//         The first line names the library that answers for dgemm_; OpenBLAS runs as many
//         threads as OPENBLAS_NUM_THREADS says (every core by default).
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <suitesparse/cholmod.h>

#include "elements/elements.hpp"
#include "model/model.hpp"
#include "solver/solver.hpp"
#include "sparse/sparse.hpp"

namespace {

using sparse::Index;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// A structure: node coordinates, two-node beams or three-node triangles, held nodes.
struct Mesh {
  int NDIM = 0;
  int NFG = 0;
  int nodes_per_element = 0;
  std::vector<double> xyz;                  // NDIM values per node
  std::vector<std::array<int, 3>> element;  // 1-based nodes
  std::vector<int> reference;               // 1 column, 2 floor beam (frames); 1 (plates)
  std::vector<int> held;                    // nodes held in every degree of freedom
  std::vector<int> loaded;                  // nodes of the first load case
  Index NGL() const { return static_cast<Index>(xyz.size()) / NDIM * NFG; }
};

// A square plate of nx x nx nodes, two triangles a cell, held along its left edge.
Mesh plate(Index target) {
  const int nx =
      std::max(2, static_cast<int>(std::lround(std::sqrt(static_cast<double>(target) / 2.0))));
  Mesh m;
  m.NDIM = 2;
  m.NFG = 2;
  m.nodes_per_element = 3;
  for (int j = 0; j < nx; ++j)
    for (int i = 0; i < nx; ++i) {
      m.xyz.push_back(0.1 * i);
      m.xyz.push_back(0.1 * j);
    }
  for (int j = 0; j + 1 < nx; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      const int a = j * nx + i + 1, b = a + 1, c = a + nx, d = c + 1;
      m.element.push_back({a, b, d});
      m.element.push_back({a, d, c});
      m.reference.push_back(1);
      m.reference.push_back(1);
    }
  for (int j = 0; j < nx; ++j) m.held.push_back(j * nx + 1);
  for (int j = 0; j < nx; ++j) m.loaded.push_back(j * nx + nx);
  return m;
}

// A double-layer space frame (a roof grid): two layers of a x a nodes, beams along X and Y
// in both, a vertical beam between the layers at every node; the four bottom corners clamped.
Mesh frame(Index target) {
  const int a =
      std::max(2, static_cast<int>(std::lround(std::sqrt(static_cast<double>(target) / 12.0))));
  const int per_layer = a * a;
  Mesh m;
  m.NDIM = 3;
  m.NFG = 6;
  m.nodes_per_element = 2;
  for (int layer = 0; layer < 2; ++layer)
    for (int k = 0; k < per_layer; ++k) {
      m.xyz.push_back(3.0 * (k % a));
      m.xyz.push_back(3.0 * (k / a));
      m.xyz.push_back(2.5 * layer);
    }
  for (int k = 0; k < per_layer; ++k) {
    const int bottom = k + 1, top = bottom + per_layer;
    m.element.push_back({bottom, top, 0});
    m.reference.push_back(1);
    for (int n : {bottom, top}) {
      if (k % a != a - 1) m.element.push_back({n, n + 1, 0}), m.reference.push_back(2);
      if (k / a != a - 1) m.element.push_back({n, n + a, 0}), m.reference.push_back(2);
    }
  }
  m.held = {1, a, per_layer - a + 1, per_layer};
  for (int k = 1; k <= per_layer; ++k) m.loaded.push_back(per_layer + k);
  return m;
}

// The element's matrix by the element routine, left in M.ElementStiffness.
void element_matrix(const Mesh& m, std::size_t e) {
  for (int i = 0; i < m.nodes_per_element; ++i)
    for (int j = 1; j <= m.NDIM; ++j)
      M.XE(i + 1, j) = m.xyz[static_cast<std::size_t>(
          (m.element[e][static_cast<std::size_t>(i)] - 1) * m.NDIM + j - 1)];
  if (m.NFG == 2) {
    double t = 0.2, E = 2.1e5, nu = 0.3;
    DREI(M.XE, t, E, nu);
  } else {
    const bool column = m.reference[e] == 1;
    double E = 2.1e8, A = column ? 0.01 : 0.006, nu = 0.3, Iz = column ? 8e-5 : 5e-5,
           Iy = column ? 4e-5 : 2e-5, J = column ? 1e-6 : 6e-7;
    BALK3(M.XE, E, A, nu, Iz, Iy, J, 0.0, 0.0);
  }
}

int width(const Mesh& m) { return m.nodes_per_element * m.NFG; }

void equations(const Mesh& m, std::size_t e, std::vector<int>& q) {
  q.clear();
  for (int i = 0; i < m.nodes_per_element; ++i)
    for (int k = 1; k <= m.NFG; ++k)
      q.push_back((m.element[e][static_cast<std::size_t>(i)] - 1) * m.NFG + k);
}

std::vector<sparse::ConstrainedSlot> slots_of(const Mesh& m) {
  std::vector<sparse::ConstrainedSlot> s;
  for (int n : m.held)
    for (int k = 1; k <= m.NFG; ++k) s.push_back({(n - 1) * m.NFG + k, 0.0});
  return s;
}

// Load case 1: a unit load across the loaded nodes in the first direction; further load cases
// random.
std::vector<double> loads(const Mesh& m, Index nrhs) {
  const Index n = m.NGL();
  std::vector<double> B(static_cast<std::size_t>(n * (1 + nrhs)), 0.0);
  for (int node : m.loaded) B[static_cast<std::size_t>((node - 1) * m.NFG)] = 1.0;
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (Index p = n; p < n * (1 + nrhs); ++p) B[static_cast<std::size_t>(p)] = value(rng);
  return B;
}

// What a child reports, in this order on one line.
struct Figures {
  double assembly = 0, analyse = 0, factorize = 0, one_solve = 0, block_solve = 0;
  double nnz_K = 0, nnz_L = 0, factor_bytes = 0, matrix_bytes = 0, flops = 0;
  double u_max = 0, u_check = 0;  // largest displacement; sum of |u| (to compare the variants)
  double assembly_peak = 0;       // peak resident bytes when the assembly is done
};

double peak_bytes_so_far() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void print_figures(const Figures& f) {
  std::printf("%.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.17g %.17g %.9g\n", f.assembly,
              f.analyse, f.factorize, f.one_solve, f.block_solve, f.nnz_K, f.nnz_L, f.factor_bytes,
              f.matrix_bytes, f.flops, f.u_max, f.u_check, f.assembly_peak);
}

void summarise(const std::vector<double>& u, Index n, Figures& f) {
  for (Index q = 0; q < n; ++q) {
    f.u_max = std::max(f.u_max, std::abs(u[static_cast<std::size_t>(q)]));
    f.u_check += std::abs(u[static_cast<std::size_t>(q)]);
  }
}

// The sparse module, as the large mode will call it.
int run_ours(const Mesh& m, Index nrhs) {
  Figures f;
  const Index n = m.NGL();
  std::vector<int> q;
  auto t = Clock::now();
  sparse::PatternBuilder pattern(n);
  for (std::size_t e = 0; e < m.element.size(); ++e) {
    equations(m, e, q);
    pattern.add_element(q);
  }
  sparse::SymmetricMatrix K = pattern.finish();
  for (std::size_t e = 0; e < m.element.size(); ++e) {
    element_matrix(m, e);
    equations(m, e, q);
    if (!sparse::add_element(K, {M.ElementStiffness.at(1), 12, width(m)}, q)) return 3;
  }
  const std::vector<sparse::ConstrainedSlot> slots = slots_of(m);
  if (!sparse::impose_supports(K, slots)) return 3;
  f.assembly = seconds_since(t);
  f.assembly_peak = peak_bytes_so_far();
  f.nnz_K = static_cast<double>(K.nonzeros());
  f.matrix_bytes = static_cast<double>(K.bytes());

  t = Clock::now();
  sparse::Factorization F;
  const sparse::Result r = F.factor(K);
  if (!r.ok()) {
    std::fprintf(stderr, "%s\n", r.message.c_str());
    return 4;
  }
  f.factorize = seconds_since(t);
  f.nnz_L = static_cast<double>(F.factor_nonzeros());
  f.factor_bytes = static_cast<double>(F.factor_bytes());
  f.flops = F.factor_flops();

  std::vector<double> B = loads(m, nrhs);
  std::vector<double> u(B.begin(), B.begin() + n);
  t = Clock::now();
  if (!sparse::add_penalty_terms(u, slots, sparse::PrescribedDisplacements::Applied)) return 3;
  if (!F.solve(u, 1).ok()) return 4;
  f.one_solve = seconds_since(t);
  summarise(u, n, f);

  std::vector<double> rest(B.begin() + n, B.end());
  t = Clock::now();
  for (Index j = 0; j < nrhs; ++j)
    if (!sparse::add_penalty_terms(std::span<double>(rest).subspan(static_cast<std::size_t>(j * n),
                                                                   static_cast<std::size_t>(n)),
                                   slots, sparse::PrescribedDisplacements::Applied))
      return 3;
  if (!F.solve(rest, nrhs, 32).ok()) return 4;
  f.block_solve = seconds_since(t);
  print_figures(f);
  return 0;
}

// CHOLMOD on its own: triplets, its conversion, analysis, factorization and solves.
int run_cholmod(const Mesh& m, Index nrhs) {
  Figures f;
  const Index n = m.NGL();
  cholmod_common c;
  cholmod_l_start(&c);
  c.supernodal = CHOLMOD_SUPERNODAL;
  std::vector<int> q;

  auto t = Clock::now();
  const int w = width(m);
  const std::size_t entries = m.element.size() * static_cast<std::size_t>(w * (w + 1) / 2);
  cholmod_triplet* T = cholmod_l_allocate_triplet(
      static_cast<std::size_t>(n), static_cast<std::size_t>(n), entries, 1, CHOLMOD_REAL, &c);
  auto* Ti = static_cast<SuiteSparse_long*>(T->i);
  auto* Tj = static_cast<SuiteSparse_long*>(T->j);
  auto* Tx = static_cast<double*>(T->x);
  std::size_t k = 0;
  for (std::size_t e = 0; e < m.element.size(); ++e) {
    element_matrix(m, e);
    equations(m, e, q);
    for (int r = 1; r <= w; ++r)
      for (int s = 1; s <= w; ++s) {
        const int a = q[static_cast<std::size_t>(r - 1)], b = q[static_cast<std::size_t>(s - 1)];
        if (b < a || (a == b && s < r)) continue;
        Ti[k] = a - 1;
        Tj[k] = b - 1;
        Tx[k] = M.ElementStiffness(std::min(r, s), std::max(r, s));
        ++k;
      }
  }
  T->nnz = k;
  cholmod_sparse* A = cholmod_l_triplet_to_sparse(T, 0, &c);
  cholmod_l_free_triplet(&T, &c);
  // The penalty diagonal: the diagonal is the last entry of its sorted upper column.
  auto* Ap = static_cast<SuiteSparse_long*>(A->p);
  auto* Ax = static_cast<double*>(A->x);
  for (int node : m.held)
    for (int d = 1; d <= m.NFG; ++d) Ax[Ap[(node - 1) * m.NFG + d] - 1] = PENALTY;
  f.assembly = seconds_since(t);
  f.assembly_peak = peak_bytes_so_far();
  f.nnz_K = static_cast<double>(Ap[n]);
  f.matrix_bytes =
      static_cast<double>((static_cast<std::size_t>(n) + 1 + static_cast<std::size_t>(Ap[n])) * 8 +
                          static_cast<std::size_t>(Ap[n]) * 8);

  t = Clock::now();
  cholmod_factor* L = cholmod_l_analyze(A, &c);
  f.analyse = seconds_since(t);
  t = Clock::now();
  cholmod_l_factorize(A, L, &c);
  f.factorize = seconds_since(t);
  if (c.status != CHOLMOD_OK) return 4;
  f.nnz_L = static_cast<double>(L->xsize);
  f.flops = c.fl;
  f.factor_bytes =
      static_cast<double>(L->xsize * 8 + L->ssize * 8 + 3 * (L->nsuper + 1) * 8 + 2 * L->n * 8);

  const std::vector<double> all = loads(m, nrhs);
  std::vector<double> b(all.begin(), all.begin() + n);
  t = Clock::now();
  cholmod_dense B1{};
  B1.nrow = static_cast<std::size_t>(n);
  B1.ncol = 1;
  B1.nzmax = B1.d = static_cast<std::size_t>(n);
  B1.x = b.data();
  B1.xtype = CHOLMOD_REAL;
  B1.dtype = CHOLMOD_DOUBLE;
  cholmod_dense* X1 = cholmod_l_solve(CHOLMOD_A, L, &B1, &c);
  f.one_solve = seconds_since(t);
  std::vector<double> u(static_cast<const double*>(X1->x), static_cast<const double*>(X1->x) + n);
  summarise(u, n, f);
  cholmod_l_free_dense(&X1, &c);

  std::vector<double> rest(all.begin() + n, all.end());
  t = Clock::now();
  cholmod_dense Bk = B1;
  Bk.ncol = static_cast<std::size_t>(nrhs);
  Bk.nzmax = static_cast<std::size_t>(n * nrhs);
  Bk.x = rest.data();
  cholmod_dense* Xk = cholmod_l_solve(CHOLMOD_A, L, &Bk, &c);
  f.block_solve = seconds_since(t);
  cholmod_l_free_dense(&Xk, &c);
  cholmod_l_free_factor(&L, &c);
  cholmod_l_free_sparse(&A, &c);
  cholmod_l_finish(&c);
  print_figures(f);
  return 0;
}

// The library that answers for dgemm_, the BLAS routine of the supernodes.
std::string blas_in_use() {
  void* dgemm = dlsym(RTLD_DEFAULT, "dgemm_");
  Dl_info info{};
  std::string where = dgemm != nullptr && dladdr(dgemm, &info) != 0 && info.dli_fname != nullptr
                          ? info.dli_fname
                          : "(not found)";
  using Config = char* (*)();
  if (auto* config = reinterpret_cast<Config>(dlsym(RTLD_DEFAULT, "openblas_get_config")))
    where += std::string(" [") + config() + "]";
  return where;
}

int child(const char* kind, Index target, const char* variant, Index nrhs) {
  const Mesh m = std::strcmp(kind, "plate") == 0 ? plate(target) : frame(target);
  M.NFG = m.NFG;
  if (std::strcmp(variant, "blas") == 0) {
    std::printf("%s\n", blas_in_use().c_str());
    return 0;
  }
  return std::strcmp(variant, "ours") == 0 ? run_ours(m, nrhs) : run_cholmod(m, nrhs);
}

// One run of a case in a fresh process: its figures and its peak resident memory (KiB).
bool run_child(const char* self, const std::string& kind, Index target, const std::string& variant,
               Index nrhs, Figures& f, long& peak_kib, std::string* text = nullptr) {
  int fd[2];
  if (pipe(fd) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fd[1], 1);
    close(fd[0]);
    close(fd[1]);
    const std::string t = std::to_string(target), r = std::to_string(nrhs);
    execl(self, self, "--one", kind.c_str(), t.c_str(), variant.c_str(), r.c_str(), nullptr);
    _exit(127);
  }
  close(fd[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t got; (got = read(fd[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<std::size_t>(got));
  close(fd[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  peak_kib = usage.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  if (text != nullptr) {
    *text = out;
    return true;
  }
  return std::sscanf(out.c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf",
                     &f.assembly, &f.analyse, &f.factorize, &f.one_solve, &f.block_solve, &f.nnz_K,
                     &f.nnz_L, &f.factor_bytes, &f.matrix_bytes, &f.flops, &f.u_max, &f.u_check,
                     &f.assembly_peak) == 13;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && std::strcmp(argv[1], "--one") == 0)
    return child(argv[2], std::atoll(argv[3]), argv[4], std::atoll(argv[5]));

  Index max_equations = 1000000, nrhs = 16;
  int runs = 3, large_runs = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string o = argv[i];
    if (o == "--max") max_equations = std::atoll(argv[i + 1]);
    else if (o == "--runs") runs = std::atoi(argv[i + 1]);
    else if (o == "--large-runs") large_runs = std::atoi(argv[i + 1]);
    else if (o == "--rhs") nrhs = std::atoll(argv[i + 1]);
    else {
      std::fprintf(stderr, "usage: %s [--max EQUATIONS] [--runs N] [--large-runs N] [--rhs K]\n",
                   argv[0]);
      return 2;
    }
  }
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return 2;
  self[length] = '\0';

  Figures unused;
  long blas_peak = 0;
  std::string blas;
  run_child(self, "plate", 1000, "blas", 0, unused, blas_peak, &blas);
  std::printf("BLAS of dgemm_: %s", blas.c_str());
  std::printf(
      "times in s (median of the runs), memory in MiB; %lld further load cases in one block\n",
      static_cast<long long>(nrhs));
  std::printf("%-6s %8s %-7s %4s %8s %8s %8s %8s %8s %9s %8s %10s %9s %8s %8s %8s %8s %9s\n",
              "kind", "NGL", "variant", "runs", "assembly", "analyse", "factor", "an+fa", "solve1",
              "block", "per_lc", "nnz(K)", "nnz(L)", "GFlop", "K_MiB", "L_MiB", "asm_MiB",
              "peak_MiB");
  for (const std::string kind : {"plate", "frame"}) {
    for (Index target = 1000; target <= max_equations; target *= 10) {
      const int n_runs = target >= 1000000 ? large_runs : runs;
      double reference_sum = 0.0;
      for (const std::string variant : {"ours", "cholmod"}) {
        std::vector<double> a, an, fa, af, s1, sb;
        Figures last;
        long peak = 0;
        bool ok = true;
        for (int r = 0; r < n_runs && ok; ++r) {
          long p = 0;
          ok = run_child(self, kind, target, variant, nrhs, last, p);
          peak = std::max(peak, p);
          a.push_back(last.assembly);
          an.push_back(last.analyse);
          fa.push_back(last.factorize);
          af.push_back(last.analyse + last.factorize);
          s1.push_back(last.one_solve);
          sb.push_back(last.block_solve);
        }
        const Index NGL = (kind == "plate" ? plate(target) : frame(target)).NGL();
        if (!ok) {
          std::printf("%-6s %8lld %-7s failed\n", kind.c_str(), static_cast<long long>(NGL),
                      variant.c_str());
          continue;
        }
        if (variant == "ours") reference_sum = last.u_check;
        const double MiB = 1024.0 * 1024.0;
        std::printf(
            "%-6s %8lld %-7s %4d %8.3f %8s %8.3f %8.3f %8.4f %9.4f %8.4f %10.0f %9.0f %8.2f %8.1f %8.1f %8.1f %9.1f",
            kind.c_str(), static_cast<long long>(NGL), variant.c_str(), n_runs, median(a),
            variant == "ours" ? "-" : std::to_string(median(an)).substr(0, 8).c_str(), median(fa),
            median(af), median(s1), median(sb), median(sb) / static_cast<double>(nrhs), last.nnz_K,
            last.nnz_L, last.flops / 1e9, last.matrix_bytes / MiB, last.factor_bytes / MiB,
            last.assembly_peak / MiB, static_cast<double>(peak) / 1024.0);
        if (variant == "cholmod")
          std::printf("  sum|u| rel. diff %.1e",
                      std::abs(last.u_check - reference_sum) / reference_sum);
        std::printf("\n");
        std::fflush(stdout);
      }
    }
  }
  return 0;
}
