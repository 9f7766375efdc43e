// Formatted records: the console, the text input files, the report and P.
// Holds   text files are read whole at the first READ and served line by line; output collects
//         in the unit's buffer and goes to the stream in pieces; the report's records carry a
//         carriage-control character.
// Stops   every failure goes through file_failure().
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "units/unit_table.hpp"

namespace fs = std::filesystem;

namespace units_detail {

// Formatted output collects in the unit's own buffer and goes to the (unbuffered) stream in
// pieces of at least this size: a line costs no call into the C library. The report, by far the
// largest output, goes in larger pieces: a tenth of the system calls per load case.
constexpr std::size_t OUTPUT_PIECE = 1 << 13;
constexpr std::size_t REPORT_PIECE = 1 << 16;
std::size_t piece_of(int unit) { return unit == REPORT ? REPORT_PIECE : OUTPUT_PIECE; }

bool hand_over(Unit& u) {
  const std::size_t n = u.pending_size;
  if (u.text_sink && n > 0) u.text_sink->append(u.pending.get(), n);
  const bool written = n == 0 || u.text_sink || std::fwrite(u.pending.get(), 1, n, u.file) == n;
  u.pending_size = 0;
  return written;
}

}  // namespace units_detail

using namespace units_detail;

namespace {

// Formatted output: created (emptied) at the first record written, never through a symbolic
// link; a claimed file (a regular file at its name, locked) keeps its lock through the stream.
std::FILE* output_stream(int unit, Unit& u) {
  if (!u.file && u.claim_fd >= 0) {
    if (::ftruncate(u.claim_fd, 0) != 0)
      file_failure("WRITE", unit, "Datei kann nicht geleert werden: " + errno_text());
    u.file = ::fdopen(u.claim_fd, "wb");
    if (!u.file)
      file_failure("WRITE", unit, "Datei kann nicht geschrieben werden: " + errno_text());
    u.claim_fd = -1;
    u.claim_created = false;
    static_cast<void>(std::setvbuf(u.file, nullptr, _IONBF, 0));
  }
  if (!u.file) {
    std::string cause;
    const int fd = open_output_file(u.name, O_CREAT | O_TRUNC, cause);
    u.file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (fd >= 0 && !u.file) {
      cause = errno_text();
      ::close(fd);
    }
    if (!u.file) file_failure("WRITE", unit, "Datei kann nicht geschrieben werden: " + cause);
    static_cast<void>(std::setvbuf(u.file, nullptr, _IONBF, 0));
  }
  return u.file;
}

// Makes room for n more bytes of output in the unit's buffer: it grows for a record longer than
// all before.
[[gnu::noinline]] void grow_pending(int unit, Unit& u, std::size_t n) {
  const std::size_t capacity = std::max(piece_of(unit) + 512, 2 * (u.pending_size + n));
  auto grown = std::make_unique_for_overwrite<char[]>(capacity);
  if (u.pending_size > 0) std::memcpy(grown.get(), u.pending.get(), u.pending_size);
  u.pending = std::move(grown);
  u.pending_capacity = capacity;
}

// Room for n more bytes of output; returns where they go.
char* pending_room(int unit, Unit& u, std::size_t n) {
  if (u.pending_size + n > u.pending_capacity) grow_pending(unit, u, n);
  return u.pending.get() + u.pending_size;
}

// What the printer receives before a record's text, by its carriage-control character, in one
// word of four bytes and its length.
struct Lead {
  char bytes[4];
  std::size_t length;
};
constexpr Lead lead_of(std::string_view record) {
  if (!record.empty()) {
    switch (record[0]) {
      case '0': return {{'\r', '\n', '\r', '\n'}, 4};
      case '1': return {{'\f', '\r', 0, 0}, 2};
      case '+': return {{'\r', 0, 0, 0}, 1};
      default: break;
    }
  }
  return {{'\r', '\n', 0, 0}, 2};
}

// A record as the printer receives it: the carriage-control character decides what comes first.
void put_report_record(Unit& u, std::string_view record) {
  constexpr int unit = REPORT;
  const std::string_view body = record.empty() ? record : record.substr(1);
  const Lead lead = lead_of(record);
  char* out = pending_room(unit, u, sizeof lead.bytes + body.size());
  std::memcpy(out, lead.bytes, sizeof lead.bytes);  // the whole word: the body follows its length
  std::memcpy(out + lead.length, body.data(), body.size());
  u.pending_size += lead.length + body.size();
}

// A record of P and of the other text files: the record, then CR LF.
void put_text_record(int unit, Unit& u, std::string_view record) {
  char* out = pending_room(unit, u, record.size() + 2);
  std::memcpy(out, record.data(), record.size());
  constexpr char CR_LF[2] = {'\r', '\n'};
  std::memcpy(out + record.size(), CR_LF, sizeof CR_LF);
  u.pending_size += record.size() + 2;
}

void emit_record(int unit, Unit& u, std::string_view record) {
  if (u.console) {
    *table().console_out << record << "\r\n";
    if (!*table().console_out) file_failure("WRITE", unit, "Konsole nicht beschreibbar");
    return;
  }
  if (u.form != Form::Formatted) file_failure("WRITE", unit, "Einheit ist nicht formatiert");
  if (!u.file && !u.text_sink) output_stream(unit, u);
  if (unit == REPORT) {
    put_report_record(u, record);
  } else {
    put_text_record(unit, u, record);
  }
  if (u.pending_size >= piece_of(unit) && !hand_over(u))
    file_failure("WRITE", unit, "Schreiben fehlgeschlagen: " + errno_text());
}

// The input file read whole into text (or only checked when text is null): the cause, naming
// the file, when it cannot be.
std::string load_input(const std::string& name, std::string* text) {
  const std::string cause = read_input_file(name, text);
  return cause.empty() ? cause : "Datei \"" + name + "\" " + cause;
}

// A formatted input file's text, read whole at its first use.
void load_text(int unit, Unit& u) {
  if (u.text_loaded) return;
  refuse_special_file(unit, u.name);
  const std::string cause = load_input(u.name, &u.text);
  if (!cause.empty()) file_failure("READ", unit, cause);
  u.text_loaded = true;
  u.text_pos = 0;
}

// Formatted input: the next line without its terminator (LF or CR LF), or nothing at the end.
std::optional<std::string_view> next_line(int unit, Unit& u, std::string& console_line) {
  if (u.console) {
    if (!std::getline(*table().console_in, console_line)) return std::nullopt;
    if (!console_line.empty() && console_line.back() == '\r') console_line.pop_back();
    return std::string_view(console_line);
  }
  load_text(unit, u);
  if (u.text_pos >= u.text.size()) return std::nullopt;
  const std::size_t end = u.text.find('\n', u.text_pos);
  const std::size_t stop = end == std::string::npos ? u.text.size() : end;
  std::string_view line(u.text.data() + u.text_pos, stop - u.text_pos);
  u.text_pos = end == std::string::npos ? u.text.size() : end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  ++u.line_number;
  u.last_line = line;
  return line;
}
}  // namespace

