// FileSet: the files of one export writer replaced together; see export_files.hpp.
// Holds   nothing of the set is at its own name before every file is complete: a run that is
//         killed or fails leaves the earlier set whole (and temporaries the next run removes).
//         The renames run with SIGINT, SIGTERM, SIGHUP and SIGQUIT held off, so that such a
//         signal ends the run before the first rename or after the last. A rename never follows
//         a link; without replacing it never replaces a file that appeared meanwhile.
// Stops   through the file layer's line: a name refused at the start, a failing rename or
//         removal.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "export/export_files.hpp"
#include "units/system_error_text.hpp"
#include "units/unit_table.hpp"
#include "units/units.hpp"

namespace export_detail {
namespace {

// Whether the regular file at name begins with start (read without following a link and without
// waiting for a FIFO put there since the check).
bool begins_with(const std::string& name, std::string_view start) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  std::string head(start.size(), '\0');
  std::size_t got = 0;
  while (got < head.size()) {
    const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return got == head.size() && head == start;
}

bool same_spelled_file(const std::string& a, const std::string& b) {
  return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

bool exists_itself(const std::string& name) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0;
}

// Renames temporary to name; without replacing only while nothing is at name.
int put_in_place(const std::string& temporary, const std::string& name, bool replace) {
  if (replace) return std::rename(temporary.c_str(), name.c_str());
  const int done =
      ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE);
  if (done == 0 || errno != EINVAL) return done;
  // A file system without RENAME_NOREPLACE: a new hard link fails on an existing name too.
  if (::link(temporary.c_str(), name.c_str()) != 0) return -1;
  return ::unlink(temporary.c_str());
}

// The signals that end a run, held off while the set changes.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, s);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_{};
};

}  // namespace

void FileSet::check(const std::string& name, std::string_view kind_start) {
  for (const std::string& n : {OutputFile::temporary_name(name), name})
    if (const std::string cause = output_name_fault(n); !cause.empty()) refuse_output(n, cause);
  check_leftover(OutputFile::temporary_name(name));
  if (!exists_itself(name)) return;
  if (!replace_) refuse_output(name, file_exists_text(name));
  if (!begins_with(name, kind_start))
    refuse_output(name, "ist keine Exportdatei eines frueheren Laufs und wird nicht ersetzt");
  earlier_.push_back(name);
}

void FileSet::check_leftover(const std::string& temporary) {
  if (const std::string cause = output_name_fault(temporary); !cause.empty())
    refuse_output(temporary, cause);
  if (exists_itself(temporary)) leftovers_.push_back(temporary);
}

OutputFile& FileSet::create(const std::string& name) {
  files_.push_back(std::make_unique<OutputFile>(name));
  return *files_.back();
}

void FileSet::commit() {
  for (auto& f : files_) f->close();
  {
    const HeldSignals held;
    for (auto& f : files_)
      if (put_in_place(f->temporary(), f->name(), replace_) != 0)
        units_detail::named_file_failure(
            "CLOSE", f->name(),
            errno == EEXIST ? file_exists_text(f->name()) : system_error_text(errno));
    committed_ = true;
    for (const std::string& e : earlier_) {
      // The same file however the names are spelled ("d//x-lf1.vtu" is "d/x-lf1.vtu").
      const bool written = std::any_of(files_.begin(), files_.end(), [&e](const auto& f) {
        return same_spelled_file(f->name(), e);
      });
      if (!written && ::unlink(e.c_str()) != 0 && errno != ENOENT)
        units_detail::named_file_failure("CLOSE", e, system_error_text(errno));
    }
  }
  for (const std::string& t : leftovers_) static_cast<void>(::unlink(t.c_str()));
}

FileSet::~FileSet() {
  if (committed_) return;
  for (auto& f : files_) {
    const std::string temporary = f->temporary();
    f.reset();  // closed first
    static_cast<void>(::unlink(temporary.c_str()));
  }
}

}  // namespace export_detail
