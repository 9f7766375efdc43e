// Connections: OPEN, CLOSE, REWIND and the end of all connections.
// Holds   the report and P are created (truncated) at their first WRITE, so an input file is
//         never written; work files of status new are created exclusively.
// Stops   every failure goes through file_failure().
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "units/unit_table.hpp"

namespace fs = std::filesystem;

namespace units_detail {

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

}  // namespace units_detail

using namespace units_detail;

namespace {

bool same_file(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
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

}  // namespace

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
