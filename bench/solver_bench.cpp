// tragwerk_solver_bench: CHOLBA and VORRUE against reference LAPACK on one band matrix.
// Builds one symmetric positive definite band matrix of 500 equations and band width 110,
// writes it as file G (in a fresh temporary folder) and times, in one run:
//   CHOLBA          the decomposition on G, its record reads and writes included
//   VORRUE          forward and back substitution of one load case, reading G twice
//   LAPACK_dpbtrf   the band Cholesky of reference LAPACK on the same matrix, in memory
//   LAPACK_dpbtrs   the two band triangular solves of reference LAPACK, in memory
// Only the call itself is timed; restoring the matrix or the right-hand side is not.
// At the end it prints the median of every benchmark and the ratios ours / LAPACK.
// Usage   tragwerk_solver_bench [Google Benchmark options]; by default 25 repetitions of each,
//         interleaved at random, and only the aggregates (mean, median, deviation) reported.
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/model.hpp"
#include "units/units.hpp"
#include "solver/solver.hpp"

extern "C" {
// Reference LAPACK (Fortran): the hidden length of the character argument comes last.
void dpbtrf_(const char* uplo, const int* n, const int* kd, double* ab, const int* ldab, int* info,
             std::size_t uplo_length);
void dpbtrs_(const char* uplo, const int* n, const int* kd, const int* nrhs, const double* ab,
             const int* ldab, double* b, const int* ldb, int* info, std::size_t uplo_length);
}

namespace {

constexpr int N = 500;     // equations
constexpr int BAND = 110;  // band width, diagonal included
constexpr int KD = BAND - 1;

// The matrix as band rows: row[r][k] = K(r, r+k), 0-based; values beyond the last column 0.0.
struct Problem {
  std::vector<std::vector<double>> rows;
  std::vector<double> b;
};

Problem make_problem() {
  std::mt19937 random(20240611u);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  Problem p;
  p.rows.assign(N, std::vector<double>(BAND, 0.0));
  std::vector<double> off(N, 0.0);
  for (int r = 0; r < N; ++r) {
    for (int k = 1; k < BAND && r + k < N; ++k) {
      const double v = value(random);
      p.rows[r][k] = v;
      off[r] += std::abs(v);
      off[r + k] += std::abs(v);
    }
  }
  for (int r = 0; r < N; ++r) p.rows[r][0] = off[r] + 1.0 + std::abs(value(random));
  p.b.resize(N);
  for (double& x : p.b) x = 10.0 * value(random);
  return p;
}

const Problem& problem() {
  static const Problem p = make_problem();
  return p;
}

// Upper band storage of LAPACK: AB(KD+1+i-j, j) = A(i,j), column-major, LDAB = KD+1.
std::vector<double> lapack_band(const Problem& p) {
  std::vector<double> ab(static_cast<std::size_t>(BAND) * N, 0.0);
  for (int r = 0; r < N; ++r)
    for (int k = 0; k < BAND && r + k < N; ++k)
      ab[static_cast<std::size_t>(r + k) * BAND + (KD - k)] = p.rows[r][k];
  return ab;
}

// A run of the program's solver in a fresh folder: file G open as the assembly leaves it.
struct SolverRun {
  std::filesystem::path dir;
  std::filesystem::path previous;
  SolverRun() : previous(std::filesystem::current_path()) {
    dir = std::filesystem::temp_directory_path() / "tragwerk-solver-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    reset_units();
    reset_model();
    M.NGL = N;
    M.NBAND = BAND;
    OPEN(UNIT_REPORT, "LPT1");
    OPEN(UNIT_G, "G", OpenStatus::New, Access::Direct, Form::Unformatted, 8 * BAND);
  }
  ~SolverRun() {
    reset_units();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }
  static void write_matrix(const Problem& p) {
    for (int r = 1; r <= N; ++r) WRITE_DIRECT(UNIT_G, r, p.rows[r - 1].data());
  }
};

double seconds_of(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void BM_CHOLBA(benchmark::State& state) {
  const Problem& p = problem();
  SolverRun run;
  for (auto _ : state) {
    SolverRun::write_matrix(p);
    const auto t0 = std::chrono::steady_clock::now();
    CHOLBA();
    state.SetIterationTime(seconds_of(std::chrono::steady_clock::now() - t0));
  }
}

void BM_VORRUE(benchmark::State& state) {
  const Problem& p = problem();
  SolverRun run;
  SolverRun::write_matrix(p);
  CHOLBA();
  for (auto _ : state) {
    for (int q = 1; q <= N; ++q) M.RS(q) = p.b[static_cast<std::size_t>(q - 1)];
    const auto t0 = std::chrono::steady_clock::now();
    VORRUE();
    state.SetIterationTime(seconds_of(std::chrono::steady_clock::now() - t0));
    benchmark::DoNotOptimize(M.RS(1));
  }
}

void BM_LAPACK_dpbtrf(benchmark::State& state) {
  const std::vector<double> original = lapack_band(problem());
  std::vector<double> ab = original;
  const int n = N, kd = KD, ldab = BAND;
  int info = 0;
  for (auto _ : state) {
    std::copy(original.begin(), original.end(), ab.begin());
    const auto t0 = std::chrono::steady_clock::now();
    dpbtrf_("U", &n, &kd, ab.data(), &ldab, &info, 1);
    state.SetIterationTime(seconds_of(std::chrono::steady_clock::now() - t0));
    benchmark::DoNotOptimize(ab.data());
  }
  if (info != 0) state.SkipWithError("dpbtrf failed");
}

void BM_LAPACK_dpbtrs(benchmark::State& state) {
  const Problem& p = problem();
  std::vector<double> ab = lapack_band(p);
  const int n = N, kd = KD, ldab = BAND, nrhs = 1, ldb = N;
  int info = 0;
  dpbtrf_("U", &n, &kd, ab.data(), &ldab, &info, 1);
  std::vector<double> b = p.b;
  for (auto _ : state) {
    std::copy(p.b.begin(), p.b.end(), b.begin());
    const auto t0 = std::chrono::steady_clock::now();
    dpbtrs_("U", &n, &kd, &nrhs, ab.data(), &ldab, b.data(), &ldb, &info, 1);
    state.SetIterationTime(seconds_of(std::chrono::steady_clock::now() - t0));
    benchmark::DoNotOptimize(b.data());
  }
  if (info != 0) state.SkipWithError("dpbtrs failed");
}

BENCHMARK(BM_CHOLBA)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LAPACK_dpbtrf)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VORRUE)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LAPACK_dpbtrs)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The console report, keeping the median of every benchmark (or its only run) for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::string name = r.run_name.function_name;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        median[name] = r.GetAdjustedRealTime();
      else if (r.run_type == Run::RT_Iteration && r.repetitions <= 1)
        median[name] = r.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> median;  // microseconds
};

