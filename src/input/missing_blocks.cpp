// note_skipped_line, hint_missing_blocks: a block keyword typed in lower case or misspelt makes
// the dispatcher skip it as a comment, and its data records after it; the report says only that
// a block is missing. The hint names the missing blocks and the line that was probably meant.
// Reads   columns 1-4 of the lines the dispatcher skipped; which blocks were started.
// Holds   a line looks like a keyword when it is the keyword in lower case, or differs from it
//         in one letter, or has two neighbouring letters swapped; *DRU and *TYP lines point to
//         the command file given as structure file.
#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

#include "input/input_notes.hpp"

namespace {

constexpr std::size_t MAX_LOOKALIKES = 32;

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

bool looks_like(std::string_view head, std::string_view keyword) {
  if (head == keyword) return false;
  const std::string u = upper(head);
  if (u == keyword) return true;
  int differ = 0;
  for (std::size_t k = 0; k < 4; ++k) differ += u[k] != keyword[k] ? 1 : 0;
  if (differ == 1) return true;
  for (std::size_t k = 0; k + 1 < 4; ++k) {
    std::string swapped = u;
    std::swap(swapped[k], swapped[k + 1]);
    if (swapped == keyword) return true;
  }
  return false;
}

bool is_command_record(std::string_view head) { return head == "*DRU" || head == "*TYP"; }

}  // namespace

void note_skipped_line(ReaderState& S, std::string_view record) {
  if (S.lookalikes.size() >= MAX_LOOKALIKES) return;
  const std::string head = record_columns(record, 1, 4);
  bool keep = is_command_record(upper(head));
  for (const std::string_view k : {"KOOR", "ELEM", "REFE", "RAND", "BELA"})
    keep = keep || looks_like(head, k);
  if (keep) S.lookalikes.push_back({S.NZEILE, head});
}

void hint_missing_blocks(ReaderState& S) {
  const std::pair<std::string_view, bool> blocks[] = {{"KOOR", S.koor_started},
                                                      {"ELEM", S.elem_started},
                                                      {"REFE", S.refe_started},
                                                      {"RAND", S.rand_started},
                                                      {"BELA", S.bela_started}};
  std::string missing;
  std::string meant;
  int count = 0;
  for (const auto& block : blocks) {
    const std::string_view keyword = block.first;
    if (block.second) continue;
    ++count;
    missing += (missing.empty() ? "" : ", ") + std::string(keyword);
    const std::string_view wanted = keyword;  // a structured binding is not captured by clang 14
    const auto line = std::find_if(S.lookalikes.begin(), S.lookalikes.end(),
                                   [&](const auto& l) { return looks_like(l.head, wanted); });
    if (meant.empty() && line != S.lookalikes.end())
      meant = "; Zeile " + std::to_string(line->line) + " \"" + line->head + "\" gemeint? " +
              "Schluesselwoerter stehen in Spalte 1-4 in Grossbuchstaben";
  }
  const bool none_started = count == static_cast<int>(std::size(blocks));
  const auto command = std::find_if(S.lookalikes.begin(), S.lookalikes.end(),
                                    [](const auto& l) { return is_command_record(upper(l.head)); });
  if (none_started && command != S.lookalikes.end())
    meant = "; Zeile " + std::to_string(command->line) + " beginnt mit \"" + command->head +
            "\": eine Befehlsdatei als Strukturdatei angegeben (vertauscht?)";
  if (meant.empty()) meant = "; Schluesselwoerter stehen in Spalte 1-4 in Grossbuchstaben";
  hint_first_fault(S, std::string(count == 1 ? "es fehlt der Block " : "es fehlen die Bloecke ") +
                          missing + meant);
}
