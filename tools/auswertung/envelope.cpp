// Envelopes: for every value the largest and the smallest over the given cases, each with the
// case that governs; on a tie the earlier case governs.
#include "auswertung/auswertung.hpp"

namespace auswertung {

std::vector<Extreme> envelope_of(const std::vector<std::string>& names,
                                 const std::vector<std::vector<double>>& values) {
  std::vector<Extreme> out;
  if (names.empty()) return out;
  out.resize(values.front().size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = {values.front()[i], values.front()[i], names.front(), names.front()};
    for (std::size_t c = 0; c < names.size(); ++c) {
      const double v = values[c][i];
      if (v > out[i].max) out[i].max = v, out[i].max_case = names[c];
      if (v < out[i].min) out[i].min = v, out[i].min_case = names[c];
    }
  }
  return out;
}

namespace {

template <class Values>
std::vector<Extreme> envelope(const std::vector<Case>& cases, Values values) {
  std::vector<std::string> names;
  std::vector<std::vector<double>> all;
  for (const Case& c : cases) {
    names.push_back(c.name);
    all.push_back(values(c));
  }
  return envelope_of(names, all);
}

}  // namespace

std::vector<Extreme> element_envelope(const std::vector<Case>& cases) {
  return envelope(cases, [](const Case& c) { return c.element_values; });
}

std::vector<Extreme> reaction_envelope(const std::vector<Case>& cases) {
  return envelope(cases, [](const Case& c) { return c.reactions; });
}

}  // namespace auswertung
