// libFuzzer target: the export names and the start checks of every output. The input chooses
// the export options, a stem and, at each name a run may write (the report, P, the work files,
// the export files, their temporaries, the stem's lock and the stem's folder), what stands there
// before the run: nothing, an export file of an earlier run, a file of other content, a link to
// a file outside the folder, a dangling link, a link to itself, a FIFO, a folder, an empty file.
// The bundled truss then runs in-process in a private folder.
// Input   byte 0: bit 0 --csv, bit 1 --vtk, bit 2 --ueberschreiben, bit 3 the *DRU flags of a
//         check-only run, bit 7 a long stem (200 characters more); byte 1: the stem's length;
//         then the stem's characters (from "abxy01.-_/"; "/" makes a folder, ".." is taken as
//         "d."); then one byte per planted name (its kind, byte % 9). Missing bytes are zero.
// Finding a file outside the folder changed, a planted link followed, replaced or removed, a
//         planted FIFO or folder gone, a file of other content or an earlier run's work file
//         changed, a temporary or lock file left that was not planted, a successful run without
//         its complete set, a crash, a hang, a sanitizer finding.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.hpp"
#include "export/export.hpp"
#include "in_process/in_process.hpp"
#include "private_folder.hpp"
#include "units/program_stop.hpp"
#include "units/units.hpp"

namespace fs = std::filesystem;

namespace {

fs::path fuzzer_folder;
fs::path outside;  // the targets of the planted links

// The bundled truss, inline so that the target needs no file of the source tree.
constexpr const char* COMMANDS =
    "*DRU   TEST:N ECHO:J VERS:J KRAF:J REAK:J DATP:J\n"
    "*TYP    NDIM=2 NFG =2 NTYP=1 ETYP= 4   NAMEN=UXUY\n";
constexpr const char* CHECK_ONLY =
    "*DRU   TEST:T ECHO:J VERS:J KRAF:J REAK:J DATP:J\n"
    "*TYP    NDIM=2 NFG =2 NTYP=1 ETYP= 4   NAMEN=UXUY\n";
constexpr const char* STRUCTURE =
    "FACHWERK\n\nKOOR\n    1             0.        0.\n    2           200.      300.\n"
    "    3           400.        0.\n    4           600.      300.\n"
    "*   5           800.        0.\nELEM\n    1    1    2    1    2\n    2    0    0    2    3\n"
    "    3    0    0    1    3\n    4    0    0    3    4\n    5    0    0    4    5\n"
    "    6    0    0    3    5\n*   7    0    0    2    4\nREFE\n*   1             4.    21000.       10.\n"
    "RAND\n    1     UX                0.UY                0.\n*   5     UY                0.\n"
    "BELA\n    3    1        0.      -50.\n*   2    0       10.        0.\nENDE\n";

enum Kind { Absent, Earlier, Foreign, LinkOut, Dangling, Loop, Fifo, Folder, Empty, KINDS };

struct Planted {
  std::string name;
  Kind kind;
  std::string target;   // of a link
  std::string content;  // of a regular file
};

std::string read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Every entry below the folder: links by their target, files by their bytes.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> state;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0) continue;
    const std::string name = it->path().lexically_relative(dir).string();
    if (S_ISLNK(st.st_mode)) state[name] = "-> " + fs::read_symlink(it->path(), ec).string();
    else if (S_ISREG(st.st_mode)) state[name] = read_file(it->path());
    else state[name] = S_ISDIR(st.st_mode) ? "<dir>" : "<special>";
  }
  return state;
}

// What an earlier run's file of that name begins with.
std::string earlier_content(const std::string& name) {
  if (name.ends_with(".vtu") || name.ends_with(".pvd")) return "<?xml alt\n";
  if (name.ends_with("-knoten.csv")) return "KNOTEN,X,Y\n";
  if (name.ends_with(".csv")) return "LASTFALL,alt\n";
  return "";
}

