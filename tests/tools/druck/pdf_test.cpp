// The PDF of the printed pages: file structure, sheets, text, font size; pdftotext and qpdf
// read it back where they are installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "druck/druck.hpp"
#include "support/workspace.hpp"

namespace {

using Sheet = std::vector<std::string>;

// The count stays -1 when no page tree was found. sheets and sizes get one entry each per page, in
// the same step, so sheets[i] and sizes[i] describe the same page.
struct PdfFacts {
  int count = -1;             // /Count of the page tree
  std::vector<Sheet> sheets;  // the lines each page shows, in /Kids order
  std::vector<double> sizes;  // the font size each page sets
};

// The text of a PDF string literal.
std::string unescape(const std::string& literal) {
  // The loop leaves out the first and last character, the enclosing parentheses. A backslash is
  // dropped and the character after it taken as it stands, so (A\)B) gives A)B. Letter and octal
  // escapes are not translated: \n would give a plain n.
  std::string s;
  for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
    if (literal[i] == '\\') ++i;
    s += literal[i];
  }
  return s;
}

// Checks the file structure (header, cross-reference offsets, trailer, stream lengths) and reads
// back what every page shows.
PdfFacts check_pdf(const std::string& pdf) {
  // The checks use EXPECT because ASSERT needs a function that returns void. A failure is recorded
  // and reading goes on, except where the next step has nothing to read: then the facts gathered
  // so far are returned.
  PdfFacts facts;
  EXPECT_EQ(0u, pdf.rfind("%PDF-1.4\n", 0));
  // "%%EOF\n" is 6 bytes long, so a last match at size - 6 means that nothing follows the end
  // mark.
  EXPECT_EQ(pdf.size() - 6, pdf.rfind("%%EOF\n"));

  // The cross-reference table: startxref points at it, every entry at its object.
  const std::size_t sx = pdf.rfind("startxref\n");
  EXPECT_NE(std::string::npos, sx);
  if (sx == std::string::npos) return facts;
  // Skips the ten characters of "startxref\n"; stoul stops at the line end behind the number.
  const std::size_t xref = std::stoul(pdf.substr(sx + 10));
  EXPECT_EQ(0, pdf.compare(xref, 5, "xref\n"));
  // pos becomes the start of entry 0, just behind the subsection line "0 N". The header text runs
  // from xref + 5 up to, but not including, that line's newline, hence the length pos - xref - 6.
  std::size_t pos = pdf.find('\n', xref + 5) + 1;
  std::istringstream header(pdf.substr(xref + 5, pos - xref - 6));
  int first = -1;
  int size = 0;
  header >> first >> size;
  EXPECT_EQ(0, first);
  EXPECT_EQ("0000000000 65535 f \n", pdf.substr(pos, 20));
  std::map<int, std::string> objects;
  // size includes entry 0, the head of the free list, so the objects are numbered 1 to size - 1.
  for (int k = 1; k < size; ++k) {
    // Every entry takes exactly 20 bytes, line end included, so entry k is found by
    // multiplication: entry 3 starts at pos + 60.
    const std::string entry = pdf.substr(pos + 20 * static_cast<std::size_t>(k), 20);
    EXPECT_EQ(" 00000 n \n", entry.substr(10)) << "entry " << k;
    // The offset is ten digits with leading zeros. stoul reads base 10 by default, so the zeros do
    // not turn it into an octal number.
    const std::size_t offset = std::stoul(entry.substr(0, 10));
    const std::string head = std::to_string(k) + " 0 obj\n";
    EXPECT_EQ(0, pdf.compare(offset, head.size(), head)) << "object " << k << " not at its offset";
    // The stored body lies between the "k 0 obj" line and the newline before endobj; the stream
    // check below relies on the body ending right after "endstream".
    const std::size_t end = pdf.find("\nendobj\n", offset);
    objects[k] = pdf.substr(offset + head.size(), end - offset - head.size());
  }
  // The trailer must start directly behind the last entry and fill the whole gap up to startxref,
  // so a wrong /Size or any extra byte shows up here.
  const std::size_t trailer = pos + 20 * static_cast<std::size_t>(size);
  EXPECT_EQ("trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R >>\n",
            pdf.substr(trailer, sx - trailer));

  // Streams hold exactly /Length bytes.
  const std::regex length_re(R"(^<< /Length (\d+) >>\nstream\n)");
  std::map<int, std::string> streams;
  for (const auto& [k, body] : objects) {
    std::smatch m;
    if (!std::regex_search(body, m, length_re)) continue;
    const std::size_t n = std::stoul(m[1]);
    const std::size_t data = static_cast<std::size_t>(m.length(0));
    // After /Length bytes exactly "\nendstream" must remain: a length that is too small leaves
    // data in front of it, one that is too large cuts into it.
    EXPECT_EQ("\nendstream", body.substr(data + n)) << "stream " << k;
    streams[k] = body.substr(data, n);
  }

  // The page tree and what each page shows.
  std::smatch m;
  const std::regex tree_re(R"(/Type /Pages /Kids \[([^\]]*)\] /Count (\d+))");
  EXPECT_TRUE(std::regex_search(objects[2], m, tree_re)) << objects[2];
  // Without a match there is no number for stoi to convert, and it would throw.
  if (m.empty()) return facts;
  facts.count = std::stoi(m[2]);
  // The regex iterator keeps iterators into this string, so it needs a copy that lives as long as
  // the loop.
  const std::string kids = m[1];
  const std::regex ref_re(R"((\d+) 0 R)");
  for (auto it = std::sregex_iterator(kids.begin(), kids.end(), ref_re);
       it != std::sregex_iterator(); ++it) {
    const std::string& page = objects[std::stoi((*it)[1])];
    EXPECT_NE(std::string::npos, page.find("/Type /Page /Parent 2 0 R")) << page;
    // A4 in points: 210 mm / 25.4 * 72 = 595.28 and 297 mm / 25.4 * 72 = 841.89.
    EXPECT_NE(std::string::npos, page.find("/MediaBox [0 0 595.28 841.89]")) << page;
    std::smatch c;
    EXPECT_TRUE(std::regex_search(page, c, std::regex(R"(/Contents (\d+) 0 R)")));
    std::istringstream content(streams[std::stoi(c[1])]);
    // A page starts with one line and each T* opens another, so 66 lines need 65 T* operators, and
    // a line without any Tj stays in the list as an empty string.
    Sheet lines(1);
    double font = 0;
    for (std::string op; std::getline(content, op);) {
      if (op == "T*") lines.emplace_back();
      if (op.size() > 4 && op.substr(op.size() - 3) == " Tj")
        lines.back() += unescape(op.substr(0, op.size() - 3));
      // stod stops at the blank behind the size. If a page set the font more than once, the last
      // size would count.
      if (op.rfind("/F1 ", 0) == 0) font = std::stod(op.substr(4));
    }
    facts.sheets.push_back(lines);
    facts.sizes.push_back(font);
  }
  EXPECT_NE(std::string::npos, objects[3].find("/BaseFont /Courier"));
  return facts;
}

