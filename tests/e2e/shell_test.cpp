// The program from the shell: names as typed or given, options, special and oversized files, a
// folder claimed by one run, and every byte of the report on disk before the run says it ended.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "support/workspace.hpp"

using e2e::folder_files;
using e2e::Launch;
using testing_support::source_file;
using testing_support::Workspace;

namespace {

// Picks the input files under examples/ and the expected outputs under tests/decks/ together, so a
// new value needs both sets. Some cases below still spell out examples/fachwerk.str themselves.
const char* const DECK = "fachwerk";

std::string deck_file(const std::string& file) {
  return source_file(std::string("tests/decks/") + DECK + "/" + file);
}

// The bundled truss as B and S in the folder.
void write_deck(const Workspace& ws, const std::string& dir = "") {
  // The directory must exist before the files are written. dir is joined as plain text, so it has
  // to end in a slash: "eingabe/" gives eingabe/B.
  if (!dir.empty()) std::filesystem::create_directories(ws.path() / dir);
  ws.write(dir + "B", source_file(std::string("examples/") + DECK + ".bef"));
  ws.write(dir + "S", source_file(std::string("examples/") + DECK + ".str"));
}

// Counts line ends, so a message without a closing newline counts as 0 and fails the checks for
// exactly one line.
std::size_t lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A refused start: status 2, one line on standard error saying `says`, the folder as it was.
struct Refusal {
  // Becomes part of the test's name, so it may hold only letters and digits and must be unique in
  // the list.
  const char* name;
  // Runs after the deck is written and before the folder is recorded, so what it creates belongs
  // to the expected state.
  std::function<void(const Workspace&)> prepare;
  // Arguments first, then the text on standard input. With no names among the arguments, the names
  // come from that text.
  Launch launch;
  const char* says;
};

class RefusedStart : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedStart, EndsWithOneLineAndLeavesTheFolderAsItWas) {
  Workspace ws;
  write_deck(ws);
  GetParam().prepare(ws);
  // Recorded only after prepare, otherwise the FIFO, socket or old work file it makes would look
  // like a change by the run.
  const auto before = folder_files(ws.path());
  const auto run = e2e::run(GetParam().launch);
  EXPECT_EQ(2, run.status);
  EXPECT_EQ(1u, lines(run.err)) << run.err;
  EXPECT_EQ(0u, run.err.find("tragwerk: ")) << run.err;
  EXPECT_NE(std::string::npos, run.err.find(GetParam().says)) << run.err;
  // Prompts may already stand on standard output when a name is refused, so only the closing line
  // is ruled out.
  EXPECT_EQ(std::string::npos, run.out.find("Execution terminated")) << run.out;
  EXPECT_EQ(before, folder_files(ws.path()));
}

void nothing(const Workspace&) {}

// The relative name relies on the workspace being the current directory. Opening a FIFO for
// reading normally blocks until a writer comes, so a program that did not check the file type
// first would hang here.
void make_fifo(const Workspace&) { ASSERT_EQ(0, ::mkfifo("FIFO", 0644)); }

void make_socket(const Workspace&) {
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A relative name also keeps the path short, since sun_path holds only about a hundred bytes and
  // a full temporary path might not fit.
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", "SOCKET");
  // bind creates the directory entry, and closing the descriptor does not remove it, so SOCKET is
  // still there when the program starts.
  ASSERT_EQ(0, ::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address));
  ::close(s);
}

