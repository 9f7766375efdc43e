// released_beam_result: the results of a beam with releases: its kind's result routine on the
// displacements of its ends (not of its nodes), the released forces printed as 0 where the
// release is full, and one more line for each released end: the displacement or rotation of the
// end relative to its node for each released force.
// Reads   the element record, XE, its position p, REF; the displacements in u_all (every
//         equation: the load case's, as lc hands them); ElementStiffness is scratch.
// Writes  u_all for the element's equations while its routine runs, then back as it was; when
//         print, the lines of the kind (SPA92's, or SPA93's with its heading at p = 1), the
//         extremes along the span when the beam carries loads in the case (from its end forces
//         with the released ones as printed), and the lines F_RELEASE_RELATIVE.
// Holds   the released force of a full release is zero but for rounding: it is printed and
//         handed on as 0. A spring's force is k times the relative displacement, turned round.
// Stops   never; the element was condensed for the assembly, so its releases have stiffness.
#include <array>
#include <vector>

#include "elements/elements.hpp"
#include "elements/end_releases.hpp"
#include "elements/fixed_end_forces.hpp"
#include "format/formats.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"

namespace {

// The names of the relative displacements across the releases NX, QY, QZ, MX, MY, MZ.
constexpr std::string_view RELATIVE_NAMES[] = {"DNX", "DQY", "DQZ", "DMX", "DMY", "DMZ"};

// The place of release r of end END among the result values of the kind.
int value_index(ElementKind kind, int END, int release) {
  if (kind == ElementKind::PlaneBeam) return (END - 1) * 3 + (release == 6 ? 3 : release);
  return (END - 1) * 9 + release;
}

// The end forces among the result values, in the order of FixedEndForces::local (a space beam's
// values carry the end's rotations after its forces).
std::array<double, 12> end_forces(ElementKind kind, const ElementResult& v) {
  std::array<double, 12> f{};
  const int per_end = kind == ElementKind::PlaneBeam ? 3 : 6;
  const int stride = kind == ElementKind::PlaneBeam ? 3 : 9;
  for (int end = 0; end < 2; ++end)
    for (int i = 0; i < per_end; ++i)
      f[static_cast<std::size_t>(end * per_end + i)] =
          v.values[static_cast<std::size_t>(end * stride + i)];
  return f;
}

void print_lines(ElementKind kind, const ElementResult& v, int p) {
  const auto& x = v.values;
  if (kind == ElementKind::PlaneBeam) {
    WRITE(UNIT_REPORT, F_BEAM2_FORCES,
          {v.IEL, v.nodes[0], x[0], x[1], x[2], v.nodes[1], x[3], x[4], x[5]});
    return;
  }
  if (p == 1) WRITE(UNIT_REPORT, F_BEAM3_HEADING);
  WRITE(UNIT_REPORT, F_BEAM3_FORCES,
        {v.IEL,      v.nodes[0], x[0],  x[1],  x[2],  x[3],  x[4],  x[5],  x[6],  x[7], x[8],
         v.nodes[1], x[9],       x[10], x[11], x[12], x[13], x[14], x[15], x[16], x[17]});
}

}  // namespace

ElementResult released_beam_result(ElementKind kind, const ElementRecord& e,
                                   const ElementCoordinates& XE, int p, std::span<double> u_all,
                                   const LoadCase& lc, bool print,
                                   std::vector<ReleasedValue>* relative) {
  // The condensation of the assembly, made again for its steps.
  element_stiffness(kind, XE, e.IREF);
  ElementReleases r = element_releases(kind, XE, p);
  (void)condense_releases(r);

  // The ends' displacements in place of the nodes' while the kind's routine reads them.
  std::array<double, MAX_ELEMENT_DOFS> nodes{}, ends{};
  std::array<double, MAX_ELEMENT_DOFS> delta{};
  const auto at = [&](int i) {
    const int node = e.KNE((i / M.NFG) + 1);
    return static_cast<std::size_t>(equation_of(node, (i % M.NFG) + 1) - 1);
  };
  for (int i = 0; i < r.size; ++i) nodes[static_cast<std::size_t>(i)] = u_all[at(i)];
  ends = nodes;
  // The beam's own loads of the case: their forces along the releases enter the recovery.
  const FixedEndForces* f = lc.fixed_end_forces_of(p);
  release_end_displacements(
      r, ends, delta, f != nullptr ? std::span<const double>(f->along) : std::span<const double>());
  for (int i = 0; i < r.size; ++i) u_all[at(i)] = ends[static_cast<std::size_t>(i)];
  ElementResult v = kind_row(kind).result(e, XE, p, lc, false);
  for (int i = 0; i < r.size; ++i) u_all[at(i)] = nodes[static_cast<std::size_t>(i)];

  for (int s = 0; s < r.count; ++s) {
    const ReleaseStep& step = r.steps[static_cast<std::size_t>(s)];
    if (step.k == 0.0)
      v.values[static_cast<std::size_t>(value_index(kind, step.END, step.release) - 1)] = 0.0;
  }
  if (relative != nullptr) {
    relative->clear();
    for (int s = 0; s < r.count; ++s) {
      const ReleaseStep& step = r.steps[static_cast<std::size_t>(s)];
      relative->push_back(
          {e.KNE(step.END), step.release, step.k, delta[static_cast<std::size_t>(s)]});
    }
  }
  if (!print) return v;

  print_lines(kind, v, p);
  if (f != nullptr) {
    const std::array<double, 12> forces = end_forces(kind, v);
    print_span_extremes(kind, XE, forces, *f);
  }
  for (int END = 1; END <= 2; ++END) {
    std::vector<OutItem> line{e.KNE(END)};
    for (int s = 0; s < r.count; ++s) {
      const ReleaseStep& step = r.steps[static_cast<std::size_t>(s)];
      if (step.END != END) continue;
      const std::string_view name = RELATIVE_NAMES[static_cast<std::size_t>(step.release - 1)];
      line.emplace_back(name.data(), 3);
      line.emplace_back(delta[static_cast<std::size_t>(s)]);
    }
    if (line.size() > 1) WRITE(UNIT_REPORT, F_RELEASE_RELATIVE, line);
  }
  return v;
}
