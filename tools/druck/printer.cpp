// The printer model: the report's byte stream into printed pages, and the pages as plain text.
// Holds   the head stands on the last line of the last page; column counts from 0.
#include <cstddef>
#include <string>
#include <string_view>

#include "druck/druck.hpp"

namespace druck {

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char FF = '\f';

char shown_as(unsigned char c) { return c >= 0x20 && c <= 0x7E ? static_cast<char>(c) : '?'; }

// Strikes c at column of line: over an earlier character only when c is not blank.
void strike(std::string& line, std::size_t column, char c) {
  if (column < line.size()) {
    if (c != ' ') line[column] = c;
    return;
  }
  line.resize(column, ' ');
  line.push_back(c);
}

}  // namespace

Report print(std::string_view bytes) {
  Report pages(1, Page(1));
  std::size_t column = 0;
  bool untouched = true;  // nothing printed or fed yet: the paper stands just above line 1
  for (const char byte : bytes) {
    switch (byte) {
      case CR: column = 0; break;
      case LF:
        if (!untouched) pages.back().emplace_back();
        untouched = false;
        break;
      case FF:
        if (!untouched) pages.emplace_back(1);
        untouched = false;
        break;
      default:
        strike(pages.back().back(), column, shown_as(static_cast<unsigned char>(byte)));
        ++column;
        untouched = false;
    }
  }
  if (untouched) return {};

  // Blanks at the end of a line print nothing.
  for (Page& page : pages)
    for (std::string& line : page) line.erase(line.find_last_not_of(' ') + 1);
  return pages;
}

std::string plain_text(const Report& pages) {
  std::string text;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) text += FF;
    for (const std::string& line : pages[p]) {
      text += line;
      text += LF;
    }
  }
  return text;
}

}  // namespace druck
