// The scanner of the mesh file: lines, values, the end line of a section.
#include "gmsh/msh_lines.hpp"

namespace gmshimport::msh {

// The views point into text, so the caller must keep it alive as long as the lines are in use. An
// end of line at the very end of the text adds no further empty line.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    // The last line may lack its end.
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = nl + 1;
  }
  return lines;
}

std::vector<std::string_view> tokens_of(std::string_view line) {
  std::vector<std::string_view> t;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of a line leave start at its end, and no empty value is added.
    if (i > start) t.push_back(line.substr(start, i - start));
  }
  return t;
}

std::string quoted(std::string_view s) {
  constexpr std::size_t SHOWN = 40;
  return "\"" + std::string(s.substr(0, SHOWN)) + (s.size() > SHOWN ? "..." : "") + "\"";
}

void expect_end(Cursor& c, const std::string& section) {
  int line = 0;
  const std::string_view s = c.take(line);
  const auto t = tokens_of(s);
  // Compared as values, so blanks around the end line do no harm, while a surplus record left in
  // the section is caught here.
  if (t.size() != 1 || t[0] != "$End" + section)
    c.fail(line, "$End" + section + " erwartet, gefunden " + quoted(s));
}

}  // namespace gmshimport::msh
