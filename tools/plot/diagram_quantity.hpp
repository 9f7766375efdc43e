// The section forces a diagram can show, one row each: where its values come from in the
// report's end forces and in the export's stations, and in which plane of the member it is drawn.
#pragma once

#include <array>
#include <string_view>

namespace plot {

struct DiagramQuantity {
  std::string_view name;   // as --schnittgroesse takes it
  char family;             // 'N' a force along, 'Q' a shear, 'M' a moment (noise, legend)
  std::string_view plane;  // the end force of a plane beam, empty where it has none
  std::string_view space;  // the end force of a space beam
  double first_end;        // the section force at the first end is first_end times its end
                           // force, at the second end minus that (the report's end forces act
                           // on the element)
  int station;             // the column of Station::values (N QY QZ MT MY MZ)
  double station_sign;     // the diagram's value is station_sign times the station's
  int axis;                // the local axis the ordinates lie along: 2 y, 3 z
  double side;             // a positive value is drawn towards +axis (1) or -axis (-1)
};

// Q is dM/dx in the member's x-y plane (QY = dMZ/dx) and QZ dMY/dx in its x-z plane; M (MZ)
// lies on the tension side, the side of -y for a positive value, MY on the side of +z; N and MT
// on the side of +y.
inline constexpr std::array<DiagramQuantity, 8> DIAGRAM_QUANTITIES{{
    {"N", 'N', "FLAENGS", "FLAENGS", -1.0, 0, 1.0, 2, 1.0},
    {"Q", 'Q', "FQUER", "FQUERY", 1.0, 1, -1.0, 2, 1.0},
    {"M", 'M', "MBZ", "MBZ", -1.0, 5, 1.0, 2, -1.0},
    {"QY", 'Q', "", "FQUERY", 1.0, 1, -1.0, 2, 1.0},
    {"QZ", 'Q', "", "FQUERZ", -1.0, 2, 1.0, 3, 1.0},
    {"MT", 'M', "", "MTORS", -1.0, 3, 1.0, 2, 1.0},
    {"MY", 'M', "", "MBY", -1.0, 4, 1.0, 3, 1.0},
    {"MZ", 'M', "", "MBZ", -1.0, 5, 1.0, 2, -1.0},
}};

inline const DiagramQuantity* diagram_quantity(std::string_view name) {
  for (const DiagramQuantity& q : DIAGRAM_QUANTITIES)
    if (q.name == name) return &q;
  return nullptr;
}

}  // namespace plot
