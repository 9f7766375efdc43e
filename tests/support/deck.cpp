/*
 * Turns a Deck's plain lists into the text of a command file and a structure file, leaving the
 * column layout of each record to the deck writer. The structure file is built block by block in a
 * fixed order, each block a keyword line followed by its records. The Deck is only read, so a test
 * may change a field and write the files again.
 */
#include "support/deck.hpp"

#include <span>

#include "in_process/deck_writer.hpp"

namespace testing_support {

using namespace deck_writer;

std::string field10(double v) { return real_field(v); }

std::string Deck::command_file(const std::string& six_flags) const {
  return dru_record(six_flags) + typ_record(ndim, nfg, type_codes, names);
}

// KOOR, ELEM, REFE, RAND and BELA are announced even when their lists are empty; the blocks after
// BELA appear only with entries.
std::string Deck::structure_file() const {
  std::string s = keyword_line("KOOR");
  // The comparison flags the last record of the block to the writer, and so do the loops below.
  // Only the first ndim coordinates are passed on.
  for (std::size_t i = 0; i < nodes.size(); ++i)
    s += koor_record(i + 1 == nodes.size(), nodes[i].number,
                     std::span(nodes[i].x.data(), static_cast<std::size_t>(ndim)));
  s += keyword_line("ELEM");
  for (std::size_t i = 0; i < elements.size(); ++i)
    s += elem_record(i + 1 == elements.size(), elements[i].number, elements[i].reference,
                     elements[i].nodes);
  // The same layout must go to the keyword line and to every record after it, since the keyword
  // announces how the records are written.
  const Layout refe = free_references ? Layout::Free : Layout::Fixed;
  s += keyword_line("REFE", refe);
  for (std::size_t i = 0; i < references.size(); ++i) {
    const DeckReference& r = references[i];
    const bool last = i + 1 == references.size();
    // values[0] is the type code and is passed separately, so the span holds the six properties
    // behind it.
    const auto values = std::span(r.values).subspan(1);
    // Looked up by reference number, not by position; a reference without an entry gets the plain
    // record.
    const auto q = shear.find(r.number);
    s += q == shear.end() ? refe_record(last, r.number, r.values[0], values, refe)
                          : refe_shear_entry(last, r.number, r.values[0], values, q->second, refe);
  }
  s += keyword_line("RAND");
  for (std::size_t i = 0; i < supports.size(); ++i)
    s += rand_entry(i + 1 == supports.size(), supports[i].node, supports[i].slots, nfg);
  s += keyword_line("BELA");
  // Always six components are stored, but only the first nfg are written.
  for (std::size_t i = 0; i < loads.size(); ++i)
    s += bela_record(i + 1 == loads.size(), loads[i].node, loads[i].load_case,
                     std::span(loads[i].components.data(), static_cast<std::size_t>(nfg)));
  if (!releases.empty()) s += keyword_line("GELE");
  for (std::size_t i = 0; i < releases.size(); ++i)
    s += gele_entry(i + 1 == releases.size(), releases[i].element, releases[i].end,
                    releases[i].slots, nfg);
  if (!springs.empty()) s += keyword_line("FEDE");
  for (std::size_t i = 0; i < springs.size(); ++i)
    s += fede_entry(i + 1 == springs.size(), springs[i].node, springs[i].slots, nfg);
  if (!element_loads.empty()) s += keyword_line("STLA");
  for (std::size_t i = 0; i < element_loads.size(); ++i) {
    const DeckElementLoad& l = element_loads[i];
    s += stla_record(i + 1 == element_loads.size(), l.element, l.load_case, l.kind, l.direction,
                     l.values);
  }
  s += keyword_line("ENDE");
  return s;
}

Deck two_beam_space_frame() {
  Deck d;
  d.ndim = 3;
  d.nfg = 6;
  d.type_codes = {9.0};
  d.names = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
  d.nodes = {{1, {0, 0, 0}}, {2, {0, 0, 300}}, {3, {400, 0, 300}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}};
  // Both beams share this one reference, whose leading 9 is the type code announced in type_codes.
  d.references = {{1, {9, 21000, 53.8, 0.3, 8356, 604, 20.1}}};
  d.supports = {
      {1, {{"UX", 0.0}, {"UY", 0.0}, {"UZ", 0.0}, {"RX", 0.0}, {"RY", 0.0}, {"RZ", 0.0}}}};
  return d;
}

}  // namespace testing_support
