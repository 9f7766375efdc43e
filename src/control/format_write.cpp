// format_write: lay out a list of items as records with a FORMAT.
// Reads   the parsed FORMAT (parsed_format) and the items in order.
// Writes  each record, without terminator, through emit; the first character of a report record
//         is its carriage-control character and stays in the record.
// Holds   literals, X and slashes before the next item descriptor are produced also after the
//         last item; output stops at the first item descriptor without an item; items left at the
//         closing parenthesis start a new record and control reverts to the last top-level group.
//         X writes blanks, also at the end of a record. A value that does not fit, and a real that
//         is not finite, gives w asterisks.
//         Numbers are rounded to nearest from their exact binary value, a tie going to the even
//         digit (2.5 in F4.0 is "  2.", 0.125 in F5.2 is " 0.12"), as gfortran prints them.
//         The zero before the point of F and E is printed only when the field has a column left
//         for it (F7.2 of 0.5 is "   0.50", F4.2 is "0.50", F3.2 is ".50"; E11.5 of -0.0012346 is
//         "-.12346E-02"); an F field without any digit before or after the point still needs
//         it ("0." in F2.0, asterisks in F1.0). A number whose printed digits are all zero has
//         no minus sign (-0.0 and -0.001 in F5.2 are both " 0.00"), as gfortran -fno-sign-zero.
// Stops   FormatError for a malformed FORMAT, an item whose kind does not suit its descriptor
//         (an integer for F, a real for I, a text for a number), or items that no item
//         descriptor of the reverted part can take.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "control/format.hpp"
#include "control/format_nodes.hpp"

namespace {

// A fixed-point image needs sign, up to FORMAT_MAX_WIDTH + 1 digits before the point (larger
// values cannot fit any field and are refused first), the point and d digits.
constexpr int NUMBER_BUFFER = 2 * FORMAT_MAX_WIDTH + 16;
constexpr double FIXED_LIMIT = 1e255;  // 10^FORMAT_MAX_WIDTH: no field holds its digits
static_assert(FORMAT_MAX_WIDTH == 255);

void put_stars(std::string& rec, int w) { rec.append(static_cast<std::size_t>(w), '*'); }

void put_right(std::string& rec, int w, int len) {
  rec.append(static_cast<std::size_t>(w - len), ' ');
}

bool all_zero(std::string_view digits) {
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

void put_integer(std::string& rec, int w, std::int64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  const int len = static_cast<int>(r.ptr - buf);
  if (len > w) return put_stars(rec, w);
  put_right(rec, w, len);
  rec.append(buf, static_cast<std::size_t>(len));
}

// Fw.d: round to d decimals, then measure sign, integer digits, point and fraction.
void put_fixed(std::string& rec, int w, int d, double x) {
  if (!std::isfinite(x) || std::fabs(x) >= FIXED_LIMIT) return put_stars(rec, w);
  char buf[NUMBER_BUFFER];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, d);
  std::string_view t(buf, static_cast<std::size_t>(r.ptr - buf));
  bool minus = t.front() == '-';
  if (minus) t.remove_prefix(1);
  const std::size_t point = t.find('.');
  const std::string_view whole = t.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : t.substr(point + 1);
  if (all_zero(whole) && all_zero(fraction)) minus = false;
  const int whole_digits = whole == "0" ? 0 : static_cast<int>(whole.size());
  int len = (minus ? 1 : 0) + whole_digits + 1 + d;
  const bool zero_first = whole_digits == 0 && (len < w || d == 0);
  if (zero_first) ++len;
  if (len > w) return put_stars(rec, w);
  put_right(rec, w, len);
  if (minus) rec += '-';
  if (zero_first) rec += '0';
  if (whole_digits > 0) rec += whole;
  rec += '.';
  rec += fraction;
}

// Ew.d: [-][0].d digits, then E+ee, or +eee beyond 99; beyond 999 the field is asterisks.
void put_exponential(std::string& rec, int w, int d, double x) {
  if (!std::isfinite(x)) return put_stars(rec, w);
  // d significant digits in the form D.DDDDe+XX; the Fortran exponent is XX + 1.
  char buf[NUMBER_BUFFER];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, d - 1);
  const std::string_view t(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t e = t.find('e');
  char digits[FORMAT_MAX_WIDTH];
  int n = 0;
  for (std::size_t k = 0; k < e; ++k)
    if (t[k] >= '0' && t[k] <= '9') digits[n++] = t[k];
  int exponent = 0;
  for (std::size_t k = e + 2; k < t.size(); ++k) exponent = exponent * 10 + (t[k] - '0');
  if (t[e + 1] == '-') exponent = -exponent;
  exponent = x == 0.0 ? 0 : exponent + 1;
  const bool minus = x < 0.0;
  const int magnitude = std::abs(exponent);
  if (magnitude > 999) return put_stars(rec, w);
  int len = (minus ? 1 : 0) + 1 + d + 4;
  const bool zero_first = len < w;
  if (zero_first) ++len;
  if (len > w) return put_stars(rec, w);
  put_right(rec, w, len);
  if (minus) rec += '-';
  if (zero_first) rec += '0';
  rec += '.';
  rec.append(digits, static_cast<std::size_t>(n));
  if (magnitude <= 99) rec += 'E';
  rec += exponent < 0 ? '-' : '+';
  if (magnitude > 99) rec += static_cast<char>('0' + magnitude / 100);
  rec += static_cast<char>('0' + magnitude / 10 % 10);
  rec += static_cast<char>('0' + magnitude % 10);
}

// Aw: the item's characters, right-justified when the field is wider, the first w when narrower.
void put_text(std::string& rec, int w, const OutItem& item) {
  if (w == 0) w = item.len;
  if (w > item.len) {
    put_right(rec, w, item.len);
    rec.append(item.text, static_cast<std::size_t>(item.len));
  } else {
    rec.append(item.text, static_cast<std::size_t>(w));
  }
}

[[noreturn]] void wrong_item(std::string_view fmt, const char* descriptor, std::size_t index) {
  throw FormatError("FORMAT " + std::string(fmt) + ": Element " + std::to_string(index + 1) +
                    " der Liste passt nicht zu " + descriptor);
}

void put_item(std::string& rec, const FormatNode& n, const OutItem& item, std::string_view fmt,
              std::size_t index) {
  switch (n.kind) {
    case Edit::I:
      if (item.kind != OutItem::Kind::Int) wrong_item(fmt, "I", index);
      return put_integer(rec, n.w, item.i);
    case Edit::F:
      if (item.kind != OutItem::Kind::Real) wrong_item(fmt, "F", index);
      return put_fixed(rec, n.w, n.d, item.r);
    case Edit::E:
      if (item.kind != OutItem::Kind::Real) wrong_item(fmt, "E", index);
      return put_exponential(rec, n.w, n.d, item.r);
    case Edit::A:
      if (item.kind != OutItem::Kind::Text) wrong_item(fmt, "A", index);
      return put_text(rec, n.w, item);
    default: return;
  }
}

}  // namespace

