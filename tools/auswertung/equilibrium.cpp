// The equilibrium of one case: the applied loads plus the support reactions, as forces
// and as moments about the origin, must sum to zero (a reaction is the assembled row times the
// displacements less the load there, so loads and reactions together are what the elements
// carry, and the elements are in equilibrium by themselves).
// Reads   the node coordinates; the nodal loads and, when the deck was read, the loads on
//         elements as the forces they put on the nodes; per degree of freedom its meaning by
//         position: NDIM 2 / NFG 2 ux, uy; NDIM 3 / NFG 3 ux, uy, uz; NDIM 2 / NFG 3 ux, uy, rz;
//         NDIM 3 / NFG 6 ux, uy, uz, rx, ry, rz. Another layout takes the first NDIM as
//         translations, no rotations.
// Holds   the residual is measured against the sizes that enter it: the forces against SF, the
//         sum of |F| over every load and reaction; the moments against SM + L*SF, SM the sum of
//         |r x F| + |M| over them and L the largest distance of a node from the origin, so that
//         a structure far from the origin or with forces through it is measured fairly.
#include <algorithm>
#include <cmath>

#include "auswertung/auswertung.hpp"

namespace auswertung {

namespace {

// Which component of a node's vector is which translation and rotation; -1 for none.
struct Meaning {
  std::array<int, 3> translation{-1, -1, -1};
  std::array<int, 3> rotation{-1, -1, -1};
};

Meaning meaning(int ndim, std::size_t nfg) {
  Meaning m;
  for (int i = 0; i < ndim && i < static_cast<int>(nfg); ++i) m.translation[i] = i;
  if (ndim == 2 && nfg == 3) m.rotation[2] = 2;
  if (ndim == 3 && nfg == 6)
    for (int i = 0; i < 3; ++i) m.rotation[i] = 3 + i;
  return m;
}

double norm(const std::array<double, 3>& v) {
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

struct Sums {
  std::array<double, 3> force{}, moment{};
  double force_size = 0.0, moment_size = 0.0;

  // A force and moment at point x.
  void add(const std::array<double, 3>& x, const std::array<double, 3>& f,
           const std::array<double, 3>& m) {
    const std::array<double, 3> rxf{x[1] * f[2] - x[2] * f[1], x[2] * f[0] - x[0] * f[2],
                                    x[0] * f[1] - x[1] * f[0]};
    for (int i = 0; i < 3; ++i) {
      force[i] += f[i];
      moment[i] += rxf[i] + m[i];
    }
    force_size += norm(f);
    moment_size += norm(rxf) + norm(m);
  }
};

}  // namespace

bool dof_is_rotation(const Results& r, std::size_t k) {
  const Meaning m = meaning(r.ndim, r.dofs.size());
  return std::find(m.rotation.begin(), m.rotation.end(), static_cast<int>(k)) != m.rotation.end();
}

Equilibrium equilibrium(const Results& r, const Case& c) {
  const Meaning m = meaning(r.ndim, r.dofs.size());
  Sums s;
  auto vector_of = [](const std::array<int, 3>& which, auto value) {
    std::array<double, 3> v{};
    for (int i = 0; i < 3; ++i)
      if (which[i] >= 0) v[i] = value(which[i]);
    return v;
  };
  const auto add_load = [&](int node, const std::vector<double>& load) {
    const auto get = [&](int k) { return load[static_cast<std::size_t>(k)]; };
    s.add(r.nodes.at(node), vector_of(m.translation, get), vector_of(m.rotation, get));
  };
  for (const auto& [node, load] : c.loads) add_load(node, load);
  for (const auto& [at, load] : c.element_loads) add_load(at.second, load);
  for (std::size_t i = 0; i < r.reaction_keys.size(); ++i) {
    const ReactionKey& key = r.reaction_keys[i];
    const int k = static_cast<int>(std::find(r.dofs.begin(), r.dofs.end(), reaction_dof(key.dof)) -
                                   r.dofs.begin());
    const auto get = [&](int j) { return j == k ? c.reactions[i] : 0.0; };
    s.add(r.nodes.at(key.node), vector_of(m.translation, get), vector_of(m.rotation, get));
  }

  double reach = 0.0;
  for (const auto& [node, x] : r.nodes) reach = std::max(reach, norm(x));
  Equilibrium e;
  e.force = s.force;
  e.moment = s.moment;
  e.scale = s.force_size;
  const double moment_scale = s.moment_size + reach * s.force_size;
  e.moment_scale = moment_scale;
  for (int i = 0; i < 3; ++i) {
    if (s.force_size > 0.0) e.relative = std::max(e.relative, std::abs(s.force[i]) / s.force_size);
    if (moment_scale > 0.0) e.relative = std::max(e.relative, std::abs(s.moment[i]) / moment_scale);
  }
  return e;
}

}  // namespace auswertung
