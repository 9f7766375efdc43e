// The view transform: plane structures as they are, space structures axonometric (a parallel
// projection) from an azimuth and an elevation, Z up.
#include <cmath>
#include <numbers>

#include "plot/plot.hpp"

namespace plot {

Point project(const View& view, const Vec3& p) {
  if (!view.space) return {p[0], p[1]};
  const double az = view.azimuth * std::numbers::pi / 180.0;
  const double el = view.elevation * std::numbers::pi / 180.0;
  // Screen axes in structure axes: right lies in the X-Y plane, up is tilted back by EL;
  // right x up points at the viewer, so the picture is never mirrored.
  const Vec3 right{std::cos(az), std::sin(az), 0.0};
  const Vec3 up{-std::sin(az) * std::sin(el), std::cos(az) * std::sin(el), std::cos(el)};
  return {right[0] * p[0] + right[1] * p[1] + right[2] * p[2],
          up[0] * p[0] + up[1] * p[1] + up[2] * p[2]};
}

}  // namespace plot
