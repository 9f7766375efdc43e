// tragwerk-plot's isoparametric plane elements (codes 2, 3, 5): their rims through the midside
// nodes, the stresses at the nodes, and the pieces of a contour picture.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "plot/plot.hpp"

namespace plot {

using Planar = std::array<double, 2>;  // a point (x, y) of the plane

// The rim of a plane element in the plane, corner by corner: each side from its corner towards
// the next through its midside node, by the element's own map (per_side points a side; a side
// of the 4-node element and of a triangle is straight: one point). Not closed: the last point
// precedes the first corner.
std::vector<Planar> plane_outline(const Structure& s, const Element& e, int per_side);

// The stresses of the picture at the nodes: the components averaged over the isoparametric
// elements at a node — at a corner the element's corner value as the report prints it
// (extrapolated from its stress points), at a midside node the element's own stress there.
struct NodalStress {
  double sxx = 0.0, syy = 0.0, txy = 0.0;
  int elements = 0;  // 0 at nodes of no such element
};
std::vector<NodalStress> nodal_stresses(const Structure& s, const Translations& u);
// SIGMAXX, SIGMAYY, TAUXY or SIGV (von Mises of the averaged components).
double stress_value(const NodalStress& n, const std::string& component);

// A small triangle of an element cut into pieces, its corners in the plane and the value at
// each: the nodal values interpolated by the element's shape functions.
struct ValuedTriangle {
  std::array<Planar, 3> xy{};
  std::array<double, 3> v{};
};
// The element in n x n cells of its natural coordinates (a quadrilateral's cell in two
// triangles, a triangle's in n^2 triangles); node_values per node, node n at n-1.
std::vector<ValuedTriangle> subdivided(const Structure& s, const Element& e,
                                       const std::vector<double>& node_values, int n);

// The pieces of a triangle whose linear values lie in band b: between levels[b] and
// levels[b+1], the lowest band open below, the highest open above (levels ascending, at least
// two). A piece is a convex polygon.
struct BandPiece {
  int band = 0;
  std::vector<Planar> polygon;
};
std::vector<BandPiece> band_pieces(const ValuedTriangle& t, const std::vector<double>& levels);

// The bands of a contour picture.
inline constexpr int CONTOUR_BANDS = 10;

}  // namespace plot
