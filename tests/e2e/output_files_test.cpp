// The files a run writes, from the shell: a symbolic link (dangling or a loop too), a FIFO or a
// folder where an output should be is refused at the start and nothing is written, inside the
// working folder or outside it; an export stem is written by one run at a time; a killed run
// leaves the earlier export set whole. Every file of the working folder and of the folder
// outside it (with links by their target) is compared before and after.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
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

using testing_support::read_file;
using testing_support::write_file;

// What stands at each name below a folder (sub-folders too), links by their target and never followed: the
// state a run must leave as it found when it refuses to start.
void snapshot_into(const fs::path& dir, const fs::path& top,
                   std::map<std::string, std::string>& state) {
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
                [](const Outside& o) { link(o.at("ziel"), "LPT1"); },
                {},
                "\"LPT1\" ist ein symb"},
        Planted{"ReportLinkDangling",
                [](const Outside& o) { link(o.at("neu"), "LPT1"); },
                {},
                "\"LPT1\" ist ein symb"},
        Planted{"ReportLinkLoop",
                [](const Outside&) { link("LPT1", "LPT1"); },
                {},
                "\"LPT1\" ist ein symb"},
        Planted{"PLinkDangling",
                [](const Outside& o) { link(o.at("p"), "P"); },
                {},
                "\"P\" ist ein symb"},
        Planted{"ELinkedToAFileElsewhere",
                [](const Outside& o) { link(o.at("ziel"), "E"); },
                {},
                "\"E\" ist ein symb"},
        Planted{"GLinkLoop", [](const Outside&) { link("G", "G"); }, {}, "\"G\" ist ein symb"},
        Planted{"PIsAFifo",
                [](const Outside&) { ASSERT_EQ(0, ::mkfifo("P", 0644)); },
                {},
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
                [](const Outside& o) { link(o.at("neu.csv"), "x-verschiebungen.csv"); }, CSV, LINK},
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
                {"--csv", "datei/x"},
                "\"datei\" ist kein Verzeichnis"},
        Planted{"StemNamesAFolder",
                [](const Outside&) { fs::create_directory("erg"); },
                {"--csv", "erg"},
                "ist ein Verzeichnis: STAMM ist der Anfang"},
        Planted{"StemBeyondTheNameLength",
                [](const Outside&) {},
                {"--csv", std::string(250, 's')},
                "Name zu lang"},
        // A folder reached through a link may hold the files; a link in it is refused.
        Planted{"LinkInAFolderElsewhere",
                [](const Outside& o) {
                  link(o.path().string(), "aus");
                  link(o.at("ziel"), o.at("x-knoten.csv"));
                },
                {"--csv", "aus/x"},
                LINK}),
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

