// Memory checked before the factorization spends it: after CHOLMOD's analysis the factor's size
// is known, and a factor that cannot fit in what the process may have is refused with one line
// that names both, instead of a run that fails (or, in a BLAS that retries, hangs) half-way.
#pragma once

#include <optional>
#include <string>

#include <suitesparse/cholmod.h>

namespace sparse {

// Address space each BLAS thread takes for its buffers and stack (OpenBLAS, measured: the
// 22,890 equations of examples/gmsh/lochfein need 384 MiB with two threads, more than 2 GB with
// fifteen).
inline constexpr double BLAS_THREAD_ADDRESS_SPACE = 128.0 * 1024 * 1024;

// What bounds the memory of the process, in bytes; nothing where there is no such bound.
struct MemoryFacts {
  std::optional<double> address_limit;  // RLIMIT_AS
  std::optional<double> address_used;   // the process's address space now (VmSize)
  std::optional<double> group_limit;    // the cgroup's memory limit
  std::optional<double> group_used;     // the cgroup's memory in use, less its file cache
  std::optional<double> available;      // MemAvailable of the machine
};

// The bytes there are and which bound gives them: the smallest room of the bounds known.
struct MemoryRoom {
  double bytes = 0.0;
  const char* bound = "";  // in the message's words
  bool address = false;    // the address-space limit (which the BLAS threads' buffers count in)
};
std::optional<MemoryRoom> memory_room(const MemoryFacts& facts);

// The facts of this process: getrlimit, /proc/self/status, its cgroup (v1 or v2), /proc/meminfo.
MemoryFacts process_memory_facts();

// The bytes the numeric factorization of the analysed factor L allocates: its values (and, for a
// simplicial factor, its row indices) and the supernodal update workspace.
double factor_need_bytes(const cholmod_factor& L);

// The line for a factor of that need on `threads` BLAS threads that does not fit the room;
// nothing when it fits.
std::optional<std::string> memory_shortfall(double need, int threads, const MemoryRoom& room);

// "1.9 GiB", "412 MiB".
std::string byte_text(double bytes);

}  // namespace sparse
