/*
 * Solves the structure in the model a second way, with a full matrix and Gaussian elimination, and
 * recovers the support reactions from the same matrix. The unknowns are the nodes' equations
 * followed by one delta for each release, in element order. Elements, springs and loads are summed
 * first, then the constrained equations are split off, the free ones solved and the reactions
 * formed from the unreduced matrix. A separate function forms reactions from the rows the program
 * left on UNIT_R, for comparison. Everything works on the global model M, and assembly overwrites
 * its element coordinates and stiffness.
 */
#include "support/dense_reference.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "units/units.hpp"
#include "elements/elements.hpp"
#include "input/input.hpp"
#include "solver/solver.hpp"

namespace testing_support {

namespace {

using Dense = std::vector<std::vector<double>>;

// Global equation of element degree of freedom r (node by node), 0-based.
std::size_t global_index(const ReferenceElement& e, int r) {
  // With NFG = 3, r = 5 gives node index 4 / 3 = 1, the second node, and degree of freedom 4 % 3 +
  // 1 = 2.
  const int node = e.nodes[static_cast<std::size_t>((r - 1) / M.NFG)];
  return static_cast<std::size_t>(equation_of(node, (r - 1) % M.NFG + 1) - 1);
}

// Adds the element's full symmetric matrix, built from the upper triangle, into K; with releases
// on B'KB, B = [I D] mapping the nodes' displacements and the element's deltas (unknowns from
// first_delta on) to its ends' displacements.
void add_element(const ReferenceElement& e, Dense& K, std::size_t first_delta) {
  const int NKE = static_cast<int>(e.nodes.size());
  // Checked before anything is written, because M.XE has room for a limited number of nodes.
  if (NKE < 1 || NKE > MAX_ELEMENT_NODES)
    throw std::invalid_argument("dense_reference: node count");
  for (int i = 1; i <= NKE; ++i) {
    const int node = e.nodes[static_cast<std::size_t>(i - 1)];
    if (node < 1 || node > M.NKN) throw std::invalid_argument("dense_reference: node");
    for (int j = 1; j <= M.NDIM; ++j) M.XE(i, j) = M.XKN(coordinate_index(node, j));
  }
  auto& R = M.REF;
  const int n = e.IREF;
  if (n < 1 || n > M.limits.references) throw std::invalid_argument("dense_reference: reference");
  const ElementKind kind = element_kind(R(n, 1));
  if (kind == ElementKind::Unsupported)
    throw std::invalid_argument("dense_reference: element type");
  // The result lands in M.ElementStiffness, which the next element overwrites, so it must be
  // summed into K before this function returns.
  element_stiffness(kind, M.XE, n);
  const int width = NKE * M.NFG;
  // Column j of B: the unknown it stands for and the element's degrees of freedom it moves.
  struct Column {
    std::size_t unknown;
    std::vector<double> b;
  };
  std::vector<Column> B;
  for (int r = 1; r <= width; ++r) {
    std::vector<double> b(static_cast<std::size_t>(width), 0.0);
    b[static_cast<std::size_t>(r - 1)] = 1.0;
    B.push_back({global_index(e, r), b});
  }
  for (std::size_t j = 0; j < e.releases.size(); ++j) {
    B.push_back({first_delta + j, e.releases[j].d});
    // Only the release's own stiffness k; the element's share d'Kd reaches the same diagonal entry
    // through the product below.
    K[first_delta + j][first_delta + j] += e.releases[j].k;
  }
  // Reads the upper triangle for either order of indices: k(5, 2) takes entry (2, 5).
  const auto k = [&](int r, int c) { return M.ElementStiffness(std::min(r, c), std::max(r, c)); };
  for (const Column& x : B) {
    for (const Column& y : B) {
      double v = 0.0;
      for (int r = 1; r <= width; ++r)
        for (int c = 1; c <= width; ++c)
          v +=
              x.b[static_cast<std::size_t>(r - 1)] * k(r, c) * y.b[static_cast<std::size_t>(c - 1)];
      // Both (x, y) and (y, x) are visited, so K is filled on both sides of the diagonal, as the
      // reduction and the reactions need whole rows.
      K[x.unknown][y.unknown] += v;
    }
  }
}

// Solves A x = y in place by Gaussian elimination with partial pivoting; false when singular.
bool gauss(Dense A, std::vector<double>& y) {
  const std::size_t n = y.size();
  // The largest entry sets the measure for a vanishing pivot, which makes the test independent of
  // the units of K.
  double scale = 0.0;
  for (const auto& row : A)
    for (double v : row) scale = std::max(scale, std::abs(v));
  for (std::size_t p = 0; p < n; ++p) {
    std::size_t pivot = p;
    for (std::size_t r = p + 1; r < n; ++r)
      if (std::abs(A[r][p]) > std::abs(A[pivot][p])) pivot = r;
    // Written as a negated comparison so that a NaN pivot also counts as singular, as does a
    // matrix of zeros.
    if (!(std::abs(A[pivot][p]) > 1e-13 * scale)) return false;
    std::swap(A[p], A[pivot]);
    std::swap(y[p], y[pivot]);
    for (std::size_t r = p + 1; r < n; ++r) {
      const double f = A[r][p] / A[p][p];
      for (std::size_t c = p; c < n; ++c) A[r][c] -= f * A[p][c];
      y[r] -= f * y[p];
    }
  }
  for (std::size_t p = n; p-- > 0;) {
    double s = y[p];
    for (std::size_t c = p + 1; c < n; ++c) s -= A[p][c] * y[c];
    y[p] = s / A[p][p];
  }
  return true;
}

}  // namespace

ReferenceSolution dense_reference(const std::vector<ReferenceElement>& elements, int LF, int NBEL,
                                  const std::vector<ReferenceSpring>& springs) {
  const int NGL = M.NFG * M.NKN;
  std::size_t deltas = 0;
  for (const ReferenceElement& e : elements) deltas += e.releases.size();
  const auto n = static_cast<std::size_t>(NGL) + deltas;
  Dense K(n, std::vector<double>(n, 0.0));
  // Each element's deltas begin where those of the element before ended; the loads further down
  // count through them in the same order.
  std::size_t first_delta = static_cast<std::size_t>(NGL);
  for (const ReferenceElement& e : elements) {
    add_element(e, K, first_delta);
    first_delta += e.releases.size();
  }
  for (const ReferenceSpring& spring : springs) {
    const auto q = static_cast<std::size_t>(equation_of(spring.node, spring.dof) - 1);
    K[q][q] += spring.k;
  }

  // Loads of the load case; prescribed values of the constrained equations.
  std::vector<double> f(n, 0.0);
  for (int i = 1; i <= NBEL; ++i) {
    // Loads of other load cases and loads on nodes outside 1 to NKN are passed over.
    if (M.BLLF(i) != LF || M.BLKN(i) < 1 || M.BLKN(i) > M.NKN) continue;
    for (int k = 1; k <= M.NFG; ++k)
      f[static_cast<std::size_t>(equation_of(M.BLKN(i), k) - 1)] += M.BLWERT(i, k);
  }
  std::size_t delta_of = static_cast<std::size_t>(NGL);
  for (const ReferenceElement& e : elements) {
    // Fixed-end forces enter with a minus sign, and an empty fixed_end adds nothing.
    for (std::size_t r = 0; r < e.fixed_end.size(); ++r)
      f[global_index(e, static_cast<int>(r) + 1)] -= e.fixed_end[r];
    for (const ReferenceRelease& release : e.releases) {
      double along = 0.0;
      for (std::size_t r = 0; r < e.fixed_end.size(); ++r) along += release.d[r] * e.fixed_end[r];
      // The delta's load is the fixed-end vector projected on d, the same B' that was applied to
      // the stiffness. The count advances even when the sum is zero.
      f[delta_of++] -= along;
    }
  }
  std::vector<bool> fixed(n, false);
  std::vector<double> prescribed(n, 0.0);
  ReferenceSolution s;
  for_each_constrained_slot([&](const ConstrainedSlot& c) {
    const auto q = static_cast<std::size_t>(equation_of(M.RBKN(c.i), c.k) - 1);
    fixed[q] = true;
    // Two slots on one equation add their prescribed values, yet each gets its own reaction entry,
    // later filled with the whole reaction of that equation.
    prescribed[q] += M.RBWERT(c.i, c.j);
    s.reactions.push_back({c.i, c.j, M.RBKN(c.i), c.k, 0.0});
  });

  // The free equations, with the prescribed displacements on the right-hand side.
  std::vector<std::size_t> free;
  for (std::size_t q = 0; q < n; ++q)
    if (!fixed[q]) free.push_back(q);
  Dense A(free.size(), std::vector<double>(free.size(), 0.0));
  std::vector<double> y(free.size(), 0.0);
  for (std::size_t a = 0; a < free.size(); ++a) {
    y[a] = f[free[a]];
    for (std::size_t q = 0; q < n; ++q) {
      // A known displacement moves to the right-hand side: a coupling of -50 to a support
      // displaced by 0.2 adds 10 to y.
      if (fixed[q]) y[a] -= K[free[a]][q] * prescribed[q];
    }
    for (std::size_t b = 0; b < free.size(); ++b) A[a][b] = K[free[a]][free[b]];
  }
  // A is copied into the elimination, but y is overwritten; after a failure it holds half-reduced
  // numbers that must not be used.
  s.singular = !gauss(A, y);

  // Constrained equations keep their prescribed values even when the system is singular; the free
  // ones are then 0.
  s.u = prescribed;
  for (std::size_t a = 0; a < free.size(); ++a) s.u[free[a]] = s.singular ? 0.0 : y[a];

  for (ReferenceReaction& r : s.reactions) {
    const auto q = static_cast<std::size_t>(equation_of(r.node, r.dof) - 1);
    double Ku = 0.0;
    // Runs over the deltas too, so u must still have its full length here.
    for (std::size_t c = 0; c < s.u.size(); ++c) Ku += K[q][c] * s.u[c];
    r.value = Ku - f[q];
  }
  // Must come before the resize, which cuts the deltas off the end of u.
  s.delta.assign(s.u.begin() + NGL, s.u.end());
  s.u.resize(static_cast<std::size_t>(NGL));
  return s;
}

// Takes the elements from file E, without releases, fixed-end forces or springs.
ReferenceSolution dense_reference(int LF, int NBEL) {
  REWIND(UNIT_E);
  std::vector<ReferenceElement> elements;
  for (int e = 1; e <= M.NEL; ++e) {
    const ElementRecord r = read_element_record();
    ReferenceElement element{r.IREF, {}};
    for (int i = 1; i <= r.NKE; ++i) element.nodes.push_back(r.KNE(i));
    elements.push_back(element);
  }
  return dense_reference(elements, LF, NBEL);
}

// Relies on one record per constrained slot on UNIT_R, in the order in which the slots are
// visited, so no slot may skip its read.
std::vector<double> program_reactions(const LoadCase& lc) {
  REWIND(UNIT_R);
  std::vector<double> result;
  std::vector<double> W(static_cast<std::size_t>(2 * M.NBAND - 1));
  std::size_t s = 0;
  for_each_constrained_slot([&](const ConstrainedSlot& c) {
    const int q = equation_of(M.RBKN(c.i), c.k);
    READ_UNF(UNIT_R, W);
    // The row is clipped at both ends of the system and stored from JA on, so W[0] belongs to JA.
    // With NBAND = 3, q = 1 uses equations 1 to 3 and q = 5 uses 3 to 7, if there are that many.
    const int JA = std::max(1, q - M.NBAND + 1);
    const int JE = std::min(M.NGL, q + M.NBAND - 1);
    double r = 0.0;
    for (int m = JA; m <= JE; ++m) r = r + M.RS(m) * W[static_cast<std::size_t>(m - JA)];
    // The prescribed entries are taken in slot order as well; at() throws if there are fewer of
    // them than slots.
    result.push_back(r - lc.prescribed.at(s++).load);
  });
  return result;
}

}  // namespace testing_support
