// Unformatted sequential records of the work files E and R: each record framed by its length.
// Holds   input is read ahead in pieces (READ_AHEAD_BYTES); the stream is set back to the first
//         byte not taken before a write or an end-of-file mark. A file that one piece holds from
//         its first byte is read again from that piece after a rewind, until the next write.
//         A record the piece holds whole may be taken where it stands, with the same checks.
// Stops   every failure goes through file_failure(); a short or damaged record ends the run.
#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <memory>
#include <vector>

#include "units/unit_table.hpp"

namespace units_detail {

std::FILE* binary_stream(int unit, Unit& u, std::string_view operation) {
  if (u.form != Form::Unformatted || !u.file)
    file_failure(operation, unit, "Einheit ist keine unformatierte Arbeitsdatei");
  return u.file;
}

void give_back_read_ahead(int unit, Unit& u) {
  u.ahead_from_start = false;  // the file is about to change
  u.stream_at_start = false;
  if (u.ahead_end == 0) return;
  // Also with nothing left over: a write after a read needs a positioning of the stream.
  const auto left = static_cast<long>(u.ahead_end - u.ahead_at);
  u.ahead_at = u.ahead_end = 0;
  if (std::fseek(u.file, -left, SEEK_CUR) != 0) file_failure("READ", unit, errno_text());
}

}  // namespace units_detail

using namespace units_detail;

