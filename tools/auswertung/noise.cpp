// Values within rounding noise shown as 0. A solve leaves in a value that is zero by statics a
// rest of about 1e-16 of the values it comes from (a moment of 1.4e-15 where the others are
// 1e3), which a table would otherwise print, and an envelope name as governing, like a value.
// Holds   the rule, per case: a value counts as noise and is set to 0 when its size is at most
//         NOISE = 1e-9 of the largest value of its kind in the case, the loads, section forces,
//         reactions and displacements taken together. Kinds: forces (section forces N Q QY QZ,
//         end forces, reactions and loads along a translation), moments (M MT MY MZ, end
//         moments, reactions and loads about a rotation), translations, rotations, stresses (a
//         name beginning with SIG or TAU), and any other value by its name. Forces and moments
//         measure each other through the size of the structure L (the diagonal of the box
//         around its nodes): a force against max(largest force, largest moment / L), a moment
//         against max(largest moment, largest force * L); translations and rotations the same.
//         1e-9 lies far above the rounding of a sound solve (1e-16 to 1e-12 relative) and far
//         below any value the six digits of a table show beside the largest.
#include <algorithm>
#include <cmath>

#include "auswertung/auswertung.hpp"

namespace auswertung {

namespace {

constexpr double NOISE = 1e-9;

enum Kind { FORCE, MOMENT, TRANSLATION, ROTATION, STRESS, OTHER };

Kind kind_of_element_value(const std::string& name) {
  for (const char* f : {"F", "FLAENGS", "FQUER", "FQUERY", "FQUERZ", "N", "Q", "QY", "QZ"})
    if (name == f) return FORCE;
  for (const char* m : {"MBZ", "MBY", "MTORS", "M", "MT", "MY", "MZ"})
    if (name == m) return MOMENT;
  if (name.starts_with("SIG") || name.starts_with("TAU")) return STRESS;
  for (const char* d : {"DNX", "DQY", "DQZ"})
    if (name == d) return TRANSLATION;
  for (const char* d : {"DMX", "DMY", "DMZ"})
    if (name == d) return ROTATION;
  return OTHER;
}

double structure_size(const Results& r) {
  std::array<double, 3> low{}, high{};
  bool first = true;
  for (const auto& [node, x] : r.nodes) {
    for (std::size_t i = 0; i < 3; ++i) {
      low[i] = first ? x[i] : std::min(low[i], x[i]);
      high[i] = first ? x[i] : std::max(high[i], x[i]);
    }
    first = false;
  }
  return std::hypot(high[0] - low[0], high[1] - low[1], high[2] - low[2]);
}

struct Largest {
  std::array<double, OTHER> of{};
  std::map<std::string, double> other;
  void take(Kind k, const std::string& name, double v) {
    double& at = k == OTHER ? other[name] : of[k];
    at = std::max(at, std::abs(v));
  }
};

}  // namespace

Shown shown(const Results& r, const SectionTable& t, const Case& c) {
  Shown s{section_values(t, c), c.reactions, c.displacements};
  const auto along = [&](std::size_t k, Kind translation, Kind rotation) {
    return dof_is_rotation(r, k) ? rotation : translation;
  };
  Largest largest;
  for (std::size_t i = 0; i < s.sections.size(); ++i)
    largest.take(kind_of_element_value(t.keys[i].value), t.keys[i].value, s.sections[i]);
  std::vector<std::size_t> dof_of(r.reaction_keys.size());
  for (std::size_t i = 0; i < r.reaction_keys.size(); ++i) {
    const std::string dof = reaction_dof(r.reaction_keys[i].dof);
    dof_of[i] =
        static_cast<std::size_t>(std::find(r.dofs.begin(), r.dofs.end(), dof) - r.dofs.begin());
    largest.take(along(dof_of[i], FORCE, MOMENT), "", s.reactions[i]);
  }
  for (const auto& [node, v] : c.loads)
    for (std::size_t k = 0; k < v.size(); ++k) largest.take(along(k, FORCE, MOMENT), "", v[k]);
  for (const auto& [at, v] : c.element_loads)
    for (std::size_t k = 0; k < v.size(); ++k) largest.take(along(k, FORCE, MOMENT), "", v[k]);
  for (const auto& [node, u] : s.displacements)
    for (std::size_t k = 0; k < u.size(); ++k)
      largest.take(along(k, TRANSLATION, ROTATION), "", u[k]);

  // The scale of each kind, forces and moments (translations and rotations) through the size.
  const double L = structure_size(r);
  std::array<double, OTHER> scale = largest.of;
  const auto pair = [&](Kind a, Kind b) {  // b is a times a length
    if (L <= 0.0) return;
    scale[a] = std::max(largest.of[a], largest.of[b] / L);
    scale[b] = std::max(largest.of[b], largest.of[a] * L);
  };
  pair(FORCE, MOMENT);
  pair(TRANSLATION, ROTATION);
  const auto clean = [](double& v, double of) {
    if (std::abs(v) <= NOISE * of) v = 0.0;
  };
  for (std::size_t i = 0; i < s.sections.size(); ++i) {
    const Kind k = kind_of_element_value(t.keys[i].value);
    clean(s.sections[i], k == OTHER ? largest.other[t.keys[i].value] : scale[k]);
  }
  for (std::size_t i = 0; i < s.reactions.size(); ++i)
    clean(s.reactions[i], scale[along(dof_of[i], FORCE, MOMENT)]);
  for (auto& [node, u] : s.displacements)
    for (std::size_t k = 0; k < u.size(); ++k) clean(u[k], scale[along(k, TRANSLATION, ROTATION)]);
  return s;
}

bool is_noise(double value, double scale) { return std::abs(value) <= NOISE * scale; }

}  // namespace auswertung
