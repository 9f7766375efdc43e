// Where a reader takes its records from: the lines of a connected unit (a run's input files) or
// the lines of a text in memory (a deck read in-process). The reader asks for records and whole
// lines and leaves the counting of the lines, and the naming of the file in a failure, to the
// source; so one reader serves both, and the dialog and the files stay with the run driver.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "format/format.hpp"

class LineSource {
 public:
  virtual ~LineSource() = default;
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;
  // The next record (or records) read with fmt into the items: End when the lines are used up,
  // Error for a field that cannot be converted (the line is consumed all the same). A fault of
  // the FORMAT itself ends the run through fail().
  virtual ReadResult read(const FormatText& fmt, std::span<const InItem> items) = 0;
  ReadResult read(const FormatText& fmt, std::initializer_list<InItem> items) {
    return read(fmt, std::span<const InItem>(items.begin(), items.size()));
  }
  // The next line whole, standing for a record of the FORMAT kind; nothing at the end.
  virtual std::optional<std::string> read_line(std::string_view kind) = 0;
  // The line taken last, as it stands (without its end), so that a reader can look at the
  // columns it did not convert; empty before the first. Valid until the next line is taken.
  virtual std::string_view last_line() const = 0;
  // The name of the lines' file for a message: the unit's file, or the name a text stands for.
  std::string file_name() const;
  // Ends the run for a failure of the lines: one line naming the unit, the file and the cause,
  // status 2 (the file layer's file_failure).
  [[noreturn]] void fail(std::string_view operation, std::string_view cause) const;

 protected:
  // The unit the lines are read as, and the name of their file when the unit is not connected
  // to it (a text).
  explicit LineSource(int unit, std::optional<std::string> name = std::nullopt)
      : unit_(unit), name_(std::move(name)) {}
  int unit() const { return unit_; }

 private:
  int unit_;
  std::optional<std::string> name_;
};

// The lines of a connected formatted unit, through READ and READ_LINE.
class UnitLines final : public LineSource {
 public:
  explicit UnitLines(int unit) : LineSource(unit) {}
  ReadResult read(const FormatText& fmt, std::span<const InItem> items) override;
  using LineSource::read;
  std::optional<std::string> read_line(std::string_view kind) override;
  std::string_view last_line() const override;
};

// The lines of a text (LF or CR LF ends, a last line without one), taken as a unit's file would
// be: unit and name stand for it in a failure. The observer, when there is one, is told of every
// line taken: the FORMAT it was read with (or stood for) and its number from 1.
class TextLines final : public LineSource {
 public:
  using Observer = std::function<void(std::string_view fmt, long long line)>;
  // The text must outlive the source.
  TextLines(std::string_view text, int unit, std::string name, Observer observer = {})
      : LineSource(unit, std::move(name)), text_(text), observer_(std::move(observer)) {}
  ReadResult read(const FormatText& fmt, std::span<const InItem> items) override;
  using LineSource::read;
  std::optional<std::string> read_line(std::string_view kind) override;
  std::string_view last_line() const override { return last_; }

 private:
  std::optional<std::string_view> next_line();

  std::string_view text_;
  std::string_view last_;  // the line taken last
  std::size_t at_ = 0;     // where the next line starts
  long long line_ = 0;     // the number of the last line taken
  Observer observer_;
};
