// Direct-access records of the work file G, served from two blocks held in memory.
// Stops   every failure goes through file_failure(); a missing record ends the run unless the
//         caller asked for a branch (read_direct).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "units/unit_table.hpp"

namespace fs = std::filesystem;

using namespace units_detail;

namespace {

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

}  // namespace

namespace units_detail {

bool store_blocks(Unit& u) {
  bool stored = true;
  for (RecordBlock& b : u.blocks) stored = store_block(u, b) && stored;
  return stored;
}

}  // namespace units_detail

namespace {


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

}  // namespace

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
  if (ec) file_failure("WRITE", unit, system_error_text(ec.value()));
  u.direct_records = records;
}