OutItem::OutItem(const char* p, int n) : kind(Kind::Text), len(n < 12 ? n : 12) {
  for (int k = 0; k < len; ++k) text[k] = p[k];
}

ReadResult READ(int unit, const FormatText& fmt, std::span<const InItem> items) {
  Unit& u = connected_unit(unit, "READ");
  if (u.form != Form::Formatted) file_failure("READ", unit, "Einheit ist nicht formatiert");
  std::string console_line;
  try {
    return format_read(
        fmt, [&] { return next_line(unit, u, console_line); }, items);
  } catch (const FormatError& e) {
    file_failure("READ", unit, std::string("FORMAT-Fehler: ") + e.what());
  }
}

ReadResult READ(int unit, const FormatText& fmt, std::initializer_list<InItem> items) {
  return READ(unit, fmt, std::span<const InItem>(items.begin(), items.size()));
}

void WRITE(int unit, const FormatText& fmt, std::span<const OutItem> items) {
  Unit& u = connected_unit(unit, "WRITE");
  try {
    struct Target {
      int unit;
      Unit& u;
    } target{unit, u};
    format_write(fmt, items,
                 RecordReceiver{[](void* context, std::string_view record) {
                                  const Target& t = *static_cast<const Target*>(context);
                                  emit_record(t.unit, t.u, record);
                                },
                                &target});
  } catch (const FormatError& e) {
    file_failure("WRITE", unit, std::string("FORMAT-Fehler: ") + e.what());
  }
}

void WRITE(int unit, const FormatText& fmt, std::initializer_list<OutItem> items) {
  WRITE(unit, fmt, std::span<const OutItem>(items.begin(), items.size()));
}

void WRITE_TEXT(int unit, std::string_view text) {
  Unit& u = connected_unit(unit, "WRITE");
  std::string record = " ";
  record += text;
  emit_record(unit, u, record);
}

std::optional<std::string> READ_LINE(int unit) {
  Unit& u = connected_unit(unit, "READ");
  if (u.form != Form::Formatted) file_failure("READ", unit, "Einheit ist nicht formatiert");
  std::string console_line;
  const auto line = next_line(unit, u, console_line);
  if (!line) return std::nullopt;
  return std::string(*line);
}

std::string_view input_text(int unit) {
  Unit& u = connected_unit(unit, "READ");
  if (u.form != Form::Formatted || u.console || u.anonymous || u.text_sink)
    file_failure("READ", unit, "Einheit ist keine formatierte Eingabedatei");
  load_text(unit, u);
  return u.text;
}

std::string_view last_record(int unit) {
  const Unit& u = connected_unit(unit, "READ");
  return u.console ? std::string_view() : u.last_line;
}

void check_input_file(std::string_view name_view) {
  const std::string name = in_file_folder(name_view);
  const std::string cause = read_input_file(name, nullptr);
  if (!cause.empty()) named_file_failure("OPEN", name, cause);
}
