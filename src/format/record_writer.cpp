// format_write: lay out a list of items as records with a FORMAT.
// Reads   the parsed FORMAT (parsed_format) and the items in order.
// Writes  each record, without terminator, to the receiver; the first character of a report
//         record is its carriage-control character and stays in the record.
// Holds   literals, X and slashes before the next item descriptor are produced also after the
//         last item; output stops at the first item descriptor without an item; items left at the
//         closing parenthesis start a new record and control reverts to the last top-level group.
//         X writes blanks, also at the end of a record. The fields are the number fields
//         (number_fields.hpp) and Aw. Two ways give the same records: the templates of the plan,
//         where the FORMAT has one and no integer outgrows its field, else the walk over the
//         nodes (an A without a width, a very long FORMAT, a widened integer of the large mode).
// Stops   FormatError for a malformed FORMAT, an item whose kind does not suit its descriptor
//         (an integer for F, a real for I, a text for a number), or items that no item
//         descriptor of the reverted part can take.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "format/number_fields.hpp"
#include "format/record_writer.hpp"

namespace {

IntegerOverflow integer_overflow = IntegerOverflow::Stars;

// The record is built in one buffer kept from call to call, its fields written in place: no
// allocation and no length check per character. It grows only for a longer record.
std::string record_buffer(512, ' ');
// Columns beyond a template's record that a field may touch: none with the usual fields, but
// the buffer is never the exact length.
constexpr std::size_t TEMPLATE_SLACK = 32;
// The room a field of the walk may take: its width, a widened integer's 20 characters or a text
// item's 12.
std::size_t field_room(int w) { return static_cast<std::size_t>(w < 24 ? 24 : w); }

// Aw: the item's characters, right-justified when the field is wider, the first w when narrower.
char* put_text(char* out, int w, const OutItem& item) {
  if (w == 0) w = item.len;
  if (w > item.len) return std::copy_n(item.text, item.len, std::fill_n(out, w - item.len, ' '));
  return std::copy_n(item.text, w, out);
}

[[noreturn]] void wrong_item(std::string_view fmt, const char* descriptor, std::size_t index) {
  throw FormatError("FORMAT " + std::string(fmt) + ": Element " + std::to_string(index + 1) +
                    " der Liste passt nicht zu " + descriptor);
}

FormatError no_descriptor(std::string_view fmt, std::size_t left) {
  return FormatError("FORMAT " + std::string(fmt) + ": kein Deskriptor fuer " +
                     std::to_string(left) + " weitere Elemente");
}

// An item descriptor of a node or of a field of the plan.
template <class Descriptor>
char* put_item(char* out, const Descriptor& n, const OutItem& item, std::string_view fmt,
               std::size_t index, bool widen) {
  switch (n.kind) {
    case Edit::I:
      if (item.kind != OutItem::Kind::Int) wrong_item(fmt, "I", index);
      return number_fields::put_integer(out, n.w, item.i, widen);
    case Edit::F:
      if (item.kind != OutItem::Kind::Real) wrong_item(fmt, "F", index);
      return number_fields::put_real_fixed(out, n.w, n.d, item.r);
    case Edit::E:
      if (item.kind != OutItem::Kind::Real) wrong_item(fmt, "E", index);
      return number_fields::put_real_exponential(out, n.w, n.d, item.r);
    case Edit::A:
      if (item.kind != OutItem::Kind::Text) wrong_item(fmt, "A", index);
      return put_text(out, n.w, item);
    default: return out;
  }
}

// Whether every integer item lies within the width of the plan's field that takes it: then no
// field widens, and the templates hold the records of the large mode too.
bool integers_fit(const FormatPlan& plan, std::span<const OutItem> items) {
  const std::size_t first = plan.first_fields, again = plan.fields.size() - first;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (items[k].kind != OutItem::Kind::Int) continue;
    if (k >= first && again == 0) return true;  // no field takes it: the writer says so
    const FormatField& f = plan.fields[k < first ? k : first + (k - first) % again];
    if (f.kind == Edit::I && number_fields::integer_length(items[k].i) > f.w) return false;
  }
  return true;
}

}  // namespace