// Everything is put on a single page, so any split into sheets comes from druck::pdf.
druck::Report numbered_lines(int n) {
  druck::Page page;
  for (int i = 1; i <= n; ++i) page.push_back("ZEILE " + std::to_string(i));
  return {page};
}

TEST(DruckPdf, ThreePagesGiveThreeSheetsWithTheirLines) {
  const druck::Report pages{{"KNOTEN   X", "", "     1   0.0"}, {"SEITE 2"}, {""}};
  const PdfFacts facts = check_pdf(druck::pdf(pages));
  EXPECT_EQ(3, facts.count);
  // The whole report is compared, so the blank line inside page one and the page that holds only
  // an empty line must both come back.
  EXPECT_EQ(pages, facts.sheets);
}

TEST(DruckPdf, PrintedFormFeedsDecideThePageCount) {
  const PdfFacts facts = check_pdf(druck::pdf(druck::print("\r\nA\f\rB\r\n\f\rC")));
  EXPECT_EQ(3, facts.count);
  EXPECT_EQ(3u, facts.sheets.size());
}

TEST(DruckPdf, LongPageGoesOnSheetsOfSixtySixLines) {
  const druck::Report report = numbered_lines(150);
  const PdfFacts facts = check_pdf(druck::pdf(report));
  ASSERT_EQ(3u, facts.sheets.size());
  EXPECT_EQ(3, facts.count);
  EXPECT_EQ(66u, facts.sheets[0].size());
  EXPECT_EQ(66u, facts.sheets[1].size());
  EXPECT_EQ(18u, facts.sheets[2].size());
  EXPECT_EQ("ZEILE 67", facts.sheets[1].front());
  EXPECT_EQ("ZEILE 150", facts.sheets[2].back());
}

