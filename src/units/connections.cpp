// Connections: OPEN, CLOSE, REWIND and the end of all connections.
// Holds   only regular files are connected. A formatted file of status unknown is read from its
//         first READ or created (emptied) at its first WRITE, so an input file is never written;
//         files of status new are created exclusively; a file of status replace is claimed
//         (locked) at its open and emptied at its first WRITE. An output (status new or
//         replace) is never opened through a symbolic link: a link at its name is refused.
// Stops   every failure goes through file_failure().
// Calls   the record files (formatted, direct, unformatted) for what a unit holds at its open and
//         close; they never call back here: what they share with it is in file_names.cpp.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <iostream>
#include <string>

#include "units/unit_table.hpp"

namespace fs = std::filesystem;

using namespace units_detail;

namespace {

bool same_file(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

[[noreturn]] void open_refused(int unit, const std::string& name) {
  if (errno == EEXIST) file_failure("OPEN", unit, file_exists_text(name));  // lost the race
  file_failure("OPEN", unit, "Datei \"" + name + "\" nicht anlegbar: " + errno_text());
}

// Status replace: the file is opened without emptying it and locked for this process alone, so
// that a second run in the same folder is refused before it changes anything. The file is
// emptied at the first WRITE; a file the claim created goes again when nothing is written.
void claim_output(int unit, Unit& u) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    bool created = true;
    std::string open_cause;
    int fd = open_output_file(u.name, O_CREAT | O_EXCL, open_cause);
    if (fd < 0 && errno == EEXIST) {
      created = false;
      fd = open_output_file(u.name, 0, open_cause);
      if (fd < 0 && errno == ENOENT) continue;  // removed meanwhile: claim it anew
    }
    if (fd < 0) {
      refuse_output_name(unit, u.name);  // a link or special file that appeared meanwhile
      file_failure("OPEN", unit, "Datei \"" + u.name + "\" nicht anlegbar: " + open_cause);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int cause = errno;
      if (cause == EWOULDBLOCK || cause == EINTR) {
        ::close(fd);
        file_failure("OPEN", unit,
                     "Datei \"" + u.name +
                         "\" wird von einem anderen Lauf in diesem Verzeichnis benutzt: bitte "
                         "dessen Ende abwarten oder in einem anderen Verzeichnis starten");
      }
      // A file system without locks: the run goes on unclaimed, as it always did.
    }
    // The name must still lead to the locked file: a run that ends removes a file it created.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && ::lstat(u.name.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      u.claim_fd = fd;
      // Between creating the file and locking it, another run may have claimed it and written
      // its report: that file is no longer this run's to remove.
      u.claim_created = created && held.st_size == 0;
      return;
    }
    ::close(fd);
  }
  file_failure("OPEN", unit, "Datei \"" + u.name + "\" wechselt staendig: kein Lauf moeglich");
}

// Gives up a claim that was never written: a file the claim created goes.
void release_claim(Unit& u) {
  if (u.claim_fd < 0) return;
  if (u.claim_created) ::unlink(u.name.c_str());
  ::close(u.claim_fd);
  u.claim_fd = -1;
  u.claim_created = false;
}

void close_stream(int unit, Unit& u) {
  release_claim(u);
  if (u.text_sink) static_cast<void>(hand_over(u));  // a text takes every byte
  if (u.file && !(hand_over(u) && store_blocks(u))) {
    std::fclose(u.file);
    u.file = nullptr;
    file_failure("CLOSE", unit, "Schreiben fehlgeschlagen: " + errno_text());
  }
  if (u.file) {
    std::FILE* f = u.file;
    u.file = nullptr;
    if (std::fclose(f) != 0)
      file_failure("CLOSE", unit, "Schreiben fehlgeschlagen: " + errno_text());
  }
}

}  // namespace

void OPEN(int unit, std::string_view name_view, OpenStatus status, Access access, Form form,
          int record_length) {
  Unit& u = unit_ref(unit);
  const std::string name = name_view == "CON" ? std::string(name_view) : in_file_folder(name_view);
  if (u.connected) {
    if (!u.anonymous && same_file(u.name, name)) return;  // the same file: nothing changes
    CLOSE(unit);
  }
  if (name.empty()) file_failure("OPEN", unit, "leerer Dateiname");
  const bool console = name == "CON";
  if (!console) {
    for (int other = 0; other < UNIT_COUNT; ++other) {
      const Unit& o = table().units[static_cast<std::size_t>(other)];
      if (other != unit && o.connected && !o.console && !o.anonymous && same_file(o.name, name))
        file_failure("OPEN", unit,
                     "Datei \"" + name + "\" ist schon als \"" + o.name + "\" geoeffnet");
    }
  }
  Unit fresh;
  fresh.connected = true;
  fresh.name = name;
  fresh.access = access;
  fresh.form = form;
  fresh.record_length = record_length;
  if (access == Access::Direct && record_length > 0)
    fresh.block_records = std::max(1, static_cast<int>(DIRECT_BUFFER_BYTES / 2) / record_length);
  fresh.console = console;
  if (!console) {
    if (status == OpenStatus::Unknown) refuse_special_file(unit, name);
    else refuse_output_name(unit, name);
    struct stat st {};
    if (status == OpenStatus::New && ::lstat(name.c_str(), &st) == 0)
      file_failure("OPEN", unit, file_exists_text(name));
    if (access == Access::Direct && record_length <= 0)
      file_failure("OPEN", unit, "Satzlaenge fehlt fuer direkten Zugriff");
    if (form == Form::Unformatted) {
      // Work files: created here, read and written through one stream.
      fresh.file = std::fopen(name.c_str(), status == OpenStatus::New ? "w+bx" : "r+b");
      if (!fresh.file && status != OpenStatus::New && errno == ENOENT)
        fresh.file = std::fopen(name.c_str(), "w+b");
      if (!fresh.file) open_refused(unit, name);
      // Direct access moves whole blocks of its own: the stream is left unbuffered.
      static_cast<void>(
          std::setvbuf(fresh.file, nullptr, access == Access::Direct ? _IONBF : _IOFBF, 1 << 16));
      if (access == Access::Direct) hold_direct_file(unit, fresh);
    } else if (status == OpenStatus::New) {
      // A new file is there from its open on.
      std::FILE* f = std::fopen(name.c_str(), "wbx");
      if (!f) open_refused(unit, name);
      std::fclose(f);
    } else if (status == OpenStatus::Replace) {
      claim_output(unit, fresh);
    }
    // Status unknown: nothing happens before the first READ (the file must exist) or the
    // first WRITE (the file is created or emptied then).
  }
  u = std::move(fresh);
}