// The same solution from both solvers, to the rounding level: the benchmark compares like work.
double solution_difference() {
  const Problem& p = problem();
  SolverRun run;
  SolverRun::write_matrix(p);
  CHOLBA();
  for (int q = 1; q <= N; ++q) M.RS(q) = p.b[static_cast<std::size_t>(q - 1)];
  VORRUE();
  std::vector<double> ab = lapack_band(p);
  std::vector<double> b = p.b;
  const int n = N, kd = KD, ldab = BAND, nrhs = 1, ldb = N;
  int info = 0;
  dpbtrf_("U", &n, &kd, ab.data(), &ldab, &info, 1);
  dpbtrs_("U", &n, &kd, &nrhs, ab.data(), &ldab, b.data(), &ldb, &info, 1);
  double worst = 0.0, largest = 0.0;
  for (int q = 1; q <= N; ++q) {
    worst = std::max(worst, std::abs(M.RS(q) - b[static_cast<std::size_t>(q - 1)]));
    largest = std::max(largest, std::abs(b[static_cast<std::size_t>(q - 1)]));
  }
  return worst / largest;
}

// The file a symbol comes from, its links resolved: Debian's alternatives may put another
// implementation behind liblapack.so.3 and libblas.so.3; the reference ones live in .../lapack/
// and .../blas/, which the build links explicitly.
std::string library_of(const char* symbol) {
  Dl_info info{};
  void* address = dlsym(RTLD_DEFAULT, symbol);
  if (!address || dladdr(address, &info) == 0 || !info.dli_fname) return "?";
  std::error_code ec;
  const auto path = std::filesystem::canonical(info.dli_fname, ec);
  return ec ? std::string(info.dli_fname) : path.string();
}

}  // namespace

int main(int argc, char** argv) {
  // Defaults for a shared, noisy machine: many short repetitions, the four benchmarks
  // interleaved in random order, so that a slow spell hits ours and LAPACK alike. Options
  // given on the command line come later and win.
  std::vector<char*> args{argv[0]};
  char repetitions[] = "--benchmark_repetitions=25";
  char min_time[] = "--benchmark_min_time=0.05";
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  char aggregates[] = "--benchmark_report_aggregates_only=true";
  args.insert(args.end(), {repetitions, min_time, interleave, aggregates});
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  argc = count;
  argv = args.data();
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("NGL = %d, NBAND = %d; largest difference ours - LAPACK, relative: %.2e\n", N, BAND,
              solution_difference());
  std::printf("LAPACK from %s\nBLAS from %s\n", library_of("dpbtrf_").c_str(),
              library_of("dtrsv_").c_str());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  auto ratio = [&](const char* ours, const char* theirs) {
    const auto a = reporter.median.find(ours), b = reporter.median.find(theirs);
    if (a == reporter.median.end() || b == reporter.median.end() || b->second <= 0.0) return;
    std::printf("%-8s %10.1f us   %-14s %10.1f us   ratio ours/LAPACK %.2f\n", ours + 3, a->second,
                theirs + 3, b->second, a->second / b->second);
  };
  std::printf("\nMedians:\n");
  ratio("BM_CHOLBA", "BM_LAPACK_dpbtrf");
  ratio("BM_VORRUE", "BM_LAPACK_dpbtrs");
  return 0;
}
