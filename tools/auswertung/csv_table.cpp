// CsvTable: a table of the export read a row at a time (see csv_table.hpp), and the parse of
// one row (split_csv_row).
// Reads   the file in pieces of READ_BYTES; a row is parsed once the buffer holds its end.
// Holds   every row the program writes ends with a line end: a row that meets the end of the
//         file without one is the cut-off end of a table (a run killed while it wrote), never
//         taken as a whole row. Lines are counted by rows, as the messages name them.
// Stops   never: a fault ends the rows and is kept with the file and the line.
#include "auswertung/csv_table.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "auswertung/auswertung.hpp"
#include "units/system_error_text.hpp"

namespace auswertung {

bool split_csv_row(const std::string& text, std::size_t& at, std::vector<std::string>& fields) {
  fields.assign(1, "");
  bool quoted = false;
  while (at < text.size()) {
    const char c = text[at++];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (at < text.size() && text[at] == '"') {
        fields.back() += '"';
        ++at;
      } else {
        quoted = false;
      }
      continue;
    }
    if (c == '\n') return true;
    if (c == '\r' && at < text.size() && text[at] == '\n') {
      ++at;
      return true;
    }
    if (c == ',') {
      fields.emplace_back();
    } else if (c == '"' && fields.back().empty()) {
      quoted = true;
    } else {
      fields.back() += c;
    }
  }
  return !quoted;
}

namespace {

constexpr std::size_t READ_BYTES = 1 << 20;

}  // namespace

CsvTable::~CsvTable() {
  if (fd_ >= 0) ::close(fd_);
}

void CsvTable::fail(const std::string& what, bool unreadable) {
  fault_ = what;
  unreadable_ = unreadable;
}

std::string CsvTable::open(const std::string& file) {
  name = file;
  const std::string label = "Datei \"" + file + "\": ";
  // Without waiting: a FIFO that nobody writes is refused at once.
  fd_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd_ < 0) {
    fail(label + (errno == ENXIO ? "ist keine gewoehnliche Datei (Geraet, FIFO oder Socket)"
                                 : system_error_text(errno)),
         true);
  } else if (::fstat(fd_, &st) != 0) {
    fail(label + system_error_text(errno), true);
  } else if (S_ISDIR(st.st_mode)) {
    fail(label + system_error_text(EISDIR), true);
  } else if (!S_ISREG(st.st_mode)) {
    fail(label + "ist keine gewoehnliche Datei (Geraet, FIFO oder Socket)", true);
  } else {
    const Got got = read_row(header);
    if (got == Got::End) fail(name + ": leer, die Kopfzeile fehlt");
  }
  return fault_;
}

bool CsvTable::fill() {
  if (end_of_file_ || !fault_.empty()) return false;
  buffer_.erase(0, at_);
  at_ = 0;
  const std::size_t had = buffer_.size();
  buffer_.resize(had + READ_BYTES);
  ssize_t n = 0;
  do { n = ::read(fd_, buffer_.data() + had, READ_BYTES); } while (n < 0 && errno == EINTR);
  buffer_.resize(had + static_cast<std::size_t>(n > 0 ? n : 0));
  if (n < 0) fail("Datei \"" + name + "\": " + system_error_text(errno), true);
  if (n == 0) end_of_file_ = true;
  return n > 0;
}

CsvTable::Got CsvTable::read_row(std::vector<std::string>& fields) {
  for (;;) {
    if (!fault_.empty()) return Got::Fault;
    std::size_t at = at_;
    const bool closed = split_csv_row(buffer_, at, fields);
    // A row ends with its line end; at the end of the buffer it may go on in the next piece.
    const bool whole = closed && at > at_ && buffer_[at - 1] == '\n';
    if (whole) {
      at_ = at;
      ++line_;
      return Got::Row;
    }
    if (buffer_.size() - at_ > MAX_ROW_BYTES) {
      fail(name + ", Zeile " + std::to_string(line_ + 1) + ": die Zeile ist länger als " +
           std::to_string(MAX_ROW_BYTES >> 20) + " MiB");
      return Got::Fault;
    }
    if (fill()) continue;
    if (!fault_.empty()) return Got::Fault;
    // The end of the file: nothing left, or a row cut off before its end.
    if (at_ == buffer_.size()) return Got::End;
    ++line_;
    fail(name + ", Zeile " + std::to_string(line_) + ": " +
         (closed ? "die Zeile endet ohne Zeilenende, die Tabelle ist unvollständig"
                 : "Anführungszeichen nicht geschlossen"));
    return Got::Fault;
  }
}

bool CsvTable::next(Row& row) {
  for (;;) {
    // Empty lines are passed over without a parse.
    while (at_ < buffer_.size() && buffer_[at_] == '\n') {
      ++at_;
      ++line_;
    }
    if (at_ == buffer_.size() && fill()) continue;
    if (read_row(row.fields) != Got::Row) return false;
    row.line = line_;
    if (!(row.fields.size() == 1 && row.fields[0].empty())) return true;
  }
}

}  // namespace auswertung
