// condense_releases: the static condensation of ElementStiffness for a beam's releases, one
// release after the other (end_releases.hpp).
// Reads   ElementStiffness, its upper triangle r.size wide.
// Writes  ElementStiffness, its upper triangle r.size wide (the lower is left as it is); each
//         step's g and p.
// Holds   the matrix stays symmetric: an entry below the diagonal is read as its mirror above,
//         which the updates g_r g_c / p keep bit for bit equal to it.
// Holds   a spring (k > 0) keeps p above 0; a full release whose p has fallen to rounding of
//         d'K d before the first step (1e-10 of it) has nothing to condense against.
// Returns false for that release: the element is a mechanism in itself.
#include "elements/end_releases.hpp"

namespace {

constexpr double VANISHED = 1e-10;

// The degrees of freedom a direction moves (at most three: one end's translations or
// rotations), so that K d and d'K d take only their columns.
struct Support {
  int count = 0;
  std::array<int, 3> at{};
};
Support support_of(const std::array<double, MAX_ELEMENT_DOFS>& d, int n) {
  Support s;
  for (int j = 1; j <= n && s.count < 3; ++j)
    if (d[static_cast<std::size_t>(j - 1)] != 0.0) s.at[static_cast<std::size_t>(s.count++)] = j;
  return s;
}

// Entry (i, j) of the symmetric matrix held in its upper triangle.
double sym(const ElementSquare& K, int i, int j) { return i <= j ? K(i, j) : K(j, i); }

double along(const std::array<double, MAX_ELEMENT_DOFS>& d, const ElementSquare& K,
             const Support& s) {
  double sum = 0.0;
  for (int a = 0; a < s.count; ++a)
    for (int b = 0; b < s.count; ++b) {
      const int i = s.at[static_cast<std::size_t>(a)], j = s.at[static_cast<std::size_t>(b)];
      sum += d[static_cast<std::size_t>(i - 1)] * sym(K, i, j) * d[static_cast<std::size_t>(j - 1)];
    }
  return sum;
}

}  // namespace

bool condense_releases(ElementReleases& r) {
  auto& K = M.ElementStiffness;
  const int n = r.size;

  // The stiffness along each direction before any release, the measure of a vanished pivot.
  std::array<double, MAX_ELEMENT_DOFS> before{};
  std::array<Support, MAX_ELEMENT_DOFS> support{};
  for (int s = 0; s < r.count; ++s) {
    const auto at = static_cast<std::size_t>(s);
    support[at] = support_of(r.steps[at].d, n);
    before[at] = along(r.steps[at].d, K, support[at]);
  }

  for (int s = 0; s < r.count; ++s) {
    ReleaseStep& step = r.steps[static_cast<std::size_t>(s)];
    const Support& nonzero = support[static_cast<std::size_t>(s)];
    double dKd = 0.0;
    for (int i = 1; i <= n; ++i) {
      double g = 0.0;
      for (int b = 0; b < nonzero.count; ++b) {
        const int j = nonzero.at[static_cast<std::size_t>(b)];
        g += sym(K, i, j) * step.d[static_cast<std::size_t>(j - 1)];
      }
      step.g[static_cast<std::size_t>(i - 1)] = g;
      dKd += step.d[static_cast<std::size_t>(i - 1)] * g;
    }
    step.p = dKd + step.k;
    if (step.k == 0.0 && !(dKd > VANISHED * before[static_cast<std::size_t>(s)])) return false;
    for (int c = 1; c <= n; ++c)
      for (int row = 1; row <= c; ++row)
        K(row, c) -= step.g[static_cast<std::size_t>(row - 1)] *
                     step.g[static_cast<std::size_t>(c - 1)] / step.p;
  }
  return true;
}
