// parse_format: turn a FORMAT text into its flat node list, once per text (parsed_format).
// Reads   the FORMAT text: "(" list ")", the list made of Iw, Fw.d, Ew.d, Aw, A, nX, nHtext,
//         'text' ('' inside is one quote), / and groups "(...)", each descriptor and group with an
//         optional repeat count (nX and nH carry their count as the width); commas separate the
//         list's entries and may be left out next to a slash; blanks outside literals are ignored;
//         descriptor letters may be upper or lower case.
// Writes  a text of the catalogue: its own parsed form, built at its first use; any other text:
//         the cache keyed by the text's content, one ParsedFormat for each text ever used. Each
//         parsed form is kept for the whole run, with its plan (plan_format).
// Holds   every Open has its Close and the two point at each other; nesting <= FORMAT_MAX_DEPTH;
//         widths, counts and digits within the FORMAT_MAX_* bounds; a stored reversion point is
//         the Open of the last group at the top level, or 0 when there is none.
// Stops   anything else throws FormatError naming the text and the position: a FORMAT is part
//         of the program, so a malformed one is the program's fault and is never guessed at.
#include <cctype>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "format/format.hpp"
#include "format/format_nodes.hpp"

namespace {

struct FormatParser {
  std::string_view s;
  std::size_t p = 0;
  ParsedFormat out;

  explicit FormatParser(std::string_view text) : s(text) {}

  [[noreturn]] void fail(const std::string& what) const {
    throw FormatError("FORMAT " + std::string(s) + ": " + what + " an Stelle " +
                      std::to_string(p + 1));
  }

  void skip_blanks() {
    while (p < s.size() && s[p] == ' ') ++p;
  }
  char peek() {
    skip_blanks();
    return p < s.size() ? s[p] : '\0';
  }
  char upper_peek() { return static_cast<char>(std::toupper(static_cast<unsigned char>(peek()))); }
  bool digit_next() { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }

  // An unsigned number at the cursor, at most `limit`; absent gives -1.
  int number(int limit) {
    if (!digit_next()) return -1;
    long v = 0;
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) {
      v = v * 10 + (s[p] - '0');
      if (v > limit) fail("Zahl groesser als " + std::to_string(limit));
      ++p;
    }
    return static_cast<int>(v);
  }
  int width(bool required) {
    const int w = number(FORMAT_MAX_WIDTH);
    if (w == 0 || (required && w < 0)) fail("Feldbreite fehlt oder ist 0");
    return w;
  }
  int digits_after_point() {
    if (peek() != '.') fail("Punkt und Stellenzahl fehlen");
    ++p;
    const int d = number(FORMAT_MAX_WIDTH);
    if (d < 0) fail("Stellenzahl fehlt");
    return d;
  }

  void push(Edit kind, int repeat, int w = 0, int d = 0, std::string literal = {}) {
    FormatNode n;
    n.kind = kind;
    n.repeat = repeat;
    n.w = w;
    n.d = d;
    n.literal = std::move(literal);
    out.nodes.push_back(std::move(n));
  }

  // 'text' with '' for a quote; the cursor is on the opening quote.
  std::string quoted() {
    std::string text;
    ++p;
    for (;;) {
      if (p >= s.size()) fail("schliessendes Hochkomma fehlt");
      if (s[p] == '\'') {
        if (p + 1 < s.size() && s[p + 1] == '\'') {
          text += '\'';
          p += 2;
          continue;
        }
        ++p;
        return text;
      }
      text += s[p++];
    }
  }

