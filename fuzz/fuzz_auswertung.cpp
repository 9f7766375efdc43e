// libFuzzer target: tragwerk-auswertung on an export it did not make. The input is the five CSV
// files of an export, in the order knoten, lasten, verschiebungen, elemente, reaktionen,
// separated by lines "#DATEI#"; they are read, combined, enveloped and checked for equilibrium
// as the tool does. Findings besides crashes and sanitizer reports: a status other than 0, 1 or
// 2, or a refusal (2) that says nothing.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "auswertung/auswertung.hpp"
#include "private_folder.hpp"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

constexpr std::string_view SEPARATOR = "\n#DATEI#\n";
const char* const TABLES[] = {"knoten", "lasten", "verschiebungen", "elemente", "reaktionen"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::make_private_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string stem = (fuzzing::private_folder() / "x").string();
  for (const char* table : TABLES) {
    const std::size_t split = rest.find(SEPARATOR);
    fuzzing::write_file(stem + "-" + table + ".csv", rest.substr(0, split));
    rest = split == std::string_view::npos ? std::string_view()
                                           : rest.substr(split + SEPARATOR.size());
  }
  std::ostringstream out, err;
  const int status = auswertung::run({stem, "--kombination", "K = 1.35*LF1 - 0.5*LF2"}, out, err);
  check(status == 0 || status == 1 || status == 2);
  check(status != 2 || !err.str().empty());
  return 0;
}
