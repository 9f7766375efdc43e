// The envelope along the loaded beams: for each beam that has stations (the export's
// -schnittgroessen.csv) in one of the cases, the largest and the smallest value of each section
// force over its stations and the cases, with the case that governs and where (X from the first
// node); a case that does not load the beam counts with its two ends. The section forces take
// tragwerk-plot's signs, as the envelope at the ends does: the table's Q (QY) turned, so that
// Q = dM/dx; N, QZ, MT, MY, MZ as they are.
// Holds   a value within rounding noise of the largest of its section force along the case's
//         loaded beams (1e-9 of it) counts as 0, so that noise never governs; on a tie the first
//         case and the first station govern.
#include <algorithm>
#include <cmath>
#include <set>

#include "auswertung/auswertung.hpp"

namespace auswertung {

std::vector<SpanExtreme> span_envelope(const Results& r, const std::vector<Case>& cases) {
  const bool space = r.dofs.size() == 6;
  const std::vector<std::string> names =
      space ? std::vector<std::string>{"N", "QY", "QZ", "MT", "MY", "MZ"}
            : std::vector<std::string>{"N", "Q", "M"};
  std::set<int> elements;
  for (const Case& c : cases)
    for (const auto& [element, rows] : c.stations) elements.insert(element);
  std::vector<SpanExtreme> out;
  for (std::size_t j = 0; j < names.size(); ++j) {
    const double sign = j == 1 ? -1.0 : 1.0;
    std::vector<SpanExtreme> of_quantity;
    for (int element : elements) {
      SpanExtreme x;
      x.element = element;
      x.value = names[j];
      of_quantity.push_back(x);
    }
    for (const Case& c : cases) {
      std::vector<std::vector<Station>> rows;
      double largest = 0.0;
      for (int element : elements) {
        rows.push_back(stations_of(r, c, element));
        for (const Station& s : rows.back()) largest = std::max(largest, std::abs(s.values[j]));
      }
      for (std::size_t n = 0; n < rows.size(); ++n) {
        SpanExtreme& x = of_quantity[n];
        for (const Station& s : rows[n]) {
          const double v = is_noise(s.values[j], largest) ? 0.0 : sign * s.values[j];
          const bool first = x.max_case.empty();
          if (first || v > x.max) x.max = v, x.max_x = s.x, x.max_case = c.name;
          if (first || v < x.min) x.min = v, x.min_x = s.x, x.min_case = c.name;
        }
      }
    }
    out.insert(out.end(), of_quantity.begin(), of_quantity.end());
  }
  std::stable_sort(out.begin(), out.end(), [](const SpanExtreme& a, const SpanExtreme& b) {
    return a.element < b.element;
  });
  return out;
}

}  // namespace auswertung
