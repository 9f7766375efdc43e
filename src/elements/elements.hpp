// Stiffness assembly: GESAMT and the element routines. Each element routine fills
// ElementStiffness in global axes, element degrees of freedom node by node; the assembly reads
// only the upper triangle of the square NKE*NFG wide.
#pragma once

#include "model/model.hpp"

void STAB(const ElementCoordinates& XE, double E, double A);
void DREI(const ElementCoordinates& XE, double t, double E, double nu);
void BALK2(const ElementCoordinates& XE, double E, double A, double I);
void BALK3(const ElementCoordinates& XE, double E, double A, double nu, double Iz, double Iy,
           double J);

// x to the power 0.5, bit for bit std::pow(x, 0.5) for every x (NaN of the same class), cheaper:
// the lengths of the elements and the diagonal of CHOLBA take it.
double power_half(double x);

// A bar's length and direction cosines; the z components count when NFG is 3 or 6 (a space
// truss, a plane frame whose third coordinates are zero, a space frame), else cz = 0.
struct BarGeometry {
  bool with_z = false;
  double L = 0.0;
  double cx = 0.0, cy = 0.0, cz = 0.0;
};
BarGeometry bar_geometry(const ElementCoordinates& XE);

// A space beam's length and local axes, the rows of lambda: x from the first end to the second,
// y horizontal (global Y for a beam parallel to Z), z = x cross y.
struct SpaceBeamAxes {
  double L = 0.0;
  Table<double, 3, 3> lambda;  // lambda(k,j) component j of local axis k
};
SpaceBeamAxes space_beam_axes(const ElementCoordinates& XE);

// XE(i,j) := coordinate j of node KNE(i) for the NKE nodes of an element (nodes of the
// structure, checked by the caller; NDIM 2 or 3); the rows and columns beyond keep what they held.
void load_element_coordinates(const ElementNodes& KNE, int NKE);

// The type code of reference n; 0.0, the code of no element, for a number that is not one.
double reference_type_code(int n);

// The element kinds, chosen by the type code of the reference in the order 4, 1, 9 (the beam by
// NFG), for the assembly and the element results alike.
enum class ElementKind { Truss, Triangle, PlaneBeam, SpaceBeam, Unsupported };
ElementKind element_kind(double type_code);

// Fills ElementStiffness by the routine of the kind, with XE and the values of reference n.
void element_stiffness(ElementKind kind, const ElementCoordinates& XE, int n);

// Fills ElementStiffness like element_stiffness and returns true, or returns false for an
// element whose arithmetic is undefined (zero length or area, a division by I, 1 - nu^2 or 1 + nu
// that is zero, a bar without area, a matrix value that is not finite): the assembly refuses it.
[[nodiscard]] bool checked_element_stiffness(ElementKind kind, const ElementCoordinates& XE, int n);
