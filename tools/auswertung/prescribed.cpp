// Prescribed displacements a combination multiplies. A value RAND prescribes stands whole in
// every load case (but where a settlement of the case, VERS, takes its place), so a combination
// carries it times the sum of the factors of the cases it stands in: a settlement of 10 mm in
// RAND becomes 28.9 mm in 1.35*LF1 + 1.5*LF2 + 0.04*LF3. That is seldom meant; a settlement
// belongs in a load case of its own (VERS), whose factor then scales it alone.
// Reads   Results::prescribed: from the deck when it was read (read_deck_loads), else guessed
//         from the export: a rigid support displaced by the same amount, not zero, in every load
//         case of the export counts as given in RAND (an export of one load case cannot tell it
//         from a settlement of that case).
// Returns the warning's text, empty when every prescribed value keeps its size (factor sum 1).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "auswertung/auswertung.hpp"

namespace auswertung {

namespace {

std::string short_number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v == 0.0 ? 0.0 : v);
  return text;
}

}  // namespace

void prescribed_from_export(Results& r) {
  for (const ReactionKey& key : r.reaction_keys) {
    if (key.dof != reaction_dof(key.dof)) continue;  // a spring's force
    const auto k =
        static_cast<std::size_t>(std::find(r.dofs.begin(), r.dofs.end(), key.dof) - r.dofs.begin());
    const double first = r.cases.front().displacements.at(key.node)[k];
    bool same = first != 0.0;
    for (const Case& c : r.cases)
      same = same && std::abs(c.displacements.at(key.node)[k] - first) <= 1e-12 * std::abs(first);
    bool listed = false;  // a support named by two entries counts once
    for (const Prescribed& p : r.prescribed)
      listed = listed || (p.node == key.node && p.dof == key.dof);
    if (same && !listed)
      r.prescribed.push_back({key.node, key.dof, first, std::vector<bool>(r.cases.size(), true)});
  }
}

std::string multiplied_prescribed(const Results& r, const Combination& c) {
  std::string list;
  for (const Prescribed& p : r.prescribed) {
    double sum = 0.0;
    for (const Term& t : c.terms)
      for (std::size_t i = 0; i < r.cases.size(); ++i)
        if (r.cases[i].name == t.load_case && p.in_case[i]) sum += t.factor;
    if (std::abs(sum - 1.0) <= 1e-9) continue;
    list += (list.empty() ? "" : ", ") + std::string("Knoten ") + std::to_string(p.node) + " " +
            p.dof + " " + short_number(p.value) + " wird " + short_number(sum * p.value) +
            " (Faktorsumme " + short_number(sum) + ")";
  }
  if (list.empty()) return {};
  return "Kombination " + c.name +
         " vervielfacht Verschiebungen, die RAND für jeden Lastfall vorgibt: " + list +
         "; eine Setzung gehört als Lastfall in VERS";
}

}  // namespace auswertung
