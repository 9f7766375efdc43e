// The last guard of every tool's main(): an exception that escapes the tool's own handling ends
// the run with one line on standard error and status 2, never through std::terminate.
#pragma once

#include <exception>
#include <new>
#include <ostream>
#include <string_view>

namespace tools {

template <class Run>
int guarded(std::string_view tool, std::ostream& err, Run run) {
  try {
    return run();
  } catch (const std::bad_alloc&) {
    err << tool << ": Abbruch: zu wenig Speicher\n";
  } catch (const std::exception& e) {
    err << tool << ": Abbruch: unerwarteter Fehler (" << e.what() << ")\n";
  } catch (...) { err << tool << ": Abbruch: unerwarteter Fehler\n"; }
  return 2;
}

}  // namespace tools
