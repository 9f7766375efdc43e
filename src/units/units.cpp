// The file layer behind the unit numbers.
// Reads   nothing of the model.
// Holds   one entry per unit number 0..99; a connected unit keeps its file name, its access and
//         form, and the open stream. Text files are read whole at the first READ and served line
//         by line; the report and P are created (truncated) at their first WRITE, so an input file
//         is never written. Work files of status new are created exclusively. Direct-access
//         records are served from two aligned blocks of consecutive records held in memory
//         (RecordBlock); formatted output collects in the unit's own buffer (pending).
// Stops   every failure goes through file_failure(): one line on standard error, units closed
//         keeping their files, ProgramStop with status 2.
#include "units/units.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "units/program_stop.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int UNIT_COUNT = 100;
constexpr int REPORT = 6;

// Direct access: block k holds records k*B+1 .. k*B+B, B the records that fit half of a 32 KiB
// buffer. Two blocks are held, side by side in that buffer, each the file's content of its
// records with the writes since it was read (records past the end of the file read as zeros, as
// records never written do). A miss while the records are taken one after the other, up or down
// (the sweep of CHOLBA), reads the block and its neighbour in that direction in one transfer;
// any other miss replaces the block used longest ago. So a sweep costs one system call per
// buffer, and the two regions of the file that the rows of one element reach (GESAMT) stay in
// memory together. Runs of records (READ_DIRECT_RECORDS, the sweeps of VORRUE) go from the file
// straight to the caller.
constexpr std::size_t DIRECT_BUFFER_BYTES = 1 << 15;

struct RecordBlock {
  long long first = 0;  // first record of the block; 0: the block holds nothing
  int count = 0;        // records held from first on
  int dirty_from = 0;   // records first+dirty_from .. first+dirty_to-1 are written, not yet stored
  int dirty_to = 0;
  unsigned long long used = 0;  // time of the last use
};

struct Unit {
  bool connected = false;
  std::string name;
  Access access = Access::Sequential;
  Form form = Form::Formatted;
  int record_length = 0;
  bool console = false;
  std::FILE* file = nullptr;      // open stream of a written or unformatted unit
  std::string pending;            // formatted output not yet handed to the stream
  bool text_loaded = false;       // formatted input: the whole file, served line by line
  std::string text;
  std::size_t text_pos = 0;
  long long line_number = 0;
  long long direct_records = 0;   // records a direct-access file holds
  int block_records = 0;          // B: records of one block
  std::vector<char> direct_buffer;      // block 0, then block 1
  std::array<RecordBlock, 2> blocks{};  // what the two halves of direct_buffer hold
  unsigned long long clock = 0;   // counts block uses
  long long last_record = 0;      // the record transferred last
  long long stream_at = -1;       // the stream's position after its last transfer, -1 unknown
  bool stream_reading = false;    // that transfer was a read
};

struct UnitTable {
  std::array<Unit, UNIT_COUNT> units{};
  std::istream* console_in = &std::cin;
  std::ostream* console_out = &std::cout;
  bool failing = false;
};

UnitTable& table() {
  static UnitTable t;
  return t;
}

Unit& unit_ref(int unit) {
  if (unit < 0 || unit >= UNIT_COUNT) file_failure("Zugriff", unit, "unbekannte Einheit");
  return table().units[static_cast<std::size_t>(unit)];
}

Unit& connected_unit(int unit, std::string_view operation) {
  Unit& u = unit_ref(unit);
  if (!u.connected) file_failure(operation, unit, "Einheit ist nicht verbunden");
  return u;
}

std::string errno_text() { return std::strerror(errno); }

