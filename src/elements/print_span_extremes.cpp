// print_span_extremes: the report line below the end forces of a beam loaded in the load case
// (fixed_end_forces.hpp): the largest and smallest bending moment along its span and where they
// are; a space beam's MBY and MBZ on one line.
#include "elements/fixed_end_forces.hpp"
#include "format/formats.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"

void print_span_extremes(ElementKind kind, const ElementCoordinates& XE,
                         std::span<const double> ends, const FixedEndForces& f) {
  const ElementAxes axes = element_axes(kind, XE);
  const SpanExtremes z = span_extremes(kind, axes, ends, f, 2);
  if (kind == ElementKind::PlaneBeam) {
    WRITE(UNIT_REPORT, F_SPAN_MOMENTS_PLANE, {z.max, z.x_max, z.min, z.x_min});
    return;
  }
  const SpanExtremes y = span_extremes(kind, axes, ends, f, 3);
  WRITE(UNIT_REPORT, F_SPAN_MOMENTS_SPACE,
        {OutItem("MAX", 3), y.max, y.x_max, OutItem("MIN", 3), y.min, y.x_min, OutItem("MAX", 3),
         z.max, z.x_max, OutItem("MIN", 3), z.min, z.x_min});
}