namespace {

// A unit of no named file: connected under the name of its messages.
Unit& connect_anonymous(int unit, std::string_view name, Form form) {
  Unit& u = unit_ref(unit);
  CLOSE(unit);
  u.connected = true;
  u.anonymous = true;
  u.name = std::string(name);
  u.form = form;
  return u;
}

}  // namespace

void OPEN_TEXT_OUTPUT(int unit, std::string_view name, std::string* text) {
  connect_anonymous(unit, name, Form::Formatted).text_sink = text;
}

void OPEN_ANONYMOUS(int unit, std::string_view name, Form form) {
  Unit& u = connect_anonymous(unit, name, form);
  u.file = std::tmpfile();
  if (!u.file) {
    u = Unit{};
    file_failure("OPEN", unit, "keine anonyme Arbeitsdatei anlegbar: " + errno_text());
  }
  if (form == Form::Unformatted) static_cast<void>(std::setvbuf(u.file, nullptr, _IOFBF, 1 << 16));
}

void check_absent(int unit, std::string_view name_view) {
  const std::string name = in_file_folder(name_view);
  refuse_output_name(unit, name);
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0) file_failure("OPEN", unit, file_exists_text(name));
}

void remove_earlier_files(std::span<const std::pair<int, std::string_view>> files) {
  for (const auto& [unit, name] : files) refuse_output_name(unit, in_file_folder(name));
  for (const auto& [unit, name_view] : files) {
    const std::string name = in_file_folder(name_view);
    if (::unlink(name.c_str()) != 0 && errno != ENOENT)
      file_failure("OPEN", unit,
                   "Datei \"" + name + "\" nicht loeschbar: " + system_error_text(errno));
  }
}

void CLOSE(int unit, CloseStatus status) {
  Unit& u = unit_ref(unit);
  if (!u.connected) return;
  const std::string name = u.name;
  const bool named_file = !u.console && !u.anonymous;
  close_stream(unit, u);
  u = Unit{};
  if (status == CloseStatus::Delete && named_file) {
    std::error_code ec;
    fs::remove(name, ec);
    if (ec)
      file_failure("CLOSE", unit,
                   "Datei \"" + name + "\" nicht loeschbar: " + system_error_text(ec.value()));
  }
}

void REWIND(int unit) {
  Unit& u = connected_unit(unit, "REWIND");
  u.text_pos = 0;
  u.line_number = 0;
  u.stream_at = -1;
  if (u.ahead_from_start) {
    // The piece read ahead is the file from its start, unwritten since: read it again.
    u.ahead_at = 0;
    return;
  }
  u.ahead_at = u.ahead_end = 0;  // what was read ahead is of no use from the start
  if (u.file) {
    if (std::fflush(u.file) != 0 || std::fseek(u.file, 0, SEEK_SET) != 0)
      file_failure("REWIND", unit, errno_text());
    u.stream_at_start = u.form == Form::Unformatted && u.access == Access::Sequential;
  }
}

bool is_connected(int unit) { return unit >= 0 && unit < UNIT_COUNT && unit_ref(unit).connected; }

bool has_written(int unit) { return is_connected(unit) && unit_ref(unit).claim_fd < 0; }

void set_console(std::istream* in, std::ostream* out) {
  table().console_in = in;
  table().console_out = out;
}

void set_file_folder(const std::string& folder) { table().folder = folder; }

void set_error_stream(std::ostream* err) { table().error_out = err; }

void close_files() {
  UnitTable& t = table();
  for (int unit = 0; unit < UNIT_COUNT; ++unit) {
    Unit& u = t.units[static_cast<std::size_t>(unit)];
    if (u.connected && !u.console) CLOSE(unit);
  }
}

void close_all_units() {
  UnitTable& t = table();
  for (int unit = 0; unit < UNIT_COUNT; ++unit) {
    Unit& u = t.units[static_cast<std::size_t>(unit)];
    if (!u.connected) continue;
    release_claim(u);
    if (u.text_sink) static_cast<void>(hand_over(u));
    if (u.file) {
      // The run ends on a failure already reported; this one has nowhere left to go.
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
  table().error_out = &std::cerr;
  table().folder.clear();
  table().input_bound = InputBound{};
}
