// libFuzzer target: the whole program on a generated command file and structure file.
// The input is "<command file>\n#STRUKTUR#\n<structure file>"; without the separator the whole
// input is the structure file and its first byte picks one of the example command files.
// Every run starts from a zero model in a private folder and ends by a stop of the program;
// a crash, a sanitizer finding or an escaped exception is a finding.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "driver/driver.hpp"
#include "model/model.hpp"
#include "driver/stop.hpp"
#include "units/units.hpp"

namespace fs = std::filesystem;

namespace {

// The private folder every run works in, and the folder the fuzzer itself writes to.
std::string folder;
fs::path fuzzer_folder;

constexpr std::string_view SEPARATOR = "\n#STRUKTUR#\n";

constexpr std::array<std::string_view, 5> COMMAND_FILES = {
    "*DRU   TEST:N ECHO:J VERS:J KRAF:J REAK:J DATP:J\n*TYP    NDIM=2 NFG =2 NTYP=1 ETYP= 4   NAMEN=UXUY\n",
    "*DRU   TEST:N ECHO:J VERS:J KRAF:J REAK:J DATP:J\n*TYP    NDIM=3 NFG =3 NTYP=1 ETYP= 4   NAMEN=UXUYUZ\n",
    "*DRU   TEST:N ECHO:J VERS:J KRAF:J REAK:J DATP:J\n*TYP    NDIM=2 NFG =2 NTYP=1 ETYP= 1   NAMEN=UXUY\n",
    "*DRU   TEST:N ECHO:J VERS:J KRAF:J REAK:J DATP:J\n*TYP    NDIM=2 NFG =3 NTYP=2 ETYP= 9 4 NAMEN=UXUYRZ\n",
    "*DRU   TEST:N ECHO:J VERS:J KRAF:J REAK:J DATP:J\n*TYP    NDIM=3 NFG =6 NTYP=2 ETYP= 9 4 NAMEN=UXUYUZRXRYRZ\n",
};

void write_file(const char* name, std::string_view content) {
  std::ofstream(name, std::ios::binary).write(content.data(),
                                              static_cast<std::streamsize>(content.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folder = (fs::temp_directory_path() / "tragwerk-fuzz-XXXXXX").string();
  if (!::mkdtemp(folder.data())) std::abort();
  fuzzer_folder = fs::current_path();
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(folder, ec);
  });
  // The program's failure lines would drown the fuzzer's own output (which stays on stderr).
  static std::ostringstream discarded;
  std::cerr.rdbuf(discarded.rdbuf());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fs::current_path(folder);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find(SEPARATOR);
  if (split != std::string_view::npos) {
    write_file("B", input.substr(0, split));
    write_file("S", input.substr(split + SEPARATOR.size()));
  } else {
    write_file("B", COMMAND_FILES[size == 0 ? 0 : data[0] % COMMAND_FILES.size()]);
    write_file("S", input);
  }
  for (const char* work : {"E", "G", "R", "P", "LPT1"}) fs::remove(work);

  reset_units();
  reset_model();
  std::istringstream console_in("B\nS\n");
  std::ostringstream console_out;
  set_console(&console_in, &console_out);
  try {
    MAIN();
  } catch (const ProgramStop&) {
  }
  reset_units();
  fs::current_path(fuzzer_folder);
  return 0;
}
