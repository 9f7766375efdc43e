// Unformatted sequential records of the work files E and R: each record framed by its length.
// Stops   every failure goes through file_failure(); a short or damaged record ends the run.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "units/unit_table.hpp"

namespace fs = std::filesystem;

namespace units_detail {

std::FILE* binary_stream(int unit, Unit& u, std::string_view operation) {
  if (u.form != Form::Unformatted || !u.file)
    file_failure(operation, unit, "Einheit ist keine unformatierte Arbeitsdatei");
  return u.file;
}

}  // namespace units_detail

using namespace units_detail;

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
  if (ec) file_failure("ENDFILE", unit, system_error_text(ec.value()));
}
