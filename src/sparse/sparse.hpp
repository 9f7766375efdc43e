// The sparse direct solver of the large mode: the stiffness assembled in memory in compressed
// form straight from the element matrices, the supports imposed by the band solver's penalty
// diagonal, one CHOLMOD supernodal factorization with its fill-reducing ordering, and solves of
// many right-hand sides from that one factor in blocks.
//
// Equations are numbered 1..NGL as everywhere in the program; inside, storage is 0-based.
// Nothing here reads or writes the global model: the caller hands over element matrices,
// equation numbers and supports, and gets displacements and, on failure, a result that names
// the equation, so that the caller can name node and degree of freedom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sparse {

using Index = std::int64_t;  // CHOLMOD's long integer: sizes and positions past 2^31 stay exact

// The upper triangle of a symmetric matrix by columns (compressed sparse column):
//   column c (0-based) holds rows row[column_start[c] .. column_start[c+1]-1], ascending,
//   every row at most c, the diagonal always present (last in its column), and value[p]
//   belongs to row[p].
//     K = | a b . |   column_start 0 1 3 5
//         | b d e |   row          0 0 1 1 2
//         | . e f |   value        a b d e f
struct SymmetricMatrix {
  Index n = 0;
  std::vector<Index> column_start;  // n+1 positions
  std::vector<Index> row;
  std::vector<double> value;

  Index nonzeros() const { return static_cast<Index>(row.size()); }
  // Position of row r in column c (0-based, r <= c); -1 when the pattern lacks it.
  Index position(Index r, Index c) const;
  // Bytes of the three arrays.
  std::size_t bytes() const;
};

// An element matrix as the element routines leave it: square, size values wide, column-major
// with the given leading dimension (12 for ElementStiffness); only its upper triangle is read.
struct ElementMatrix {
  const double* values = nullptr;
  int leading = 0;
  int size = 0;
  // Value (r, c), 1-based, read from the upper triangle as the band assembly reads it.
  double upper(int r, int c) const;
};

// Pass one of the assembly: the pattern from the equations of every element, before any
// element matrix exists. Memory: the element equations and one inverse list, then the pattern.
class PatternBuilder {
 public:
  explicit PatternBuilder(Index NGL);
  // The equations (1-based) of one element's degrees of freedom, in the element's order; false
  // (nothing added) when one lies outside 1..NGL.
  bool add_element(std::span<const int> equations);
  // The pattern of every element's upper triangle plus the whole diagonal, values 0.0.
  // The builder is empty afterwards.
  SymmetricMatrix finish();

 private:
  Index NGL_;
  std::vector<Index> element_start_{0};  // element e has equations[element_start_[e] ..]
  std::vector<Index> equations_;         // 0-based
};

// Pass two: adds the element matrix into K, value (r, c) of the element to the entry of its
// equations' row and column, as the band assembly adds it. False (K unchanged) when an
// equation lies outside 1..n or a pair of them outside the pattern.
bool add_element(SymmetricMatrix& K, const ElementMatrix& k, std::span<const int> equations);

// One constrained slot of a support entry: its equation and prescribed displacement, the
// slots in the order of the entries and their slots.
struct ConstrainedSlot {
  int equation = 0;
  double prescribed = 0.0;
};

// Whether a load case moves the supports by their prescribed displacements.
enum class PrescribedDisplacements { Ignored, Applied };

// The band solver's penalty diagonal: the diagonal of every constrained equation replaced by
// 1.0E30. Returns, one per slot, the diagonal of its equation as it stands when the slot comes
// (assembled, or 1.0E30 for a second slot on one equation), as the band path saves its rows for
// the reactions; nothing (K unchanged) when a slot's equation lies outside 1..n.
std::optional<std::vector<double>> impose_supports(SymmetricMatrix& K,
                                                   std::span<const ConstrainedSlot> slots);

// The penalty terms of one load case on its right-hand side f (equations 1..n at f[0..n-1]):
// with Applied the term prescribed*1.0E30 is added. Returns the load on each slot's equation
// before its own term, one per slot (for the reactions); nothing (f unchanged) for an equation
// outside 1..n.
std::optional<std::vector<double>> add_penalty_terms(std::span<double> f,
                                                     std::span<const ConstrainedSlot> slots,
                                                     PrescribedDisplacements mode);

// The support reactions of one load case, one per slot: row q of K times u less the slot's
// load, with the slot's saved diagonal in place of the penalty (q its equation), as the band
// path forms them from its saved rows. diagonal and load_before are what impose_supports and
// add_penalty_terms returned; u holds the displacements. Empty when the sizes do not fit.
std::vector<double> support_reactions(const SymmetricMatrix& K,
                                      std::span<const ConstrainedSlot> slots,
                                      std::span<const double> diagonal,
                                      std::span<const double> load_before,
                                      std::span<const double> u);

