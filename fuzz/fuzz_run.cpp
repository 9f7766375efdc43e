// libFuzzer target: the whole program on a generated command file and structure file.
// The input: see deck_input.hpp. Where the large mode is built, bit 7 of the last byte runs the
// deck in it (--ohne-grenzen), and bit 6 then on CHOLMOD whatever its size: a byte the reader
// passes over after ENDE, so that a seed's deck runs whole in every mode.
// Every run starts from a zero model in a private folder and ends by a stop of the program;
// a crash, a sanitizer finding or an escaped exception is a finding.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "driver/driver.hpp"
#include "in_process/in_process.hpp"
#include "model/model.hpp"
#include "driver/stop.hpp"
#include "units/units.hpp"
#include "deck_input.hpp"
#include "private_folder.hpp"
#ifdef TRAGWERK_LARGE_MODE
#include "sparse/large_mode/cholmod_solver.hpp"
#endif

namespace fs = std::filesystem;

namespace {

// The folder the fuzzer itself writes to.
fs::path fuzzer_folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::make_private_folder();
  fuzzer_folder = fs::current_path();
  // The program's failure lines would drown the fuzzer's own output (which stays on stderr).
  static std::ostringstream discarded;
  std::cerr.rdbuf(discarded.rdbuf());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fs::current_path(fuzzing::private_folder());
  const fuzzing::DeckInput deck = fuzzing::split_deck(data, size);
  fuzzing::write_file("B", deck.commands);
  fuzzing::write_file("S", deck.structure);
  for (const char* work : {"E", "G", "R", "P", "LPT1"}) fs::remove(work);

  std::istringstream console_in("B\nS\n");
  std::ostringstream console_out;
  fresh_in_process_run(console_in, console_out);
  RunMode mode;
#ifdef TRAGWERK_LARGE_MODE
  if (size > 0 && (data[size - 1] & 0x80) != 0) {
    mode.unbounded = cholmod_solver;
    if ((data[size - 1] & 0x40) != 0) mode.solver = LargeSolver::Sparse;
  }
#endif
  try {
    MAIN(mode);
  } catch (const ProgramStop&) {}
  reset_units();
  fs::current_path(fuzzer_folder);
  return 0;
}
