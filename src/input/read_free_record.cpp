// read_free_record: one free-field record of a block announced with FREI (the large mode).
// Reads   the next line of the structure file whole; it stands for a record of the block's
//         FORMAT fmt, and the source is told so.
// Writes  NZEILE + 1 for the line, also a failed one; the items as the fixed record would set
//         them; on a fault the read-error message with the line number, and IFEHL = 1.
// Holds   the layout in reader_state.hpp; each field converts by the rules of the fixed I, F and
//         A fields (the same conversion, a field as wide as a FORMAT field may be). Tabs around
//         a field are white space like blanks; inside a number they are no part of it.
// Stops   end of file: the block's last record has no "*"; the source ends the run.
#include <cstdlib>
#include <optional>
#include <string>

#include "format/format_nodes.hpp"
#include "format/formats.hpp"
#include "units/line_source.hpp"
#include "input/input_notes.hpp"
#include "input/reader_state.hpp"

namespace {

// Blanks and tabs around a field are white space: a free-field record has no columns to shift.
bool white(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && white(s.front())) s.remove_prefix(1);
  while (!s.empty() && white(s.back())) s.remove_suffix(1);
  return s;
}

// The plain numbers of a generated deck ("-12", "2236.", "0.25") read directly, where their value
// is certain: an optional sign and digits, for a real with one point, at most 15 digits in all.
// Such an integer is its digits; such a real is N / 10^k with N < 2^53 and k <= 15, both exact,
// so the one division is correctly rounded, as the I and F fields' conversion (one correctly
// rounded conversion of the decimal) is, the sign put on afterwards as there. Anything else
// (blanks inside, an exponent, more digits) goes through the FORMAT reader.
constexpr int PLAIN_DIGITS = 15;
struct PlainNumber {
  bool minus = false;
  long long digits = 0;  // N
  int decimals = 0;      // k
};
std::optional<PlainNumber> plain_number(std::string_view field, bool point_allowed) {
  PlainNumber p;
  std::size_t k = 0;
  if (k < field.size() && (field[k] == '+' || field[k] == '-')) p.minus = field[k++] == '-';
  int count = 0;
  bool point = false;
  for (; k < field.size(); ++k) {
    const char c = field[k];
    if (c >= '0' && c <= '9') {
      if (++count > PLAIN_DIGITS) return std::nullopt;
      p.digits = p.digits * 10 + (c - '0');
      if (point) ++p.decimals;
    } else if (c == '.' && point_allowed && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (count == 0) return std::nullopt;
  return p;
}

constexpr double POWER_OF_TEN[PLAIN_DIGITS + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A field as the fixed reader would: numbers through the same conversion, a name as its text.
bool convert_field(std::string_view field, const InItem& item) {
  field = trimmed(field);
  if (field.size() > static_cast<std::size_t>(FORMAT_MAX_WIDTH)) return false;
  switch (item.kind) {
    case InItem::Kind::Int: {
      int v = 0;
      if (const auto p = plain_number(field, false); p && p->digits <= FREE_INTEGER_LIMIT) {
        *item.i = static_cast<int>(p->minus ? -p->digits : p->digits);
        return true;
      }
      if (format_read_line(F_FREE_INTEGER, field, {InItem(v)}) != ReadResult::Ok) return false;
      if (std::abs(static_cast<long long>(v)) > FREE_INTEGER_LIMIT) return false;
      *item.i = v;
      return true;
    }
    case InItem::Kind::Real: {
      double v = 0.0;
      if (const auto p = plain_number(field, true)) {
        const double magnitude = static_cast<double>(p->digits) / POWER_OF_TEN[p->decimals];
        *item.r = p->minus ? -magnitude : magnitude;
        return true;
      }
      if (format_read_line(F_FREE_REAL, field, {InItem(v)}) != ReadResult::Ok) return false;
      *item.r = v;
      return true;
    }
    case InItem::Kind::Text:
      if (field.size() > static_cast<std::size_t>(item.len)) return false;
      for (int k = 0; k < item.len; ++k)
        item.t[k] =
            static_cast<std::size_t>(k) < field.size() ? field[static_cast<std::size_t>(k)] : ' ';
      return true;
  }
  return false;
}

}  // namespace

bool convert_free_record(std::string_view record, std::span<const InItem> items) {
  // The mark in column 1, a comma in column 2.
  if (items.empty() || items[0].kind != InItem::Kind::Text || items[0].len != 1) return false;
  if (record.size() < 2 || record[1] != ',') return false;
  items[0].t[0] = record[0];

  // The fields after it, in the items' order; those left out are blank fields.
  std::string_view rest = record.substr(2);
  std::size_t k = 1;
  for (bool more = true; more; ++k) {
    const std::size_t comma = rest.find(',');
    more = comma != std::string_view::npos;
    const std::string_view field = rest.substr(0, more ? comma : rest.size());
    if (more) rest.remove_prefix(comma + 1);
    if (k >= items.size()) return trimmed(field).empty() && !more;  // a trailing comma is no field
    if (!convert_field(field, items[k])) return false;
  }
  for (; k < items.size(); ++k)
    if (!convert_field({}, items[k])) return false;
  return true;
}

bool read_free_record(ReaderState& S, std::string_view block, std::string_view fmt,
                      std::span<const InItem> items) {
  const std::optional<std::string> line = S.lines->read_line(fmt);
  if (!line) end_of_file_in_block(S, block);
  ++S.NZEILE;
  if (convert_free_record(*line, items)) return true;
  report_read_error(S);
  hint_free_record_error(S, block, *line, items.size());
  return false;
}
