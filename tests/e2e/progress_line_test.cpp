// The progress line on a terminal: tragwerk --ohne-grenzen with its standard error on a
// pseudo-terminal shows each phase after the run's first second on one line overwritten in
// place, the factorization with its time and CHOLMOD's flop count, and clears it before the
// run ends; the console, the status and every file are those of the run without a terminal.
// The run waits in its dialog for the names past its first second, so that the phases come
// after it whatever the speed of the machine.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "support/workspace.hpp"

using testing_support::source_file;
using testing_support::Workspace;

namespace {

namespace fs = std::filesystem;

struct TerminalRun {
  int status = -1;
  std::string out;       // the console (a file)
  std::string terminal;  // what standard error wrote to the terminal
};

// Runs tragwerk ARGS in the current folder, standard error on a pseudo-terminal, and answers
// its dialog with the names once the run is older than a second (a second after its first
// question).
TerminalRun run_on_terminal(const std::vector<std::string>& args, const std::string& answers) {
  TerminalRun done;
  int master = -1, slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return done;
  int in[2];
  if (::pipe(in) != 0) return done;
  const fs::path out = fs::temp_directory_path() / ("tragwerk-pty-" + std::to_string(::getpid()));
  std::vector<std::string> words{TRAGWERK_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || ::dup2(in[0], 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(slave, 2) < 0) ::_exit(127);
    ::close(master);
    ::close(in[1]);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(slave);
  ::close(in[0]);
  // Its first question shows the program has started: from then on more than a second.
  const auto asked = [&out] {
    std::error_code ec;
    const auto size = fs::file_size(out, ec);
    return !ec && size > 0;
  };
  while (!asked() && std::chrono::steady_clock::now() < started + std::chrono::seconds(60))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  if (::write(in[1], answers.data(), answers.size()) != static_cast<ssize_t>(answers.size()))
    ADD_FAILURE() << "the dialog's answers";
  ::close(in[1]);
  // Until the child's end closes the terminal (EIO).
  char buffer[4096];
  for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
    done.terminal.append(buffer, static_cast<std::size_t>(n));
  ::close(master);
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  done.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream f(out, std::ios::binary);
  std::ostringstream text;
  text << f.rdbuf();
  done.out = text.str();
  fs::remove(out);
  return done;
}

// The texts the line showed, in order: each piece between carriage returns, trailing blanks
// (the rest of a longer line before) removed; empty pieces dropped.
std::vector<std::string> shown_lines(const std::string& terminal) {
  std::vector<std::string> lines;
  std::istringstream in(terminal);
  for (std::string piece; std::getline(in, piece, '\r');) {
    piece.erase(piece.find_last_not_of(' ') + 1);
    if (!piece.empty()) lines.push_back(piece);
  }
  return lines;
}

TEST(ProgressLine, OnATerminalEachPhaseAfterTheFirstSecondTheFactorizationWithItsFlops) {
  const std::string commands = source_file("examples/gmsh/lochfein.bef");
  const std::string structure = source_file("examples/gmsh/lochfein.str");
  const std::vector<std::string> args{"--ohne-grenzen", "--loeser=cholmod"};
  e2e::Finished plain;
  std::map<std::string, std::string> plain_files;
  {
    Workspace ws;
    ws.write("B", commands);
    ws.write("S", structure);
    plain = e2e::run({args, "B\nS\n"});
    plain_files = e2e::folder_map(ws.path());
  }
  ASSERT_EQ(0, plain.status) << plain.err;
  ASSERT_EQ("", plain.err);

  Workspace ws;
  ws.write("B", commands);
  ws.write("S", structure);
  const TerminalRun run = run_on_terminal(args, "B\nS\n");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(plain.out, run.out);
  EXPECT_EQ(plain_files, e2e::folder_map(ws.path()));

  // Only the line: every piece is a phase with its time, and the last thing written clears it.
  const std::regex phase(
      R"(tragwerk: ([A-Za-z]+ \([A-Za-z ]+\))( \d+ von \d+)?  \d+\.\d s(  \((\d\.\de\+\d\d) Flops\))?)");
  std::vector<std::string> phases;
  bool flops_shown = false;
  for (const std::string& line : shown_lines(run.terminal)) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, phase)) << line;
    if (phases.empty() || phases.back() != m[1]) phases.push_back(m[1]);
    if (m[4].matched) {
      EXPECT_EQ("CHOLBA (Zerlegung)", m[1]);
      EXPECT_GT(std::stod(m[4]), 1e6) << line;
      flops_shown = true;
    }
  }
  EXPECT_TRUE(flops_shown) << run.terminal;
  EXPECT_EQ(
      (std::vector<std::string>{"GESAMT (Elemente pruefen)", "GESAMT (Muster)",
                                "GESAMT (Steifigkeit)", "RAND (Lager)", "CHOLBA (Zerlegung)",
                                "BELA (Lastfall)", "VORRUE (Lastfall)", "Bericht (Lastfall)"}),
      phases);
  // The line is cleared last: blanks over it between two carriage returns.
  EXPECT_TRUE(std::regex_search(run.terminal, std::regex("\r +\r$"))) << run.terminal;
}

#ifdef TRAGWERK_PETSC_BUILT
// On PETSc the solve of the load cases shows the iterations of the one running, the last drawn
// line of the phase the iterations its load case took (those the report prints below it).
TEST(ProgressLine, OnATerminalPetscShowsTheIterationsOfTheSolve) {
  Workspace ws;
  ws.write("B", source_file("examples/gmsh/lochfein.bef"));
  ws.write("S", source_file("examples/gmsh/lochfein.str"));
  const TerminalRun run = run_on_terminal({"--ohne-grenzen", "--loeser=petsc"}, "B\nS\n");
  EXPECT_EQ(0, run.status);
  const std::string report = ws.read("LPT1");
  const std::size_t at = report.find("GELOEST IN");
  ASSERT_NE(std::string::npos, at) << report;
  const int iterations = std::stoi(report.substr(at + 10, 7));
  const std::regex solving(
      R"(tragwerk: PETSc \(Iterationen\) 0 von 1  \d+\.\d s  \((\d+) Iterationen\))");
  std::vector<int> shown;
  for (const std::string& line : shown_lines(run.terminal)) {
    std::smatch m;
    if (std::regex_match(line, m, solving)) shown.push_back(std::stoi(m[1]));
  }
  ASSERT_FALSE(shown.empty()) << run.terminal;
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << run.terminal;
  EXPECT_EQ(iterations, shown.back()) << run.terminal;
  EXPECT_TRUE(std::regex_search(run.terminal, std::regex("\r +\r$"))) << run.terminal;
}
#endif

}  // namespace
