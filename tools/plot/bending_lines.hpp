// tragwerk-plot's bending lines: the deformed shape of a beam between its nodes, from its ends'
// motion, with the deflection of a loaded span and of shear where the beam has them.
#pragma once

#include <array>
#include <vector>

#include "plot/plot.hpp"

namespace plot {

// The points of a beam's bending line from its end translations u1, u2 and rotations r1, r2
// (structure axes, rotation vectors: the tangent turns by r x axis), times the scale: the
// axial part linear, the transverse part the cubic Hermite polynomial of the end values and
// slopes, at `points` equally spaced stations.
std::vector<Vec3> bending_line(const Vec3& a, const Vec3& b, const Vec3& u1, const Vec3& r1,
                               const Vec3& u2, const Vec3& r2, double scale, int points);

// The bending line of a shear-deformable beam without loads between its nodes, from its end
// translations and its sections' rotations: Timoshenko's cubics across local_y and local_z with
// the ratios phi = 12 EI / (G A_Q L^2) of each plane (0: bending_line's cubic in that plane).
std::vector<Vec3> shear_bending_line(const Vec3& a, const Vec3& b, const Vec3& u1, const Vec3& r1,
                                     const Vec3& u2, const Vec3& r2, double scale,
                                     const Vec3& local_y, const Vec3& local_z, double phi_y,
                                     double phi_z, int points);

// The bending line of a plane beam with loads between its nodes: its end translations u1, u2
// and rotations rz1, rz2 and the deflection of the loaded span from the curvature M/EI between
// the stations (x from the first node, M sagging positive, in the order of x), at `points` even
// stations and at every station of `moments`; bending_line's cubic when there are none.
std::vector<Vec3> loaded_bending_line(const Vec3& a, const Vec3& b, const Vec3& u1, double rz1,
                                      const Vec3& u2, double rz2, double scale,
                                      const std::vector<std::array<double, 2>>& moments, double EI,
                                      int points);
// The same for a beam in space: translations u, rotation vectors r (structure axes), the
// stations' MZ (bending across local_y, stiffness EIz) and MY (across local_z, EIy); a shear
// beam's shear stiffnesses G A_Qy and G A_Qz add the shear deflection of QY and QZ (0: rigid).
std::vector<Vec3> loaded_bending_line(const Vec3& a, const Vec3& b, const Vec3& u1, const Vec3& r1,
                                      const Vec3& u2, const Vec3& r2, double scale,
                                      const std::vector<Station>& stations, double EIz, double EIy,
                                      const Vec3& local_y, const Vec3& local_z, int points,
                                      double GAy = 0.0, double GAz = 0.0);

// The translations and rotations of a beam's ends (structure axes): its nodes', with the
// relative motion of a released end (local axes) added.
struct BeamEnds {
  Vec3 u1, r1, u2, r2;
};
BeamEnds beam_ends(const Structure& s, const Element& e, const Translations& u,
                   const std::vector<Vec3>& r, const ReleasedEnds& released);

}  // namespace plot
