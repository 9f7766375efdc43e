// memory_room, process_memory_facts, factor_need_bytes, memory_shortfall, byte_text: the memory
// of the factorization checked before it is spent (memory_check.hpp).
// Reads   the process's address-space limit and size, its cgroup's limit and use, the machine's
//         available memory; a file that is missing or unreadable is a bound that is not there.
// Holds   the need counts what factorize allocates beyond what the analysis holds already; the
//         address-space bound adds the BLAS threads' buffers, which count there and not in the
//         resident memory of the other bounds.
// Stops   never.
#include "sparse/memory_check.hpp"

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace sparse {

namespace {

// "Name:   123 kB" of a /proc file, in bytes.
std::optional<double> proc_kilobytes(const char* file, const std::string& name) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(name + ":", 0) == 0) {
      std::istringstream value(line.substr(name.size() + 1));
      double kb = 0.0;
      if (value >> kb) return kb * 1024.0;
    }
  return std::nullopt;
}

// The first number of a file; nothing for "max", a missing file or a limit beyond 2^60 bytes.
std::optional<double> file_number(const std::string& file) {
  std::ifstream in(file);
  double value = 0.0;
  if (!(in >> value) || value >= 1152921504606846976.0) return std::nullopt;
  return value;
}

// The value of a "name value" line of a memory.stat file.
double stat_value(const std::string& file, const std::string& name) {
  std::ifstream in(file);
  for (std::string key; in >> key;) {
    double value = 0.0;
    if (!(in >> value)) break;
    if (key == name) return value;
  }
  return 0.0;
}

// The cgroup's folder of this process for the memory controller, and whether it is version 2.
struct Group {
  std::string folder;
  bool v2 = false;
};

std::optional<Group> memory_group() {
  std::ifstream in("/proc/self/cgroup");
  std::optional<Group> v2;
  for (std::string line; std::getline(in, line);) {
    const std::size_t a = line.find(':'), b = line.find(':', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    const std::string controllers = line.substr(a + 1, b - a - 1), path = line.substr(b + 1);
    if (controllers == "memory" || controllers.find(",memory") != std::string::npos ||
        controllers.rfind("memory,", 0) == 0)
      return Group{"/sys/fs/cgroup/memory" + path, false};
    if (controllers.empty()) v2 = Group{"/sys/fs/cgroup" + path, true};
  }
  return v2;
}

void read_group(MemoryFacts& f) {
  const std::optional<Group> g = memory_group();
  if (!g) return;
  // Inside a container the process's folder is the mounted root itself.
  const std::string root = g->v2 ? "/sys/fs/cgroup" : "/sys/fs/cgroup/memory";
  for (const std::string& folder : {g->folder, root}) {
    const std::optional<double> limit =
        file_number(folder + (g->v2 ? "/memory.max" : "/memory.limit_in_bytes"));
    const std::optional<double> used =
        file_number(folder + (g->v2 ? "/memory.current" : "/memory.usage_in_bytes"));
    if (!limit || !used) continue;
    const double cache =
        stat_value(folder + "/memory.stat", g->v2 ? "inactive_file" : "total_inactive_file");
    f.group_limit = limit;
    f.group_used = *used - cache;
    return;
  }
}

}  // namespace

std::optional<MemoryRoom> memory_room(const MemoryFacts& f) {
  std::optional<MemoryRoom> room;
  const auto offer = [&room](double bytes, const char* bound, bool address) {
    if (!room || bytes < room->bytes) room = MemoryRoom{bytes < 0 ? 0 : bytes, bound, address};
  };
  if (f.address_limit)
    offer(*f.address_limit - f.address_used.value_or(0.0), "Adressraum-Grenze des Prozesses", true);
  if (f.group_limit) offer(*f.group_limit - f.group_used.value_or(0.0), "Grenze der cgroup", false);
  if (f.available) offer(*f.available, "verfuegbarer Arbeitsspeicher", false);
  return room;
}

MemoryFacts process_memory_facts() {
  MemoryFacts f;
  if (rlimit limit{}; ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    f.address_limit = static_cast<double>(limit.rlim_cur);
  f.address_used = proc_kilobytes("/proc/self/status", "VmSize");
  read_group(f);
  f.available = proc_kilobytes("/proc/meminfo", "MemAvailable");
  return f;
}

double factor_need_bytes(const cholmod_factor& L) {
  const double real = sizeof(double), index = sizeof(SuiteSparse_long);
  if (L.is_super) return (static_cast<double>(L.xsize) + static_cast<double>(L.maxcsize)) * real;
  // A simplicial analysis allocates its values and row indices in factorize.
  return static_cast<double>(L.nzmax) * (real + index);
}

std::optional<std::string> memory_shortfall(double need, int threads, const MemoryRoom& room) {
  const double wanted = need + (room.address ? threads * BLAS_THREAD_ADDRESS_SPACE : 0.0);
  if (wanted <= room.bytes) return std::nullopt;
  return "die Zerlegung braucht " + byte_text(wanted) + " Arbeitsspeicher, vorhanden sind " +
         byte_text(room.bytes) + " (" + room.bound +
         "); weniger braucht der iterative Loeser: --loeser=petsc";
}

std::string byte_text(double bytes) {
  constexpr double MIB = 1024.0 * 1024.0;
  char text[32];
  if (bytes >= 1024.0 * MIB) std::snprintf(text, sizeof text, "%.1f GiB", bytes / (1024.0 * MIB));
  else std::snprintf(text, sizeof text, "%.0f MiB", bytes / MIB);
  return text;
}

}  // namespace sparse
