// Envelopes: for every element result and reaction the largest and the smallest value over the
// given cases, each with the case that governs; on a tie the earlier case governs.
#include "auswertung/auswertung.hpp"

namespace auswertung {

namespace {

template <class Values>
std::vector<Extreme> envelope(const std::vector<Case>& cases, Values values) {
  std::vector<Extreme> out;
  if (cases.empty()) return out;
  out.resize(values(cases.front()).size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = {values(cases.front())[i], values(cases.front())[i], cases.front().name,
              cases.front().name};
    for (const Case& c : cases) {
      const double v = values(c)[i];
      if (v > out[i].max) out[i].max = v, out[i].max_case = c.name;
      if (v < out[i].min) out[i].min = v, out[i].min_case = c.name;
    }
  }
  return out;
}

}  // namespace

std::vector<Extreme> element_envelope(const std::vector<Case>& cases) {
  return envelope(cases,
                  [](const Case& c) -> const std::vector<double>& { return c.element_values; });
}

std::vector<Extreme> reaction_envelope(const std::vector<Case>& cases) {
  return envelope(cases, [](const Case& c) -> const std::vector<double>& { return c.reactions; });
}

}  // namespace auswertung