bool same_file(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

char* block_bytes(Unit& u, const RecordBlock& b) {
  const std::size_t slot = &b == &u.blocks[0] ? 0 : 1;
  return u.direct_buffer.data() + slot * static_cast<std::size_t>(u.block_records) *
                                      static_cast<std::size_t>(u.record_length);
}

// One transfer at a byte offset of the stream; the positioning is left out when the stream
// stands there already after a transfer of the same kind (C wants one between a write and a read).
bool transfer(Unit& u, long long offset, char* bytes, std::size_t n, bool reading,
              std::size_t& done) {
  if ((u.stream_at != offset || u.stream_reading != reading) &&
      std::fseek(u.file, static_cast<long>(offset), SEEK_SET) != 0) {
    u.stream_at = -1;
    return false;
  }
  done = reading ? std::fread(bytes, 1, n, u.file) : std::fwrite(bytes, 1, n, u.file);
  const bool ok = reading ? !std::ferror(u.file) : done == n;
  u.stream_at = ok && done == n ? offset + static_cast<long long>(n) : -1;
  u.stream_reading = reading;
  return ok;
}

// Stores the written records of a block; false when the file refuses them.
bool store_block(Unit& u, RecordBlock& b) {
  if (b.dirty_to <= b.dirty_from) return true;
  const std::size_t length = static_cast<std::size_t>(u.record_length);
  std::size_t done = 0;
  if (!transfer(u, (b.first - 1 + b.dirty_from) * u.record_length,
                block_bytes(u, b) + static_cast<std::size_t>(b.dirty_from) * length,
                static_cast<std::size_t>(b.dirty_to - b.dirty_from) * length, false, done))
    return false;
  b.dirty_from = b.dirty_to = 0;
  return true;
}

bool store_blocks(Unit& u) {
  bool stored = true;
  for (RecordBlock& b : u.blocks) stored = store_block(u, b) && stored;
  return stored;
}

// Blocks `from` .. `from + slots - 1` take the records from `first` on, as far as `last`, in one
// transfer; records the file does not hold yet come in as zeros.
void load_blocks(int unit, Unit& u, int from, int slots, long long first, long long last,
                 std::string_view operation) {
  const std::size_t length = static_cast<std::size_t>(u.record_length);
  char* bytes = block_bytes(u, u.blocks[static_cast<std::size_t>(from)]);
  const long long records =
      std::max(0LL, std::min(last, first + slots * u.block_records - 1) - first + 1);
  const std::size_t want = static_cast<std::size_t>(records) * length;
  std::size_t got = 0;
  if (first <= u.direct_records &&
      !transfer(u, (first - 1) * u.record_length, bytes, want, true, got))
    file_failure(operation, unit, "Lesen fehlgeschlagen: " + errno_text());
  std::fill(bytes + got, bytes + want, char{0});
  for (int k = 0; k < slots; ++k) {
    RecordBlock& b = u.blocks[static_cast<std::size_t>(from + k)];
    b.first = first + static_cast<long long>(k) * u.block_records;
    b.count = static_cast<int>(std::clamp(records - static_cast<long long>(k) * u.block_records,
                                          0LL, static_cast<long long>(u.block_records)));
  }
}

// The block that holds `record`, read from the file when no block holds it. The block reaches
// at least to `record` (records past the end of the file come in as zeros).
RecordBlock& block_of(int unit, Unit& u, long long record, std::string_view operation) {
  const int per_block = u.block_records;
  RecordBlock* b = nullptr;
  for (RecordBlock& c : u.blocks)
    if (c.first != 0 && c.first <= record && record < c.first + per_block) b = &c;
  if (!b) {
    const long long first = (record - 1) / per_block * per_block + 1;
    const long long last = std::max(u.direct_records, record);
    const bool up = record == u.last_record + 1 && first + per_block <= last;
    const bool down = record == u.last_record - 1 && first > per_block;
    if (up || down) {
      // A sweep: this block and the next one in its direction, block 0 the lower one.
      if (!store_blocks(u))
        file_failure(operation, unit, "Schreiben fehlgeschlagen: " + errno_text());
      load_blocks(unit, u, 0, 2, up ? first : first - per_block, last, operation);
      b = &u.blocks[up ? 0 : 1];
    } else {
      b = u.blocks[0].used <= u.blocks[1].used ? &u.blocks[0] : &u.blocks[1];
      if (!store_block(u, *b))
        file_failure(operation, unit, "Schreiben fehlgeschlagen: " + errno_text());
      load_blocks(unit, u, b == &u.blocks[0] ? 0 : 1, 1, first, last, operation);
    }
  }
  const int index = static_cast<int>(record - b->first);
  if (index >= b->count) {  // records never written, between the block's end and `record`
    char* bytes = block_bytes(u, *b);
    std::fill(bytes + static_cast<std::ptrdiff_t>(b->count) * u.record_length,
              bytes + static_cast<std::ptrdiff_t>(index + 1) * u.record_length, char{0});
    b->count = index + 1;
  }
  b->used = ++u.clock;
  u.last_record = record;
  return *b;
}

// Formatted output collects in the unit's own buffer and goes to the (unbuffered) stream in
// pieces of at least this size: a line costs no call into the C library.
constexpr std::size_t OUTPUT_PIECE = 1 << 13;

bool hand_over(Unit& u) {
  const std::size_t n = u.pending.size();
  const bool written = n == 0 || std::fwrite(u.pending.data(), 1, n, u.file) == n;
  u.pending.clear();
  return written;
}

void close_stream(int unit, Unit& u) {
  if (u.file && !(hand_over(u) && store_blocks(u))) {
    std::fclose(u.file);
    u.file = nullptr;
    file_failure("CLOSE", unit, "Schreiben fehlgeschlagen: " + errno_text());
  }
  if (u.file) {
    std::FILE* f = u.file;
    u.file = nullptr;
    if (std::fclose(f) != 0) file_failure("CLOSE", unit, "Schreiben fehlgeschlagen: " + errno_text());
  }
}

// Formatted output: created (emptied) at the first record written.
std::FILE* output_stream(int unit, Unit& u) {
  if (!u.file) {
    u.file = std::fopen(u.name.c_str(), "wb");
    if (!u.file) file_failure("WRITE", unit, "Datei kann nicht geschrieben werden: " + errno_text());
    static_cast<void>(std::setvbuf(u.file, nullptr, _IONBF, 0));
    u.pending.reserve(OUTPUT_PIECE + 512);
  }
  return u.file;
}

// A record as the printer receives it: the carriage-control character decides what comes first.
void put_report_record(std::string& out, std::string_view record) {
  if (record.empty()) {
    out += "\r\n";
    return;
  }
  switch (record[0]) {
    case '0':
      out += "\r\n\r\n";
      break;
    case '1':
      out += "\f\r";
      break;
    case '+':
      out += '\r';
      break;
    default:
      out += "\r\n";
      break;
  }
  out += record.substr(1);
}

void emit_record(int unit, Unit& u, std::string_view record) {
  if (u.console) {
    *table().console_out << record << "\r\n";
    if (!*table().console_out) file_failure("WRITE", unit, "Konsole nicht beschreibbar");
    return;
  }
  if (u.form != Form::Formatted) file_failure("WRITE", unit, "Einheit ist nicht formatiert");
  output_stream(unit, u);
  if (unit == REPORT) {
    put_report_record(u.pending, record);
  } else {
    u.pending += record;
    u.pending += "\r\n";
  }
  if (u.pending.size() >= OUTPUT_PIECE && !hand_over(u))
    file_failure("WRITE", unit, "Schreiben fehlgeschlagen: " + errno_text());
}

// Formatted input: the next line without its terminator (LF or CR LF), or nothing at the end.
std::optional<std::string_view> next_line(int unit, Unit& u, std::string& console_line) {
  if (u.console) {
    if (!std::getline(*table().console_in, console_line)) return std::nullopt;
    if (!console_line.empty() && console_line.back() == '\r') console_line.pop_back();
    return std::string_view(console_line);
  }
  if (!u.text_loaded) {
    std::error_code ec;
    if (fs::is_directory(u.name, ec)) file_failure("READ", unit, "Name bezeichnet ein Verzeichnis");
    std::FILE* f = std::fopen(u.name.c_str(), "rb");
    if (!f) file_failure("READ", unit, "Datei nicht lesbar: " + errno_text());
    char buffer[1 << 14];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) u.text.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) file_failure("READ", unit, "Datei nicht lesbar");
    u.text_loaded = true;
    u.text_pos = 0;
  }
  if (u.text_pos >= u.text.size()) return std::nullopt;
  const std::size_t end = u.text.find('\n', u.text_pos);
  const std::size_t stop = end == std::string::npos ? u.text.size() : end;
  std::string_view line(u.text.data() + u.text_pos, stop - u.text_pos);
  u.text_pos = end == std::string::npos ? u.text.size() : end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  ++u.line_number;
  return line;
}

