// One table of the CSV export read row by row from its file as the rows are taken, so that a
// table of any size the program writes costs no more memory than a piece of it: no bound on the
// file's size, only on a row's (MAX_ROW_BYTES, far beyond any row the program writes).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace auswertung {

class CsvTable {
 public:
  static constexpr std::size_t MAX_ROW_BYTES = 1 << 20;

  struct Row {
    int line = 0;  // 1-based line of the file where the row starts
    std::vector<std::string> fields;
  };

  CsvTable() = default;
  ~CsvTable();
  CsvTable(const CsvTable&) = delete;
  CsvTable& operator=(const CsvTable&) = delete;

  // Opens the file (a regular file only: a FIFO or a device is refused without waiting for it)
  // and reads its header. Returns the fault naming the file, empty when the header was read.
  std::string open(const std::string& file);

  std::string name;                 // the file, as the messages name it
  std::vector<std::string> header;  // the fields of its first line

  // The next row after the header, empty lines passed over; false at the end of the table or at
  // a fault, which fault() then names: a last line without its line end (a table cut off), an
  // open quote at the end, a row longer than MAX_ROW_BYTES, a read error.
  bool next(Row& row);
  const std::string& fault() const { return fault_; }
  // Whether the fault is a file that cannot be read, not a table that is not whole.
  bool unreadable() const { return unreadable_; }
  // The line of the last row read, the header's when there was none.
  int last_line() const { return line_; }

 private:
  enum class Got { Row, End, Fault };
  Got read_row(std::vector<std::string>& fields);
  bool fill();  // more of the file into the buffer; false at its end or on an error
  void fail(const std::string& what, bool unreadable = false);

  int fd_ = -1;
  std::string buffer_;  // the file from offset_ on, as far as read
  std::size_t at_ = 0;  // the next row's start in buffer_
  bool end_of_file_ = false;
  int line_ = 0;
  std::string fault_;
  bool unreadable_ = false;
};

}  // namespace auswertung
