// format_read: read a list of items from fixed-column records with a FORMAT.
// Reads   the parsed FORMAT (parsed_format) and records from next_record, the first one at once
//         (a READ always takes a record), a further one at each slash and at each reversion.
// Writes  the items in order; an item is written only when its whole field converted.
// Holds   a record reads as if padded with blanks to any length, and a '\r' ending a record is
//         not part of it. I, F and E ignore blanks anywhere in the field; an all-blank field is 0.
//         I: an optional sign and digits, within 32 bits. F and E: an optional sign, digits with
//         at most one point, an optional exponent (E, D, e or d with an optional sign, or a sign
//         alone as in 1.5+3); a point in the field governs, without one the last d digits are
//         decimals. A field with a sign or a point but no digit is not a number. A value too
//         large for a double is refused; one too small reads as the nearest double (0 at worst).
//         Aw takes w columns as they stand: when w is at least the item's length its rightmost
//         characters, otherwise the w characters followed by blanks. X skips columns.
//         Reading stops at the first item descriptor without an item: no record beyond is taken.
// Stops   returns End when a record is needed and none is left, Error at the first field that
//         does not convert (the items before it are set). FormatError for a malformed FORMAT, a
//         literal in an input FORMAT, or an item whose kind does not suit its descriptor.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "format/format.hpp"
#include "format/format_nodes.hpp"

