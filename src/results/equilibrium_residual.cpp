// equilibrium_residual: how far the loads of a load case and the support reactions that the
// run computed for it are from balance, as a fraction of their size.
// Reads   the load case's nodal loads, fixed-end forces (with ELEMENTS for their nodes) and
//         prescribed values (the node and degree of freedom of each reaction); NDIM, NFG, NKN,
//         XKN; the references' type codes (REF(n,1), n = 1..NREF); the springs of FEDE with
//         the case's displacements (their forces are reactions too).
// Holds   every load and reaction is a force along a global axis or a moment about one, at its
//         node: the degrees of freedom are the translations x, y (and z), and where NFG is 6,
//         or 3 in a plane frame (two coordinates, or a beam among the references), the
//         rotations after them. An element's own load acts on the structure as its fixed-end
//         forces turned round, as the right-hand side takes them. The sums of the forces and of the moments about the origin
//         (x times force, plus the moments) vanish for a structure in balance; each is set
//         against the sum of the sizes of all the forces' terms and the couples' over the size
//         of the structure, or of all the moments' terms and the forces times that size, so that the result is independent of units
//         and of where the origin lies. A sum no degree of freedom can carry (the moments about
//         x and y of a plane structure) is not judged.
// Returns the largest of those fractions, 0 when there is nothing to judge, infinity when a sum
//         is no finite number.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "results/results.hpp"
#include "model/load_case.hpp"

namespace {

struct Freedom {
  bool rotation = false;
  std::size_t axis = 0;  // 0 x, 1 y, 2 z
};

// NFG 3 is a plane frame where the third degree of freedom turns about z.
bool third_is_rotation() {
  if (M.NFG != 3) return false;
  if (M.NDIM == 2) return true;
  for (int n = 1; n <= M.NREF; ++n)
    if (M.REF(n, 1) == TYPE_BEAM) return true;
  return false;
}

// Degree of freedom k as a direction; false for an NFG without a meaning here.
bool freedom_of(int k, bool plane_frame, Freedom& f) {
  const auto i = static_cast<std::size_t>(k - 1);
  if (plane_frame) f = {k == 3, k == 3 ? 2 : i};
  else if (M.NFG == 2 || M.NFG == 3) f = {false, i};
  else if (M.NFG == 6) f = {k > 3, i % 3};
  else return false;
  return true;
}

// The diagonal of the box around the nodes: the lever of a force, where every force passes
// through the origin's axes and x times force says nothing of the size of the moments.
double structure_size() {
  std::array<double, 3> low{}, high{};
  for (int n = 1; n <= M.NKN; ++n) {
    for (int j = 1; j <= M.NDIM && j <= 3; ++j) {
      const double x = M.XKN(coordinate_index(n, j));
      const auto a = static_cast<std::size_t>(j - 1);
      low[a] = n == 1 ? x : std::min(low[a], x);
      high[a] = n == 1 ? x : std::max(high[a], x);
    }
  }
  return std::hypot(high[0] - low[0], high[1] - low[1], high[2] - low[2]);
}

struct Sums {
  std::array<double, 3> force{}, moment{}, force_size{}, moment_size{};
  double couple_size = 0.0;  // the sizes of the moments given as such (not x times a force)
  std::array<bool, 3> force_carried{}, moment_carried{};

  void add(int node, int k, double v, bool plane_frame) {
    Freedom f;
    if (!freedom_of(k, plane_frame, f)) return;
    if (f.rotation) {
      moment[f.axis] += v;
      moment_size[f.axis] += std::abs(v);
      couple_size += std::abs(v);
      return;
    }
    std::array<double, 3> x{};
    for (int j = 1; j <= M.NDIM && j <= 3; ++j)
      x[static_cast<std::size_t>(j - 1)] = M.XKN(coordinate_index(node, j));
    force[f.axis] += v;
    force_size[f.axis] += std::abs(v);
    // x times the force v along axis a: about b = a+1 it is x_c*v, about c = a+2 it is -x_b*v.
    const std::size_t a = f.axis, b = (a + 1) % 3, c = (a + 2) % 3;
    moment[b] += x[c] * v;
    moment[c] -= x[b] * v;
    moment_size[b] += std::abs(x[c] * v);
    moment_size[c] += std::abs(x[b] * v);
  }
};

double fraction(double sum, double size) { return size > 0.0 ? std::abs(sum) / size : 0.0; }

}  // namespace

double equilibrium_residual(const LoadCase& lc, std::span<const double> reactions) {
  const bool plane_frame = third_is_rotation();
  Sums s;
  // Which sums the degrees of freedom carry: a force along each translation; a moment about
  // an axis with its rotation or with translations along both other axes.
  std::array<bool, 3> translation{}, rotation{};
  for (int k = 1; k <= M.NFG; ++k) {
    Freedom f;
    if (!freedom_of(k, plane_frame, f)) return 0.0;
    (f.rotation ? rotation : translation)[f.axis] = true;
  }
  for (std::size_t a = 0; a < 3; ++a) {
    s.force_carried[a] = translation[a];
    s.moment_carried[a] = rotation[a] || (translation[(a + 1) % 3] && translation[(a + 2) % 3]);
  }

  for (const NodalLoad& load : lc.nodal_loads)
    for (int k = 1; k <= M.NFG; ++k)
      s.add(load.node, k, load.values[static_cast<std::size_t>(k - 1)], plane_frame);
  for (const FixedEndForces& f : lc.fixed_end_forces) {
    const ElementRecord& e = M.ELEMENTS[static_cast<std::size_t>(f.element - 1)];
    for (int i = 1; i <= e.NKE; ++i)
      for (int k = 1; k <= M.NFG; ++k)
        s.add(e.KNE(i), k, -f.values[static_cast<std::size_t>((i - 1) * M.NFG + k - 1)],
              plane_frame);
  }
  for (std::size_t r = 0; r < lc.prescribed.size() && r < reactions.size(); ++r)
    s.add(lc.prescribed[r].node, lc.prescribed[r].dof, reactions[r], plane_frame);
  for (const SpringSupport& f : M.FEDE) {
    for (int k = 1; k <= M.NFG; ++k) {
      const double stiffness = f.stiffness[static_cast<std::size_t>(k - 1)];
      if (stiffness != 0.0 && !lc.displacements.empty())
        s.add(f.KN, k, spring_force(stiffness, lc, f.KN, k), plane_frame);
    }
  }

  // Against all the forces, all the moments: a sum whose own terms are all rounding is no
  // imbalance.
  // The forces are set against the couples over the size as well: couples in balance leave
  // forces of rounding alone, which are no imbalance.
  const double size = structure_size();
  const double forces = s.force_size[0] + s.force_size[1] + s.force_size[2];
  const double moments = s.moment_size[0] + s.moment_size[1] + s.moment_size[2] + forces * size;
  const double force_scale = forces + (size > 0.0 ? s.couple_size / size : 0.0);
  // Loads or reactions beyond the range of the numbers leave sums that are none: no balance.
  bool finite = std::isfinite(force_scale) && std::isfinite(moments);
  for (std::size_t a = 0; a < 3; ++a)
    finite = finite && std::isfinite(s.force[a]) && std::isfinite(s.moment[a]);
  if (!finite) return std::numeric_limits<double>::infinity();
  double worst = 0.0;
  for (std::size_t a = 0; a < 3; ++a) {
    if (s.force_carried[a]) worst = std::max(worst, fraction(s.force[a], force_scale));
    if (s.moment_carried[a]) worst = std::max(worst, fraction(s.moment[a], moments));
  }
  return worst;
}
