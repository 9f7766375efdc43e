// export_has_load_case: a load case beyond the deck's is drawn from the export when the export
// has it (a combination of tragwerk-auswertung); the deck has no loads of its own for it, so the
// picture shows none.
#include "plot/export_load_case.hpp"

#include "auswertung/auswertung.hpp"

namespace plot {

bool export_has_load_case(const std::string& stem, int LF) {
  auswertung::Results r;
  if (!auswertung::read_results(stem, r).empty()) return true;
  for (const auswertung::Case& c : r.cases)
    if (c.name == "LF" + std::to_string(LF)) return true;
  return false;
}

}  // namespace plot
