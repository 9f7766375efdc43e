// The files a run writes, from the shell: a symbolic link (dangling or a loop too), a FIFO or a
// folder where an output should be is refused at the start and nothing is written, inside the
// working folder or outside it; an export stem is written by one run at a time; a killed run
// leaves the earlier export set whole. Every file of the working folder and of the folder
// outside it (with links by their target) is compared before and after.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "support/deck.hpp"
#include "support/workspace.hpp"

namespace fs = std::filesystem;
using e2e::Launch;
using testing_support::source_file;
using testing_support::Workspace;

namespace {

std::string read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// What stands at each name below a folder (sub-folders too), links by their target and never followed: the
// state a run must leave as it found when it refuses to start.
void snapshot_into(const fs::path& dir, const fs::path& top, std::map<std::string, std::string>& state) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().lexically_relative(top).string();
    struct stat st {};
    ASSERT_EQ(0, ::lstat(entry.path().c_str(), &st)) << name;
    if (S_ISLNK(st.st_mode)) {
      state[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (S_ISREG(st.st_mode)) {
      state[name] = read_file(entry.path());
    } else if (S_ISDIR(st.st_mode)) {
      state[name] = "<Verzeichnis>";
      snapshot_into(entry.path(), top, state);
    } else {
      state[name] = "<besondere Datei>";
    }
  }
}

std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> state;
  snapshot_into(dir, dir, state);
  return state;
}

std::size_t lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

bool vtk_built() {
  static const bool built = [] {
    Workspace ws;
    return e2e::run({{"--vtk", "x", "--version"}, ""}).status == 0;
  }();
  return built;
}

// The folder outside the working folder that a planted link leads into.
class Outside {
 public:
  Outside() {
    std::string pattern = (fs::temp_directory_path() / "tragwerk-aussen-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    dir_ = pattern;
    put("ziel", "eine Datei ausserhalb\n");
    put("alt.vtu", "<?xml version=\"1.0\"?><VTKFile/>\n");
    put("knoten.csv", "KNOTEN,X,Y\n1,0,0\n");
  }
  ~Outside() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Outside(const Outside&) = delete;
  Outside& operator=(const Outside&) = delete;
  std::string at(const std::string& name) const { return (dir_ / name).string(); }
  const fs::path& path() const { return dir_; }

 private:
  void put(const std::string& name, const std::string& text) const {
    write_file(dir_ / name, text);
  }
  fs::path dir_;
};

void link(const std::string& target, const std::string& name) {
  ASSERT_EQ(0, ::symlink(target.c_str(), name.c_str())) << name;
}

// A refused start: what is planted where an output goes, the options, what the line says.
struct Planted {
  const char* name;
  std::function<void(const Outside&)> plant;
  std::vector<std::string> options;
  const char* says;
  bool needs_vtk = false;
};

void PrintTo(const Planted& p, std::ostream* os) { *os << p.name; }

class PlantedOutput : public ::testing::TestWithParam<Planted> {};

// With and without --ueberschreiben: one line, status 2, not a byte written anywhere.
TEST_P(PlantedOutput, IsRefusedAtTheStartAndNothingIsWritten) {
  const Planted& p = GetParam();
  if (p.needs_vtk && !vtk_built()) GTEST_SKIP() << "built without tinyxml2";
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "--ueberschreiben" : "new files");
    Workspace ws;
    const Outside outside;
    ws.write("B", source_file("examples/fachwerk.bef"));
    ws.write("S", source_file("examples/fachwerk.str"));
    p.plant(outside);
    const auto inside_before = snapshot(ws.path());
    const auto outside_before = snapshot(outside.path());
    std::vector<std::string> args = p.options;
    if (replace) args.push_back("--ueberschreiben");
    args.insert(args.end(), {"B", "S"});
    const auto run = e2e::run({args, ""});
    EXPECT_EQ(2, run.status);
    EXPECT_EQ("", run.out);
    EXPECT_EQ(1u, lines(run.err)) << run.err;
    EXPECT_EQ(0u, run.err.find("tragwerk: ")) << run.err;
    EXPECT_NE(std::string::npos, run.err.find(p.says)) << run.err;
    EXPECT_EQ(inside_before, snapshot(ws.path()));
    EXPECT_EQ(outside_before, snapshot(outside.path()));
  }
}

const std::vector<std::string> CSV{"--csv", "x"};
const std::vector<std::string> BOTH{"--csv", "x", "--vtk", "x"};
const char* const LINK = "ist ein symbolischer Verweis";

