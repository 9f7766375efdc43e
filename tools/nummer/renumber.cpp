// The renumbering of a deck: the element graph from what the program's reader made of the
// file, the new numbers from the band-width search, and the file's node fields rewritten in
// place. KOOR records move into the order of their new numbers; the "*" end marker stays on
// the block's last line.
#include "nummer/renumber.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "format/format.hpp"
#include "format/formats.hpp"
#include "input/input.hpp"
#include "input/reader_state.hpp"
#include "model/model.hpp"
#include "nummer/deck_text.hpp"

namespace nummer {

namespace {

// The node-number fields: first column and width.
constexpr int KOOR_NODE_COLUMN = 2, KOOR_NODE_WIDTH = 4;
constexpr int ELEM_NODE_COLUMN = 16, ELEM_NODE_WIDTH = 5;  // node k at 16 + 5 (k - 1)
constexpr int RAND_NODE_COLUMN = 2, RAND_NODE_WIDTH = 4;
constexpr int BELA_NODE_COLUMN = 2, BELA_NODE_WIDTH = 4;
constexpr int FEDE_NODE_COLUMN = 2, FEDE_NODE_WIDTH = 4;  // FEDE and VERS as RAND
constexpr int VERS_NODE_COLUMN = 2, VERS_NODE_WIDTH = 4;
// The node-number fields of the free-field records: the field after the mark.
constexpr int KOOR_NODE_FIELD = 1, ELEM_NODE_FIELD = 4, RAND_NODE_FIELD = 1, BELA_NODE_FIELD = 1;
constexpr int FEDE_NODE_FIELD = 1, VERS_NODE_FIELD = 1;
// The elements keep their numbers and their nodes' order, so that GELE (element, end) and STLA
// (element, distances from its first node) name the same element ends and places afterwards;
// EIGE names no node.

// Writes a new node number into a fixed or a free-field record; a number wider than its fixed
// columns cannot be written there (the large mode only: the block needs FREI).
void put_node(std::string& text, std::size_t line, int column, int width, int field, int value,
              const char* block) {
  if (is_free_record(text)) return put_free_number(text, field, value);
  if (static_cast<int>(std::to_string(value).size()) > width)
    throw RenumberFault("Zeile " + std::to_string(line + 1) + ": die neue Knotennummer " +
                        std::to_string(value) + " passt nicht in die Spalten " +
                        std::to_string(column) + "-" + std::to_string(column + width - 1) +
                        " des Blocks " + block + "; Abhilfe: den Block in Freiformat-Sätzen (" +
                        block + " FREI) schreiben");
  put_number(text, column, width, value);
}

std::vector<std::size_t> lines_of(const std::vector<DeckLine>& lines, StructureLine kind) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].kind == kind) found.push_back(i);
  return found;
}

// Each block once: a second block of the same name would be read over the first one.
void check_blocks_once(const std::vector<DeckLine>& lines) {
  std::map<std::string, int> seen;
  for (const DeckLine& line : lines)
    if (line.kind == StructureLine::Keyword && ++seen[line.text.substr(0, 4)] == 2)
      throw RenumberFault("Block " + line.text.substr(0, 4) +
                          " steht mehrfach in der Strukturdatei; so lässt sie sich nicht"
                          " umnummerieren");
}

// The node number of each KOOR record, read as the program reads it; every node 1..NKN once.
std::vector<int> koor_numbers(const std::vector<DeckLine>& lines,
                              const std::vector<std::size_t>& koor, int NKN) {
  std::vector<int> numbers;
  std::vector<bool> seen(static_cast<std::size_t>(NKN) + 1, false);
  for (std::size_t i : koor) {
    char marker = ' ';
    int KN = 0;
    double x[3];
    const InItem free_items[] = {marker, KN, x[0], x[1], x[2]};
    const bool readable =
        is_free_record(lines[i].text)
            ? convert_free_record(lines[i].text, free_items)
            : format_read_line(F_KOOR_RECORD, lines[i].text, {marker, KN}) == ReadResult::Ok;
    if (!readable || KN < 1 || KN > NKN)
      throw RenumberFault("Zeile " + std::to_string(i + 1) + ": Knotennummer in KOOR nicht lesbar");
    if (seen[static_cast<std::size_t>(KN)])
      throw RenumberFault("Knoten " + std::to_string(KN) + " steht mehrfach im Block KOOR (Zeile " +
                          std::to_string(i + 1) + "); jeder Knoten 1.." + std::to_string(NKN) +
                          " muss genau einmal stehen");
    seen[static_cast<std::size_t>(KN)] = true;
    numbers.push_back(KN);
  }
  for (int n = 1; n <= NKN; ++n)
    if (!seen[static_cast<std::size_t>(n)])
      throw RenumberFault("Knoten " + std::to_string(n) + " fehlt im Block KOOR");
  return numbers;
}

