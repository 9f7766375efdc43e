// The isoparametric plane elements (6-node triangle, 4- and 8-node quadrilaterals): their shape
// functions, integration rules and Jacobian, shared by their stiffness, checks and stresses, and
// open to whatever else integrates over such an element (consistent nodal loads, areas).
// Node order (Gmsh's): the corners counter-clockwise, then the midside nodes, the one between
// corners 1 and 2 first. Natural coordinates: the triangle's (r, s) with corners (0,0), (1,0),
// (0,1); the quadrilaterals' (r, s) in [-1, 1]^2 with corners (-1,-1), (1,-1), (1,1), (-1,1).
#pragma once

#include <array>
#include <span>

#include "model/model.hpp"

enum class PlaneShape { Triangle6, Quad4, Quad8 };

inline constexpr int MAX_SHAPE_NODES = 8;

// The nodes and corners of a shape.
int shape_nodes(PlaneShape shape);
int shape_corners(PlaneShape shape);

// The shape functions N(i) of node i (index i-1) and their derivatives by r and s at (r, s).
struct ShapeAt {
  std::array<double, MAX_SHAPE_NODES> N{}, Nr{}, Ns{};
};
ShapeAt shape_at(PlaneShape shape, double r, double s);

// A point of an integration rule: natural coordinates and weight.
struct GaussPoint {
  double r, s, w;
};
// The stiffness rule: the triangle's 3 inner points (exact for a straight-sided element), 2x2
// Gauss for the 4-node and 3x3 for the 8-node quadrilateral.
std::span<const GaussPoint> stiffness_points(PlaneShape shape);
// The shape functions at the points of the stiffness rule, in its order: shape_at's values,
// formed once a shape and kept, since every element of the shape takes them again.
std::span<const ShapeAt> stiffness_shapes(PlaneShape shape);
// The points the corner stresses are extrapolated from: those of the stiffness rule (the 3x3
// points of the 8-node quadrilateral, whose stresses vary quadratically along each side).
std::span<const GaussPoint> stress_points(PlaneShape shape);
// Natural coordinates of node i (1-based) and of the centre.
std::array<double, 2> node_natural(PlaneShape shape, int i);
std::array<double, 2> centre_natural(PlaneShape shape);

// The Jacobian of (x, y) by (r, s) at a point: xr = dx/dr ..., det = xr*ys - xs*yr.
struct PlaneJacobian {
  double xr = 0.0, xs = 0.0, yr = 0.0, ys = 0.0, det = 0.0;
};
PlaneJacobian plane_jacobian(PlaneShape shape, const ShapeAt& at, const ElementCoordinates& XE);

// The derivatives of the shape functions by x and y at a point of Jacobian J (det not zero).
struct ShapeGradient {
  std::array<double, MAX_SHAPE_NODES> Nx{}, Ny{};
};
ShapeGradient shape_gradient(PlaneShape shape, const ShapeAt& at, const PlaneJacobian& J);

// The element's area, the stiffness rule's sum of |det J| times weight (exact for straight edges).
double plane_element_area(PlaneShape shape, const ElementCoordinates& XE);
