// tragwerk-druck: the report's printer byte stream turned into the pages a printer prints, and
// those pages as plain text or as a PDF.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace druck {

// One printed page: its lines from the top, trailing blanks removed.
using Page = std::vector<std::string>;
// The pages in print order; an empty stream prints no page.
using Report = std::vector<Page>;

// The printer: CR returns to column 1, LF feeds one line (the column stays), FF starts a new page.
// A later non-blank character replaces the one printed at its place before; a blank erases
// nothing. The paper starts just above line 1 of page 1: the stream's first line feed, or a form
// feed before anything else, brings line 1 under the head and starts no line or page of its own.
// Bytes other than printable ASCII, CR, LF and FF print as '?'.
Report print(std::string_view bytes);

// Plain text: every line ends with LF; a page after the first begins with the FF character in
// front of its first line.
std::string plain_text(const Report& pages);

// The PDF layout: A4 portrait, base-14 Courier, a fixed number of lines a sheet. A page longer
// than a sheet goes on as many sheets as it needs; an empty report gives one blank sheet.
inline constexpr std::size_t PDF_LINES_PER_SHEET = 66;
// Points; smaller when the widest line does not fit between the margins.
inline constexpr double PDF_FONT_SIZE = 9.0;
std::string pdf(const Report& pages);

// The command: arguments without the program name; standard input, output and error as given.
// Returns the exit status: 0 success, 2 a wrong call or a file that cannot be read or written.
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

}  // namespace druck
