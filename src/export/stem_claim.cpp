// StemClaim: an export stem held by one run; see export_files.hpp.
// Holds   the lock file is created exclusively, or an empty one left by a killed run is opened,
//         never through a link; it is locked (flock) and must still be the file at its name,
//         because a run that ends removes it (the same claim as the report's). Removed while
//         still locked, so that a run waiting on the old file finds the name changed.
// Stops   through the file layer's line: the stem names a folder, another run holds the stem,
//         the lock file cannot be made, or a non-empty file stands at its name (not ours to
//         take over).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "export/export_files.hpp"
#include "units/system_error_text.hpp"
#include "units/units.hpp"

namespace export_detail {

StemClaim::StemClaim(const std::string& stem) : name_(stem + ".sperre") {
  // A stem that names a folder was meant as the folder of the files: say how to name them.
  struct stat named {};
  if (::stat(stem.c_str(), &named) == 0 && S_ISDIR(named.st_mode))
    refuse_output(stem, "ist ein Verzeichnis: STAMM ist der Anfang der Dateinamen, etwa \"" + stem +
                            "/ergebnis\"");
  if (const std::string cause = output_name_fault(name_); !cause.empty())
    refuse_output(name_, cause);
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string cause;
    int fd = open_output_file(name_, O_CREAT | O_EXCL, cause);
    if (fd < 0 && errno == EEXIST) {
      fd = open_output_file(name_, 0, cause);
      if (fd < 0 && errno == ENOENT) continue;  // removed meanwhile: claim it anew
    }
    if (fd < 0) refuse_output(name_, cause);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) {
      ::close(fd);
      refuse_output(name_,
                    "der Stamm wird von einem anderen Lauf beschrieben: bitte dessen Ende "
                    "abwarten oder einen anderen Stamm waehlen");
    }
    // A file system without locks: the run goes on unclaimed, as the report's claim does.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && ::lstat(name_.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      if (held.st_size != 0) {
        ::close(fd);
        refuse_output(name_, "ist keine Sperrdatei eines frueheren Laufs und wird nicht ersetzt");
      }
      fd_ = fd;
      return;
    }
    ::close(fd);
  }
  refuse_output(name_, "wechselt staendig: kein Lauf moeglich");
}

StemClaim::~StemClaim() {
  if (fd_ < 0) return;
  static_cast<void>(::unlink(name_.c_str()));
  ::close(fd_);
}

}  // namespace export_detail