void check_node(int node, int NKN, const std::string& where) {
  if (node < 1 || node > NKN)
    throw RenumberFault(where + ": Knoten " + std::to_string(node) +
                        " steht nicht im Block KOOR (Knoten 1.." + std::to_string(NKN) + ")");
}

void check_count(std::size_t lines, int records, const char* block) {
  if (lines != static_cast<std::size_t>(records))
    throw RenumberFault(std::string("Block ") + block + ": " + std::to_string(lines) +
                        " Sätze gefunden, der Leser hat " + std::to_string(records) +
                        " gelesen; so lässt sich die Datei nicht umnummerieren");
}

}  // namespace

Renumbering renumber(const tools::DeckRead& read, std::string_view structure_text) {
  Renumbering r;
  r.NKN = M.NKN;
  r.NFG = M.NFG;
  r.NGL = M.NGL;

  // Which line is which record, checked against what the reader took from them.
  std::vector<DeckLine> lines = split_structure(structure_text, read.structure_lines);
  check_blocks_once(lines);
  const std::vector<std::size_t> koor = lines_of(lines, StructureLine::Koor);
  const std::vector<std::size_t> elem = lines_of(lines, StructureLine::Elem);
  const std::vector<std::size_t> rand = lines_of(lines, StructureLine::Rand);
  const std::vector<std::size_t> bela = lines_of(lines, StructureLine::Bela);
  const std::vector<int> koor_node = koor_numbers(lines, koor, M.NKN);
  check_count(elem.size(), static_cast<int>(read.elements.size()), "ELEM");
  check_count(rand.size(), M.NRB, "RAND");
  check_count(bela.size(), read.NBEL, "BELA");
  const std::vector<std::size_t> fede = lines_of(lines, StructureLine::Fede);
  const std::vector<std::size_t> vers = lines_of(lines, StructureLine::Vers);
  check_count(fede.size(), static_cast<int>(M.FEDE.size()), "FEDE");
  check_count(vers.size(), static_cast<int>(M.VERS.size()), "VERS");
  std::vector<ElementNodeList> graph;
  for (const DeckElement& e : read.elements) {
    for (int k : e.nodes) check_node(k, M.NKN, "Element " + std::to_string(e.number));
    graph.push_back(e.nodes);
  }
  for (int i = 1; i <= M.NRB; ++i)
    check_node(M.RBKN(i), M.NKN, "Randbedingung " + std::to_string(i));
  for (int i = 1; i <= read.NBEL; ++i)
    check_node(M.BLKN(i), M.NKN, "Belastung " + std::to_string(i));
  for (std::size_t i = 0; i < M.FEDE.size(); ++i)
    check_node(M.FEDE[i].KN, M.NKN, "Federlager " + std::to_string(i + 1));
  for (std::size_t i = 0; i < M.VERS.size(); ++i)
    check_node(M.VERS[i].KN, M.NKN, "Setzung " + std::to_string(i + 1));

  // The band before and after.
  r.D_before = largest_difference(graph, identity_numbering(M.NKN));
  const Numbering best = best_numbering(M.NKN, graph);
  const int D_best = largest_difference(graph, best);
  r.NBAND_before = band_width(r.D_before, M.NFG);
  r.reduced = D_best < r.D_before;
  r.D_after = r.reduced ? D_best : r.D_before;
  r.NBAND_after = band_width(r.D_after, M.NFG);
  if (!r.reduced) {
    r.new_of_old = identity_numbering(M.NKN);
    r.structure = std::string(structure_text);
    return r;
  }
  r.new_of_old = best;
  auto renumbered = [&](int old) { return best[static_cast<std::size_t>(old)]; };

  // Node fields of ELEM, RAND, BELA, FEDE and VERS in place.
  // A fixed record holds nodes 1 to 3, its continuation (the line after it) nodes 4 on.
  for (std::size_t e = 0; e < elem.size(); ++e) {
    const std::vector<int>& nodes = read.elements[e].nodes;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      std::size_t at = elem[e];
      int place = static_cast<int>(k);
      if (!is_free_record(lines[at].text) && k >= ELEM_RECORD_NODES) {
        at = elem[e] + 1;
        place -= ELEM_RECORD_NODES;
        if (at >= lines.size() || lines[at].kind != StructureLine::ElemContinuation)
          throw RenumberFault("Zeile " + std::to_string(elem[e] + 1) +
                              ": Element ohne seinen Folgesatz; so lässt sich die Datei nicht"
                              " umnummerieren");
      }
      put_node(lines[at].text, at, ELEM_NODE_COLUMN + ELEM_NODE_WIDTH * place, ELEM_NODE_WIDTH,
               ELEM_NODE_FIELD + static_cast<int>(k), renumbered(nodes[k]), "ELEM");
    }
  }
  for (std::size_t i = 0; i < rand.size(); ++i)
    put_node(lines[rand[i]].text, rand[i], RAND_NODE_COLUMN, RAND_NODE_WIDTH, RAND_NODE_FIELD,
             renumbered(M.RBKN(static_cast<int>(i) + 1)), "RAND");
  for (std::size_t i = 0; i < bela.size(); ++i)
    put_node(lines[bela[i]].text, bela[i], BELA_NODE_COLUMN, BELA_NODE_WIDTH, BELA_NODE_FIELD,
             renumbered(M.BLKN(static_cast<int>(i) + 1)), "BELA");
  for (std::size_t i = 0; i < fede.size(); ++i)
    put_node(lines[fede[i]].text, fede[i], FEDE_NODE_COLUMN, FEDE_NODE_WIDTH, FEDE_NODE_FIELD,
             renumbered(M.FEDE[i].KN), "FEDE");
  for (std::size_t i = 0; i < vers.size(); ++i)
    put_node(lines[vers[i]].text, vers[i], VERS_NODE_COLUMN, VERS_NODE_WIDTH, VERS_NODE_FIELD,
             renumbered(M.VERS[i].KN), "VERS");

  // KOOR records in the new order; the markers keep their places, so "*" ends the block.
  std::vector<std::string> records(koor.size());
  std::vector<char> markers(koor.size());
  for (std::size_t p = 0; p < koor.size(); ++p) {
    std::string text = lines[koor[p]].text;
    put_node(text, koor[p], KOOR_NODE_COLUMN, KOOR_NODE_WIDTH, KOOR_NODE_FIELD,
             renumbered(koor_node[p]), "KOOR");
    markers[p] = text[0];
    records[static_cast<std::size_t>(renumbered(koor_node[p]) - 1)] = text;
  }
  for (std::size_t p = 0; p < koor.size(); ++p) {
    records[p][0] = markers[p];
    lines[koor[p]].text = records[p];
  }

  r.structure = join_lines(lines);
  return r;
}

std::string numbering_table(const Numbering& new_of_old) {
  std::string s = "   ALT   NEU\n";
  char buf[32];
  for (std::size_t n = 1; n < new_of_old.size(); ++n) {
    std::snprintf(buf, sizeof buf, "%6zu%6d\n", n, new_of_old[n]);
    s += buf;
  }
  return s;
}

std::string summary(const Renumbering& r) {
  std::ostringstream s;
  auto row = [&](const char* label, int D, int NBAND) {
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "%-8s größte Differenz %4d, Bandbreite NBAND %4d, NGL·NBAND²/2 = %lld\n", label,
                  D, NBAND, static_cast<long long>(band_work(r.NGL, NBAND)));
    s << buf;
  };
  s << "Knoten NKN " << r.NKN << ", Gleichungen NGL " << r.NGL << ", Freiheitsgrade je Knoten NFG "
    << r.NFG << "\n";
  row("vorher:", r.D_before, r.NBAND_before);
  row("nachher:", r.D_after, r.NBAND_after);
  return s.str();
}

}  // namespace nummer
