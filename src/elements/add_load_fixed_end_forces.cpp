// add_load_fixed_end_forces: the fixed-end forces of one STLA load on a beam or bar, added to the
// element's local end forces (fixed_end_forces.hpp, in the order of FixedEndForces::local).
// Reads   the load's kind, direction and values; E, A, I (plane beam) or E, A, Iz, Iy (space
//         beam) of reference IREF, and its shear values (QREF).
// Holds   a load along a global axis is split along the local ones by lambda; its components
//         along x, y, z act along the axis, in the plane x-y and in the plane x-z. A moment's
//         components turn about x (torsion), y and z. The plane x-z is the plane x-y for w and
//         w' = -(rotation about y): a moment about y enters it turned round and its end moments
//         leave it so. Positions lie in 0..L (the input check allows a rounding beyond L).
//         A bar takes the temperature alone, along its axis. A shear-deformable beam takes the
//         forces of its own shape functions in each plane (fixed_end_forces.hpp); a temperature
//         holds its sections straight and unsheared, the same for every shear ratio.
#include <algorithm>

#include "elements/elements.hpp"
#include "elements/fixed_end_forces.hpp"

namespace {

// The places of the end values in `local`: the end's first value, and of each local axis the
// force and the moment about it (a plane beam: Fx Fy Mz; a space beam: Fx Fy Fz Mx My Mz).
struct EndLayout {
  int per_end;    // values per end
  int force[3];   // place of the force along x, y, z at end 1 (-1: none)
  int moment[3];  // place of the moment about x, y, z at end 1 (-1: none)
};
constexpr EndLayout PLANE{3, {0, 1, -1}, {-1, -1, 2}};
constexpr EndLayout SPACE{6, {0, 1, 2}, {3, 4, 5}};

void add_ends(std::span<double> local, int at, int per_end, double e1, double e2, double scale) {
  if (at < 0 || scale == 0.0) return;
  local[static_cast<std::size_t>(at)] += scale * e1;
  local[static_cast<std::size_t>(at + per_end)] += scale * e2;
}

// Bending of the plane x-y (axis 2) or x-z (axis 3) with the given scale.
void add_bending(std::span<double> local, const EndLayout& l, int axis, const BendingEnds& b,
                 double scale) {
  const int force = l.force[axis - 1];
  const int moment = l.moment[axis == 2 ? 2 : 1];
  const double turn = axis == 2 ? 1.0 : -1.0;  // My = -(moment of w')
  add_ends(local, force, l.per_end, b.V1, b.V2, scale);
  add_ends(local, moment, l.per_end, turn * b.M1, turn * b.M2, scale);
}

// The components along the local axes of a unit along the load's direction.
std::array<double, 3> components(const ElementAxes& axes, const ElementLoad& load) {
  std::array<double, 3> c{};
  const std::optional<LoadDirection> d = load_direction(load.direction);
  if (!d) return c;
  for (int k = 1; k <= 3; ++k)
    c[static_cast<std::size_t>(k - 1)] =
        d->local ? (k == d->axis ? 1.0 : 0.0) : axes.lambda(k, d->axis);
  return c;
}

// The shear ratio of the beam's bending in the plane x-y (axis 2) or x-z (axis 3).
double shear_ratio(ElementKind kind, int IREF, double L, int axis) {
  const bool space = kind == ElementKind::SpaceBeam;
  const double I = space ? M.REF(IREF, axis == 2 ? 5 : 6) : M.REF(IREF, 4);
  return beam_shear_ratio(M.REF(IREF, 2) * I, beam_shear_stiffness(kind, IREF, axis), L);
}

void add_temperature(const EndLayout& l, bool space, int IREF, const ElementLoad& load,
                     std::span<double> local) {
  const auto& v = load.values;
  const double E = M.REF(IREF, 2), A = M.REF(IREF, 3);
  const std::optional<LoadDirection> d = load_direction(load.direction);
  const int axis = d ? d->axis : 2;
  const double I = space ? M.REF(IREF, axis == 2 ? 5 : 6) : M.REF(IREF, 4);
  const EndForces f = fixed_end_temperature(E * A, E * I, v[0], v[1], v[2], v[3]);
  add_ends(local, l.force[0], l.per_end, f.axial.N1, f.axial.N2, 1.0);
  add_bending(local, l, axis, f.bending, 1.0);
}

}  // namespace

void add_load_fixed_end_forces(ElementKind kind, const ElementAxes& axes, int IREF,
                               const ElementLoad& load, std::span<double> local) {
  const LoadKind what = load_kind(load.kind);
  const auto& v = load.values;
  if (kind == ElementKind::Truss) {
    if (what != LoadKind::Temperature) return;
    const double N = M.REF(IREF, 2) * M.REF(IREF, 3) * v[0] * v[1];
    local[0] += N;
    local[1] -= N;
    return;
  }
  const bool space = kind == ElementKind::SpaceBeam;
  const EndLayout& l = space ? SPACE : PLANE;
  if (what == LoadKind::Temperature) {
    add_temperature(l, space, IREF, load, local);
    return;
  }
  const double L = axes.L;
  const LoadSpan span = load_span(load, L);
  const double a = std::clamp(span.a, 0.0, L), b = std::clamp(span.b, 0.0, L);
  const std::array<double, 3> c = components(axes, load);
  const double py = shear_ratio(kind, IREF, L, 2), pz = space ? shear_ratio(kind, IREF, L, 3) : 0.0;
  if (what == LoadKind::Moment) {
    const EndForces torsion = fixed_end_single_force(L, v[0], a, 0.0);
    add_ends(local, l.moment[0], l.per_end, torsion.axial.N1, torsion.axial.N2, c[0]);
    add_bending(local, l, 2, fixed_end_single_moment(L, v[0], a, py), c[2]);
    if (space) add_bending(local, l, 3, fixed_end_single_moment(L, -v[0], a, pz), c[1]);
    return;
  }
  const auto forces = [&](double phi) {
    return what == LoadKind::Force     ? fixed_end_single_force(L, v[0], a, phi)
           : what == LoadKind::Uniform ? fixed_end_line_load(L, v[0], v[0], a, b, phi)
                                       : fixed_end_line_load(L, v[0], v[1], a, b, phi);
  };
  const EndForces f = forces(py);
  add_ends(local, l.force[0], l.per_end, f.axial.N1, f.axial.N2, c[0]);
  add_bending(local, l, 2, f.bending, c[1]);
  if (space) add_bending(local, l, 3, pz == py ? f.bending : forces(pz).bending, c[2]);
}