namespace {

constexpr int EXPONENT_LIMIT = 99999;  // larger exponents only say "too large" or "too small"

char column(std::string_view rec, std::size_t col) { return col < rec.size() ? rec[col] : ' '; }

// The part of the record under a field; the rest of the field lies beyond the end and is blank.
std::string_view field_of(std::string_view rec, std::size_t col, int w) {
  if (col >= rec.size()) return {};
  return rec.substr(col, static_cast<std::size_t>(w));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

ReadResult read_integer(std::string_view field, int& value) {
  std::int64_t v = 0;
  bool minus = false, sign = false, digit = false;
  for (const char c : field) {
    if (c == ' ') continue;
    if (c == '+' || c == '-') {
      if (sign || digit) return ReadResult::Error;
      sign = true;
      minus = c == '-';
    } else if (is_digit(c)) {
      digit = true;
      v = v * 10 + (c - '0');
      if (v > std::int64_t{INT32_MAX} + 1) return ReadResult::Error;
    } else {
      return ReadResult::Error;
    }
  }
  if (sign && !digit) return ReadResult::Error;
  if (minus) v = -v;
  if (v > INT32_MAX) return ReadResult::Error;
  value = static_cast<int>(v);
  return ReadResult::Ok;
}

// Digits, point, exponent: the field's number as digits times a power of ten, then one
// correctly rounded conversion of that decimal form.
ReadResult read_real(std::string_view field, int d, double& value) {
  char text[FORMAT_MAX_WIDTH + 16];  // digits, 'e', exponent sign and digits, NUL
  int n = 0;
  int decimals = 0;
  bool minus = false, point = false;
  std::size_t k = 0;
  auto skip_blanks = [&] {
    while (k < field.size() && field[k] == ' ') ++k;
  };

  // Sign and mantissa.
  skip_blanks();
  if (k == field.size()) {
    value = 0.0;
    return ReadResult::Ok;
  }
  if (field[k] == '+' || field[k] == '-') minus = field[k++] == '-';
  for (; k < field.size(); ++k) {
    const char c = field[k];
    if (c == ' ') continue;
    if (is_digit(c)) {
      text[n++] = c;
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (n == 0) return ReadResult::Error;

  // Exponent: a letter with an optional sign, or a sign alone.
  long exponent = 0;
  if (k < field.size()) {
    const char c = field[k];
    if (c == 'E' || c == 'D' || c == 'e' || c == 'd') {
      ++k;
      skip_blanks();
    } else if (c != '+' && c != '-') {
      return ReadResult::Error;
    }
    bool exponent_minus = false, exponent_digit = false;
    if (k < field.size() && (field[k] == '+' || field[k] == '-'))
      exponent_minus = field[k++] == '-';
    for (; k < field.size(); ++k) {
      const char e = field[k];
      if (e == ' ') continue;
      if (!is_digit(e)) return ReadResult::Error;
      exponent_digit = true;
      if (exponent < EXPONENT_LIMIT) exponent = exponent * 10 + (e - '0');
    }
    if (!exponent_digit) return ReadResult::Error;
    if (exponent_minus) exponent = -exponent;
  }

  // Scale: the decimals written, or the implied d decimals without a point.
  const long scale = exponent - (point ? decimals : d);
  text[n++] = 'e';
  const std::string power = std::to_string(scale);
  for (const char c : power) text[n++] = c;
  text[n] = '\0';
  const double v = std::strtod(text, nullptr);
  if (!std::isfinite(v)) return ReadResult::Error;
  value = minus ? -v : v;
  return ReadResult::Ok;
}

// Aw into an item of len characters.
void read_text(std::string_view rec, std::size_t col, int w, const InItem& item) {
  if (w >= item.len) {
    const std::size_t first = col + static_cast<std::size_t>(w - item.len);
    for (int k = 0; k < item.len; ++k) item.t[k] = column(rec, first + static_cast<std::size_t>(k));
  } else {
    for (int k = 0; k < w; ++k) item.t[k] = column(rec, col + static_cast<std::size_t>(k));
    for (int k = w; k < item.len; ++k) item.t[k] = ' ';
  }
}

[[noreturn]] void wrong_item(std::string_view fmt, const char* why, std::size_t index) {
  throw FormatError("FORMAT " + std::string(fmt) + ": Element " + std::to_string(index + 1) +
                    " der Liste: " + why);
}

// One field at column col; col moves past it.
ReadResult read_item(std::string_view rec, std::size_t& col, const FormatNode& n,
                     const InItem& item, std::string_view fmt, std::size_t index) {
  const bool wanted = n.kind == Edit::I   ? item.kind == InItem::Kind::Int
                      : n.kind == Edit::A ? item.kind == InItem::Kind::Text
                                          : item.kind == InItem::Kind::Real;
  if (!wanted) wrong_item(fmt, "passt nicht zum Deskriptor", index);
  const int w = n.kind == Edit::A && n.w == 0 ? item.len : n.w;
  ReadResult result = ReadResult::Ok;
  switch (n.kind) {
    case Edit::I: result = read_integer(field_of(rec, col, w), *item.i); break;
    case Edit::F:
    case Edit::E: result = read_real(field_of(rec, col, w), n.d, *item.r); break;
    default: read_text(rec, col, w, item); break;
  }
  col += static_cast<std::size_t>(w);
  return result;
}

std::string_view without_cr(std::string_view rec) {
  if (!rec.empty() && rec.back() == '\r') rec.remove_suffix(1);
  return rec;
}

}  // namespace

ReadResult format_read(const FormatText& format,
                       const std::function<std::optional<std::string_view>()>& next_record,
                       std::span<const InItem> items) {
  const ParsedFormat& parsed = parsed_format(format);
  const std::string_view fmt = format.text;
  FormatWalker walk(parsed);
  std::optional<std::string_view> fetched = next_record();
  if (!fetched) return ReadResult::End;
  std::string_view rec = without_cr(*fetched);
  std::size_t col = 0;
  std::size_t next = 0;        // the next item to read
  std::size_t pass_start = 0;  // the first item of this pass over the FORMAT
  for (const FormatNode* n = walk.next();; n = walk.next()) {
    // Closing parenthesis: done, or the next record and back to the reversion point.
    if (n == nullptr) {
      if (next == items.size()) return ReadResult::Ok;
      if (next == pass_start)
        throw FormatError("FORMAT " + std::string(fmt) + ": kein Deskriptor fuer " +
                          std::to_string(items.size() - next) + " weitere Elemente");
      walk.revert();
      pass_start = next;
    }
    if (n == nullptr || n->kind == Edit::Slash) {
      fetched = next_record();
      if (!fetched) return ReadResult::End;
      rec = without_cr(*fetched);
      col = 0;
    } else if (n->kind == Edit::X) {
      col += static_cast<std::size_t>(n->w);
    } else if (n->kind == Edit::Literal) {
      throw FormatError("FORMAT " + std::string(fmt) + ": Text in einem Eingabeformat");
    } else {
      if (next == items.size()) return ReadResult::Ok;
      if (read_item(rec, col, *n, items[next], fmt, next) == ReadResult::Error)
        return ReadResult::Error;
      ++next;
    }
  }
}

ReadResult format_read_line(const FormatText& fmt, std::string_view record,
                            std::initializer_list<InItem> items) {
  bool given = false;
  const auto one_record = [&]() -> std::optional<std::string_view> {
    if (given) return std::nullopt;
    given = true;
    return record;
  };
  return format_read(fmt, one_record, std::span<const InItem>(items.begin(), items.size()));
}
