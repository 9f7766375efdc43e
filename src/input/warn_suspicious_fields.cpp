// warn_suspicious_fields: a fixed-column record that read without a fault, looked at for what the
// fixed columns let pass silently. Blanks inside a number are ignored, so "  4 5" reads 45; a
// number typed across the edge of two fields reads as two; columns between and after the fields
// are never read. Each is one warning; the values stay as the reader has always read them.
// Reads   the record as it stands, its FORMAT's fields, the items read (ELEM's node count),
//         NDIM and NFG (the fields a record uses), the previous node count of ELEM.
// Holds   the layouts the program's own deck writer makes never warn: numbers right-justified
//         in their fields, a field filled to its first column only by a number that also fills
//         its last, nothing outside the fields.
#include <algorithm>
#include <span>
#include <cctype>
#include <cstdint>
#include <string>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "input/input.hpp"
#include "input/input_notes.hpp"

namespace {

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool is_number(Edit kind) { return kind == Edit::I || kind == Edit::F || kind == Edit::E; }

// The character in column c, a blank beyond the end of the record.
char column(std::string_view record, int c) {
  return static_cast<std::size_t>(c) <= record.size() ? record[static_cast<std::size_t>(c - 1)]
                                                      : ' ';
}

std::string trimmed(std::string s) {
  s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Whether a field holds a blank between two of its characters, the columns beyond the end of
// the record taken as blanks: looked at without copying, since nearly every field has none.
bool has_inner_blank(std::string_view record, const RecordField& f) {
  int first = 0, last = 0;
  for (int c = f.first; c <= f.last(); ++c)
    if (column(record, c) != ' ') {
      if (first == 0) first = c;
      last = c;
    }
  for (int c = first; c < last; ++c)
    if (column(record, c) == ' ') return true;
  return false;
}

std::string without_blanks(std::string s) {
  std::erase(s, ' ');
  return s;
}

std::string columns_of(const RecordField& f) {
  return std::to_string(f.first) + (f.width > 1 ? "-" + std::to_string(f.last()) : "");
}

// The fields the block uses of those the READ filled, and what decides their number.
struct Used {
  std::size_t fields;
  std::string because;  // why the fields after them do not count
  bool counted = true;  // false: the record's count is a fault the report names already
};

Used used_fields(const ReaderState& S, std::string_view fmt, std::span<const InItem> items) {
  if (fmt == std::string_view(F_ELEM_RECORD)) {
    const int NKE = *items[3].i != 0 ? *items[3].i : S.previous_node_count;
    const std::string because = "das Element hat " + std::to_string(NKE) + " Knoten";
    if (items[0].t[0] == ELEM_CONTINUED) return {items.size(), because, 4 <= NKE && NKE <= 8};
    return {4 + static_cast<std::size_t>(std::clamp(NKE, 0, 3)), because, 1 <= NKE && NKE <= 3};
  }
  if (fmt == std::string_view(F_ELEM_CONTINUATION)) {
    // ELEM has taken the node count of the element's first record.
    const int NKE = S.previous_node_count;
    return {4 + static_cast<std::size_t>(std::clamp(NKE - 3, 0, 5)),
            "das Element hat " + std::to_string(NKE) + " Knoten", 4 <= NKE && NKE <= 8};
  }
  const std::string nfg = "NFG = " + std::to_string(M.NFG);
  if (fmt == std::string_view(F_RAND_RECORD))
    return {2 + 2 * static_cast<std::size_t>(std::min(M.NFG, 3)), nfg};
  if (fmt == std::string_view(F_RAND_CONTINUATION))
    return {1 + 2 * static_cast<std::size_t>(std::max(M.NFG - 3, 0)), nfg};
  if (fmt == std::string_view(F_KOOR_RECORD))
    return {items.size(), "NDIM = " + std::to_string(M.NDIM)};
  return {items.size(), nfg};
}

}  // namespace

void warn_suspicious_fields(ReaderState& S, std::string_view block, std::string_view fmt,
                            std::string_view record, std::span<const InItem> items) {
  // Made only for a record that is warned about: most records are not.
  const auto line = [&S] { return "Zeile " + std::to_string(S.NZEILE); };
  // An empty continuation record of RAND is an entry without slots 4 to 6, as the deck writer
  // writes it; any other empty record stands for a zero node or element.
  const bool blank = record.find_first_not_of(' ') == std::string_view::npos;
  if (blank && fmt == std::string_view(F_RAND_CONTINUATION)) return;
  if (blank) {
    hint_first_fault(S, line() + ": leere Zeile im Block " + std::string(block) +
                            ", als Satz mit lauter Nullen gelesen; Leerzeilen gehoeren "
                            "zwischen die Bloecke");
    return;
  }
  const std::vector<RecordField>& laid_out = record_fields(fmt, items.size());
  const std::size_t in_format = record_fields(fmt, SIZE_MAX).size();
  const Used used = used_fields(S, fmt, items);
  const std::span<const RecordField> fields(laid_out.data(),
                                            std::min(laid_out.size(), used.fields));

  // A number with blanks between its characters.
  for (const RecordField& f : fields) {
    if (!is_number(f.kind) || !has_inner_blank(record, f)) continue;
    const std::string text = trimmed(record_columns(record, f.first, f.last()));
    std::string parts;  // the pieces between the blanks, as if each were a number
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find(' ', at), text.size());
      parts += (parts.empty() ? "" : " und ") + text.substr(at, end - at);
      at = text.find_first_not_of(' ', end);
    }
    warn_about_record(S, line() + ", Spalten " + columns_of(f) + " (\"" + text +
                             "\"): Leerzeichen in der Zahl; gelesen als " + without_blanks(text) +
                             ", nicht als " + parts);
  }

  // Digits on both sides of the edge of two fields: the marker's column is never a digit, and
  // a number that starts in its field's first column ends in its last.
  for (std::size_t k = 0; k + 1 < fields.size(); ++k) {
    const RecordField& a = fields[k];
    const RecordField& b = fields[k + 1];
    if (a.last() + 1 != b.first || !is_digit(column(record, a.last())) ||
        !is_digit(column(record, b.first)) || !is_number(b.kind))
      continue;
    if (a.kind == Edit::A ? a.first != 1 : column(record, b.last()) != ' ') continue;
    const std::string left = trimmed(record_columns(record, a.first, a.last()));
    const std::string right = trimmed(record_columns(record, b.first, b.last()));
    warn_about_record(S, line() + ", Spalten " + columns_of(a) + " und " + columns_of(b) +
                             ": Ziffern an der Feldgrenze; gelesen als " + left + " und " + right +
                             ", nicht als " + left + right);
  }

  // Characters outside the fields used: between them and after the last.
  if (!used.counted) return;
  int from = 1;
  for (std::size_t k = 0; k <= fields.size(); ++k) {
    const bool after_last = k == fields.size();
    const int to = after_last ? static_cast<int>(record.size()) : fields[k].first - 1;
    int first = 0, last = 0;
    for (int c = from; c <= to; ++c)
      if (column(record, c) != ' ') {
        if (first == 0) first = c;
        last = c;
      }
    if (first != 0)
      warn_about_record(S, line() + ", Spalten " + std::to_string(first) + "-" +
                               std::to_string(last) + " (\"" + record_columns(record, first, last) +
                               "\"): Zeichen in Spalten, die der Satz nicht liest" +
                               (after_last && fields.size() < in_format ? " (" + used.because + ")"
                                                                        : std::string()));
    if (!after_last) from = fields[k].last() + 1;
  }
}