std::FILE* binary_stream(int unit, Unit& u, std::string_view operation) {
  if (u.form != Form::Unformatted || !u.file)
    file_failure(operation, unit, "Einheit ist keine unformatierte Arbeitsdatei");
  return u.file;
}

}  // namespace

OutItem::OutItem(const char* p, int n) : kind(Kind::Text), len(n < 12 ? n : 12) {
  for (int k = 0; k < len; ++k) text[k] = p[k];
}

void OPEN(int unit, std::string_view name_view, OpenStatus status, Access access, Form form,
          int record_length) {
  Unit& u = unit_ref(unit);
  std::string name(name_view);
  if (u.connected) {
    if (same_file(u.name, name)) return;  // re-open of the same file: nothing changes
    CLOSE(unit);
  }
  if (name.empty()) file_failure("OPEN", unit, "leerer Dateiname");
  const bool console = name == "CON";
  if (!console) {
    for (int other = 0; other < UNIT_COUNT; ++other) {
      const Unit& o = table().units[static_cast<std::size_t>(other)];
      if (other != unit && o.connected && !o.console && same_file(o.name, name))
        file_failure("OPEN", unit,
                     "Datei \"" + name + "\" ist schon mit Einheit " + std::to_string(other) +
                         " verbunden");
    }
  }
  Unit fresh;
  fresh.connected = true;
  fresh.name = name;
  fresh.access = access;
  fresh.form = form;
  fresh.record_length = record_length;
  if (access == Access::Direct && record_length > 0) {
    fresh.block_records = std::max(1, static_cast<int>(DIRECT_BUFFER_BYTES / 2) / record_length);
    fresh.direct_buffer.resize(2 * static_cast<std::size_t>(fresh.block_records) *
                               static_cast<std::size_t>(record_length));
  }
  fresh.console = console;
  if (!console) {
    std::error_code ec;
    if (fs::is_directory(name, ec))
      file_failure("OPEN", unit, "\"" + name + "\" ist ein Verzeichnis, keine Datei");
    if (status == OpenStatus::New) {
      if (fs::exists(name, ec))
        file_failure("OPEN", unit,
                     "die Datei \"" + name +
                         "\" besteht schon, vermutlich von einem frueheren Lauf uebrig; sie wird "
                         "nicht ueberschrieben: bitte entfernen oder umbenennen und neu starten");
    }
    if (access == Access::Direct && record_length <= 0)
      file_failure("OPEN", unit, "Satzlaenge fehlt fuer direkten Zugriff");
    if (form == Form::Unformatted) {
      // Work files: created here, read and written through one stream.
      fresh.file = std::fopen(name.c_str(), status == OpenStatus::New ? "w+bx" : "r+b");
      if (!fresh.file && status != OpenStatus::New && errno == ENOENT)
        fresh.file = std::fopen(name.c_str(), "w+b");
      if (!fresh.file)
        file_failure("OPEN", unit, "Datei \"" + name + "\" nicht anlegbar: " + errno_text());
      // Direct access moves whole blocks of its own: the stream is left unbuffered.
      static_cast<void>(
          std::setvbuf(fresh.file, nullptr, access == Access::Direct ? _IONBF : _IOFBF, 1 << 16));
    } else if (status == OpenStatus::New || !fs::exists(name, ec)) {
      // A name that names no file reads as an empty file, and the file remains; a new file
      // is there from its open on.
      std::FILE* f = std::fopen(name.c_str(), status == OpenStatus::New ? "wbx" : "wb");
      if (!f) file_failure("OPEN", unit, "Datei \"" + name + "\" nicht anlegbar: " + errno_text());
      std::fclose(f);
    }
  }
  u = std::move(fresh);
}

