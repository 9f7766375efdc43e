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

// One step of a pass over a FORMAT laid out in advance: a text (literals and X next to each
// other joined), a slash, or one item descriptor; groups and repeat counts unrolled.
struct FormatStep {
  Edit kind = Edit::Literal;  // Literal (the text), Slash, I, F, E or A
  int w = 0;
  int d = 0;
  std::uint32_t text_at = 0;  // Literal: its characters in FormatPlan::texts
  std::uint32_t text_len = 0;
};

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
  bool text_first = false;  // its first column is text, or it is empty (no field there)
};

// The first pass of a FORMAT laid out as records, as the writer lays it out in a receiver's
// buffer: whether every record's first column is text (or the record is empty), its fields, and
// the bytes its records take with a lead of four bytes each.
struct InPlacePass {
  bool text_first = false;
  std::size_t field_count = 0;
  std::size_t room = 0;
};

// The steps a walk makes from the opening parenthesis to the closing one (first), and from the
// reversion point to the closing one (again), for the writer: no walking of groups per line.
// When every field has a fixed width (no A without one) the passes are also laid out as records
// (first_records, again_records), so that a record is its template and the items written into
// it.
struct FormatPlan {
  std::vector<FormatStep> first, again;
  std::string texts;
  std::size_t longest = 0;  // no record is longer: the texts of a pass and its widest fields
  bool templated = false;
  std::vector<FormatRecord> first_records, again_records;
  std::vector<FormatField> fields;
  InPlacePass in_place;
};
// The writer copies texts in pieces of this many characters: the texts of a plan end in as many
// blanks more, and the record has as many columns more than its longest.
inline constexpr std::size_t FORMAT_TEXT_SLACK = 16;
// The room a field of the writer may take: its width, a widened integer's 20 characters or a
// text item's 12.
inline std::size_t field_room(int w) { return static_cast<std::size_t>(w < 24 ? 24 : w); }
// A pass of more steps than this is walked node by node instead.
inline constexpr std::size_t FORMAT_PLAN_STEPS = 256;

struct ParsedFormat {
  std::vector<FormatNode> nodes;  // the list between the outer parentheses
  int reversion = 0;     // where control goes back to: the Open of the last top-level group, or 0
  bool planned = false;  // plan holds both passes (neither longer than FORMAT_PLAN_STEPS)
  FormatPlan plan;
};

// The parsed FORMAT of this text, parsed on first use and cached by content for the whole run.
// A text that is not a valid FORMAT throws FormatError (and is not cached).
const ParsedFormat& parsed_format(std::string_view text);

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

// The plan of a parsed FORMAT: its two passes as the walker makes them; planned stays false when
// a pass has more than FORMAT_PLAN_STEPS steps.
inline void plan_format(ParsedFormat& parsed) {
  FormatPlan& plan = parsed.plan;
  const auto lay_out = [&](FormatWalker& walk, std::vector<FormatStep>& steps) {
    bool text_open = false;  // the last step is a text that the next literal or X extends
    for (const FormatNode* n = walk.next(); n != nullptr; n = walk.next()) {
      if (n->kind == Edit::Literal || n->kind == Edit::X) {
        if (!text_open) {
          steps.push_back({Edit::Literal, 0, 0, static_cast<std::uint32_t>(plan.texts.size()), 0});
          text_open = true;
        }
        const std::size_t before = plan.texts.size();
        if (n->kind == Edit::Literal) {
          plan.texts += n->literal;
        } else {
          plan.texts.append(static_cast<std::size_t>(n->w), ' ');
        }
        steps.back().text_len += static_cast<std::uint32_t>(plan.texts.size() - before);
      } else {
        steps.push_back({n->kind, n->w, n->d, 0, 0});
        text_open = false;
      }
      if (steps.size() > FORMAT_PLAN_STEPS) return false;
    }
    return true;
  };
  FormatWalker walk(parsed);
  bool fits = lay_out(walk, plan.first);
  walk.revert();
  fits = fits && lay_out(walk, plan.again);
  parsed.planned = fits;
  if (!fits) {
    plan = FormatPlan{};
    return;
  }
  // The records of both passes, when every field has a width.
  plan.templated = true;
  for (const std::vector<FormatStep>* pass : {&plan.first, &plan.again})
    for (const FormatStep& step : *pass)
      if (step.kind == Edit::A && step.w == 0) plan.templated = false;
  if (plan.templated) {
    const std::string step_texts = plan.texts;  // the texts the steps point at stay first
    const auto lay_out_records = [&](const std::vector<FormatStep>& steps,
                                     std::vector<FormatRecord>& records) {
      std::string record;
      std::size_t record_first = plan.fields.size();  // the record's first field
      const auto close = [&] {
        const std::size_t field_count = plan.fields.size() - record_first;
        const bool text_first = field_count == 0 || plan.fields[record_first].column > 0;
        records.push_back({static_cast<std::uint32_t>(plan.texts.size()),
                           static_cast<std::uint32_t>(record.size()),
                           static_cast<std::uint32_t>(record_first),
                           static_cast<std::uint32_t>(field_count), text_first});
        plan.texts += record;
        record.clear();
        record_first = plan.fields.size();
      };
      for (const FormatStep& step : steps) {
        if (step.kind == Edit::Literal) {
          record.append(step_texts, step.text_at, step.text_len);
        } else if (step.kind == Edit::Slash) {
          close();
        } else {
          plan.fields.push_back(
              {step.kind, step.w, step.d, static_cast<std::uint32_t>(record.size())});
          record.append(static_cast<std::size_t>(step.w), ' ');
        }
      }
      close();
    };
    lay_out_records(plan.first, plan.first_records);
    lay_out_records(plan.again, plan.again_records);
    InPlacePass& pass = plan.in_place;
    pass.text_first = true;
    for (const FormatRecord& r : plan.first_records) {
      if (!r.text_first) pass.text_first = false;
      pass.field_count += r.field_count;
      pass.room += r.length + 4;
    }
  }
  plan.texts.append(FORMAT_TEXT_SLACK, ' ');
  for (const std::vector<FormatStep>* pass : {&plan.first, &plan.again}) {
    std::size_t length = 0;
    for (const FormatStep& step : *pass)
      length += step.kind == Edit::Literal ? step.text_len
                : step.kind == Edit::Slash ? 0
                                           : field_room(step.w);
    if (length > plan.longest) plan.longest = length;
  }
}
