// The loads on elements (STLA, EIGE) of the deck an export was computed from, as the forces
// they put on the nodes: the export holds the nodal loads of BELA only, while the end forces and
// the reactions hold every load.
// Reads   the deck with the program's own reader into M; per load case of the export its record
//         (load_case_of): the nodal loads, the fixed-end forces of its loaded elements, the
//         prescribed values with the settlements of the case (VERS).
// Writes  Case::element_loads of every case: per element and node the fixed-end forces turned
//         round, in
//         global axes, as the right-hand side takes them (so that they sum to the element loads'
//         resultant); Results::prescribed: the supports with a value RAND gives for every load
//         case and where a settlement of a case (VERS) stands in its place.
// Holds   the export must be the deck's: the same dimension, degrees of freedom, nodes at the
//         same coordinates, load cases the deck computes and its nodal loads summed per node
//         exactly as the export has them (the export writes each value so that it reads back).
// Stops   a file that cannot be read: tools::FileFault; a deck with input faults or an export of
//         another deck: the message (the reader's messages first), nothing else changed.
#include <string>

#include "auswertung/auswertung.hpp"
#include "common/deck_reader.hpp"
#include "common/files.hpp"
#include "solver/solver.hpp"

namespace auswertung {

namespace {

std::string dof_name(int k) {
  std::string name(M.FGNAME(k).c, 2);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  return name.empty() ? "FG" + std::to_string(k) : name;
}

// The deck's structure against the export's: a message naming the first difference.
std::string same_structure(const Results& r) {
  if (r.ndim != M.NDIM || static_cast<int>(r.dofs.size()) != M.NFG)
    return "Dimension oder Freiheitsgrade sind andere (" + std::to_string(M.NDIM) + " und " +
           std::to_string(M.NFG) + " in der Eingabe)";
  for (int k = 1; k <= M.NFG; ++k)
    if (r.dofs[static_cast<std::size_t>(k - 1)] != dof_name(k))
      return "Freiheitsgrad " + std::to_string(k) + " heißt in der Eingabe " + dof_name(k);
  if (static_cast<int>(r.nodes.size()) != M.NKN || r.nodes.rbegin()->first != M.NKN)
    return std::to_string(r.nodes.size()) + " Knoten statt " + std::to_string(M.NKN);
  for (const auto& [node, x] : r.nodes)
    for (int i = 1; i <= M.NDIM; ++i)
      if (x[static_cast<std::size_t>(i - 1)] != M.XKN(coordinate_index(node, i)))
        return "Knoten " + std::to_string(node) + " liegt in der Eingabe anders";
  return {};
}

std::map<int, std::vector<double>> nodal_loads(const LoadCase& lc) {
  std::map<int, std::vector<double>> sums;
  for (const NodalLoad& load : lc.nodal_loads) {
    auto [it, fresh] = sums.emplace(load.node, std::vector<double>(M.NFG, 0.0));
    for (int k = 1; k <= M.NFG; ++k)
      it->second[static_cast<std::size_t>(k - 1)] += load.values[static_cast<std::size_t>(k - 1)];
  }
  return sums;
}

std::map<std::pair<int, int>, std::vector<double>> element_loads(const LoadCase& lc) {
  std::map<std::pair<int, int>, std::vector<double>> sums;
  for (const FixedEndForces& f : lc.fixed_end_forces) {
    const ElementRecord& e = M.ELEMENTS[static_cast<std::size_t>(f.element - 1)];
    for (int i = 1; i <= e.NKE; ++i) {
      auto [it, fresh] = sums.emplace(std::pair(e.IEL, e.KNE(i)), std::vector<double>(M.NFG, 0.0));
      for (int k = 1; k <= M.NFG; ++k)
        it->second[static_cast<std::size_t>(k - 1)] -=
            f.values[static_cast<std::size_t>((i - 1) * M.NFG + k - 1)];
    }
  }
  return sums;
}

// The prescribed values RAND gives (not zero) and, by case, whether each stands in it.
void prescribed_values(const std::vector<LoadCase>& cases, Results& r) {
  for (std::size_t p = 0; p < cases.front().prescribed.size(); ++p) {
    const PrescribedValue& v = cases.front().prescribed[p];
    const double given = M.RBWERT(v.entry, v.slot);
    bool listed = false;  // a support two entries name counts once
    for (const Prescribed& q : r.prescribed)
      listed = listed || (q.node == v.node && q.dof == dof_name(v.dof));
    if (given == 0.0 || listed) continue;
    Prescribed out{v.node, dof_name(v.dof), given, {}};
    for (const LoadCase& lc : cases) out.in_case.push_back(lc.prescribed[p].value == given);
    r.prescribed.push_back(std::move(out));
  }
}

}  // namespace

std::string read_deck_loads(const DeckFiles& deck, Results& r, std::string& messages) {
  std::string commands, structure;
  std::string fault = tools::read_whole_file("Befehlsdatei", deck.commands, commands);
  if (fault.empty()) fault = tools::read_whole_file("Strukturdatei", deck.structure, structure);
  if (!fault.empty()) throw tools::FileFault(fault);
  const tools::DeckRead read =
      tools::read_deck_texts(commands, structure, deck.commands, deck.structure,
                             deck.large ? DeckMode::Large : DeckMode::Legacy);
  if (!read.ok) {
    messages = read.messages;
    return "die Eingabe " + deck.structure + " hat Fehler (Meldungen oben)";
  }
  const std::string other = "der Export gehört nicht zur Eingabe " + deck.structure + ": ";
  if (std::string f = same_structure(r); !f.empty()) return other + f;

  std::vector<LoadCase> cases;
  for (Case& c : r.cases) {
    const int LF = std::stoi(c.name.substr(2));
    if (LF < read.LF1 || LF > read.LFMAX)
      return other + "Lastfall " + std::to_string(LF) + " rechnet die Eingabe nicht";
    cases.push_back(load_case_of(LF, read.NBEL));
    if (nodal_loads(cases.back()) != c.loads)
      return other + "die Knotenlasten von Lastfall " + std::to_string(LF) + " sind andere";
    c.element_loads = element_loads(cases.back());
  }
  prescribed_values(cases, r);
  r.with_deck = true;
  return {};
}

}  // namespace auswertung
