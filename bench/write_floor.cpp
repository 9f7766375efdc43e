// tragwerk_write_floor: write a number of bytes into a new file, in the pieces the report goes
// to its file in, and nothing else: what the kernel alone costs to take a run's report.
// Usage   tragwerk_write_floor FILE BYTES      (FILE must not exist; it is left behind)
// Exits   0, or 1 when the file cannot be created or a write fails.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: tragwerk_write_floor FILE BYTES\n", stderr);
    return 2;
  }
  constexpr std::size_t PIECE = 1 << 16;  // the report's pieces
  const std::size_t total = std::strtoull(argv[2], nullptr, 10);
  const std::vector<char> piece(PIECE, ' ');
  const int fd = ::open(argv[1], O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return 1;
  for (std::size_t written = 0; written < total;) {
    const std::size_t n = total - written < PIECE ? total - written : PIECE;
    if (::write(fd, piece.data(), n) != static_cast<ssize_t>(n)) return 1;
    written += n;
  }
  return ::close(fd) == 0 ? 0 : 1;
}
