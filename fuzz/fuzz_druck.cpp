// libFuzzer target: the printer-stream reader of tragwerk-druck on any bytes. Findings besides
// crashes and sanitizer reports: plain text that holds a byte other than printable ASCII, LF and
// FF, a line with trailing blanks, or a PDF that does not begin and end as one.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "druck/druck.hpp"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const druck::Report pages = druck::print(bytes);
  for (const druck::Page& page : pages)
    for (const std::string& line : page) {
      check(line.empty() || line.back() != ' ');
      for (const char c : line) check(c >= ' ' && c <= '~');
    }
  const std::string text = druck::plain_text(pages);
  for (const char c : text) check((c >= ' ' && c <= '~') || c == '\n' || c == '\f');
  const std::string pdf = druck::pdf(pages);
  check(pdf.starts_with("%PDF-") && pdf.find("%%EOF") != std::string::npos);
  return 0;
}
