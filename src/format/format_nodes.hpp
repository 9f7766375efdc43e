// The parsed form of a FORMAT text and the walker over it, shared by the writer and the reader.
// A FORMAT is parsed once into a flat list of nodes; groups are an opening and a closing node
// that point at each other. The walker hands out one repetition of one node at a time and keeps
// all its position (cursor, repeat counters, group levels) in itself, so a walk is a local object.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format/format_text.hpp"

// Widths, digit counts, repeat counts and group depth a FORMAT may use; larger ones are
// refused by the parser, which keeps every field buffer of the walker a fixed size.
inline constexpr int FORMAT_MAX_WIDTH = 255;
inline constexpr int FORMAT_MAX_REPEAT = 999;
inline constexpr int FORMAT_MAX_DEPTH = 8;

enum class Edit : std::uint8_t {
  I,        // Iw
  F,        // Fw.d
  E,        // Ew.d
  A,        // Aw, or A (w = 0: the item's length)
  X,        // nX (w = n)
  Literal,  // nHtext or 'text'
  Slash,    // /
  Open,     // ( of a group
  Close,    // ) of a group
};

struct FormatNode {
  Edit kind = Edit::Slash;
  int repeat = 1;       // times the descriptor, or the whole group, is applied
  int w = 0;            // field width; columns of X; 0 for A without a width
  int d = 0;            // F: digits after the point; E: digits after the point of 0.ddd
  int end = 0;          // Open: index of its Close; Close: index of its Open
  std::string literal;  // Literal: the text, quotes resolved
};

inline bool is_item_edit(Edit k) {
  return k == Edit::I || k == Edit::F || k == Edit::E || k == Edit::A;
}

// A field of a record laid out in advance: an item descriptor and the column it starts in.
struct FormatField {
  Edit kind = Edit::I;  // I, F, E or A (with a width)
  int w = 0;
  int d = 0;
  std::uint32_t column = 0;
};

// A record of a pass laid out in advance: its texts, with blanks in the columns of its fields,
// as one template in FormatPlan::texts; its fields in FormatPlan::fields. A pass is its records
// one after the other, a slash between each two.
struct FormatRecord {
  std::uint32_t text_at = 0;
  std::uint32_t length = 0;
  std::uint32_t first_field = 0;
  std::uint32_t field_count = 0;
};

// The records a walk makes from the opening parenthesis to the closing one (first), and from
// the reversion point to the closing one (again), laid out in advance when every field has a
// width: a record is then its template and the items written into its fields, with no walking
// of groups per line. The fields of the first pass come first in fields, those of the other
// after them.
struct FormatPlan {
  std::vector<FormatRecord> first, again;
  std::vector<FormatField> fields;
  std::size_t first_fields = 0;  // fields[0 .. first_fields) are the first pass's
  std::string texts;
  std::size_t longest = 0;  // no record is longer
};
// A pass of more steps than this (texts, slashes and fields, groups unrolled) is walked node by
// node instead.
inline constexpr std::size_t FORMAT_PLAN_STEPS = 256;

struct ParsedFormat {
  std::vector<FormatNode> nodes;  // the list between the outer parentheses
  int reversion = 0;       // where control goes back to: the Open of the last top-level group, or 0
  bool templated = false;  // plan holds both passes (every field with a width, neither pass
                           // longer than FORMAT_PLAN_STEPS)
  FormatPlan plan;
};

// The parsed FORMAT of this text: for a text of the catalogue its own, parsed at its first use;
// for any other parsed on first use and found again by content for the whole run. A text that
// is not a valid FORMAT throws FormatError (and is not kept).
// (A text of the catalogue already parsed is its own parsed form, found without a call.)
const ParsedFormat& parse_format(const FormatText& text);
inline const ParsedFormat& parsed_format(const FormatText& text) {
  if (text.parsed != nullptr && *text.parsed != nullptr) return **text.parsed;
  return parse_format(text);
}

// One walk over a parsed FORMAT.
struct FormatWalker {
  struct Level {
    int open = 0;  // index of the group's Open node
    int left = 0;  // passes of the group still to make, this one included
  };

  const ParsedFormat& f;
  int pc = 0;    // node to give next
  int left = 0;  // repetitions of nodes[pc] still to give; 0 before its first
  std::array<Level, FORMAT_MAX_DEPTH> levels{};
  int depth = 0;

  explicit FormatWalker(const ParsedFormat& parsed) : f(parsed) {}

  // The next literal, X, slash or item descriptor; nullptr at the closing parenthesis.
  const FormatNode* next() {
    const int count = static_cast<int>(f.nodes.size());
    while (pc < count) {
      const FormatNode& n = f.nodes[static_cast<std::size_t>(pc)];
      if (n.kind == Edit::Open) {
        assert(depth < FORMAT_MAX_DEPTH);  // the parser refuses deeper nesting
        levels[static_cast<std::size_t>(depth++)] = Level{pc, n.repeat};
        ++pc;
      } else if (n.kind == Edit::Close) {
        Level& top = levels[static_cast<std::size_t>(depth - 1)];
        if (--top.left > 0) {
          pc = top.open + 1;
        } else {
          --depth;
          ++pc;
        }
      } else {
        if (left == 0) left = n.repeat;
        if (--left == 0) ++pc;
        return &n;
      }
    }
    return nullptr;
  }

  // Items remain at the closing parenthesis: go back to the reversion point, whose group
  // repeat count applies again.
  void revert() {
    pc = f.reversion;
    left = 0;
    depth = 0;
  }
};

// Lays out the plan of a parsed FORMAT when it can be (templated), from its two passes as the
// walker makes them.
void plan_format(ParsedFormat& parsed);
