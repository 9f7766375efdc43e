// The formatting layer: FORMAT texts in the edit-descriptor notation of the report and the
// fixed-column input, parsed once into a flat node list and applied by a separate walker.
// Descriptors: Aw, Iw, Fw.d, Ew.d, nX, nHtext, 'text', /, repeat counts, nested groups.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "format/format_text.hpp"
#include "model/table.hpp"

// One item of an output list: an integer, a real, or up to 12 characters.
struct OutItem {
  enum class Kind { Int, Real, Text };
  Kind kind = Kind::Int;
  std::int64_t i = 0;
  double r = 0.0;
  char text[12]{};
  int len = 0;

  OutItem(int v) : kind(Kind::Int), i(v) {}
  OutItem(double v) : kind(Kind::Real), r(v) {}
  OutItem(const Name2& n) : kind(Kind::Text), len(2) {
    text[0] = n.c[0];
    text[1] = n.c[1];
  }
  OutItem(char c) : kind(Kind::Text), len(1) { text[0] = c; }
  // Characters of a fixed-length text item (at most 12).
  OutItem(const char* p, int n);
};

// One item of an input list: where the value goes.
struct InItem {
  enum class Kind { Int, Real, Text };
  Kind kind = Kind::Int;
  int* i = nullptr;
  double* r = nullptr;
  char* t = nullptr;
  int len = 0;

  InItem(int& v) : kind(Kind::Int), i(&v) {}
  InItem(double& v) : kind(Kind::Real), r(&v) {}
  InItem(Name2& n) : kind(Kind::Text), t(n.c), len(2) {}
  InItem(char& c) : kind(Kind::Text), t(&c), len(1) {}
  InItem(char* p, int n) : kind(Kind::Text), t(p), len(n) {}
};

enum class ReadResult { Ok, End, Error };

// A FORMAT text that cannot be parsed, or an item list that does not match its descriptors
// (an integer for an F descriptor, say): a fault of the program, never of the user's input.
struct FormatError : std::logic_error {
  using std::logic_error::logic_error;
};

// Writes the records that the FORMAT makes of the items. Each record is handed to emit without
// a terminator; carriage control is the unit's business. Follows the output rules: literals and X
// before the next item descriptor are produced after the last item, output stops at the first
// item descriptor without an item, and with items left at the closing parenthesis a new record
// begins and control reverts to the last top-level group. An item that does not fit its field
// is printed as w asterisks; so is a real that is not finite.
void format_write(const FormatText& fmt, std::span<const OutItem> items,
                  const std::function<void(std::string_view)>& emit);
// The same with a plain function and its context as the receiver of the records: the file
// layer's way, which costs no wrapper per call.
struct RecordReceiver {
  void (*take)(void* context, std::string_view record);
  void* context;
};
void format_write(const FormatText& fmt, std::span<const OutItem> items, RecordReceiver receiver);

// What an integer too wide for its I field prints: w asterisks, as the program always has, or
// the whole number in a field widened to hold it, for the large mode, whose counts and numbers
// outgrow the five columns of the legacy fields (a count is never printed as asterisks there).
// Reals keep their asterisks either way. The run driver chooses at the start of every run.
enum class IntegerOverflow { Stars, Widen };
void set_integer_overflow(IntegerOverflow mode);

// Convenience for tests and small callers: the records as strings.
std::vector<std::string> format_records(const FormatText& fmt, std::span<const OutItem> items);
std::vector<std::string> format_records(const FormatText& fmt,
                                        std::initializer_list<OutItem> items);

// Reads the items from records supplied by next_record (nullopt at end of file). A record shorter
// than its fields reads as if padded with blanks; all-blank numeric fields read 0; a decimal point
// in an F or E field overrides d; E and D exponents are accepted. Returns End when a record is
// needed and none is left, Error when a field cannot be converted (a letter in a number, a value
// outside 32 bits for I, a value that is not finite).
ReadResult format_read(const FormatText& fmt,
                       const std::function<std::optional<std::string_view>()>& next_record,
                       std::span<const InItem> items);

// Reads from one record only (further records read as end of file); for tests.
ReadResult format_read_line(const FormatText& fmt, std::string_view record,
                            std::initializer_list<InItem> items);
