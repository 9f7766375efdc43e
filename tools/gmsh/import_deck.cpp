// The deck's limits and its text: the command file and the structure file, written by the
// deck writer in the reader's columns.
#include <algorithm>

#include "gmsh/import_parts.hpp"
#include "in_process/deck_writer.hpp"
#include "input/reader_state.hpp"
#include "model/model.hpp"

namespace gmshimport::parts {

// The program's limits, every one that is exceeded. The large mode has none but the numbers a
// free-field record carries.
void check_limits(const ImportedDeck& deck, bool large) {
  Faults over;
  if (large) {
    if (deck.NKN > FREE_INTEGER_LIMIT)
      over.push_back(std::to_string(deck.NKN) + " Knoten, höchstens " +
                     std::to_string(FREE_INTEGER_LIMIT));
    if (deck.NEL > FREE_INTEGER_LIMIT)
      over.push_back(std::to_string(deck.NEL) + " Elemente, höchstens " +
                     std::to_string(FREE_INTEGER_LIMIT));
    if (!over.empty())
      throw_if_any(over, "Das Netz überschreitet die Grenzen von tragwerk --ohne-grenzen:");
    return;
  }
  const Limits& L = LEGACY_LIMITS;
  if (deck.NDIM * deck.NKN > L.coordinate_values)
    over.push_back(std::to_string(deck.NKN) + " Knoten mit " + std::to_string(deck.NDIM) +
                   " Koordinaten: " + std::to_string(deck.NDIM * deck.NKN) +
                   " Koordinatenwerte, höchstens " + std::to_string(L.coordinate_values));
  if (deck.NGL > L.equations)
    over.push_back(std::to_string(deck.NGL) + " Gleichungen (NGL), höchstens " +
                   std::to_string(L.equations));
  if (deck.NBAND > L.band)
    over.push_back("Bandbreite " + std::to_string(deck.NBAND) +
                   " nach der Umnummerierung, höchstens " + std::to_string(L.band));
  if (deck.NREF > L.references)
    over.push_back(std::to_string(deck.NREF) + " Referenzen (Elementgruppen), höchstens " +
                   std::to_string(L.references));
  if (deck.NRB > L.boundary_entries)
    over.push_back(std::to_string(deck.NRB) + " gelagerte Knoten (RAND), höchstens " +
                   std::to_string(L.boundary_entries));
  if (deck.NBEL > L.load_records)
    over.push_back(std::to_string(deck.NBEL) + " Lastsätze (Knoten je Lastfall, BELA), höchstens " +
                   std::to_string(L.load_records));
  if (deck.NEL > MAX_ELEMENT_NUMBER)
    over.push_back(std::to_string(deck.NEL) + " Elemente, höchstens " +
                   std::to_string(MAX_ELEMENT_NUMBER));
  if (!over.empty()) throw_if_any(over, "Das Netz überschreitet die Grenzen von tragwerk:");
}

// The command file: the *DRU record with the flags, the *TYP record of the problem type.
std::string command_file(const ImportOptions& options, const DeckContent& c,
                         const ImportedDeck& deck) {
  return deck_writer::dru_record(options.flags) +
         deck_writer::typ_record(deck.NDIM, deck.NFG, c.types, c.FGNAME);
}

// The structure file, block by block; "*" marks the last record of each.
std::string structure_file(const Mesh& mesh, const ImportOptions& options, const DeckContent& c,
                           const ImportedDeck& deck) {
  using namespace deck_writer;
  std::string s;
  auto text = [&](const std::string& line) { s += keyword_line(line); };

  // Title and comments: no line may begin with a block keyword.
  const std::string title = options.title.empty() ? "AUS EINEM GMSH-NETZ" : options.title;
  const std::string key = title.substr(0, 4);
  const bool keyword_like = key == "KOOR" || key == "ELEM" || key == "REFE" || key == "RAND" ||
                            key == "BELA" || key == "ENDE";
  text((keyword_like ? " " : "") + title);
  text((deck.mesh_order ? "KNOTEN IN DER REIHENFOLGE DES NETZES ("
                        : "KNOTEN NACH KLEINER BANDBREITE NUMMERIERT (") +
       std::to_string(deck.NKN) + " KNOTEN, NBAND " + std::to_string(deck.NBAND) + ")");
  for (const auto& [name, numbers] : deck.marked) {
    std::string line = "MERKPUNKT " + name + ": KNOTEN";
    for (int n : numbers) line += " " + std::to_string(n);
    text(line);
  }

  // A block whose numbers need more than four columns in free-field records (--ohne-grenzen
  // only: the legacy limits keep every number within them). A block of node numbers goes by
  // the highest node, so that tragwerk-nummer can give any node any number in it.
  auto layout = [&](long long largest) {
    return options.large ? layout_for(largest) : Layout::Fixed;
  };
  auto keyword = [&](std::string_view word, std::string_view comment, Layout l) {
    s += l == Layout::Free ? keyword_line(word, l) : keyword_line(word, comment);
  };

  const Layout koor_layout = layout(deck.NKN);
  keyword("KOOR", "KNOTENKOORDINATEN", koor_layout);
  std::vector<const Point*> by_number(static_cast<std::size_t>(deck.NKN));
  for (const auto& [tag, n] : c.number)
    by_number[static_cast<std::size_t>(n - 1)] = &mesh.nodes.at(tag);
  for (std::size_t i = 0; i < by_number.size(); ++i)
    s += koor_record(i + 1 == by_number.size(), static_cast<int>(i) + 1,
                     std::span(by_number[i]->data(), static_cast<std::size_t>(deck.NDIM)),
                     koor_layout);

  const Layout elem_layout =
      layout(std::max<long long>(deck.NKN, static_cast<long long>(c.elements.size())));
  keyword("ELEM", "ELEMENTE", elem_layout);
  for (std::size_t i = 0; i < c.elements.size(); ++i) {
    const auto& [reference, tags] = c.elements[i];
    std::vector<int> nodes;
    for (std::size_t tag : tags) nodes.push_back(c.number.at(tag));
    s += elem_record(i + 1 == c.elements.size(), static_cast<int>(i) + 1, reference, nodes,
                     elem_layout);
  }

  for (const Group* g : c.element_groups)
    for (const auto& [code, reference] : g->reference)
      text("ZU REFERENZ " + std::to_string(reference) + ": " + g->label);
  const Layout refe_layout = layout(static_cast<long long>(c.references.size()));
  keyword("REFE", "REFERENZEN", refe_layout);
  for (std::size_t r = 0; r < c.references.size(); ++r)
    s += refe_record(r + 1 == c.references.size(), static_cast<int>(r) + 1, c.references[r].type,
                     c.references[r].values, refe_layout);

  // An entry's slots in the order of the names.
  std::map<int, std::map<int, double>> supports = c.supports;
  if (supports.empty()) supports[1];  // the block needs a record: an entry without slots
  const Layout rand_layout = layout(deck.NKN);
  keyword("RAND", "RANDBEDINGUNGEN", rand_layout);
  std::size_t i = 0;
  for (const auto& [node, values] : supports) {
    std::vector<std::pair<std::string, double>> slots;
    for (const auto& [slot, value] : values)
      slots.emplace_back(c.FGNAME[static_cast<std::size_t>(slot)], value);
    s += rand_entry(++i == supports.size(), node, slots, deck.NFG, rand_layout);
  }

  // Load records in ascending load cases: the program computes from the first one's on.
  std::map<std::pair<int, int>, std::vector<double>> loads = c.loads;
  if (loads.empty()) loads[{1, 1}].assign(c.FGNAME.size(), 0.0);  // load case 1 without load
  long long largest_load_number = deck.NKN;
  for (const auto& [lf_node, values] : loads)
    largest_load_number = std::max<long long>(largest_load_number, lf_node.first);
  const Layout bela_layout = layout(largest_load_number);
  keyword("BELA", "BELASTUNGEN", bela_layout);
  i = 0;
  for (const auto& [lf_node, values] : loads)
    s += bela_record(++i == loads.size(), lf_node.second, lf_node.first, values, bela_layout);

  // The self-weights, each for every reference (0).
  const auto& weights = options.self_weights;
  if (!weights.empty()) {
    const Layout eige_layout = layout(largest_load_number);
    keyword("EIGE", "EIGENGEWICHT", eige_layout);
    for (std::size_t k = 0; k < weights.size(); ++k)
      s += eige_record(k + 1 == weights.size(), weights[k].load_case, 0, weights[k].gamma,
                       weights[k].g, eige_layout);
  }
  s += keyword_line("ENDE");
  return s;
}

}  // namespace gmshimport::parts
