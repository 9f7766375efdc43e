// The printed pages as a PDF: A4 portrait, the base-14 font Courier (no font embedded), one text
// object a sheet, the lines PDF_LINES_PER_SHEET to a sheet with a fixed leading.
// Holds   the text is printable ASCII (the printer model sees to it), so WinAnsiEncoding shows
//         every byte as itself; '(' ')' '\' are escaped in the string literals.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "druck/druck.hpp"

namespace druck {

namespace {

constexpr double PAGE_WIDTH = 595.28;  // A4 in points
constexpr double PAGE_HEIGHT = 841.89;
constexpr double MARGIN = 56.69;         // 20 mm on every side
constexpr double LEADING = 11.0;         // 66 lines fill the text area between the margins
constexpr double COURIER_ADVANCE = 0.6;  // every Courier glyph is 600/1000 em wide

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

std::string literal(std::string_view text) {
  std::string s = "(";
  for (const char c : text) {
    if (c == '(' || c == ')' || c == '\\') s += '\\';
    s += c;
  }
  return s + ")";
}

// The font size: PDF_FONT_SIZE, or smaller so that the widest line fits between the margins.
double font_size(const Report& pages) {
  std::size_t widest = 0;
  for (const Page& page : pages)
    for (const std::string& line : page) widest = std::max(widest, line.size());
  const double text_width = PAGE_WIDTH - 2 * MARGIN;
  if (widest * COURIER_ADVANCE * PDF_FONT_SIZE <= text_width) return PDF_FONT_SIZE;
  return std::floor(text_width / (widest * COURIER_ADVANCE) * 100.0) / 100.0;
}

// A sheet: up to PDF_LINES_PER_SHEET consecutive lines of one page.
struct Sheet {
  const Page* page;
  std::size_t first;
  std::size_t count;
};

std::vector<Sheet> sheets_of(const Report& pages) {
  std::vector<Sheet> sheets;
  for (const Page& page : pages) {
    std::size_t first = 0;
    do {
      const std::size_t count = std::min(PDF_LINES_PER_SHEET, page.size() - first);
      sheets.push_back({&page, first, count});
      first += count;
    } while (first < page.size());
  }
  if (sheets.empty()) sheets.push_back({nullptr, 0, 0});
  return sheets;
}

std::string content_of(const Sheet& sheet, double size) {
  std::string s = "BT\n/F1 " + number(size) + " Tf\n" + number(LEADING) + " TL\n" + number(MARGIN) +
                  " " + number(PAGE_HEIGHT - MARGIN - PDF_FONT_SIZE) + " Td\n";
  for (std::size_t i = 0; i < sheet.count; ++i) {
    if (i > 0) s += "T*\n";
    const std::string& line = (*sheet.page)[sheet.first + i];
    if (!line.empty()) s += literal(line) + " Tj\n";
  }
  return s + "ET";
}

// Objects numbered in the order they are written; the cross-reference table keeps their offsets.
class Writer {
 public:
  Writer() { out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }  // the binary comment marks a binary file

  void object(const std::string& body) {
    offsets_.push_back(out_.size());
    out_ += std::to_string(offsets_.size()) + " 0 obj\n" + body + "\nendobj\n";
  }
  void stream(const std::string& data) {
    object("<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream");
  }
  std::string finish() {
    const std::size_t xref = out_.size();
    const std::size_t size = offsets_.size() + 1;
    out_ += "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets_) {
      char entry[32];
      std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
      out_ += entry;
    }
    out_ += "trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R >>\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n";
    return out_;
  }

 private:
  std::string out_;
  std::vector<std::size_t> offsets_;
};

}  // namespace

std::string pdf(const Report& pages) {
  const std::vector<Sheet> sheets = sheets_of(pages);
  const double size = font_size(pages);

  // Objects 1 catalogue, 2 page tree, 3 font, then for sheet k page 4 + 2k and its content 5 + 2k.
  std::string kids;
  for (std::size_t k = 0; k < sheets.size(); ++k)
    kids += (k > 0 ? " " : "") + std::to_string(4 + 2 * k) + " 0 R";

  Writer w;
  w.object("<< /Type /Catalog /Pages 2 0 R >>");
  w.object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(sheets.size()) + " >>");
  w.object("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
  for (std::size_t k = 0; k < sheets.size(); ++k) {
    w.object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(PAGE_WIDTH) + " " +
             number(PAGE_HEIGHT) + "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
             std::to_string(5 + 2 * k) + " 0 R >>");
    w.stream(content_of(sheets[k], size));
  }
  return w.finish();
}

}  // namespace druck