namespace {
template <class T>
void write_unformatted(int unit, std::span<const T> values) {
  Unit& u = connected_unit(unit, "WRITE");
  std::FILE* f = binary_stream(unit, u, "WRITE");
  give_back_read_ahead(unit, u);
  const std::int32_t bytes = static_cast<std::int32_t>(values.size_bytes());
  // Each record is framed by its length in bytes, before and after; a short record (an element
  // of E) goes to the stream in one piece.
  constexpr std::size_t SHORT_RECORD = 256;
  if (values.size_bytes() <= SHORT_RECORD) {
    char record[SHORT_RECORD + 2 * sizeof bytes];
    std::memcpy(record, &bytes, sizeof bytes);
    if (bytes > 0) std::memcpy(record + sizeof bytes, values.data(), values.size_bytes());
    std::memcpy(record + sizeof bytes + values.size_bytes(), &bytes, sizeof bytes);
    const std::size_t total = values.size_bytes() + 2 * sizeof bytes;
    if (std::fwrite(record, 1, total, f) != total)
      file_failure("WRITE", unit, "Schreiben fehlgeschlagen: " + errno_text());
    return;
  }
  if (std::fwrite(&bytes, sizeof bytes, 1, f) != 1 ||
      std::fwrite(values.data(), 1, values.size_bytes(), f) != values.size_bytes() ||
      std::fwrite(&bytes, sizeof bytes, 1, f) != 1)
    file_failure("WRITE", unit, "Schreiben fehlgeschlagen: " + errno_text());
}

// The next n bytes of the unit's input into to (dropped when to is null), from what was read
// ahead and, when that runs out, from the next piece of the stream; false when the file ends
// first.
bool take(Unit& u, std::FILE* f, char* to, std::size_t n) {
  for (;;) {
    const std::size_t have = std::min(n, u.ahead_end - u.ahead_at);
    if (to != nullptr && have > 0) {
      std::memcpy(to, u.ahead.get() + u.ahead_at, have);
      to += have;
    }
    u.ahead_at += have;
    n -= have;
    if (n == 0) return true;
    if (!u.ahead) u.ahead = std::make_unique_for_overwrite<char[]>(READ_AHEAD_BYTES);
    u.ahead_at = u.ahead_end = 0;
    const std::size_t got = std::fread(u.ahead.get(), 1, READ_AHEAD_BYTES, f);
    u.ahead_from_start = u.stream_at_start && got > 0;
    u.stream_at_start = false;
    if (got == 0) return false;
    u.ahead_end = got;
  }
}

// The record whose length has been taken: its values wanted, the rest, its trailing length;
// false when it is cut short or its trailing length is not `bytes`. The values are the caller's
// only once the whole record has come.
bool take_record(Unit& u, std::FILE* f, std::int32_t bytes, char* values, std::size_t wanted) {
  const std::size_t rest = static_cast<std::size_t>(bytes) - wanted;
  std::int32_t trailer = -1;
  if (u.ahead_end - u.ahead_at >= static_cast<std::size_t>(bytes) + sizeof trailer) {
    // The usual case: the whole record is in the piece read ahead.
    const char* at = u.ahead.get() + u.ahead_at;
    std::memcpy(&trailer, at + bytes, sizeof trailer);
    if (trailer != bytes) return false;
    std::memcpy(values, at, wanted);
    u.ahead_at += static_cast<std::size_t>(bytes) + sizeof trailer;
    return true;
  }
  std::vector<char> buffer(wanted);
  if (!take(u, f, buffer.data(), wanted) || !take(u, f, nullptr, rest) ||
      !take(u, f, reinterpret_cast<char*>(&trailer), sizeof trailer) || trailer != bytes)
    return false;
  std::memcpy(values, buffer.data(), wanted);
  return true;
}

template <class T>
int read_unformatted(int unit, std::span<T> values, int at_least) {
  Unit& u = connected_unit(unit, "READ");
  std::FILE* f = binary_stream(unit, u, "READ");
  std::int32_t bytes = 0;
  if (u.ahead_end - u.ahead_at >= sizeof bytes) {
    std::memcpy(&bytes, u.ahead.get() + u.ahead_at, sizeof bytes);
    u.ahead_at += sizeof bytes;
  } else if (!take(u, f, reinterpret_cast<char*>(&bytes), sizeof bytes)) {
    file_failure("READ", unit, "Satz hinter dem Dateiende gelesen");
  }
  if (bytes < 0 || bytes % static_cast<std::int32_t>(sizeof(T)) != 0)
    file_failure("READ", unit, "Satz beschaedigt");
  const int count = bytes / static_cast<int>(sizeof(T));
  if (count < at_least) file_failure("READ", unit, "Satz zu kurz");
  const std::size_t wanted =
      std::min<std::size_t>(values.size(), static_cast<std::size_t>(count)) * sizeof(T);
  if (!take_record(u, f, bytes, reinterpret_cast<char*>(values.data()), wanted))
    file_failure("READ", unit, "Satz beschaedigt oder abgeschnitten");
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

std::span<const char> integer_record_in_memory(int unit, int at_least) {
  assert(at_least >= 1);
  Unit& u = connected_unit(unit, "READ");
  binary_stream(unit, u, "READ");
  // Length, values and trailing length, all in the piece; else nothing is taken.
  std::int32_t bytes = 0;
  const std::size_t left = u.ahead_end - u.ahead_at;
  if (left < 2 * sizeof bytes) return {};
  const char* at = u.ahead.get() + u.ahead_at;
  std::memcpy(&bytes, at, sizeof bytes);
  if (bytes < 0 || static_cast<std::size_t>(bytes) > left - 2 * sizeof bytes) return {};

  // READ_UNF's checks in its order.
  if (bytes % static_cast<std::int32_t>(sizeof(std::int32_t)) != 0)
    file_failure("READ", unit, "Satz beschaedigt");
  if (bytes / static_cast<int>(sizeof(std::int32_t)) < at_least)
    file_failure("READ", unit, "Satz zu kurz");
  std::int32_t trailer = -1;
  std::memcpy(&trailer, at + sizeof bytes + bytes, sizeof trailer);
  if (trailer != bytes) file_failure("READ", unit, "Satz beschaedigt oder abgeschnitten");
  u.ahead_at += sizeof bytes + static_cast<std::size_t>(bytes) + sizeof trailer;
  return {at + sizeof bytes, static_cast<std::size_t>(bytes)};
}

void ENDFILE(int unit) {
  Unit& u = connected_unit(unit, "ENDFILE");
  std::FILE* f = binary_stream(unit, u, "ENDFILE");
  give_back_read_ahead(unit, u);
  const long at = std::ftell(f);
  if (at < 0 || std::fflush(f) != 0) file_failure("ENDFILE", unit, errno_text());
  // Through the open stream: the file need have no name (an anonymous work file).
  if (::ftruncate(::fileno(f), static_cast<off_t>(at)) != 0)
    file_failure("ENDFILE", unit, errno_text());
}
