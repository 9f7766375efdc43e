// libFuzzer target: tragwerk-auswertung on an export it did not make. The input is the CSV files
// of an export, in the order knoten, lasten, verschiebungen, elemente, reaktionen and the two
// tables of structures with loads on elements, ersatzlasten and schnittgroessen, then the
// command file and the structure file the export came from, separated by lines "#DATEI#"; a
// part the input leaves out is no file (the first five are always written, empty if need be).
// They are read, combined, enveloped, checked for equilibrium and the combination written as an
// export of its own, as the tool does. Findings besides crashes and sanitizer reports: a status
// other than 0, 1 or 2, or a refusal (2) that says nothing.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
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
// The parts in their order; the first five always written.
const char* const PARTS[] = {"-knoten.csv",
                             "-lasten.csv",
                             "-verschiebungen.csv",
                             "-elemente.csv",
                             "-reaktionen.csv",
                             "-ersatzlasten.csv",
                             "-schnittgroessen.csv",
                             ".bef",
                             ".str"};
constexpr std::size_t ALWAYS_WRITTEN = 5;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::make_private_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string stem = (fuzzing::private_folder() / "x").string();
  const std::string export_stem = (fuzzing::private_folder() / "k").string();
  bool present = true;
  for (std::size_t i = 0; i < std::size(PARTS); ++i) {
    const std::size_t split = rest.find(SEPARATOR);
    if (present || i < ALWAYS_WRITTEN)
      fuzzing::write_file(stem + PARTS[i], present ? rest.substr(0, split) : std::string_view());
    else std::filesystem::remove(stem + PARTS[i]);
    present = present && split != std::string_view::npos;
    rest = present ? rest.substr(split + SEPARATOR.size()) : std::string_view();
  }
  for (const char* part : PARTS) std::filesystem::remove(export_stem + part);
  std::vector<std::string> args = {stem, "--kombination", "K = 1.35*LF1 - 0.5*LF2", "--export",
                                   export_stem};
  if (std::filesystem::exists(stem + ".str")) {
    args.push_back(stem + ".bef");
    args.push_back(stem + ".str");
  }
  std::ostringstream out, err;
  const int status = auswertung::run(args, out, err);
  check(status == 0 || status == 1 || status == 2);
  check(status != 2 || !err.str().empty());
  return 0;
}