// How a factorization or a solve ended.
enum class Outcome {
  Done,
  NotPositiveDefinite,  // equation names the 1-based equation of the failing pivot
  PivotVanishes,        // a pivot is positive but vanishes beside its diagonal (pivot_rule.hpp):
                        // the structure can move; equation names it as above
  NotFinite,            // a value of K is NaN or infinite; equation names the smallest it touches
  OutOfMemory,
  Refused,       // a wrong call: sizes that do not fit, no factor yet
  LibraryError,  // any other failure CHOLMOD reports; message says which
  MemoryShort,   // the analysed factor does not fit the memory there is; message says so
};

struct Result {
  Outcome outcome = Outcome::Done;
  Index equation = 0;   // for NotPositiveDefinite and NotFinite, in the original numbering
  std::string message;  // CHOLMOD's own words, for the log; empty when Done
  bool ok() const { return outcome == Outcome::Done; }
};

// Where a factorization in the equations' own order, the band solver's, stops on K, which one
// in CHOLMOD's order has refused: the first equation q whose leading block K(1..q, 1..q) cannot
// be factored, NotPositiveDefinite when its pivot (K(q,q) less what the equations before it
// take) is not positive, PivotVanishes when it vanishes, so that every solver names the same
// equation for a deck. Done when K can be factored; OutOfMemory or LibraryError as factor().
Result failure_in_equation_order(const SymmetricMatrix& K);

// How CHOLMOD orders the equations before it factors them.
//   LibraryTrials  its default: AMD, and where AMD's factor is dense enough to be worth it
//                  (many flops per entry) METIS as well, the better of the two taken
//   PlaneMesh      for the graph of a plane mesh, on which the trials keep AMD's factor up to
//                  about 10^6 equations but AMD's grows erratic beyond (up to 1.9 times METIS's
//                  flops): AMD, kept unless its factorization takes more than metis_above flops
//                  per entry of K, else METIS alone, each tried once
struct Ordering {
  enum class Kind { LibraryTrials, PlaneMesh };
  Kind kind = Kind::LibraryTrials;
  // Flops of AMD's factor per entry of K's upper triangle beyond which PlaneMesh takes METIS:
  // 7,300 on the plate of 10^6 equations (whose AMD factor the trials keep), 12,700 to 43,000
  // on plates of 2*10^6 to 10^7 (where METIS's has 2 to 47 % fewer flops).
  double metis_above = 1e4;
};

// The Cholesky factor of one stiffness: factored once, solved many times.
class Factorization {
 public:
  Factorization();
  ~Factorization();
  Factorization(Factorization&&) noexcept;
  Factorization& operator=(Factorization&&) noexcept;
  Factorization(const Factorization&) = delete;
  Factorization& operator=(const Factorization&) = delete;

  // The ordering of the next factorizations; LibraryTrials until it is set.
  void set_ordering(const Ordering& ordering);
  // Orders (fill-reducing), analyses and factors K = L*L', supernodal. K is only read and need
  // not outlive the call. A second call replaces the factor. Every pivot is judged by the rule
  // of the band solver against its equation's diagonal in K: the first of CHOLMOD's order that
  // is not positive or vanishes is named.
  Result factor(const SymmetricMatrix& K);
  // The same for the leading block K(1..m, 1..m) alone, 1 <= m <= K.n, without a copy.
  Result factor(const SymmetricMatrix& K, Index m);

  // Solves K*X = B in place for nrhs right-hand sides, B column-major n x nrhs (column j at
  // B[j*n ..]), block columns at a time from the one factor.
  Result solve(std::span<double> B, Index nrhs, Index block = 32);

  // Bytes the factor holds (values and index arrays), 0 before a factor exists.
  std::size_t factor_bytes() const;
  // Stored values of L.
  Index factor_nonzeros() const;
  // Floating-point operations of the factorization as CHOLMOD counts them.
  double factor_flops() const;
  // The ordering the factor took, CHOLMOD's code of it (CHOLMOD_AMD, CHOLMOD_METIS, ...);
  // -1 before a factor exists.
  int ordering_used() const;
  // Threads of the libraries for the last factorization and the solves from its factor.
  int threads() const;
  // The operations of the factorization under way (or the last), from its analysis; 0 before.
  // Safe to ask from another thread while factor() runs.
  double analysed_flops() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace sparse
