// End releases of a beam: the released local end forces of its GELE entries as directions in the
// element's degrees of freedom, the static condensation of its matrix for them, and the element
// ends' displacements recovered from the nodes'. A released force r of end e is a direction d
// (a unit vector in the element's degrees of freedom, global axes: a row of the beam's rotation
// at that end) along which the element end may move by delta relative to its node, held by a
// spring of stiffness k between them (k = 0: not held, a full release). Minimising the energy
// over delta, one release after the other, is the static condensation
//     K := K - g g' / p,   g = K d,   p = d'K d + k,
// and delta = -g'w / p for the displacements w of the element's degrees of freedom with the
// later releases' deltas added: the ends' displacements are the nodes' plus each d times delta.
// Loads on the beam give fixed-end forces f, condensed by the same steps (f := f - g d'f / p),
// and delta = -(g'w + d'f) / p.
#pragma once

#include <array>
#include <span>

#include "elements/element_kinds.hpp"
#include "model/model.hpp"

// d and g hold the element's size degrees of freedom; the entries beyond are not set (a beam's
// steps are made and condensed once or twice an element, and zeroing them all cost more than
// the condensation).
struct ReleaseStep {
  int END = 0;                             // 1 or 2
  int release = 0;                         // r, 1..6: NX, QY, QZ, MX, MY, MZ
  double k = 0.0;                          // the spring between end and node; 0 a full release
  std::array<double, MAX_ELEMENT_DOFS> d;  // the released direction (element_releases sets it)
  std::array<double, MAX_ELEMENT_DOFS> g;  // K d of the matrix this step condensed (condense_)
  double p = 0.0;                          // d'K d + k of that matrix
};

struct ElementReleases {
  int size = 0;   // the element's degrees of freedom, NKE*NFG
  int count = 0;  // steps used
  std::array<ReleaseStep, MAX_ELEMENT_DOFS> steps;
};

// The releases of the beam at position p of the element list (ends 1, then 2; in each the order
// NX, QY, QZ, MX, MY, MZ), with the directions of its axes at XE; count 0 for a beam without.
ElementReleases element_releases(ElementKind kind, const ElementCoordinates& XE, int p);

// ElementStiffness (its upper triangle, size wide) condensed for the releases, the steps'
// g and p kept for the recovery. False, and the matrix left half condensed, when a full release
// finds no stiffness along its direction (p below 1e-10 of d'K d before any release): the
// element is a mechanism in itself.
[[nodiscard]] bool condense_releases(ElementReleases& r);

// The fixed-end forces f of the beam's loads (global axes, its degrees of freedom, held fixed at
// both ends) condensed with the same steps: f := f - g (d'f) / p in the steps' order, the forces
// the released beam puts on its nodes; along(s) := d'f of step s before its update.
void condense_fixed_end_forces(const ElementReleases& r, std::span<double> f,
                               std::span<double> along);

// The displacements of the element's degrees of freedom (the nodes', size of them) turned into
// those of its ends; delta(s) := the displacement of step s's end relative to its node. With
// loads on the beam, along holds condense_fixed_end_forces' d'f of each step (empty: no loads):
// delta = -(g'w + d'f) / p.
void release_end_displacements(const ElementReleases& r, std::span<double> u,
                               std::span<double> delta, std::span<const double> along = {});