void format_write(std::string_view fmt, std::span<const OutItem> items,
                  const std::function<void(std::string_view)>& emit) {
  const ParsedFormat& parsed = parsed_format(fmt);
  FormatWalker walk(parsed);
  std::string rec;
  rec.reserve(160);
  std::size_t next = 0;        // the next item to print
  std::size_t pass_start = 0;  // the first item of this pass over the FORMAT
  for (const FormatNode* n = walk.next();; n = walk.next()) {
    // Closing parenthesis: done, or a new record and back to the reversion point.
    if (n == nullptr) {
      if (next == items.size()) break;
      if (next == pass_start)
        throw FormatError("FORMAT " + std::string(fmt) + ": kein Deskriptor fuer " +
                          std::to_string(items.size() - next) + " weitere Elemente");
      emit(rec);
      rec.clear();
      walk.revert();
      pass_start = next;
      continue;
    }
    if (n->kind == Edit::Literal) {
      rec += n->literal;
    } else if (n->kind == Edit::X) {
      rec.append(static_cast<std::size_t>(n->w), ' ');
    } else if (n->kind == Edit::Slash) {
      emit(rec);
      rec.clear();
    } else {
      if (next == items.size()) break;
      put_item(rec, *n, items[next], fmt, next);
      ++next;
    }
  }
  emit(rec);
}

std::vector<std::string> format_records(std::string_view fmt, std::span<const OutItem> items) {
  std::vector<std::string> records;
  format_write(fmt, items, [&](std::string_view record) { records.emplace_back(record); });
  return records;
}

std::vector<std::string> format_records(std::string_view fmt,
                                        std::initializer_list<OutItem> items) {
  return format_records(fmt, std::span<const OutItem>(items.begin(), items.size()));
}