void make_huge(const Workspace&) {  // one byte over the bound, sparse
  // S must already exist, which write_deck has seen to. The new size is 268435456 + 1 bytes, the
  // smallest that the 256 MiB bound refuses.
  std::filesystem::resize_file(std::filesystem::path("S"), (256ULL << 20) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, RefusedStart,
    ::testing::Values(
        Refusal{
            "CommandFileNamesNoFile", nothing, {{}, "NIX.BEF\n"}, "\"NIX.BEF\"): besteht nicht"},
        Refusal{"StructureFileNamesNoFile",
                nothing,
                {{}, "B\nNIX.STR\n"},
                "\"NIX.STR\"): besteht nicht"},
        Refusal{"NameIsNotCutAfterTwelveCharacters",
                [](const Workspace& ws) {
                  ws.write("fachwerk_lan", source_file("examples/fachwerk.str"));
                },
                {{}, "B\nfachwerk_lang.str\n"},
                "\"fachwerk_lang.str\"): besteht nicht"},
        Refusal{"GivenNameNamesNoFile", nothing, {{"B", "NIX.STR"}, ""}, "\"NIX.STR\""},
        Refusal{"CommandFileIsAFifo", make_fifo, {{}, "FIFO\n"}, "keine gewoehnliche Datei"},
        Refusal{"StructureFileIsAFifo", make_fifo, {{}, "B\nFIFO\n"}, "keine gewoehnliche Datei"},
        Refusal{
            "StructureFileIsASocket", make_socket, {{}, "B\nSOCKET\n"}, "keine gewoehnliche Datei"},
        Refusal{
            "StructureFileIsADevice", nothing, {{}, "B\n/dev/zero\n"}, "keine gewoehnliche Datei"},
        Refusal{"StructureFileOverTheBound", make_huge, {{}, "B\nS\n"}, "256 MiB"},
        Refusal{"ReportIsAFifo",
                [](const Workspace&) { ASSERT_EQ(0, ::mkfifo("LPT1", 0644)); },
                {{}, "B\nS\n"},
                "keine gewoehnliche Datei"},
        Refusal{"RFromAnEarlierRun",
                [](const Workspace& ws) { ws.write("R", "old"); },
                {{}, "B\nS\n"},
                "\"R\" besteht schon"},
        Refusal{"GFromAnEarlierRunWithAReport",
                [](const Workspace& ws) {
                  ws.write("G", "old");
                  ws.write("LPT1", "the earlier run's report");
                },
                {{}, "B\nS\n"},
                "\"G\" besteht schon"},
        Refusal{"GFromAnEarlierRunInTheLargeMode",
                [](const Workspace& ws) { ws.write("G", "old"); },
                {{"--ohne-grenzen", "B", "S"}, ""},
                "\"G\" besteht schon"},
        Refusal{
            "UnknownOption", nothing, {{"--ohne-sinn"}, ""}, "unbekannte Option \"--ohne-sinn\""},
        Refusal{"UnknownShortOption", nothing, {{"-x", "B", "S"}, ""}, "unbekannte Option \"-x\""},
        Refusal{"FlagWithAValue", nothing, {{"--help=ja"}, ""}, "nimmt keinen Wert"},
        Refusal{"ThreeNames", nothing, {{"B", "S", "T"}, ""}, "zu viele Dateinamen"},
        Refusal{"SolverWithoutTheLargeMode",
                nothing,
                {{"--loeser=band", "B", "S"}, ""},
                "die Option --loeser gilt nur mit --ohne-grenzen"},
        Refusal{"SolverOfNoName",
                nothing,
                {{"--ohne-grenzen", "--loeser", "lapack", "B", "S"}, ""},
                "die Option --loeser nimmt band, cholmod oder petsc, nicht \"lapack\""},
        Refusal{"LoadCaseBoundWithoutTheLargeMode",
                nothing,
                {{"--lastfaelle=5000", "B", "S"}, ""},
                "die Option --lastfaelle gilt nur mit --ohne-grenzen"},
        Refusal{"LoadCaseBoundOfZero",
                nothing,
                {{"--ohne-grenzen", "--lastfaelle=0", "B", "S"}, ""},
                "die Option --lastfaelle nimmt eine ganze Zahl ab 1, nicht \"0\""},
        Refusal{"LoadCaseBoundBelowZero",
                nothing,
                {{"--ohne-grenzen", "--lastfaelle", "-7", "B", "S"}, ""},
                "nicht \"-7\""},
        Refusal{"LoadCaseBoundNotANumber",
                nothing,
                {{"--ohne-grenzen", "--lastfaelle=1e6", "B", "S"}, ""},
                "nicht \"1e6\""},
        Refusal{"LoadCaseBoundBeyondAnInteger",
                nothing,
                {{"--ohne-grenzen", "--lastfaelle=2147483648", "B", "S"}, ""},
                "nicht \"2147483648\""},
        Refusal{"ThreadsWithoutTheLargeMode",
                nothing,
                {{"--faeden=2", "B", "S"}, ""},
                "die Option --faeden gilt nur mit --ohne-grenzen"},
        Refusal{"EnglishThreadsWithoutTheLargeMode",
                nothing,
                {{"--threads", "2", "B", "S"}, ""},
                "die Option --threads gilt nur mit --ohne-grenzen"},
        Refusal{"ThreadsOfZero",
                nothing,
                {{"--ohne-grenzen", "--faeden=0", "B", "S"}, ""},
                "die Option --faeden nimmt eine ganze Zahl ab 1, nicht \"0\""},
        Refusal{"ThreadsNotANumber",
                nothing,
                {{"--ohne-grenzen", "--threads=alle", "B", "S"}, ""},
                "die Option --threads nimmt eine ganze Zahl ab 1, nicht \"alle\""},
        Refusal{"ReportSelectionUnknown",
                nothing,
                {{"--bericht=alles", "B", "S"}, ""},
                "die Option --bericht nimmt extremwerte, nicht \"alles\""},
        Refusal{"ReportNodeListEmpty",
                nothing,
                {{"--bericht-knoten=", "B", "S"}, ""},
                "die Option --bericht-knoten nimmt Nummern ab 1 wie 3,7,10-20, nicht \"\""},
        Refusal{"ReportNodeListWithZero",
                nothing,
                {{"--bericht-knoten=0,3", "B", "S"}, ""},
                "nicht \"0,3\""},
        Refusal{"ReportNodeRangeBackwards",
                nothing,
                {{"--ohne-grenzen", "--bericht-knoten", "5-3", "B", "S"}, ""},
                "nicht \"5-3\""},
        Refusal{"ReportElementListWithAnEmptyItem",
                nothing,
                {{"--bericht-elemente=1,,2", "B", "S"}, ""},
                "die Option --bericht-elemente nimmt Nummern ab 1 wie 3,7,10-20, nicht \"1,,2\""},
        Refusal{"ReportElementListNotNumbers",
                nothing,
                {{"--bericht-elemente=1;2", "B", "S"}, ""},
                "nicht \"1;2\""},
        Refusal{"ReportElementBeyondTheLargestNumber",
                nothing,
                {{"--bericht-elemente=100000000", "B", "S"}, ""},
                "nicht \"100000000\""},
        Refusal{"ReportNodeListOfMoreThanTenMillionNumbers",
                nothing,
                {{"--bericht-knoten=1-9999999,20000000-20000001", "B", "S"}, ""},
                "die Option --bericht-knoten nimmt hoechstens 10000000 Nummern"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Names, AreTheWholeLineWithoutSurroundingBlanksAndMayBePaths) {
  Workspace ws;
  write_deck(ws, "eingabe/");
  ws.write("fachwerk_lan", "not a deck");  // what a cut after twelve characters would open
  ws.write("fachwerk_lang.str", source_file("examples/fachwerk.str"));
  // Blanks before the name and a blank and tab after it must go, while the name itself stays
  // whole.
  const auto run = e2e::run({{}, "  eingabe/B \t\nfachwerk_lang.str\n"});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(deck_file("LPT1"), ws.read("LPT1"));
  // A second folder with its own deck. The first path climbs out of the folder and back in by its
  // name, the second goes straight down.
  const auto from_path = [&] {
    Workspace other;
    write_deck(other, "eingabe/");
    const auto r =
        e2e::run({{}, "../" + other.path().filename().string() + "/eingabe/B\neingabe/S\n"});
    // The report is copied out before the workspace of this lambda is destroyed. It is looked for
    // in the folder itself, not beside the inputs in eingabe/.
    return std::make_pair(r.status, other.read("LPT1"));
  }();
  EXPECT_EQ(0, from_path.first);
  EXPECT_EQ(deck_file("LPT1"), from_path.second);
}

TEST(CommandLine, TwoNamesRunWithoutTheDialog) {
  Workspace ws;
  write_deck(ws);
  // Standard input is empty, so a run that still asked for a name would get none.
  const auto run = e2e::run({{"B", "S"}, ""});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("", run.err);
  // The dialog's console without its two prompts.
  std::string console = deck_file("console");
  // Each prompt is cut out where it is found. If the recorded console lacked one, erase would
  // throw std::out_of_range at position npos.
  for (const char* prompt : {" Bitte Namen der Befehlsdatei eingeben:\r\n",
                             " Bitte Namen der Strukturdatei eingeben:\r\n"})
    console.erase(console.find(prompt), std::string(prompt).size());
  EXPECT_EQ(console, run.out);
  EXPECT_EQ(deck_file("LPT1"), ws.read("LPT1"));
  EXPECT_EQ(deck_file("P"), ws.read("P"));
}

TEST(CommandLine, OneNameAsksForTheOther) {
  Workspace ws;
  write_deck(ws);
  // After "--" the B is a plain name. It fills the first place, the command file, so only the
  // structure file is left to ask for.
  const auto run = e2e::run({{"--", "B"}, "S\n"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(0u, run.out.find(" EINGAB\r\n Bitte Namen der Strukturdatei eingeben:\r\n")) << run.out;
  EXPECT_EQ(deck_file("LPT1"), ws.read("LPT1"));
}

struct Information {
  const char* option;
  const char* begins;
};

class AsksForInformation : public ::testing::TestWithParam<Information> {};

// No deck is written, so B and S name nothing: status 0 shows that the option is answered before
// the names are used.
TEST_P(AsksForInformation, PrintsItOnStandardOutputAndTouchesNothing) {
  Workspace ws;
  const auto run = e2e::run({{GetParam().option, "B", "S"}, "B\nS\n"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("", run.err);
  EXPECT_EQ(0u, run.out.find(GetParam().begins)) << run.out;
  EXPECT_TRUE(folder_files(ws.path()).empty());
}

// The test names skip the two dashes of the option, giving "help" and "version".
INSTANTIATE_TEST_SUITE_P(Options, AsksForInformation,
                         ::testing::Values(Information{"--help", "Aufruf: tragwerk [OPTION]..."},
                                           Information{"--version", "tragwerk 1."}),
                         [](const auto& info) { return std::string(info.param.option + 2); });

TEST(Help, NamesTheThreeExitStatuses) {
  const auto run = e2e::run({{"--help"}, ""});
  for (const char* status : {"0 Ergebnis", "1 kein Ergebnis", "2 falscher Aufruf"})
    EXPECT_NE(std::string::npos, run.out.find(status)) << status;
}

// Every option's text starts in one column, also after a name too long for it (the text then
// goes on the next line), so that help2man's page and the console show a table.
TEST(Help, LinesUpTheTextOfEveryOption) {
  const auto run = e2e::run({{"--help"}, ""});
  std::istringstream text(run.out);
  std::string line;
  bool options = false;
  bool pending = false;  // a name whose text is on the next line
  int seen = 0;
  while (std::getline(text, line)) {
    if (line == "Optionen:") {
      options = true;
      continue;
    }
    if (!options || line.empty()) {
      if (options) break;
      continue;
    }
    if (pending) {
      EXPECT_EQ(std::string(22, ' '), line.substr(0, 22)) << line;
      EXPECT_NE(' ', line.at(22)) << line;
      pending = false;
      continue;
    }
    ASSERT_EQ(0u, line.rfind("  --", 0)) << line;
    const std::size_t end = line.find("  ", 2);
    pending = end == std::string::npos;
    if (!pending) { EXPECT_EQ(22u, line.find_first_not_of(' ', end)) << line; }
    ++seen;
  }
  EXPECT_FALSE(pending);
  EXPECT_GE(seen, 10);
}

// Another process holds the report, as a run still at work does.
class HeldReport {
 public:
  // Opened without O_TRUNC, so a report already in the folder keeps its text. LOCK_NB makes a lock
  // held elsewhere fail the check at once instead of waiting.
  HeldReport() : fd_(::open("LPT1", O_RDWR | O_CREAT, 0644)) {
    EXPECT_EQ(0, ::flock(fd_, LOCK_EX | LOCK_NB));
  }
  // Closing the descriptor gives up the lock, so the object has to live until the run under test
  // has ended.
  ~HeldReport() { ::close(fd_); }

 private:
  int fd_;
};

TEST(SharedFolder, ARunStartedWhileAnotherWorksIsRefusedBeforeItWrites) {
  // The refusal must not depend on what the command file says, so three contents are tried, the
  // last one empty.
  for (const char* commands : {"*DRX\n", "faulty\n*TYP\n", ""}) {
    Workspace ws;
    write_deck(ws);
    ws.write("LPT1", "the first run's report, still growing");
    ws.write("B2", commands);
    HeldReport held;
    const auto before = folder_files(ws.path());
    const auto run = e2e::run({{"B2", "S"}, ""});
    EXPECT_EQ(2, run.status) << commands;
    EXPECT_EQ(1u, lines(run.err)) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("anderen Lauf")) << run.err;
    EXPECT_EQ(before, folder_files(ws.path())) << commands;
  }
}

TEST(SharedFolder, TwoRunsStartedTogetherGiveOneResultAndOneRefusal) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    Workspace ws;
    write_deck(ws);
    e2e::Child first({{"B", "S"}, ""});
    e2e::Child second({{"B", "S"}, ""});
    auto a = first.wait();
    auto b = second.wait();
    if (a.status > b.status) std::swap(a, b);
    EXPECT_EQ(0, a.status) << a.err;
    EXPECT_EQ("", a.err);
    EXPECT_EQ(2, b.status);
    EXPECT_EQ(1u, lines(b.err)) << b.err;
    EXPECT_EQ(deck_file("LPT1"), ws.read("LPT1"));
    EXPECT_EQ(deck_file("P"), ws.read("P"));
    EXPECT_FALSE(ws.exists("E") || ws.exists("G") || ws.exists("R"));
  }
}

// The run that created the report's file is held back between creating it and locking it, while
// a second run claims the file, computes and ends: the first may then lock the file, but it is
// the second run's report now, and the first, refused for P, must not remove it.
TEST(SharedFolder, ARunHeldBeforeItsLockLeavesTheReportOfTheRunThatOvertookIt) {
  const char* strace = "/usr/bin/strace";
  if (::access(strace, X_OK) != 0) GTEST_SKIP() << "needs strace to hold a run before its lock";
  Workspace ws;
  write_deck(ws);
  // The leak checker of a sanitizer build cannot work under ptrace: it is off for this run.
  e2e::Child first({{"B", "S"}, ""},
                   {"/usr/bin/env", "ASAN_OPTIONS=detect_leaks=0", strace, "-o", "/dev/null", "-e",
                    "trace=flock", "-e", "inject=flock:delay_enter=400000"});
  // The second run starts once the first has created the report's file.
  for (int wait = 0; wait < 400 && !ws.exists("LPT1"); ++wait) ::usleep(5000);
  ASSERT_TRUE(ws.exists("LPT1"));
  const auto second = e2e::run({{"B", "S"}, ""});
  const auto late = first.wait();
  EXPECT_EQ(0, second.status) << second.err;
  EXPECT_EQ(2, late.status) << late.err;
  EXPECT_EQ(1u, lines(late.err)) << late.err;
  EXPECT_EQ(deck_file("LPT1"), ws.read("LPT1"));
  EXPECT_EQ(deck_file("P"), ws.read("P"));
  EXPECT_FALSE(ws.exists("E") || ws.exists("G") || ws.exists("R"));
}

TEST(Memory, RunningOutEndsWithOneLineAndStatusTwo) {
  if (e2e::ADDRESS_SANITIZER)
    GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
  Workspace ws;
  write_deck(ws);
  std::filesystem::resize_file(std::filesystem::path("S"), 200ULL << 20);  // within the bound
  const auto run = e2e::run({{"B", "S"}, "", -1, 96LL << 20});
  EXPECT_EQ(2, run.status);
  EXPECT_EQ("tragwerk: Abbruch: Arbeitsspeicher erschoepft\n", run.err);
}

// An address-space limit swept across the start and the run of the legacy program, 64 KiB at a
// time: below what the dynamic loader needs it refuses before the program runs (status 127, its
// own words); from there on every run ends with the whole result, or with the one line of memory
// running out and status 2 (never a signal, not even while the program's own tables are built
// before main), leaving a beginning of the console, the report and P, and the work files.
TEST(Memory, EveryAddressSpaceLimitEndsWithTheWholeResultOrOneLine) {
  if (e2e::ADDRESS_SANITIZER)
    GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
  const std::string expected_console = [] {
    Workspace ws;
    write_deck(ws);
    return e2e::run({{"B", "S"}, ""}).out;
  }();
  int results = 0, refused = 0;
  for (long long kib = 2048; kib <= 32768 && results < 4; kib += 64) {
    const std::string what = std::to_string(kib) + " KiB";
    Workspace ws;
    write_deck(ws);
    const auto run = e2e::run({{"B", "S"}, "", -1, kib << 10});
    auto files = e2e::folder_map(ws.path());
    if (run.status == 127 && results == 0 && refused == 0) {
      // The loader's own words: a library it cannot map, or the first thread's TLS it cannot
      // allocate (which of the two depends on where the limit falls for this binary's size).
      EXPECT_TRUE(run.err.find("error while loading shared libraries") != std::string::npos ||
                  run.err.find("cannot allocate TLS data structures") != std::string::npos)
          << what << ": " << run.err;
      continue;
    }
    EXPECT_EQ(source_file("examples/fachwerk.bef"), files["B"]) << what;
    EXPECT_EQ(source_file("examples/fachwerk.str"), files["S"]) << what;
    files.erase("B");
    files.erase("S");
    if (run.status == 0) {
      ++results;
      EXPECT_EQ(expected_console, run.out) << what;
      EXPECT_EQ("", run.err) << what;
      EXPECT_EQ(
          (std::map<std::string, std::string>{{"LPT1", deck_file("LPT1")}, {"P", deck_file("P")}}),
          files)
          << what;
      continue;
    }
    ++refused;
    EXPECT_EQ(2, run.status) << what << ": " << run.err;
    EXPECT_EQ("tragwerk: Abbruch: Arbeitsspeicher erschoepft\n", run.err) << what;
    EXPECT_EQ(0u, expected_console.find(run.out)) << what;
    for (const auto& [name, content] : files) {
      if (name == "LPT1" || name == "P") EXPECT_EQ(0u, deck_file(name).find(content)) << what;
      else EXPECT_TRUE(name == "E" || name == "G" || name == "R") << what << ": " << name;
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(results, 0);
}

// A file-size limit swept across the last bytes of the report: below its size the run fails
// with the file layer's line; only at the full size does it claim success.
class LastWrite : public ::testing::TestWithParam<const char*> {};

TEST_P(LastWrite, FailsVisiblyUnlessTheWholeReportIsWritten) {
  const std::string name = GetParam();
  const std::string dir = "tests/decks/" + name + "/";
  const std::string report = source_file(dir + "LPT1");
  // The sweep makes 41 runs, from 40 bytes short up to the full size, and only the last may
  // succeed. The cast comes before the subtraction to keep the arithmetic signed.
  for (long long limit = static_cast<long long>(report.size()) - 40;
       limit <= static_cast<long long>(report.size()); ++limit) {
    // A new folder for each limit, so that nothing left by a run cut short can make the next one
    // refuse to start.
    Workspace ws;
    ws.write("B", source_file("examples/" + name + ".bef"));
    ws.write("S", source_file("examples/" + name + ".str"));
    const auto run = e2e::run({{"B", "S"}, "", limit});
    if (limit < static_cast<long long>(report.size())) {
      EXPECT_EQ(2, run.status) << limit;
      EXPECT_EQ(1u, lines(run.err)) << limit << run.err;
      EXPECT_NE(std::string::npos, run.err.find("LPT1")) << run.err;
      EXPECT_EQ(std::string::npos, run.out.find("Execution terminated")) << limit;
    } else {
      EXPECT_EQ(0, run.status) << run.err;
      EXPECT_EQ(report, ws.read("LPT1"));
    }
  }
}

// Each value names both the example pair and the folder of its expected report, so the two must
// agree.
INSTANTIATE_TEST_SUITE_P(Decks, LastWrite, ::testing::Values("rahmen", "scheibe"));

// The PETSc solver where the build found PETSc; elsewhere its option is refused in one line,
// status 2, nothing written.
TEST(Shell, PetscSolverRunsWhereBuiltAndIsRefusedElsewhere) {
  Workspace ws;
  ws.write("B", source_file("examples/rahmen.bef"));
  ws.write("S", source_file("examples/rahmen.str"));
  const auto run = e2e::run({{"--ohne-grenzen", "--loeser=petsc", "B", "S"}, ""});
  std::vector<std::string> names;
  for (const auto& [name, bytes] : folder_files(ws.path())) names.push_back(name);
#ifdef TRAGWERK_PETSC_BUILT
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ("", run.err);
  EXPECT_EQ((std::vector<std::string>{"B", "LPT1", "P", "S"}), names);
#else
  EXPECT_EQ(2, run.status);
  EXPECT_EQ(
      "tragwerk: die Option --loeser=petsc fehlt diesem Programm: ohne PETSc gebaut "
      "(Hilfe: tragwerk --help)\n",
      run.err);
  EXPECT_EQ("", run.out);
  EXPECT_EQ((std::vector<std::string>{"B", "S"}), names);
#endif
}

}  // namespace
