// The fixed-end forces of the loads on elements (STLA): for each load kind the forces a beam held
// fixed at both ends gets from its supports, the beam's end forces for all its loads of a load
// case in local and global axes, and the bending moments along its span.
// Bending in one plane of a beam is taken in the plane x-y: deflection v along local y, the
// end's rotation v', moments about local z counter-clockwise. The plane x-z is the same problem
// for w and w' = -(rotation about y), so that its moments change sign (beam_fixed_end_forces).
// The forces are those of the consistent loads turned round, f = -(integral of N(x)' p(x)), N
// the deflections of the unloaded beam under a unit end value: exact by reciprocity when N are
// the beam's own. For the Bernoulli beam these are Hermite's cubics; a shear-deformable beam of
// shear ratio phi = 12EI/(GA L^2) (beam_shear_ratio) has cubics of its own, and its end value
// is the rotation of the cross-section, not the slope of the deflection. A uniform load and a
// temperature give the same forces for every phi; a single force or moment and a trapezoid
// differ.
#pragma once

#include <array>
#include <span>

#include "elements/element_kinds.hpp"
#include "elements/plane_shapes.hpp"
#include "model/element_loads.hpp"
#include "model/load_case.hpp"
#include "model/model.hpp"

// The end forces of one plane of bending: transverse force and moment at end 1, then at end 2.
struct BendingEnds {
  double V1 = 0.0, M1 = 0.0, V2 = 0.0, M2 = 0.0;
};
// The end forces along the axis (or of torsion about it) at end 1 and end 2.
struct AxialEnds {
  double N1 = 0.0, N2 = 0.0;
};
// Both parts of one load component: along the beam or across it.
struct EndForces {
  AxialEnds axial;
  BendingEnds bending;
};

// The shape functions of a beam of length L and shear ratio phi at x: the deflection v for the
// end values (v1, rotation 1, v2, rotation 2), the cross-section's rotation (for phi = 0 the
// slope v'), and the linear ones for the axis. phi = 0: Hermite's, every operation as before.
struct ShapeValues {
  std::array<double, 4> N{};
  std::array<double, 4> slope{};
  std::array<double, 2> linear{};
};
inline ShapeValues shape_values(double L, double x, double phi) {
  const double r = x / L, r2 = r * r, r3 = r2 * r;
  ShapeValues s;
  s.linear = {1.0 - r, r};
  if (phi == 0.0) {
    s.N = {1.0 - 3.0 * r2 + 2.0 * r3, L * (r - 2.0 * r2 + r3), 3.0 * r2 - 2.0 * r3, L * (r3 - r2)};
    s.slope = {6.0 * (r2 - r) / L, 1.0 - 4.0 * r + 3.0 * r2, 6.0 * (r - r2) / L,
               3.0 * r2 - 2.0 * r};
    return s;
  }
  // Timoshenko's: v' minus the rotation is the constant shear strain of each unit end value.
  const double c = 1.0 / (1.0 + phi), h = 0.5 * phi;
  s.N = {c * (1.0 + phi - phi * r - 3.0 * r2 + 2.0 * r3),
         c * L * ((1.0 + h) * r - (2.0 + h) * r2 + r3), c * (phi * r + 3.0 * r2 - 2.0 * r3),
         c * L * (-h * r - (1.0 - h) * r2 + r3)};
  s.slope = {c * 6.0 * (r2 - r) / L, c * (1.0 + phi - (4.0 + phi) * r + 3.0 * r2),
             c * 6.0 * (r - r2) / L, c * (3.0 * r2 - (2.0 - phi) * r)};
  return s;
}

// A line load from q1 at a to q2 at b (a < b) along or across a beam of length L and shear
// ratio phi (the axial part does not depend on phi).
EndForces fixed_end_line_load(double L, double q1, double q2, double a, double b, double phi);
// A single force F at a along or across the beam (along: also a torque about the axis).
EndForces fixed_end_single_force(double L, double F, double a, double phi);
// A single moment M0 at a in the plane of bending (about local z, counter-clockwise).
BendingEnds fixed_end_single_moment(double L, double M0, double a, double phi);
// A temperature: alpha, the uniform change dT, the difference dTg across the section (face at
// +local axis minus face at -local axis) of depth h; EA and EI of that axis (EI unused when
// dTg = 0).
EndForces fixed_end_temperature(double EA, double EI, double alpha, double dT, double dTg,
                                double h);

// The axes of a beam or bar: its length, and the rows of lambda, the local axes in global
// components (a plane beam: x along it, y turned +90 degrees from x, z = global Z).
struct ElementAxes {
  double L = 0.0;
  Table<double, 3, 3> lambda;
};
ElementAxes element_axes(ElementKind kind, const ElementCoordinates& XE);

// Adds the fixed-end forces of one load on the element of the kind (a beam or a bar) to local,
// in the order of FixedEndForces::local.
void add_load_fixed_end_forces(ElementKind kind, const ElementAxes& axes, int IREF,
                               const ElementLoad& load, std::span<double> local);

// The consistent nodal shares of an even load over an isoparametric plane element (its
// self-weight per area): the integrals of its shape functions over it, node by node.
std::array<double, MAX_SHAPE_NODES> plane_weight_shares(PlaneShape shape,
                                                        const ElementCoordinates& XE);

// The fixed-end forces of the element at position p for its loads of a load case, the indices
// ELEMENT_LOAD_ORDER[first .. first + count - 1]; local and global axes.
FixedEndForces element_fixed_end_forces(int p, int first, int count);

// The extremes of the bending moments along a beam's span and where they are: for a plane beam
// MBZ, for a space beam MBY and MBZ. The internal moment is the one the end values give at the
// ends: minus the end's moment at end 1, the end's moment at end 2.
struct SpanExtremes {
  double max = 0.0, x_max = 0.0, min = 0.0, x_min = 0.0;
};
// The bending in the plane x-y (axis 2: MBZ) or x-z (axis 3: MBY) of the beam with end forces
// `ends` (its result values in the order of FixedEndForces::local) and its loads f of the case.
SpanExtremes span_extremes(ElementKind kind, const ElementAxes& axes, std::span<const double> ends,
                           const FixedEndForces& f, int axis);
// Writes the report line of the extremes of a loaded beam below its end forces.
void print_span_extremes(ElementKind kind, const ElementCoordinates& XE,
                         std::span<const double> ends, const FixedEndForces& f);
