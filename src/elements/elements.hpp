// The element routines: the stiffness of each kind, the checks of its sizes, its results. Each
// stiffness routine fills ElementStiffness in global axes, element degrees of freedom node by
// node; the assembly reads only the upper triangle of the square NKE*NFG wide. Each result
// routine reads the displacements of the load case it is handed and returns the values of its
// lines (ElementResult), printed when print.
#pragma once

#include <vector>

#include "elements/element_kinds.hpp"
#include "model/model.hpp"

void STAB(const ElementCoordinates& XE, double E, double A);
void DREI(const ElementCoordinates& XE, double t, double E, double nu);
// The beams take their shear stiffness G*A_Q (GAy: shear along local y, bending about z; GAz:
// along z); 0 is the Bernoulli beam, every operation as it always was.
void BALK2(const ElementCoordinates& XE, double E, double A, double I, double GAy);
void BALK3(const ElementCoordinates& XE, double E, double A, double nu, double Iz, double Iy,
           double J, double GAy, double GAz);
// The shear stiffness G*A_Q of beam reference n (kind PlaneBeam or SpaceBeam) for shear along
// local axis 2 (y) or 3 (z); 0 without the shear values of REFE's continuation.
double beam_shear_stiffness(ElementKind kind, int n, int axis);
// The shear ratio phi = 12 EI / (GA L^2) of a beam of length L; 0 when GA = 0.
double beam_shear_ratio(double EI, double GA, double L);
// The isoparametric plane-stress elements (plane_shapes.hpp gives their node order).
void DREI6(const ElementCoordinates& XE, double t, double E, double nu);
void VIER4(const ElementCoordinates& XE, double t, double E, double nu);
void VIER8(const ElementCoordinates& XE, double t, double E, double nu);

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

// The sizes each kind's formulas divide by, formed as its routines form them (so that an
// underflow to zero counts as zero): true when none is zero or overflows.
bool truss_sizes_usable(const ElementCoordinates& XE, int n);
bool triangle_sizes_usable(const ElementCoordinates& XE, int n);
bool plane_beam_sizes_usable(const ElementCoordinates& XE, int n);
bool space_beam_sizes_usable(const ElementCoordinates& XE, int n);
// The isoparametric plane elements': the corners' polygon has an area, 1 - nu^2 is not zero.
enum class PlaneShape;
bool plane_sizes_usable(PlaneShape shape, const ElementCoordinates& XE, int n);
// Whether the element is not distorted: det J of one sign at its integration points, not of the
// other at a corner, each midside node within a quarter of its edge from the edge's middle.
bool plane_shape_sound(PlaneShape shape, const ElementCoordinates& XE);

// One element's results from the displacements of the load case lc, with the values of its
// reference, printed as its result lines when print; p is the element's position in file E. The
// routines of the element-kind table's rows (ResultRoutine).
ElementResult SPA1(const ElementRecord& e, const ElementCoordinates& XE, int p, const LoadCase& lc,
                   bool print = true);
ElementResult SPA4(const ElementRecord& e, const ElementCoordinates& XE, int p, const LoadCase& lc,
                   bool print = true);
ElementResult SPA92(const ElementRecord& e, const ElementCoordinates& XE, int p, const LoadCase& lc,
                    bool print = true);
ElementResult SPA93(const ElementRecord& e, const ElementCoordinates& XE, int p, const LoadCase& lc,
                    bool print = true);

// The results of the beam at position p whose ends are released (released_beam_result.cpp):
// u_all the displacements lc hands out (every equation), changed and put back while it runs.
// relative, when given, takes for each release (end 1, then 2; NX..MZ) its end's node, the
// release, its spring and the relative displacement across it.
struct ReleasedValue {
  int node = 0;
  int release = 0;
  double stiffness = 0.0;
  double relative = 0.0;
};
ElementResult released_beam_result(ElementKind kind, const ElementRecord& e,
                                   const ElementCoordinates& XE, int p, std::span<double> u_all,
                                   const LoadCase& lc, bool print,
                                   std::vector<ReleasedValue>* relative = nullptr);
// The isoparametric plane elements' results, the routines of their rows: the centre's stresses,
// each corner's below them.
ElementResult plane_element_result(PlaneShape shape, ElementKind kind, const ElementRecord& e,
                                   const ElementCoordinates& XE, const LoadCase& lc, bool print);
