// Direct-access records of the work file G, served from an image of the whole file in memory, or
// from two blocks held in memory when the file is too large for the image.
// Holds   a record to change and a run of records to read are handed out where they stand: in
//         the image, in the record's block, or (a run, without the image) in the unit's run
//         buffer, copied from the file; a caller has one way whichever holds G.
// Stops   every failure goes through file_failure(); a missing record ends the run unless the
//         caller asked for a branch (read_direct).
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <string>

#include "units/unit_table.hpp"

namespace fs = std::filesystem;

using namespace units_detail;

namespace {

char* block_bytes(Unit& u, const RecordBlock& b) {
  const std::size_t slot = &b == &u.blocks[0] ? 0 : 1;
  return reinterpret_cast<char*>(u.direct_buffer.data()) +
         slot * static_cast<std::size_t>(u.block_records) *
             static_cast<std::size_t>(u.record_length);
}

// The two blocks' buffer, in reals so that a record of whole reals lies aligned for them.
void make_block_buffer(Unit& u) {
  const std::size_t bytes =
      2 * static_cast<std::size_t>(u.block_records) * static_cast<std::size_t>(u.record_length);
  u.direct_buffer.resize((bytes + sizeof(double) - 1) / sizeof(double));
}

// One transfer at a byte offset of the file, without moving the stream (it is unbuffered and
// only ever used at explicit offsets); a short read at the end of the file is no failure.
bool transfer(Unit& u, long long offset, char* bytes, std::size_t n, bool reading,
              std::size_t& done) {
  const int fd = ::fileno(u.file);
  done = 0;
  while (done < n) {
    const auto at = static_cast<off_t>(offset + static_cast<long long>(done));
    const ssize_t k = reading ? ::pread(fd, bytes + done, n - done, at)
                              : ::pwrite(fd, bytes + done, n - done, at);
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) return false;
    if (k == 0) return reading;  // the end of the file; a write that takes nothing fails
    done += static_cast<std::size_t>(k);
  }
  return true;
}

char* image_bytes(Unit& u) { return reinterpret_cast<char*>(u.image.data()); }

// Stores the records of the image written since the last store, in one transfer.
bool store_image(Unit& u) {
  if (u.image_dirty_to < u.image_dirty_from) return true;
  const std::size_t length = static_cast<std::size_t>(u.record_length);
  const std::size_t from = static_cast<std::size_t>(u.image_dirty_from - 1) * length;
  const std::size_t n =
      static_cast<std::size_t>(u.image_dirty_to - u.image_dirty_from + 1) * length;
  std::size_t done = 0;
  if (!transfer(u, static_cast<long long>(from), image_bytes(u) + from, n, false, done))
    return false;
  u.image_dirty_from = 0;
  u.image_dirty_to = -1;
  return true;
}

// Gives the image up for the two blocks, its written records stored first.
void leave_image(int unit, Unit& u, std::string_view operation) {
  if (!store_image(u)) file_failure(operation, unit, "Schreiben fehlgeschlagen: " + errno_text());
  u.image_held = false;
  std::vector<double>().swap(u.image);
  make_block_buffer(u);
}

// The image reaching at least to `record` (zeros where the file holds nothing); false when the
// file has outgrown the image, which then gives way to the blocks.
bool image_reaches(int unit, Unit& u, long long record, std::string_view operation) {
  if (!u.image_held) return false;
  const std::size_t bytes =
      static_cast<std::size_t>(record) * static_cast<std::size_t>(u.record_length);
  if (bytes > DIRECT_IMAGE_BYTES) {
    leave_image(unit, u, operation);
    return false;
  }
  const std::size_t values = (bytes + sizeof(double) - 1) / sizeof(double);
  if (values > u.image.size()) u.image.resize(values, 0.0);  // capacity reserved: no move
  return true;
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
  if (u.image_held) return store_image(u);
  bool stored = true;
  for (RecordBlock& b : u.blocks) stored = store_block(u, b) && stored;
  return stored;
}

