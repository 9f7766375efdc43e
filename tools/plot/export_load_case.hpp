// A load case that only the export has: the combinations tragwerk-auswertung writes as an export
// of their own (--export) are load cases numbered after the deck's.
#pragma once

#include <string>

namespace plot {

// Whether load case LF is in the export STAMM; true as well when the export cannot be read, so
// that its reading names the fault.
bool export_has_load_case(const std::string& stem, int LF);

}  // namespace plot