namespace {

// The names of a snapshot.
std::vector<std::string> names_of(const std::map<std::string, std::string>& state) {
  std::vector<std::string> names;
  for (const auto& [name, content] : state) names.push_back(name);
  return names;
}

// Whether two snapshots are the same, naming the files that differ.
testing::AssertionResult same_files(const std::map<std::string, std::string>& expected,
                                    const std::map<std::string, std::string>& actual) {
  std::string differ;
  for (const auto& [name, content] : expected) {
    const auto it = actual.find(name);
    if (it == actual.end()) differ += " missing " + name;
    else if (it->second != content) differ += " changed " + name;
  }
  for (const auto& [name, content] : actual)
    if (!expected.contains(name)) differ += " extra " + name;
  if (differ.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "files differ:" << differ;
}

// The files of an export set with stem s: the tables, the collection and its VTUs.
std::map<std::string, std::string> export_set(const std::map<std::string, std::string>& state,
                                              const std::string& prefix) {
  std::map<std::string, std::string> set;
  for (const auto& [name, content] : state)
    if (name.starts_with(prefix) &&
        (name.ends_with(".csv") || name.ends_with(".vtu") || name.ends_with(".pvd") ||
         name.ends_with(".sperre") || name.ends_with(".unfertig")))
      set[name] = content;
  return set;
}

std::vector<std::string> export_options(const std::string& stem) {
  std::vector<std::string> options{"--csv", stem};
  if (vtk_built()) options.insert(options.end(), {"--vtk", stem});
  return options;
}

// The folder as it was made, entered for the child started in it.
class InFolder {
 public:
  explicit InFolder(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
  ~InFolder() { fs::current_path(previous_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path previous_;
};

// Two folders, two decks of different load cases and degrees of freedom, one stem outside both:
// started together five times, at most one run writes the stem at a time; the other is refused
// before it writes anything, and the stem holds exactly the set of one run, never a mix.
TEST(SharedStem, TwoRunsFromTwoFoldersNeverMixTheirSets) {
  Workspace ws;
  const std::vector<std::string> decks{"fachwerk", "rahmen"};           // one and two load cases
  std::map<std::string, std::map<std::string, std::string>> reference;  // by deck: folder, set
  std::map<std::string, std::map<std::string, std::string>> reference_set;
  for (const std::string& deck : decks) {
    fs::create_directories(ws.path() / ("ref-" + deck) / "lauf");
    fs::create_directories(ws.path() / ("ref-" + deck) / "erg");
    const InFolder in(ws.path() / ("ref-" + deck) / "lauf");
    write_file("B", source_file("examples/" + deck + ".bef"));
    write_file("S", source_file("examples/" + deck + ".str"));
    std::vector<std::string> args = export_options("../erg/s");
    args.insert(args.end(), {"B", "S"});
    ASSERT_EQ(0, e2e::run({args, ""}).status);
    reference[deck] = snapshot(".");
    reference_set[deck] = snapshot("../erg");
    ASSERT_FALSE(reference_set[deck].empty());
  }
  for (const std::string& deck : decks) {
    fs::create_directories(ws.path() / deck);
    write_file(ws.path() / deck / "B", source_file("examples/" + deck + ".bef"));
    write_file(ws.path() / deck / "S", source_file("examples/" + deck + ".str"));
  }
  fs::create_directories(ws.path() / "erg");
  const auto deck_only = snapshot(ws.path() / "fachwerk");

  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (const std::string& deck : decks)
      for (const char* result : {"LPT1", "P"}) fs::remove(ws.path() / deck / result);
    std::vector<std::unique_ptr<e2e::Child>> runs;
    for (const std::string& deck : decks) {
      const InFolder in(ws.path() / deck);
      std::vector<std::string> args = export_options("../erg/s");
      args.insert(args.end(), {"--ueberschreiben", "B", "S"});
      runs.push_back(std::make_unique<e2e::Child>(Launch{args, ""}));
    }
    std::vector<std::string> complete;
    for (std::size_t i = 0; i < decks.size(); ++i) {
      const auto run = runs[i]->wait();
      const auto folder = snapshot(ws.path() / decks[i]);
      if (run.status == 0) {
        complete.push_back(decks[i]);
        EXPECT_EQ("", run.err);
        EXPECT_TRUE(same_files(reference[decks[i]], folder)) << decks[i];
      } else {
        EXPECT_EQ(2, run.status) << decks[i];
        EXPECT_EQ(1u, lines(run.err)) << run.err;
        EXPECT_NE(std::string::npos, run.err.find("der Stamm wird von einem anderen Lauf"))
            << run.err;
        EXPECT_EQ(names_of(deck_only), names_of(folder)) << decks[i];
      }
    }
    ASSERT_FALSE(complete.empty());
    const auto set = snapshot(ws.path() / "erg");
    EXPECT_TRUE(std::any_of(complete.begin(), complete.end(), [&](const std::string& deck) {
      return set == reference_set[deck];
    })) << testing::PrintToString(names_of(set));
  }
}

// A deck for the large mode with many load cases, so that the export takes a while: a chain of
// bars, each load case one load, scaled by factor.
testing_support::Deck many_load_cases(int cases, double factor) {
  testing_support::Deck d;
  constexpr int NODES = 40;
  for (int n = 1; n <= NODES; ++n)
    d.nodes.push_back({n, {100.0 * ((n - 1) / 2), (n - 1) % 2 == 0 ? 0.0 : 100.0, 0.0}});
  int e = 0;
  for (int n = 1; n + 1 <= NODES; ++n) d.elements.push_back({++e, 1, {n, n + 1}});
  for (int n = 1; n + 2 <= NODES; ++n) d.elements.push_back({++e, 1, {n, n + 2}});
  d.references.push_back({1, {4.0, 21000.0, 10.0, 0, 0, 0, 0}});
  d.supports.push_back({1, {{"UX", 0.0}, {"UY", 0.0}}});
  d.supports.push_back({2, {{"UX", 0.0}, {"UY", 0.0}}});
  for (int lf = 1; lf <= cases; ++lf)
    d.loads.push_back({3 + lf % (NODES - 2), lf, {factor * lf, -factor, 0, 0, 0, 0}});
  return d;
}

struct Kill {
  const char* name;
  int signal;
};

class KilledExport : public ::testing::TestWithParam<Kill> {};

// An earlier set of 1600 load cases, then a run of 1500 load cases killed while it exports: the
// earlier set is whole and unchanged (the report, as always, a prefix; the work files E, G, R
// left as a killed run always left them, and removed by hand as always); the next run replaces
// it with its complete set, the earlier set's extra VTUs and the killed run's leftovers gone.
TEST_P(KilledExport, LeavesTheEarlierSetWholeAndTheNextRunCompletesTheNewOne) {
  Workspace ws;
  const auto earlier = many_load_cases(1600, 1.0), later = many_load_cases(1500, 2.0);
  const std::vector<std::string> large{"--ohne-grenzen", "--ueberschreiben"};
  auto run_deck = [&](const testing_support::Deck& d) {
    write_file("B", d.command_file("NNNNJN"));
    write_file("S", d.structure_file());
    std::vector<std::string> args = large;
    const auto exports = export_options("x");
    args.insert(args.end(), exports.begin(), exports.end());
    args.insert(args.end(), {"B", "S"});
    return args;
  };

  // The new set as a run alone writes it, in a folder of its own.
  std::map<std::string, std::string> new_set;
  {
    Workspace alone;
    ASSERT_EQ(0, e2e::run({run_deck(later), ""}).status);
    new_set = export_set(snapshot(alone.path()), "x");
  }
  ASSERT_EQ(0, e2e::run({run_deck(earlier), ""}).status);
  const auto earlier_set = export_set(snapshot(ws.path()), "x");
  ASSERT_GT(earlier_set.size(), new_set.size());

  // Killed once its first temporary file is there.
  const auto args = run_deck(later);
  e2e::Child child({args, ""});
  const auto started = [] {
    for (const auto& entry : fs::directory_iterator("."))
      if (entry.path().string().ends_with(".unfertig")) return true;
    return false;
  };
  for (int wait = 0; wait < 300000 && !started(); ++wait) ::usleep(200);  // at most a minute
  ASSERT_TRUE(started()) << "the run wrote no temporary export file";
  child.signal(GetParam().signal);
  const auto killed = child.wait();
  // SIGKILL kills; SIGINT is the run's own interrupt, which removes its work files itself.
  EXPECT_EQ(GetParam().signal == SIGKILL ? -1 : 128 + SIGINT, killed.status);
  const auto after_kill = snapshot(ws.path());
  std::map<std::string, std::string> still;
  for (const auto& [name, content] : export_set(after_kill, "x"))
    if (!name.ends_with(".unfertig") && !name.ends_with(".sperre")) still[name] = content;
  EXPECT_TRUE(same_files(earlier_set, still));
  for (const char* work : {"E", "G", "R"})
    if (GetParam().signal != SIGKILL) EXPECT_FALSE(fs::exists(work)) << work;
    else fs::remove(work);

  // The next run: the new set whole, nothing of the earlier one or of the killed run left.
  const auto next = e2e::run({args, ""});
  EXPECT_EQ(0, next.status) << next.err;
  EXPECT_EQ("", next.err);
  EXPECT_TRUE(same_files(new_set, export_set(snapshot(ws.path()), "x")));
  std::vector<std::string> expected{"B", "LPT1", "S"};
  for (const auto& [name, content] : new_set) expected.push_back(name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, names_of(snapshot(ws.path())));
}

// A write that fails in the middle of the export (the file-size limit reached by a table): one
// line, status 2, the earlier set whole, no temporary and no lock left.
TEST(FailedExport, LeavesTheEarlierSetWholeAndNothingOfItsOwn) {
  Workspace ws;
  const auto earlier = many_load_cases(20, 1.0), later = many_load_cases(500, 2.0);
  auto args_for = [](const testing_support::Deck& d) {
    write_file("B", d.command_file("NNNNJN"));
    write_file("S", d.structure_file());
    std::vector<std::string> args{"--ohne-grenzen", "--ueberschreiben"};
    const auto exports = export_options("x");
    args.insert(args.end(), exports.begin(), exports.end());
    args.insert(args.end(), {"B", "S"});
    return args;
  };
  ASSERT_EQ(0, e2e::run({args_for(earlier), ""}).status);
  const auto earlier_set = export_set(snapshot(ws.path()), "x");
  Launch limited{args_for(later), ""};
  limited.file_size_limit = 1 << 20;  // the element table of 500 load cases is larger
  const auto run = e2e::run(limited);
  EXPECT_EQ(2, run.status);
  EXPECT_EQ(1u, lines(run.err)) << run.err;
  EXPECT_EQ(0u, run.err.find("tragwerk: Abbruch bei WRITE (Datei \"x-")) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("Datei zu gross")) << run.err;
  EXPECT_TRUE(same_files(earlier_set, export_set(snapshot(ws.path()), "x")));
}

// A run of 1500 load cases interrupted (SIGINT, SIGTERM) while it exports, on either solver of
// the large mode: status 128 + the signal, one line on standard error, no closing console line;
// the folder holds the inputs and the report only (no work file, no temporary, no lock), the
// report the beginning of the whole one and the line that it is incomplete; the next run, without
// any option, gives the whole result.
struct Interrupt {
  const char* name;
  int signal;
  const char* solver;
};

class InterruptedRun : public ::testing::TestWithParam<Interrupt> {};

TEST_P(InterruptedRun, EndsWithItsLineAndLeavesOnlyAReportThatSaysSo) {
  const testing_support::Deck deck = many_load_cases(1500, 1.0);
  const auto write_deck = [&] {
    write_file("B", deck.command_file("NNJNJJ"));
    write_file("S", deck.structure_file());
  };
  std::vector<std::string> args{"--ohne-grenzen", std::string("--loeser=") + GetParam().solver};
  const auto exports = export_options("x");
  args.insert(args.end(), exports.begin(), exports.end());
  args.insert(args.end(), {"B", "S"});
  std::map<std::string, std::string> whole;
  std::string whole_console;
  {
    Workspace alone;
    write_deck();
    const auto run = e2e::run({args, ""});
    ASSERT_EQ(0, run.status) << run.err;
    whole = snapshot(alone.path());
    whole_console = run.out;
  }
  Workspace ws;
  write_deck();
  e2e::Child child({args, ""});
  const auto started = [] {
    for (const auto& entry : fs::directory_iterator("."))
      if (entry.path().string().ends_with(".unfertig")) return true;
    return false;
  };
  for (int wait = 0; wait < 300000 && !started(); ++wait) ::usleep(200);  // at most a minute
  ASSERT_TRUE(started()) << "the run wrote no temporary export file";
  child.signal(GetParam().signal);
  const auto stopped = child.wait();
  EXPECT_EQ(128 + GetParam().signal, stopped.status);
  const std::string name = GetParam().signal == SIGINT ? "SIGINT" : "SIGTERM";
  EXPECT_EQ(
      "tragwerk: Abbruch: der Lauf wurde unterbrochen (" + name + "), LPT1 ist unvollstaendig\n",
      stopped.err);
  EXPECT_EQ(0u, whole_console.find(stopped.out.substr(0, stopped.out.rfind('\n') + 1)));
  EXPECT_EQ(std::string::npos, stopped.out.find("Execution terminated")) << stopped.out;
  const auto after = snapshot(ws.path());
  EXPECT_EQ((std::vector<std::string>{"B", "LPT1", "S"}), names_of(after));
  const std::string report = after.count("LPT1") ? after.at("LPT1") : "";
  char number[8];
  std::snprintf(number, sizeof number, "%2d", GetParam().signal);  // the report's I2
  const std::string last = std::string("\r\n\r\n*** LAUF UNTERBROCHEN (SIGNAL ") + number +
                           "): DER BERICHT IST UNVOLLSTAENDIG ***";
  ASSERT_TRUE(report.ends_with(last))
      << report.substr(report.size() > 200 ? report.size() - 200 : 0);
  const std::string before_line = report.substr(0, report.size() - last.size());
  EXPECT_LT(before_line.size(), whole.at("LPT1").size());
  EXPECT_EQ(0u, whole.at("LPT1").find(before_line));

  // The next run as if nothing had happened.
  const auto next = e2e::run({args, ""});
  EXPECT_EQ(0, next.status) << next.err;
  EXPECT_EQ("", next.err);
  EXPECT_EQ(whole_console, next.out);
  EXPECT_TRUE(same_files(whole, snapshot(ws.path())));
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedRun,
                         ::testing::Values(Interrupt{"InterruptOnTheBand", SIGINT, "band"},
                                           Interrupt{"TerminateOnTheBand", SIGTERM, "band"},
                                           Interrupt{"InterruptOnCholmod", SIGINT, "cholmod"},
                                           Interrupt{"TerminateOnCholmod", SIGTERM, "cholmod"}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Signals, KilledExport,
                         ::testing::Values(Kill{"Interrupt", SIGINT}, Kill{"Kill", SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