void CLOSE(int unit, CloseStatus status) {
  Unit& u = unit_ref(unit);
  if (!u.connected) return;
  const std::string name = u.name;
  const bool console = u.console;
  close_stream(unit, u);
  u = Unit{};
  if (status == CloseStatus::Delete && !console) {
    std::error_code ec;
    fs::remove(name, ec);
    if (ec) file_failure("CLOSE", unit, "Datei \"" + name + "\" nicht loeschbar: " + ec.message());
  }
}

void REWIND(int unit) {
  Unit& u = connected_unit(unit, "REWIND");
  u.text_pos = 0;
  u.line_number = 0;
  u.stream_at = -1;
  if (u.file) {
    if (std::fflush(u.file) != 0 || std::fseek(u.file, 0, SEEK_SET) != 0)
      file_failure("REWIND", unit, errno_text());
  }
}

bool is_connected(int unit) { return unit >= 0 && unit < UNIT_COUNT && unit_ref(unit).connected; }

ReadResult READ(int unit, std::string_view fmt, std::span<const InItem> items) {
  Unit& u = connected_unit(unit, "READ");
  if (u.form != Form::Formatted) file_failure("READ", unit, "Einheit ist nicht formatiert");
  std::string console_line;
  try {
    return format_read(fmt, [&] { return next_line(unit, u, console_line); }, items);
  } catch (const FormatError& e) {
    file_failure("READ", unit, std::string("FORMAT-Fehler: ") + e.what());
  }
}