TEST(DruckPdf, EmptyReportGivesOneBlankSheet) {
  const PdfFacts facts = check_pdf(druck::pdf({}));
  EXPECT_EQ(1, facts.count);
  EXPECT_EQ(std::vector<Sheet>{Sheet{""}}, facts.sheets);
}

TEST(DruckPdf, ParenthesesAndBackslashAreEscaped) {
  const std::string line = "F(X) = A\\B)(";
  const std::string file = druck::pdf({{line}});
  // The raw bytes are searched as well, because unescape returns a bare parenthesis unchanged and
  // so could not tell whether it had been escaped.
  EXPECT_NE(std::string::npos, file.find("(F\\(X\\) = A\\\\B\\)\\() Tj"));
  EXPECT_EQ(std::vector<Sheet>{Sheet{line}}, check_pdf(file).sheets);
}

TEST(DruckPdf, FontIsNinePointUpToEightyNineColumnsAndSmallerBeyond) {
  // The width is 481.90 points. A Courier character is 0.6 of the font size wide, so 89 columns at
  // 9 points take 480.6 and fit, while 90 would take 486.0.
  const double text_width = 595.28 - 2 * 56.69;  // A4 less 20 mm margins
  EXPECT_EQ(std::vector<double>{9.0}, check_pdf(druck::pdf({{std::string(89, 'X')}})).sizes);
  for (const std::size_t width : {90u, 132u}) {
    const std::vector<double> sizes = check_pdf(druck::pdf({{std::string(width, 'X')}})).sizes;
    ASSERT_EQ(1u, sizes.size());
    // The two bounds require a size that fits but wastes less than one point of the width. For 90
    // columns that is between about 8.906 and 8.924.
    EXPECT_LE(sizes[0] * 0.6 * static_cast<double>(width), text_width) << width;
    EXPECT_GT(sizes[0] * 0.6 * static_cast<double>(width), text_width - 1.0) << width;
  }
}

bool installed(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The words of every line that holds any, one blank between them: pdftotext places words by
// their position and may widen a gap by a column.
std::vector<std::string> word_lines(const std::string& text) {
  // Empty lines are left out, so expected lists compared with the result hold only lines with
  // words; "A   B" becomes "A B".
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string joined;
    for (std::string w; words >> w;) joined += (joined.empty() ? "" : " ") + w;
    if (!joined.empty()) lines.push_back(joined);
  }
  return lines;
}

TEST(DruckPdf, PdftotextReadsBackEveryPageInOrder) {
  if (!installed("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
  testing_support::Workspace ws;
  // 70 lines fill one sheet and put 4 lines on a second; the page added next therefore comes
  // third.
  druck::Report report = numbered_lines(70);
  report.push_back({"", "     KNOTEN   X-KOORDINATE", "         1   (0.0) \\ 'ende'"});
  ws.write("bericht.pdf", druck::pdf(report));
  ASSERT_EQ(0, std::system("pdftotext -layout bericht.pdf bericht.txt"));

  // pdftotext ends every page with a form feed.
  std::vector<std::string> pages;
  std::istringstream text(ws.read("bericht.txt"));
  // getline yields no further item after the last form feed, so three pages, each ended by one,
  // give three entries.
  for (std::string page; std::getline(text, page, '\f');) pages.push_back(page);
  ASSERT_EQ(3u, pages.size());
  const druck::Page& first = report[0];
  EXPECT_EQ(druck::Page(first.begin(), first.begin() + 66), word_lines(pages[0]));
  EXPECT_EQ(druck::Page(first.begin() + 66, first.end()), word_lines(pages[1]));
  EXPECT_EQ((std::vector<std::string>{"KNOTEN X-KOORDINATE", "1 (0.0) \\ 'ende'"}),
            word_lines(pages[2]));
}

TEST(DruckPdf, QpdfFindsNoErrors) {
  if (!installed("qpdf")) GTEST_SKIP() << "qpdf not installed";
  testing_support::Workspace ws;
  // 100 lines need two sheets, so the page tree that qpdf checks has more than one page.
  ws.write("bericht.pdf", druck::pdf(numbered_lines(100)));
  EXPECT_EQ(0, std::system("qpdf --check bericht.pdf >check.txt 2>&1")) << ws.read("check.txt");
}

}  // namespace
