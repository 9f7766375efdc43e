// The structure file's lines with the kinds the program's reader gave them, and the number
// fields rewritten in place.
#include "nummer/deck_text.hpp"

#include <stdexcept>

namespace nummer {

std::vector<DeckLine> split_structure(std::string_view file,
                                      const std::vector<StructureLine>& kinds) {
  // The lines, their ends kept apart as the reader splits them.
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

  for (std::size_t i = 0; i < lines.size() && i < kinds.size(); ++i) lines[i].kind = kinds[i];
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

bool is_free_record(std::string_view text) { return text.size() >= 2 && text[1] == ','; }

void put_free_number(std::string& text, int field, int value) {
  // The field lies after the field-th comma, up to the next one or the end of the line.
  std::size_t begin = 0;
  for (int k = 0; k < field; ++k) {
    const std::size_t comma = text.find(',', begin == 0 ? 1 : begin);
    if (comma == std::string::npos) {
      text += ',';
      begin = text.size();
    } else {
      begin = comma + 1;
    }
  }
  std::size_t end = text.find(',', begin);
  if (end == std::string::npos) end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  text.replace(begin, end - begin, std::to_string(value));
}

}  // namespace nummer