ReadResult READ(int unit, std::string_view fmt, std::initializer_list<InItem> items) {
  return READ(unit, fmt, std::span<const InItem>(items.begin(), items.size()));
}

void read_or_fail(int unit, std::string_view fmt, std::initializer_list<InItem> items) {
  switch (READ(unit, fmt, items)) {
    case ReadResult::Ok: return;
    case ReadResult::End: file_failure("READ", unit, "unerwartetes Dateiende");
    case ReadResult::Error:
      file_failure("READ", unit,
                   "Feld nicht lesbar in Zeile " +
                       std::to_string(unit_ref(unit).line_number) + " (falscher Zahltyp?)");
  }
}

void WRITE(int unit, std::string_view fmt, std::span<const OutItem> items) {
  Unit& u = connected_unit(unit, "WRITE");
  try {
    format_write(fmt, items, [&](std::string_view record) { emit_record(unit, u, record); });
  } catch (const FormatError& e) {
    file_failure("WRITE", unit, std::string("FORMAT-Fehler: ") + e.what());
  }
}

void WRITE(int unit, std::string_view fmt, std::initializer_list<OutItem> items) {
  WRITE(unit, fmt, std::span<const OutItem>(items.begin(), items.size()));
}

void WRITE_TEXT(int unit, std::string_view text) {
  Unit& u = connected_unit(unit, "WRITE");
  std::string record = " ";
  record += text;
  emit_record(unit, u, record);
}

