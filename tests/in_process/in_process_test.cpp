// The in-process entry of the reader: a deck read from its texts or files into the model, its
// messages and sizes returned, and the caller's folder, console and files left as they were.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "in_process/in_process.hpp"
#include "units/units.hpp"
#include "model/model.hpp"
#include "support/workspace.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::Workspace;

std::string example(const std::string& file) {
  std::ifstream f(std::string(TRAGWERK_SOURCE_DIR) + "/examples/" + file, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  return names;
}

// The temporary folder pointed into the workspace for the test, so that a private folder left
// behind would show.
class PrivateTemp {
 public:
  explicit PrivateTemp(const fs::path& dir) : dir_(dir) {
    if (const char* t = std::getenv("TMPDIR")) previous_ = t, had_ = true;
    fs::create_directory(dir_);
    ::setenv("TMPDIR", dir_.c_str(), 1);
  }
  ~PrivateTemp() {
    if (had_) ::setenv("TMPDIR", previous_.c_str(), 1);
    else ::unsetenv("TMPDIR");
  }
  PrivateTemp(const PrivateTemp&) = delete;
  PrivateTemp& operator=(const PrivateTemp&) = delete;

 private:
  fs::path dir_;
  std::string previous_;
  bool had_ = false;
};

TEST(InProcess, ReadsTheDeckIntoTheModelAndLeavesNoFileBehind) {
  Workspace ws;
  const PrivateTemp temp(ws.path() / "tmp");
  const fs::path before = fs::current_path();
  const DeckReading read = read_deck_texts(example("fachwerk.bef"), example("fachwerk.str"));
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(0, read.status);
  EXPECT_EQ("", read.fault);
  EXPECT_EQ(0, read.IFEHL);
  EXPECT_EQ(5, read.NKN);
  EXPECT_EQ(5, M.NKN);  // the model holds the deck
  EXPECT_EQ(7, read.NEL);
  EXPECT_EQ(2, read.NRB);
  EXPECT_EQ(1, read.LF1);
  ASSERT_EQ(7u, read.elements.size());
  EXPECT_EQ(1, read.elements[0].number);
  EXPECT_EQ((std::vector<int>{1, 2}), read.elements[0].nodes);
  EXPECT_EQ(before, fs::current_path());
  EXPECT_EQ(std::vector<std::string>{"tmp"}, entries(ws.path()));
  EXPECT_TRUE(entries(ws.path() / "tmp").empty());
}

// The reading needs no folder of its own: with the temporary folder missing it reads as
// anywhere, and the console is neither read nor written.
TEST(InProcess, ReadsWithoutATemporaryFolderOrTheConsole) {
  Workspace ws;
  const PrivateTemp temp(ws.path() / "tmp");
  fs::remove(ws.path() / "tmp");  // TMPDIR names a folder that is not there
  testing::internal::CaptureStdout();
  const DeckReading read = read_deck_texts(example("rahmen.bef"), example("rahmen.str"));
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
  EXPECT_EQ(0, read.status) << read.fault;
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(static_cast<std::size_t>(read.NEL), read.elements.size());
  EXPECT_TRUE(entries(ws.path()).empty());
}

// The kind of every line as the reader took it: titles and comments skipped, keyword lines,
// the records of each block, nothing after ENDE.
TEST(InProcess, TellsHowTheReaderTookEveryLine) {
  Workspace ws;
  using L = StructureLine;
  const std::string structure =
      "TITEL\n"
      "KOOR MIT TEXT\n"
      "    1             0.        0.\n"
      "*   2           100.        0.\r\n"
      "KOMMENTAR\n"
      "ELEM\n"
      "*   1    1    2    1    2\n"
      "REFE\n"
      "*   1             4.    21000.       10.\n"
      "RAND\n"
      "    1     UX                0.UY                0.\n"
      "*   2     UY                0.\n"
      "BELA\n"
      "*   2    1        0.      -50.\n"
      "ENDE\n"
      "KOOR\n"
      "*   1";
  const DeckReading read = read_deck_texts(example("fachwerk.bef"), structure);
  ASSERT_TRUE(read.ok) << read.report;
  EXPECT_EQ((std::vector<L>{L::Skipped, L::Keyword, L::Koor, L::Koor, L::Skipped, L::Keyword,
                            L::Elem, L::Keyword, L::Refe, L::Keyword, L::Rand, L::Rand, L::Keyword,
                            L::Bela, L::Keyword, L::Skipped, L::Skipped}),
            read.structure_lines);
}

// The optional blocks' records by their blocks, though GELE's and VERS's records have one FORMAT,
// FEDE's RAND's, and the continuations of RAND, GELE, FEDE and VERS one: a space frame with an
// entry of each, each of two records.
TEST(InProcess, TellsTheRecordsOfTheOptionalBlocksApart) {
  Workspace ws;
  using L = StructureLine;
  const std::string slots = "UX                0.UY                0.UZ                0.\n";
  const std::string more =
      "         RX                0.RY                0.RZ                0.\n";
  const std::string structure =
      "KOOR\n    1             0.        0.        0.\n*   2           100.        0.        0.\n"
      "ELEM\n*   1    1    2    1    2\n"
      "REFE\n*   1             9.    21000.       10.       0.3      100.      100.       10.\n"
      "RAND\n    1     " +
      slots + "*" + more +
      "BELA\n*   2    1        0.      -50.\n"
      "GELE\n    1    2MX                0.\n*\n"
      "FEDE\n    2     UY              100.\n*\n"
      "VERS\n    1    1" +
      slots + "*" + more +
      "STLA\n*   1    1  GL  GY       -0.1\n"
      "EIGE\n*   1    0  7.85E-5        0.       -1.        0.\n"
      "ENDE\n";
  const DeckReading read = read_deck_texts(
      "*DRU   TEST:N ECHO:J VERS:J KRAF:J REAK:J DATP:J\n"
      "*TYP    NDIM=3 NFG =6 NTYP=1 ETYP= 9   NAMEN=UXUYUZRXRYRZ\n",
      structure);
  ASSERT_TRUE(read.ok) << read.report;
  EXPECT_EQ((std::vector<L>{L::Keyword,
                            L::Koor,
                            L::Koor,
                            L::Keyword,
                            L::Elem,
                            L::Keyword,
                            L::Refe,
                            L::Keyword,
                            L::Rand,
                            L::RandContinuation,
                            L::Keyword,
                            L::Bela,
                            L::Keyword,
                            L::Gele,
                            L::GeleContinuation,
                            L::Keyword,
                            L::Fede,
                            L::FedeContinuation,
                            L::Keyword,
                            L::Vers,
                            L::VersContinuation,
                            L::Keyword,
                            L::Stla,
                            L::Keyword,
                            L::Eige,
                            L::Keyword}),
            read.structure_lines);
}

TEST(InProcess, RandEntriesTakeTwoRecordsAboveThreeFreedoms) {
  Workspace ws;
  const DeckReading read = read_deck_texts(example("raumrahm.bef"), example("raumrahm.str"));
  ASSERT_TRUE(read.ok) << read.report;
  std::vector<StructureLine> rand;
  for (StructureLine l : read.structure_lines)
    if (l == StructureLine::Rand || l == StructureLine::RandContinuation) rand.push_back(l);
  ASSERT_EQ(static_cast<std::size_t>(2 * read.NRB), rand.size());
  for (std::size_t i = 0; i < rand.size(); ++i)
    EXPECT_EQ(i % 2 == 0 ? StructureLine::Rand : StructureLine::RandContinuation, rand[i]) << i;
}

TEST(InProcess, InputFaultsComeBackAsTheReadersReport) {
  Workspace ws;
  const DeckReading read = read_deck_texts(example("fehler.bef"), example("fehler.str"));
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(1, read.status);
  EXPECT_EQ(1, read.IFEHL);
  EXPECT_TRUE(read.elements.empty());
  EXPECT_NE(std::string::npos, read.report.find("FEHLER: ELEMENT    4 HAT    4 KNOTEN"))
      << read.report;
  EXPECT_TRUE(entries(ws.path()).empty());
}

TEST(InProcess, AStopOfTheCommandFileIsAStatusNotAnEnd) {
  Workspace ws;
  const DeckReading read = read_deck_texts("*DRX\n", example("fachwerk.str"));
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(1, read.status);
  EXPECT_NE(std::string::npos, read.report.find("*DRU")) << read.report;
  // The next read starts afresh.
  const DeckReading next = read_deck_texts(example("scheibe.bef"), example("scheibe.str"));
  EXPECT_TRUE(next.ok);
  EXPECT_EQ(M.NKN, next.NKN);
  EXPECT_EQ(static_cast<std::size_t>(next.NEL), next.elements.size());
}

// A failure of the file layer inside the reader (here a block without its "*") comes back as
// the layer's one line under the caller's file name, and nothing goes to standard error.
TEST(InProcess, FileLayerFailureIsOneLineNamingTheCallersFile) {
  Workspace ws;
  ws.write("f.bef", example("fachwerk.bef"));
  ws.write("ohne_stern.str", "KOOR\n    1             0.        0.\n");
  testing::internal::CaptureStderr();
  const DeckReading read = read_deck_files("f.bef", "ohne_stern.str");
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(2, read.status);
  EXPECT_EQ(
      "Abbruch bei READ (Datei \"ohne_stern.str\"): Dateiende im Block KOOR "
      "nach Zeile 2: der letzte Satz des Blocks hat keinen Stern (*) in Spalte 1",
      read.fault);
  const DeckReading texts = read_deck_texts(example("fachwerk.bef"), "KOOR\n    1\n");
  EXPECT_NE(std::string::npos, texts.fault.find("(Datei \"Strukturdatei\")")) << texts.fault;
}

TEST(InProcess, FilesAreReadByPathWithoutTheirNamesLimit) {
  Workspace ws;
  fs::create_directory("ein_langer_ordnername");
  ws.write("ein_langer_ordnername/fachwerk_lang.bef", example("fachwerk.bef"));
  ws.write("ein_langer_ordnername/fachwerk_lang.str", example("fachwerk.str"));
  const DeckReading read = read_deck_files("ein_langer_ordnername/fachwerk_lang.bef",
                                           "ein_langer_ordnername/fachwerk_lang.str");
  EXPECT_TRUE(read.ok) << read.fault;
  EXPECT_EQ(7u, read.elements.size());
}

// The large mode's reading takes a structure file above the legacy bound (a sparse tail after
// ENDE), the legacy one refuses it; the process's bound stays as it was for the next reading.
TEST(InProcess, AFileAboveTheBoundIsReadInTheLargeModeOnly) {
  Workspace ws;
  ws.write("ok.bef", example("fachwerk.bef"));
  ws.write("big.str", example("fachwerk.str"));
  fs::resize_file("big.str", INPUT_BYTES_MAX + 1);
  const DeckReading large = read_deck_files("ok.bef", "big.str", DeckMode::Large);
  EXPECT_TRUE(large.ok) << large.fault;
  EXPECT_EQ(7u, large.elements.size());
  EXPECT_FALSE(input_bound().regular_files_unbounded);
  const DeckReading legacy = read_deck_files("ok.bef", "big.str", DeckMode::Legacy);
  EXPECT_EQ(2, legacy.status);
  EXPECT_EQ("Strukturdatei \"big.str\": ist groesser als 256 MiB, die Grenze fuer Eingabedateien",
            legacy.fault);
}

// An input that is not a regular file of a bounded size is refused before anything is read,
// and the model is left alone.
struct BadInput {
  const char* name;
  void (*make)();
  std::string fault;
};

void PrintTo(const BadInput& b, std::ostream* os) { *os << b.name; }

class InProcessBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(InProcessBadInput, IsRefusedWithTheFileAndItsCause) {
  Workspace ws;
  ws.write("ok.bef", example("fachwerk.bef"));
  GetParam().make();
  M.NKN = 77;
  const DeckReading read = read_deck_files("ok.bef", "in");
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(2, read.status);
  EXPECT_EQ("Strukturdatei \"in\": " + GetParam().fault, read.fault);
  EXPECT_EQ(77, M.NKN);
  EXPECT_TRUE(read.report.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Driver, InProcessBadInput,
    testing::Values(BadInput{"missing", [] {}, "besteht nicht"},
                    BadInput{"folder", [] { fs::create_directory("in"); },
                             "ist ein Verzeichnis, keine Datei"},
                    // A FIFO that nobody writes: refused at once, not waited for.
                    BadInput{"fifo", [] { ASSERT_EQ(0, ::mkfifo("in", 0600)); },
                             "ist keine gewoehnliche Datei (Geraet, FIFO oder Socket)"},
                    BadInput{"device", [] { fs::create_symlink("/dev/zero", "in"); },
                             "ist keine gewoehnliche Datei (Geraet, FIFO oder Socket)"},
                    BadInput{"socket",
                             [] {
                               const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
                               sockaddr_un a{};
                               a.sun_family = AF_UNIX;
                               std::snprintf(a.sun_path, sizeof a.sun_path, "%s", "in");
                               ASSERT_EQ(0, ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a));
                               ::close(s);
                             },
                             "ist keine gewoehnliche Datei (Geraet, FIFO oder Socket)"},
                    // One byte over the bound, as a sparse file.
                    BadInput{"too_large",
                             [] {
                               std::ofstream("in") << "x";
                               fs::resize_file("in", INPUT_BYTES_MAX + 1);
                             },
                             "ist groesser als 256 MiB, die Grenze fuer Eingabedateien"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
