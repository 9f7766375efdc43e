// shorten_names: a message line fit for a terminal. A name typed or given can be of any length
// (a megabyte pasted by mistake); echoed whole it would bury the cause.
// Holds   every quoted piece ("...") longer than NAME_SHOWN_MAX bytes keeps its first and last
//         bytes and says how many it leaves out; a line still longer than LINE_SHOWN_MAX
//         (an unquoted name) keeps its start and its end the same way; cuts fall on whole
//         UTF-8 characters. Shorter lines come back unchanged.
#include <string>
#include <string_view>

#include "units/units.hpp"

namespace {

constexpr std::size_t NAME_SHOWN_MAX = 240;
constexpr std::size_t LINE_SHOWN_MAX = 1000;

bool continues_character(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// text with its middle left out: about keep_head bytes, the gap's size, about keep_tail bytes.
std::string cut_middle(std::string_view text, std::size_t keep_head, std::size_t keep_tail) {
  std::size_t head = keep_head;
  while (head > 0 && continues_character(text[head])) --head;
  std::size_t tail = text.size() - keep_tail;
  while (tail < text.size() && continues_character(text[tail])) ++tail;
  return std::string(text.substr(0, head)) + "[... " + std::to_string(tail - head) +
         " Zeichen ausgelassen ...]" + std::string(text.substr(tail));
}

}  // namespace

std::string shorten_names(std::string_view line) {
  std::string out;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t open = line.find('"', at);
    const std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
    if (close == std::string_view::npos) break;
    const std::string_view name = line.substr(open + 1, close - open - 1);
    out += line.substr(at, open + 1 - at);
    out += name.size() > NAME_SHOWN_MAX ? cut_middle(name, 120, 80) : std::string(name);
    out += '"';
    at = close + 1;
  }
  out += line.substr(at);
  return out.size() > LINE_SHOWN_MAX ? cut_middle(out, 500, 300) : out;
}