namespace {
template <class T>
void write_unformatted(int unit, std::span<const T> values) {
  Unit& u = connected_unit(unit, "WRITE");
  std::FILE* f = binary_stream(unit, u, "WRITE");
  const std::int32_t bytes = static_cast<std::int32_t>(values.size_bytes());
  // Each record is framed by its length in bytes, before and after.
  if (std::fwrite(&bytes, sizeof bytes, 1, f) != 1 ||
      (bytes > 0 && std::fwrite(values.data(), 1, values.size_bytes(), f) != values.size_bytes()) ||
      std::fwrite(&bytes, sizeof bytes, 1, f) != 1)
    file_failure("WRITE", unit, "Schreiben fehlgeschlagen: " + errno_text());
}

template <class T>
int read_unformatted(int unit, std::span<T> values, int at_least) {
  Unit& u = connected_unit(unit, "READ");
  std::FILE* f = binary_stream(unit, u, "READ");
  std::int32_t bytes = 0;
  if (std::fread(&bytes, sizeof bytes, 1, f) != 1)
    file_failure("READ", unit, "Satz hinter dem Dateiende gelesen");
  if (bytes < 0 || bytes % static_cast<std::int32_t>(sizeof(T)) != 0)
    file_failure("READ", unit, "Satz beschaedigt");
  const int count = bytes / static_cast<int>(sizeof(T));
  if (count < at_least) file_failure("READ", unit, "Satz zu kurz");
  // The values and the trailing length in one read; a record larger than the stack buffer
  // (none of the program's are) takes a buffer of its own.
  constexpr std::size_t STACK_BYTES = 4096;
  const std::size_t total = static_cast<std::size_t>(bytes) + sizeof(std::int32_t);
  char stack_buffer[STACK_BYTES];
  std::vector<char> heap_buffer;
  char* buffer = stack_buffer;
  if (total > STACK_BYTES) {
    heap_buffer.resize(total);
    buffer = heap_buffer.data();
  }
  std::int32_t trailer = -1;  // no length at all unless the whole record came
  if (std::fread(buffer, 1, total, f) == total)
    std::memcpy(&trailer, buffer + bytes, sizeof trailer);
  if (trailer != bytes) file_failure("READ", unit, "Satz beschaedigt oder abgeschnitten");
  const std::size_t take = std::min<std::size_t>(values.size(), static_cast<std::size_t>(count));
  std::memcpy(values.data(), buffer, take * sizeof(T));
  return count;
}
}  // namespace

void WRITE_UNF(int unit, std::span<const std::int32_t> values) { write_unformatted(unit, values); }
void WRITE_UNF(int unit, std::span<const double> values) { write_unformatted(unit, values); }

int READ_UNF(int unit, std::span<std::int32_t> values, int at_least) {
  return read_unformatted(unit, values, at_least);
}

void READ_UNF(int unit, std::span<double> values) {
  read_unformatted(unit, values, static_cast<int>(values.size()));
}

void ENDFILE(int unit) {
  Unit& u = connected_unit(unit, "ENDFILE");
  std::FILE* f = binary_stream(unit, u, "ENDFILE");
  const long at = std::ftell(f);
  if (at < 0 || std::fflush(f) != 0) file_failure("ENDFILE", unit, errno_text());
  std::error_code ec;
  fs::resize_file(u.name, static_cast<std::uintmax_t>(at), ec);
  if (ec) file_failure("ENDFILE", unit, ec.message());
}

void WRITE_DIRECT(int unit, int record, const double* values) {
  Unit& u = connected_unit(unit, "WRITE");
  binary_stream(unit, u, "WRITE");
  if (u.access != Access::Direct || record < 1)
    file_failure("WRITE", unit, "Satznummer " + std::to_string(record) + " ungueltig");
  RecordBlock& b = block_of(unit, u, record, "WRITE");
  const int index = static_cast<int>(record - b.first);
  std::memcpy(block_bytes(u, b) +
                  static_cast<std::size_t>(index) * static_cast<std::size_t>(u.record_length),
              values, static_cast<std::size_t>(u.record_length));
  if (b.dirty_to <= b.dirty_from) {
    b.dirty_from = index;
    b.dirty_to = index + 1;
  } else {
    b.dirty_from = std::min(b.dirty_from, index);
    b.dirty_to = std::max(b.dirty_to, index + 1);
  }
  if (record > u.direct_records) u.direct_records = record;
}

