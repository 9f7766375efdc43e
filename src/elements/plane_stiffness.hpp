// The stiffness and stresses of the isoparametric plane-stress elements, in the terms their
// routines share: the elasticity matrix of plane stress and the block of two nodes' gradients.
#pragma once

#include <array>

#include "elements/plane_shapes.hpp"
#include "model/model.hpp"

// Plane stress: sigma = D eps, D = E/(1-nu^2) [1 nu 0; nu 1 0; 0 0 (1-nu)/2]; eps = (exx, eyy,
// gxy).
struct PlaneElasticity {
  double d11, d12, d33;  // D(1,1) = D(2,2), D(1,2), D(3,3)
};
PlaneElasticity plane_elasticity(double E, double nu);

// The 2x2 block w * Ba' D Bb of two nodes (or modes) with gradients (ax, ay) and (bx, by):
// uu, uv (u of a, v of b), vu, vv.
struct PairBlock {
  double uu, uv, vu, vv;
};
inline PairBlock pair_block(const PlaneElasticity& D, double w, double ax, double ay, double bx,
                            double by) {
  return {w * (D.d11 * ax * bx + D.d33 * ay * by), w * (D.d12 * ax * by + D.d33 * ay * bx),
          w * (D.d12 * ay * bx + D.d33 * ax * by), w * (D.d11 * ay * by + D.d33 * ax * bx)};
}

// ElementStiffness := t * integral of B' D B over the element, by the stiffness rule of the
// shape, the upper triangle of the leading 2*nodes square (element index 2p-1 the u of node p,
// 2p its v). Either orientation of the corners: |det J| weights the points.
void isoparametric_stiffness(PlaneShape shape, const ElementCoordinates& XE, double t, double E,
                             double nu);

// The stresses of one point and their equivalent (von Mises) stress.
struct PlaneStress {
  double sxx = 0.0, syy = 0.0, txy = 0.0, sv = 0.0;
};
PlaneStress plane_stress_of(const PlaneElasticity& D, double exx, double eyy, double gxy);

// The 4-node quadrilateral's incompatible bending modes (Wilson's, in Taylor's QM6 form): for the
// element's nodal displacements ue (u1 v1 u2 v2 ...), the amplitudes of the four modes
// (u and v of 1-r^2, then u and v of 1-s^2) that the condensed stiffness eliminated.
std::array<double, 4> qm6_modes(const ElementCoordinates& XE, double E, double nu,
                                const std::array<double, 2 * MAX_SHAPE_NODES>& ue);
// The gradients of the modes 1-r^2 and 1-s^2 at (r, s), QM6's: by the centre's Jacobian J0,
// scaled by det J0 / det J, so that each integrates to zero over any element.
struct ModeGradient {
  std::array<double, 2> Nx, Ny;
};
ModeGradient qm6_mode_gradient(const PlaneJacobian& J0, const PlaneJacobian& J, double r, double s);

// The stress field of one element: what plane_stress_at needs at every point, made once.
struct PlaneStressField {
  PlaneShape shape;
  ElementCoordinates XE;
  PlaneElasticity D;
  std::array<double, 2 * MAX_SHAPE_NODES> ue;  // u1 v1 u2 v2 ..., element node order
  std::array<double, 4> modes;                 // the 4-node element's bending modes, else 0
  PlaneJacobian J0;                            // the Jacobian at the centre
};
PlaneStressField plane_stress_field(PlaneShape shape, const ElementCoordinates& XE, double E,
                                    double nu, const std::array<double, 2 * MAX_SHAPE_NODES>& ue);
// The element's own stresses at the natural point (r, s), from the strains of its displacements.
PlaneStress plane_stress_at(const PlaneStressField& field, double r, double s);

// The stresses of an element at its centre and its corners (extrapolated from the stress points),
// from its nodal displacements ue.
struct PlaneElementStresses {
  PlaneStress centre;
  std::array<PlaneStress, 4> corners;
  int corner_count = 0;
};
PlaneElementStresses plane_element_stresses(PlaneShape shape, const ElementCoordinates& XE,
                                            double E, double nu,
                                            const std::array<double, 2 * MAX_SHAPE_NODES>& ue);

// The stresses of an element at each of its nodes, from its nodal displacements ue: at the
// corners those the report prints (extrapolated, plane_element_stresses), at the midside nodes
// the element's own stresses there (plane_stress_at); the nodes in the element's order.
std::array<PlaneStress, MAX_SHAPE_NODES> plane_node_stresses(
    PlaneShape shape, const ElementCoordinates& XE, double E, double nu,
    const std::array<double, 2 * MAX_SHAPE_NODES>& ue);