INSTANTIATE_TEST_SUITE_P(
    Outputs, PlantedOutput,
    ::testing::Values(
        Planted{"ReportLinkedToAFileElsewhere",
                [](const Outside& o) { link(o.at("ziel"), "LPT1"); }, {}, "\"LPT1\" ist ein symb"},
        Planted{"ReportLinkDangling", [](const Outside& o) { link(o.at("neu"), "LPT1"); }, {},
                "\"LPT1\" ist ein symb"},
        Planted{"ReportLinkLoop", [](const Outside&) { link("LPT1", "LPT1"); }, {},
                "\"LPT1\" ist ein symb"},
        Planted{"PLinkDangling", [](const Outside& o) { link(o.at("p"), "P"); }, {},
                "\"P\" ist ein symb"},
        Planted{"ELinkedToAFileElsewhere", [](const Outside& o) { link(o.at("ziel"), "E"); },
                {}, "\"E\" ist ein symb"},
        Planted{"GLinkLoop", [](const Outside&) { link("G", "G"); }, {}, "\"G\" ist ein symb"},
        Planted{"PIsAFifo", [](const Outside&) { ASSERT_EQ(0, ::mkfifo("P", 0644)); }, {},
                "\"P\" ist keine gewoehnliche Datei"},
        Planted{"PvdLinkedToAnXmlFileElsewhere",
                [](const Outside& o) { link(o.at("alt.vtu"), "x.pvd"); }, BOTH, LINK, true},
        Planted{"VtuLinkDangling", [](const Outside& o) { link(o.at("neu.vtu"), "x-lf1.vtu"); },
                BOTH, LINK, true},
        Planted{"VtuOfAnotherLoadCaseLinked",
                [](const Outside& o) { link(o.at("alt.vtu"), "x-lf9.vtu"); }, BOTH, LINK, true},
        Planted{"PvdIsAFolder", [](const Outside&) { fs::create_directory("x.pvd"); }, BOTH,
                "ist ein Verzeichnis", true},
        Planted{"CsvLinkedToATableElsewhere",
                [](const Outside& o) { link(o.at("knoten.csv"), "x-knoten.csv"); }, CSV, LINK},
        Planted{"CsvLinkDangling",
                [](const Outside& o) { link(o.at("neu.csv"), "x-verschiebungen.csv"); }, CSV,
                LINK},
        Planted{"CsvLinkLoop", [](const Outside&) { link("x-lasten.csv", "x-lasten.csv"); }, CSV,
                LINK},
        Planted{"CsvIsAFifo",
                [](const Outside&) { ASSERT_EQ(0, ::mkfifo("x-reaktionen.csv", 0644)); }, CSV,
                "keine gewoehnliche Datei"},
        Planted{"TemporaryLinked",
                [](const Outside& o) { link(o.at("knoten.csv"), "x-knoten.csv.unfertig"); }, CSV,
                LINK},
        Planted{"LockLinked", [](const Outside& o) { link(o.at("neu"), "x.sperre"); }, CSV, LINK},
        Planted{"LockFileWithContent",
                [](const Outside&) { write_file("x.sperre", "meine Notizen\n"); }, CSV,
                "keine Sperrdatei"},
        Planted{"StemInAFolderThatIsAFile",
                [](const Outside&) { write_file("datei", "keine Ablage\n"); },
                {"--csv", "datei/x"}, "\"datei\" ist kein Verzeichnis"},
        Planted{"StemNamesAFolder", [](const Outside&) { fs::create_directory("erg"); },
                {"--csv", "erg"}, "ist ein Verzeichnis: STAMM ist der Anfang"},
        Planted{"StemBeyondTheNameLength", [](const Outside&) {},
                {"--csv", std::string(250, 's')}, "Name zu lang"},
        // A folder reached through a link may hold the files; a link in it is refused.
        Planted{"LinkInAFolderElsewhere",
                [](const Outside& o) {
                  link(o.path().string(), "aus");
                  link(o.at("ziel"), o.at("x-knoten.csv"));
                },
                {"--csv", "aus/x"}, LINK}),
    [](const auto& info) { return std::string(info.param.name); });

// Input files may be links: reading them is the job.
TEST(LinkedInput, IsReadAsAlways) {
  Workspace ws;
  const Outside outside;
  write_file(outside.at("B"), source_file("examples/fachwerk.bef"));
  write_file(outside.at("S"), source_file("examples/fachwerk.str"));
  link(outside.at("B"), "B");
  link(outside.at("S"), "S");
  const auto outside_before = snapshot(outside.path());
  const auto run = e2e::run({{}, "B\nS\n"});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ("", run.err);
  EXPECT_EQ(source_file("tests/decks/fachwerk/console"), run.out);
  const auto after = snapshot(ws.path());
  EXPECT_EQ((std::vector<std::string>{"B", "LPT1", "P", "S"}), [&] {
    std::vector<std::string> names;
    for (const auto& [name, state] : after) names.push_back(name);
    return names;
  }());
  EXPECT_EQ(source_file("tests/decks/fachwerk/LPT1"), after.at("LPT1"));
  EXPECT_EQ(outside_before, snapshot(outside.path()));
}

}  // namespace
