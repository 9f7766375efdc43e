// TextLines: a line source over a text in memory, served as the file layer serves a file.
// Reads   the text line by line, each without its end (LF or CR LF); the observer learns the
//         FORMAT and the number of every line taken.
// Stops   a fault of a FORMAT, or a failure the reader reports, through file_failure naming the
//         unit and the name the text stands for.
#include <string>

#include "units/line_source.hpp"
#include "units/units.hpp"

std::optional<std::string_view> TextLines::next_line() {
  if (at_ >= text_.size()) return std::nullopt;
  const std::size_t end = text_.find('\n', at_);
  const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
  std::string_view line = text_.substr(at_, stop - at_);
  at_ = end == std::string_view::npos ? text_.size() : end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  ++line_;
  last_ = line;
  return line;
}

ReadResult TextLines::read(const FormatText& fmt, std::span<const InItem> items) {
  try {
    const ReadResult r = format_read(
        fmt, [&] { return next_line(); }, items);
    if (observer_ && r != ReadResult::End) observer_(fmt.text, line_);
    return r;
  } catch (const FormatError& e) { fail("READ", std::string("FORMAT-Fehler: ") + e.what()); }
}

std::optional<std::string> TextLines::read_line(std::string_view kind) {
  const std::optional<std::string_view> line = next_line();
  if (!line) return std::nullopt;
  if (observer_ && !kind.empty()) observer_(kind, line_);
  return std::string(*line);
}