  // One entry of a list: a descriptor, a literal, a slash or a group, with its count.
  void entry(int depth) {
    const std::size_t start = p;
    const int count = number(FORMAT_MAX_REPEAT);
    if (count == 0) fail("Wiederholungszahl 0");
    const int repeat = count < 0 ? 1 : count;
    const char c = upper_peek();
    if (c == '(') {
      if (depth + 1 > FORMAT_MAX_DEPTH) fail("Klammern zu tief geschachtelt");
      const int open = static_cast<int>(out.nodes.size());
      if (depth == 0) out.reversion = open;
      push(Edit::Open, repeat);
      ++p;
      list(depth + 1);
      const int close = static_cast<int>(out.nodes.size());
      if (close == open + 1) fail("leere Gruppe");
      push(Edit::Close, 1);
      out.nodes[static_cast<std::size_t>(open)].end = close;
      out.nodes[static_cast<std::size_t>(close)].end = open;
      return;
    }
    ++p;
    switch (c) {
      case '/': push(Edit::Slash, repeat); return;
      case 'I': push(Edit::I, repeat, width(true)); return;
      case 'A': {
        const int w = width(false);
        push(Edit::A, repeat, w < 0 ? 0 : w);
        return;
      }
      case 'F': {
        const int w = width(true);
        push(Edit::F, repeat, w, digits_after_point());
        return;
      }
      case 'E': {
        const int w = width(true);
        const int d = digits_after_point();
        if (d == 0) fail("E braucht mindestens eine Stelle");
        push(Edit::E, repeat, w, d);
        return;
      }
      case 'X':
        if (count < 0) fail("X ohne Spaltenzahl");
        if (count > FORMAT_MAX_WIDTH)
          fail("X mit mehr als " + std::to_string(FORMAT_MAX_WIDTH) + " Spalten");
        push(Edit::X, 1, count);
        return;
      case 'H':
        if (count < 0) fail("H ohne Zeichenzahl");
        if (p + static_cast<std::size_t>(count) > s.size()) fail("Hollerith-Text zu kurz");
        push(Edit::Literal, 1, 0, 0, std::string(s.substr(p, static_cast<std::size_t>(count))));
        p += static_cast<std::size_t>(count);
        return;
      case '\'':
        if (count >= 0) fail("Wiederholungszahl vor einem Text in Hochkommas");
        --p;
        push(Edit::Literal, 1, 0, 0, quoted());
        return;
      default:
        p = start;
        fail(c == '\0' ? std::string("Ende des Textes")
                       : std::string("unbekannter Deskriptor '") + c + "'");
    }
  }

  // The entries up to and including the closing parenthesis. An entry must be followed by a
  // comma, a slash or the closing parenthesis; a comma must be followed by an entry.
  void list(int depth) {
    enum class After { Start, Entry, Comma, Slash } after = After::Start;
    for (;;) {
      const char c = peek();
      if (c == '\0') fail("schliessende Klammer fehlt");
      if (c == ')') {
        if (after == After::Comma) fail("Komma vor der schliessenden Klammer");
        ++p;
        return;
      }
      if (c == ',') {
        if (after == After::Start || after == After::Comma) fail("Komma ohne Deskriptor davor");
        ++p;
        after = After::Comma;
        continue;
      }
      const std::size_t before = out.nodes.size();
      const std::size_t at = p;
      entry(depth);
      const bool slash = out.nodes[before].kind == Edit::Slash;
      if (after == After::Entry && !slash) {
        p = at;
        fail("Komma fehlt");
      }
      after = slash ? After::Slash : After::Entry;
    }
  }

  ParsedFormat parse() {
    if (peek() != '(') fail("oeffnende Klammer fehlt");
    ++p;
    list(0);
    if (peek() != '\0') fail("Zeichen nach der schliessenden Klammer");
    out.nodes.shrink_to_fit();  // kept for the whole run
    return std::move(out);
  }
};

// Lookup by the text's content without building a string for each call.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
};

}  // namespace

const ParsedFormat& parse_format(const FormatText& text) {
  const auto parse = [&] {
    ParsedFormat parsed = FormatParser(text.text).parse();
    plan_format(parsed);
    return parsed;
  };
  // A text of the catalogue: its own, kept for the run like the text itself.
  if (text.parsed != nullptr) {
    if (*text.parsed == nullptr) *text.parsed = new ParsedFormat(parse());  // NOLINT: for the run
    return **text.parsed;
  }
  static std::unordered_map<std::string, ParsedFormat, TextHash, std::equal_to<>> cache;
  auto it = cache.find(text.text);
  if (it == cache.end()) it = cache.emplace(std::string(text.text), parse()).first;
  return it->second;
}