void hold_direct_file(int unit, Unit& u) {
  struct stat st {};
  if (::fstat(::fileno(u.file), &st) != 0) file_failure("OPEN", unit, errno_text());
  const auto size = static_cast<std::size_t>(st.st_size);
  if (size <= DIRECT_IMAGE_BYTES) {
    u.image_held = true;
    u.image.reserve(DIRECT_IMAGE_BYTES / sizeof(double));
    u.image.resize((size + sizeof(double) - 1) / sizeof(double), 0.0);
    std::size_t got = 0;
    if (!transfer(u, 0, image_bytes(u), size, true, got))
      file_failure("OPEN", unit, "Lesen fehlgeschlagen: " + errno_text());
  } else {
    make_block_buffer(u);
  }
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

// Records of the image from `record` on are written, not yet stored.
void mark_written(Unit& u, long long record) {
  if (record > u.direct_records) u.direct_records = record;
  if (u.image_dirty_to < u.image_dirty_from) {
    u.image_dirty_from = u.image_dirty_to = record;
  } else {
    u.image_dirty_from = std::min<long long>(u.image_dirty_from, record);
    u.image_dirty_to = std::max<long long>(u.image_dirty_to, record);
  }
}

// The unit of a record to be written; any other access, and a record before the first, ends the
// run. Inline, as the two below: GESAMT asks for a record for every row of every element.
[[gnu::always_inline]] inline Unit& record_unit(int unit, int record) {
  Unit& u = connected_unit(unit, "WRITE");
  binary_stream(unit, u, "WRITE");
  if (u.access != Access::Direct || record < 1)
    file_failure("WRITE", unit, "Satznummer " + std::to_string(record) + " ungueltig");
  return u;
}

// Record `record` where it stands in the image or in its block, counted as written.
[[gnu::always_inline]] inline char* record_to_write(int unit, Unit& u, int record) {
  const std::size_t length = static_cast<std::size_t>(u.record_length);
  if (image_reaches(unit, u, record, "WRITE")) {
    mark_written(u, record);
    return image_bytes(u) + static_cast<std::size_t>(record - 1) * length;
  }
  RecordBlock& b = block_of(unit, u, record, "WRITE");
  const int index = static_cast<int>(record - b.first);
  if (b.dirty_to <= b.dirty_from) {
    b.dirty_from = index;
    b.dirty_to = index + 1;
  } else {
    b.dirty_from = std::min(b.dirty_from, index);
    b.dirty_to = std::max(b.dirty_to, index + 1);
  }
  if (record > u.direct_records) u.direct_records = record;
  return block_bytes(u, b) + static_cast<std::size_t>(index) * length;
}

// A record handed out as reals must be a whole number of them.
[[gnu::always_inline]] inline void require_reals(int unit, const Unit& u,
                                                 std::string_view operation) {
  if (u.record_length % static_cast<int>(sizeof(double)) != 0)
    file_failure(operation, unit,
                 "Satzlaenge " + std::to_string(u.record_length) + " ist keine Zahl von Werten");
}

}  // namespace

double* direct_record_to_write(int unit, int record) {
  Unit& u = record_unit(unit, record);
  require_reals(unit, u, "WRITE");
  // The image and the blocks hold records of whole reals aligned for them.
  return reinterpret_cast<double*>(record_to_write(unit, u, record));
}

void WRITE_DIRECT(int unit, int record, const double* values) {
  Unit& u = record_unit(unit, record);
  std::memcpy(record_to_write(unit, u, record), values, static_cast<std::size_t>(u.record_length));
}

bool read_direct(int unit, int record, double* values) {
  Unit& u = connected_unit(unit, "READ");
  binary_stream(unit, u, "READ");
  if (u.access != Access::Direct) file_failure("READ", unit, "kein direkter Zugriff");
  if (record < 1 || record > u.direct_records) return false;
  if (image_reaches(unit, u, record, "READ")) {
    std::memcpy(values,
                image_bytes(u) + static_cast<std::size_t>(record - 1) *
                                     static_cast<std::size_t>(u.record_length),
                static_cast<std::size_t>(u.record_length));
    return true;
  }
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

namespace {

// The unit of a run of records, first .. first+count-1, all of which must exist.
Unit& records_unit(int unit, int first, int count) {
  Unit& u = connected_unit(unit, "READ");
  binary_stream(unit, u, "READ");
  if (u.access != Access::Direct) file_failure("READ", unit, "kein direkter Zugriff");
  const long long last = static_cast<long long>(first) + count - 1;
  if (first < 1 || count < 1 || last > u.direct_records)
    file_failure(
        "READ", unit,
        "Saetze " + std::to_string(first) + " bis " + std::to_string(last) + " bestehen nicht");
  return u;
}

}  // namespace

const double* direct_records(int unit, int first, int count) {
  Unit& u = records_unit(unit, first, count);
  require_reals(unit, u, "READ");
  const long long last = static_cast<long long>(first) + count - 1;
  const std::size_t length = static_cast<std::size_t>(u.record_length);
  u.last_record = last;
  if (image_reaches(unit, u, last, "READ"))
    return u.image.data() + static_cast<std::size_t>(first - 1) * (length / sizeof(double));
  // The file holds every record once the blocks are stored; the blocks stay valid. The run is
  // copied into the unit's own buffer.
  if (!store_blocks(u)) file_failure("READ", unit, "Schreiben fehlgeschlagen: " + errno_text());
  const std::size_t want = static_cast<std::size_t>(count) * length;
  u.run.resize(want / sizeof(double));
  std::size_t got = 0;
  if (!transfer(u, (first - 1LL) * u.record_length, reinterpret_cast<char*>(u.run.data()), want,
                true, got) ||
      got != want)
    file_failure("READ", unit, "Lesen fehlgeschlagen: " + errno_text());
  return u.run.data();
}

void extend_direct(int unit, int records) {
  Unit& u = connected_unit(unit, "WRITE");
  std::FILE* f = binary_stream(unit, u, "WRITE");
  if (records <= u.direct_records) return;
  if (!store_blocks(u) || std::fflush(f) != 0) file_failure("WRITE", unit, errno_text());
  u.stream_at = -1;
  std::error_code ec;
  const auto bytes =
      static_cast<std::uintmax_t>(records) * static_cast<std::uintmax_t>(u.record_length);
  fs::resize_file(u.name, bytes, ec);
  if (ec) file_failure("WRITE", unit, system_error_text(ec.value()));
  u.direct_records = records;
}