void write_by_templates(const ParsedFormat& parsed, std::string_view fmt,
                        std::span<const OutItem> items, RecordReceiver receiver) {
  const FormatPlan& plan = parsed.plan;
  std::string& rec = record_buffer;
  if (rec.size() < plan.longest + TEMPLATE_SLACK) rec.resize(plan.longest + TEMPLATE_SLACK);
  char* const start = rec.data();
  const auto emit = [&](std::size_t length) {
    receiver.take(receiver.context, std::string_view(start, length));
  };
  std::size_t next = 0;        // the next item to print
  std::size_t pass_start = 0;  // the first item of this pass over the FORMAT
  const std::vector<FormatRecord>* pass = &plan.first;
  for (;;) {
    const FormatRecord* r = pass->data();
    const FormatRecord* const last = r + pass->size() - 1;
    for (;; ++r) {
      // The template, then the items into its fields.
      std::memcpy(start, plan.texts.data() + r->text_at, r->length);
      const FormatField* f = plan.fields.data() + r->first_field;
      for (const FormatField* const end = f + r->field_count; f != end; ++f) {
        if (next == items.size()) {  // output stops at the first field without an item
          emit(f->column);
          return;
        }
        put_item(start + f->column, *f, items[next], fmt, next, false);
        ++next;
      }
      if (r == last) break;
      emit(r->length);  // a slash ends the record
    }
    // The closing parenthesis: done, or a new record and back to the reversion point.
    if (next == items.size()) break;
    if (next == pass_start) throw no_descriptor(fmt, items.size() - next);
    emit(last->length);
    pass = &plan.again;
    pass_start = next;
  }
  emit(pass->back().length);
}

void write_by_walking(const ParsedFormat& parsed, std::string_view fmt,
                      std::span<const OutItem> items, RecordReceiver receiver, bool widen) {
  std::string& rec = record_buffer;
  std::size_t at = 0;  // the record's length so far
  const auto room = [&](std::size_t more) {
    if (at + more > rec.size()) rec.resize(std::max(2 * rec.size(), at + more));
    return rec.data() + at;
  };
  const auto emit = [&] {
    receiver.take(receiver.context, std::string_view(rec.data(), at));
    at = 0;
  };
  std::size_t next = 0;        // the next item to print
  std::size_t pass_start = 0;  // the first item of this pass over the FORMAT
  FormatWalker walk(parsed);
  for (const FormatNode* n = walk.next();; n = walk.next()) {
    // Closing parenthesis: done, or a new record and back to the reversion point.
    if (n == nullptr) {
      if (next == items.size()) break;
      if (next == pass_start) throw no_descriptor(fmt, items.size() - next);
      emit();
      walk.revert();
      pass_start = next;
      continue;
    }
    if (n->kind == Edit::Literal) {
      const std::size_t len = n->literal.size();
      std::copy_n(n->literal.data(), len, room(len));
      at += len;
    } else if (n->kind == Edit::X) {
      const auto len = static_cast<std::size_t>(n->w);
      std::fill_n(room(len), len, ' ');
      at += len;
    } else if (n->kind == Edit::Slash) {
      emit();
    } else {
      if (next == items.size()) break;
      char* out = room(field_room(n->w));
      std::memset(out, ' ', static_cast<std::size_t>(n->w));
      at += static_cast<std::size_t>(put_item(out, *n, items[next], fmt, next, widen) - out);
      ++next;
    }
  }
  emit();
}

void set_integer_overflow(IntegerOverflow mode) { integer_overflow = mode; }

void format_write(const FormatText& fmt, std::span<const OutItem> items, RecordReceiver receiver) {
  const ParsedFormat& parsed = parsed_format(fmt);
  const bool widen = integer_overflow == IntegerOverflow::Widen;
  if (parsed.templated && (!widen || integers_fit(parsed.plan, items))) {
    write_by_templates(parsed, fmt.text, items, receiver);
  } else {
    write_by_walking(parsed, fmt.text, items, receiver, widen);
  }
}

void format_write(const FormatText& fmt, std::span<const OutItem> items,
                  const std::function<void(std::string_view)>& emit) {
  format_write(fmt, items,
               RecordReceiver{
                   [](void* context, std::string_view record) {
                     (*static_cast<const std::function<void(std::string_view)>*>(context))(record);
                   },
                   const_cast<std::function<void(std::string_view)>*>(&emit)});
}

std::vector<std::string> format_records(const FormatText& fmt, std::span<const OutItem> items) {
  std::vector<std::string> records;
  format_write(fmt, items, [&](std::string_view record) { records.emplace_back(record); });
  return records;
}

std::vector<std::string> format_records(const FormatText& fmt,
                                        std::initializer_list<OutItem> items) {
  return format_records(fmt, std::span<const OutItem>(items.begin(), items.size()));
}
