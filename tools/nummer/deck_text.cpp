// The line scan of the structure file: the same block grammar as the program's reader, so that
// every line is known as the record the reader takes it for.
#include "nummer/deck_text.hpp"

#include <stdexcept>

namespace nummer {

namespace {

// Columns 1-4 as the reader sees them: a shorter line reads as if padded with blanks.
std::string keyword_of(const std::string& text) {
  std::string k = text.substr(0, 4);
  k.resize(4, ' ');
  return k;
}

RecordKind record_kind_of(const std::string& keyword) {
  if (keyword == "KOOR") return RecordKind::Koor;
  if (keyword == "ELEM") return RecordKind::Elem;
  if (keyword == "REFE") return RecordKind::Refe;
  if (keyword == "RAND") return RecordKind::Rand;
  if (keyword == "BELA") return RecordKind::Bela;
  return RecordKind::Text;
}

bool ends_block(const DeckLine& line) { return !line.text.empty() && line.text[0] == '*'; }

}  // namespace

std::vector<DeckLine> scan_structure(std::string_view file, int NFG) {
  // The lines, their ends kept apart.
  std::vector<DeckLine> lines;
  std::size_t start = 0;
  while (start < file.size()) {
    const std::size_t nl = file.find('\n', start);
    DeckLine line;
    if (nl == std::string_view::npos) {
      line.text = std::string(file.substr(start));
      start = file.size();
    } else {
      line.text = std::string(file.substr(start, nl - start));
      line.end = "\n";
      start = nl + 1;
    }
    if (!line.text.empty() && line.text.back() == '\r') {
      line.text.pop_back();
      line.end = "\r" + line.end;
    }
    lines.push_back(std::move(line));
  }

  // The dispatcher: keyword lines open blocks, whose records run up to the marked one.
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::string keyword = keyword_of(lines[i].text);
    if (keyword == "ENDE") {
      lines[i].kind = RecordKind::Keyword;
      break;
    }
    const RecordKind kind = record_kind_of(keyword);
    if (kind == RecordKind::Text) {
      ++i;
      continue;
    }
    lines[i++].kind = RecordKind::Keyword;
    const bool two_records = kind == RecordKind::Rand && NFG > 3;
    bool last = false;
    while (!last && i < lines.size()) {
      lines[i].kind = kind;
      if (two_records && i + 1 < lines.size()) {
        lines[++i].kind = RecordKind::RandContinuation;
      }
      last = ends_block(lines[i]);
      ++i;
    }
  }
  return lines;
}

std::string join_lines(const std::vector<DeckLine>& lines) {
  std::string s;
  for (const DeckLine& line : lines) s += line.text + line.end;
  return s;
}

void put_number(std::string& text, int first, int width, int value) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) > width)
    throw std::invalid_argument("number wider than its field");
  const std::size_t from = static_cast<std::size_t>(first - 1);
  const std::size_t w = static_cast<std::size_t>(width);
  if (text.size() < from + w) text.resize(from + w, ' ');
  text.replace(from, w, std::string(w - digits.size(), ' ') + digits);
}

}  // namespace nummer
