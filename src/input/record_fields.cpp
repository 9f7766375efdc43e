// record_fields, record_columns: the columns of a fixed-column record as its FORMAT lays them out.
// Reads   the FORMAT's first record (up to its first slash or its end), walked as READ walks it:
//         X skips its columns, each item descriptor takes the next field; no more than `items`
//         fields, as READ fills no more than its items.
#include <algorithm>
#include <map>
#include <string>

#include "format/format_nodes.hpp"
#include "input/input_notes.hpp"

namespace {

// The fields of one FORMAT's first record, as many as its items take.
std::vector<RecordField> walk_fields(std::string_view fmt, std::size_t items) {
  std::vector<RecordField> fields;
  FormatWalker walk(parsed_format(fmt));
  int column = 1;
  for (const FormatNode* n = walk.next(); n != nullptr && fields.size() < items; n = walk.next()) {
    if (n->kind == Edit::Slash) break;
    if (n->kind == Edit::X) column += n->w;
    if (!is_item_edit(n->kind)) continue;
    fields.push_back({n->kind, column, n->w});
    column += n->w;
  }
  return fields;
}

struct LayoutKey {
  std::string fmt;
  std::size_t items;
};

struct LayoutOrder {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    const std::string_view first = a.fmt, second = b.fmt;
    return first != second ? first < second : a.items < b.items;
  }
};

struct LayoutLookup {
  std::string_view fmt;
  std::size_t items;
};

}  // namespace

// Every record of a block is checked against its FORMAT's layout: walked once a FORMAT and item
// count, not once a record (the walk cost more than the rest of the reader).
const std::vector<RecordField>& record_fields(std::string_view fmt, std::size_t items) {
  static std::map<LayoutKey, std::vector<RecordField>, LayoutOrder> layouts;
  const auto found = layouts.find(LayoutLookup{fmt, items});
  if (found != layouts.end()) return found->second;
  return layouts.emplace(LayoutKey{std::string(fmt), items}, walk_fields(fmt, items)).first->second;
}

std::string record_columns(std::string_view record, int first, int last) {
  std::string text(static_cast<std::size_t>(std::max(0, last - first + 1)), ' ');
  for (int c = first; c <= last; ++c)
    if (c >= 1 && static_cast<std::size_t>(c) <= record.size())
      text[static_cast<std::size_t>(c - first)] = record[static_cast<std::size_t>(c - 1)];
  return text;
}
