// The section forces along a beam that carries loads in a load case: at stations of its span,
// from its end forces and its loads by statics, for the export's table of them.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "elements/fixed_end_forces.hpp"

// The section forces at x: N, QY, QZ, MT, MY, MZ in the beam's local axes (a plane beam's N, Q
// and M are N, QY and MZ, the others zero). They are the forces and moments the part of the beam
// beyond x exerts on the part before it, the sign rule of the report's end forces at the second
// end: at x = 0 minus the end forces of the first end, at x = L those of the second end, and the
// bending moments those of the report's span line (sagging positive under a downward load on a
// plane beam). So dMZ/dx = -QY and dMY/dx = QZ.
struct SectionForceStation {
  double x = 0.0;
  std::array<double, 6> values{};
};

// The stations of the beam of the kind (PlaneBeam or SpaceBeam) with nodes XE, end forces `ends`
// (its result values in the order of FixedEndForces::local) and its loads f of the case: the
// eleven tenths of its length, the edges of its line loads and the places of the span line's
// extreme moments, in the order of x; at a single force or moment two stations, the one just
// before it and the one just after.
std::vector<SectionForceStation> section_force_stations(ElementKind kind,
                                                        const ElementCoordinates& XE,
                                                        std::span<const double> ends,
                                                        const FixedEndForces& f);
