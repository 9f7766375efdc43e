// The program's last resort for an exception that nothing catches: memory running out before
// main() runs (the model's tables are built with the program) or inside a routine that must not
// throw, where the C++ runtime would end the process with SIGABRT. The run ends as main() ends
// any failure of the program itself: one line on standard error, the files closed as far as
// they were written, status 2.
// Holds   set before any other object of the program is built (init_priority), so that it
//         covers their construction too. The runtime calls it without an active exception when
//         it cannot even allocate the exception: memory, as the only cause this program has.
#include <unistd.h>

#include <cstring>
#include <exception>
#include <new>

#include "units/units.hpp"

namespace {

[[noreturn]] void last_resort() noexcept {
  const char* line = "tragwerk: Abbruch: unerwarteter Programmfehler\n";
  const std::exception_ptr active = std::current_exception();
  if (!active) line = "tragwerk: Abbruch: Arbeitsspeicher erschoepft\n";
  try {
    if (active) std::rethrow_exception(active);
  } catch (const std::bad_alloc&) {
    line = "tragwerk: Abbruch: Arbeitsspeicher erschoepft\n";
  } catch (...) {}
  static_cast<void>(::write(STDERR_FILENO, line, std::strlen(line)));
  try {
    close_all_units();
  } catch (...) {}
  ::_exit(2);
}

struct LastResort {
  LastResort() noexcept { std::set_terminate(last_resort); }
};
[[gnu::init_priority(101)]] const LastResort installed;

}  // namespace