void plant(Planted& p) {
  std::error_code ec;
  switch (p.kind) {
    case Earlier:
    case Foreign:
    case Empty:
      p.content = p.kind == Earlier ? earlier_content(p.name) : p.kind == Foreign ? "fremd\n" : "";
      fuzzing::write_file(p.name, p.content);
      break;
    case LinkOut: p.target = (outside / "ziel").string(); break;
    case Dangling: p.target = (outside / "neu").string(); break;
    case Loop: p.target = fs::path(p.name).filename().string(); break;
    case Fifo: ::mkfifo(p.name.c_str(), 0644); break;
    case Folder: fs::create_directory(p.name, ec); break;
    default: break;
  }
  if (!p.target.empty()) fs::create_symlink(p.target, p.name, ec);
}

struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  std::uint8_t next() { return at < size ? data[at++] : 0; }
};

std::string stem_of(Bytes& in, std::uint8_t flags) {
  static constexpr char ALPHABET[] = "abxy01.-_/";
  std::size_t length = in.next();
  if ((flags & 0x80) != 0) length += 200;
  std::string stem;
  for (std::size_t i = 0; i < length; ++i) stem += ALPHABET[in.next() % (sizeof ALPHABET - 1)];
  // Within the private folder: no absolute name, no way up.
  while (stem.starts_with("/")) stem.erase(0, 1);
  for (std::size_t p; (p = stem.find("..")) != std::string::npos;) stem[p] = 'd';
  return stem.empty() ? "x" : stem;
}

[[noreturn]] void finding(const std::string& what) {
  std::cout << "fuzz_outputs: " << what << "\n" << std::flush;
  std::abort();
}

// Whether two names are one name ("./a" and "a").
bool same_name(const std::string& a, const std::string& b) {
  return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

bool exists_itself(const std::string& name) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0;
}