bool read_direct(int unit, int record, double* values) {
  Unit& u = connected_unit(unit, "READ");
  binary_stream(unit, u, "READ");
  if (u.access != Access::Direct) file_failure("READ", unit, "kein direkter Zugriff");
  if (record < 1 || record > u.direct_records) return false;
  const RecordBlock& b = block_of(unit, u, record, "READ");
  std::memcpy(values,
              block_bytes(u, b) + static_cast<std::size_t>(record - b.first) *
                                      static_cast<std::size_t>(u.record_length),
              static_cast<std::size_t>(u.record_length));
  return true;
}

void READ_DIRECT(int unit, int record, double* values) {
  if (!read_direct(unit, record, values))
    file_failure("READ", unit, "Satz " + std::to_string(record) + " besteht nicht");
}

void READ_DIRECT_RECORDS(int unit, int first, int count, double* values) {
  Unit& u = connected_unit(unit, "READ");
  binary_stream(unit, u, "READ");
  if (u.access != Access::Direct) file_failure("READ", unit, "kein direkter Zugriff");
  const long long last = static_cast<long long>(first) + count - 1;
  if (first < 1 || count < 1 || last > u.direct_records)
    file_failure(
        "READ", unit,
        "Saetze " + std::to_string(first) + " bis " + std::to_string(last) + " bestehen nicht");
  // The file holds every record once the blocks are stored; the blocks stay valid.
  if (!store_blocks(u)) file_failure("READ", unit, "Schreiben fehlgeschlagen: " + errno_text());
  const std::size_t want =
      static_cast<std::size_t>(count) * static_cast<std::size_t>(u.record_length);
  std::size_t got = 0;
  if (!transfer(u, (first - 1LL) * u.record_length, reinterpret_cast<char*>(values), want, true,
                got) ||
      got != want)
    file_failure("READ", unit, "Lesen fehlgeschlagen: " + errno_text());
  u.last_record = last;
}

void extend_direct(int unit, int records) {
  Unit& u = connected_unit(unit, "WRITE");
  std::FILE* f = binary_stream(unit, u, "WRITE");
  if (records <= u.direct_records) return;
  if (!store_blocks(u) || std::fflush(f) != 0) file_failure("WRITE", unit, errno_text());
  u.stream_at = -1;
  std::error_code ec;
  const auto bytes = static_cast<std::uintmax_t>(records) *
                     static_cast<std::uintmax_t>(u.record_length);
  fs::resize_file(u.name, bytes, ec);
  if (ec) file_failure("WRITE", unit, ec.message());
  u.direct_records = records;
}

void file_failure(std::string_view operation, int unit, std::string_view cause) {
  UnitTable& t = table();
  std::string file;
  if (unit >= 0 && unit < UNIT_COUNT) file = t.units[static_cast<std::size_t>(unit)].name;
  std::cerr << "tragwerk: Abbruch bei " << operation << " auf Einheit " << unit;
  if (!file.empty()) std::cerr << " (Datei \"" << file << "\")";
  std::cerr << ": " << cause << "\n";
  if (!t.failing) {
    t.failing = true;
    close_all_units();
  }
  t.failing = false;
  throw ProgramStop{2};
}

void set_console(std::istream* in, std::ostream* out) {
  table().console_in = in;
  table().console_out = out;
}

void close_all_units() {
  UnitTable& t = table();
  for (int unit = 0; unit < UNIT_COUNT; ++unit) {
    Unit& u = t.units[static_cast<std::size_t>(unit)];
    if (!u.connected) continue;
    if (u.file) {
      // A failure here has nowhere left to be reported.
      static_cast<void>(hand_over(u));
      static_cast<void>(store_blocks(u));
      std::fclose(u.file);
      u.file = nullptr;
    }
    u = Unit{};
  }
  if (t.console_out) t.console_out->flush();
}

void reset_units() {
  close_all_units();
  table().console_in = &std::cin;
  table().console_out = &std::cout;
}
