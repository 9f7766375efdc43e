// The evaluation of an export and its combinations: equilibrium of every case, the element
// values shown (section forces or end forces), the combinations as shown, the envelopes.
// Reads   the load cases of results and e.combinations, e.end_forces.
// Writes  e.equilibrium, e.sections, e.shown, e.envelope_cases, e.elements, e.reactions and,
//         when the export has the section forces along loaded beams, e.span.
// Holds   the envelope runs over the combinations when there are any (the design situations),
//         else over the load cases, and over the values as shown: a value within rounding noise
//         is 0 there, so that noise never governs (on a tie the first case does).
#include "auswertung/auswertung.hpp"

namespace auswertung {

void evaluate(const Results& r, Evaluation& e) {
  for (const Case& c : r.cases) e.equilibrium.push_back(equilibrium(r, c));
  for (const Case& c : e.combinations) e.equilibrium.push_back(equilibrium(r, c));
  e.sections = section_table(r, e.end_forces);
  for (const Case& c : e.combinations) e.shown.push_back(shown(r, e.sections, c));

  e.envelope_cases = e.combinations.empty() ? &r.cases : &e.combinations;
  std::vector<std::string> names;
  std::vector<std::vector<double>> sections, reactions;
  for (const Case& c : *e.envelope_cases) {
    Shown s = shown(r, e.sections, c);
    names.push_back(c.name);
    sections.push_back(std::move(s.sections));
    reactions.push_back(std::move(s.reactions));
  }
  e.elements = envelope_of(names, sections);
  e.reactions = envelope_of(names, reactions);
  if (r.has_stations) e.span = span_envelope(r, *e.envelope_cases);
}

}  // namespace auswertung