void check(const std::vector<Planted>& planted, const std::map<std::string, std::string>& before,
           const ExportRequest& request, int status, bool check_only) {
  if (snapshot(outside) != before) finding("a file outside the folder changed");
  std::error_code ec;
  for (const Planted& p : planted) {
    struct stat st {};
    const bool there = ::lstat(p.name.c_str(), &st) == 0;
    const bool temporary = p.name.ends_with(".unfertig"), lock = p.name.ends_with(".sperre");
    if (!p.target.empty() &&
        (!there || !S_ISLNK(st.st_mode) || fs::read_symlink(p.name, ec).string() != p.target))
      finding("the planted link " + p.name + " was followed, replaced or removed");
    if ((p.kind == Fifo && !(there && S_ISFIFO(st.st_mode))) ||
        (p.kind == Folder && !(there && S_ISDIR(st.st_mode))))
      finding("the planted FIFO or folder " + p.name + " is gone");
    const bool kept = p.kind == Foreign || p.kind == Empty ||
                      (p.kind == Earlier && p.content.empty()) ||
                      (p.kind == Earlier && (p.name == "P" || p.name == "E"));
    // An empty lock file is a killed run's, taken over and removed; a temporary is a leftover.
    if (kept && p.name != "LPT1" && !temporary && !(lock && p.kind == Empty) &&
        read_file(p.name) != p.content)
      finding("the file " + p.name + " of other content was changed");
  }
  // Nothing of the run's own bookkeeping is left that was not there before.
  for (fs::recursive_directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().lexically_relative(".").string();
    if (!name.ends_with(".unfertig") && !name.ends_with(".sperre")) continue;
    bool was_planted = false;
    for (const Planted& p : planted) was_planted |= same_name(p.name, name) && p.kind != Absent;
    if (!was_planted) finding("the run left " + name);
  }
  if (status != 0 || check_only) return;
  if (!request.csv_stem.empty())
    for (const char* suffix :
         {"-knoten.csv", "-lasten.csv", "-verschiebungen.csv", "-elemente.csv", "-reaktionen.csv"})
      if (!fs::is_regular_file(fs::symlink_status(request.csv_stem + suffix, ec)))
        finding("a successful run without " + request.csv_stem + suffix);
  if (!request.vtk_stem.empty() &&
      (!fs::is_regular_file(fs::symlink_status(request.vtk_stem + ".pvd", ec)) ||
       !fs::is_regular_file(fs::symlink_status(request.vtk_stem + "-lf1.vtu", ec))))
    finding("a successful run without its VTK set");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::make_private_folder();
  fuzzer_folder = fs::current_path();
  static std::ostringstream discarded;
  std::cerr.rdbuf(discarded.rdbuf());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A fresh folder for the run and one outside it, side by side in the private folder.
  const fs::path top = fuzzing::private_folder();
  std::error_code ec;
  fs::remove_all(top / "lauf", ec);
  fs::remove_all(top / "aussen", ec);
  fs::create_directories(top / "lauf");
  fs::create_directories(top / "aussen");
  outside = top / "aussen";
  fuzzing::write_file(outside / "ziel", "<?xml eine Datei ausserhalb\n");
  fs::current_path(top / "lauf");

  Bytes in{data, size};
  const std::uint8_t flags = in.next();
  const std::string stem = stem_of(in, flags);
  ExportRequest request;
  if ((flags & 1) != 0) request.csv_stem = stem;
  if ((flags & 2) != 0 && vtk_export_available()) request.vtk_stem = stem;
  request.replace = (flags & 4) != 0;
  const bool check_only = (flags & 8) != 0;
  fuzzing::write_file("B", check_only ? CHECK_ONLY : COMMANDS);
  fuzzing::write_file("S", STRUCTURE);

  // The stem's folder first, then every name a run may write.
  std::vector<Planted> planted;
  const fs::path folder = fs::path(stem).parent_path();
  if (!folder.empty()) {
    const auto kind = static_cast<Kind>(in.next() % 3);  // none, a folder, a file
    if (kind == 1) fs::create_directories(folder, ec);
    if (kind == 2) {
      fs::create_directories(folder.parent_path().empty() ? "." : folder.parent_path(), ec);
      fuzzing::write_file(folder, "kein Ordner\n");
    }
  }
  for (const std::string& name :
       {std::string("LPT1"), std::string("P"), std::string("E"), std::string("G"), stem + ".pvd",
        stem + "-knoten.csv", stem + "-lasten.csv", stem + "-lf1.vtu", stem + "-lf7.vtu",
        stem + ".sperre", stem + "-knoten.csv.unfertig", stem + "-lf1.vtu.unfertig",
        // Tables only some structures write (loads on elements, plane meshes): checked always.
        stem + "-ersatzlasten.csv", stem + "-knotenspannungen.csv.unfertig"}) {
    // The same name twice (a stem "P") is planted once; in a folder that is a file, never.
    const bool taken = std::any_of(planted.begin(), planted.end(),
                                   [&name](const Planted& q) { return same_name(q.name, name); });
    Planted p{name, static_cast<Kind>(in.next() % KINDS), "", ""};
    if (!taken && !exists_itself(name)) plant(p);
    if (taken || !exists_itself(name)) p = Planted{name, Absent, "", ""};
    planted.push_back(p);
  }
  const auto before = snapshot(outside);

  int status = -1;
  {
    std::istringstream console_in("B\nS\n");
    std::ostringstream console_out;
    fresh_in_process_run(console_in, console_out);
    std::unique_ptr<ResultListener> exporter;
    if (!request.csv_stem.empty() || !request.vtk_stem.empty()) exporter = make_exporter(request);
    RunMode mode;
    mode.listener = exporter.get();
    try {
      MAIN(mode);
    } catch (const ProgramStop& stop) { status = stop.status; }
    reset_units();
  }
  check(planted, before, request, status, check_only);
  fs::current_path(fuzzer_folder);
  return 0;
}
