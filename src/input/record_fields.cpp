// record_fields, record_columns: the columns of a fixed-column record as its FORMAT lays them out.
// Reads   the FORMAT's first record (up to its first slash or its end), walked as READ walks it:
//         X skips its columns, each item descriptor takes the next field; no more than `items`
//         fields, as READ fills no more than its items.
#include <algorithm>

#include "format/format_nodes.hpp"
#include "input/input_notes.hpp"

std::vector<RecordField> record_fields(std::string_view fmt, std::size_t items) {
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

std::string record_columns(std::string_view record, int first, int last) {
  std::string text(static_cast<std::size_t>(std::max(0, last - first + 1)), ' ');
  for (int c = first; c <= last; ++c)
    if (c >= 1 && static_cast<std::size_t>(c) <= record.size())
      text[static_cast<std::size_t>(c - first)] = record[static_cast<std::size_t>(c - 1)];
  return text;
}
