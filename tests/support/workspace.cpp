#include "support/workspace.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "in_process/in_process.hpp"
#include "model/model.hpp"
#include "units/units.hpp"

namespace testing_support {

namespace fs = std::filesystem;

Workspace::Workspace() : previous_(fs::current_path()) {
  static std::atomic<int> counter{0};
  dir_ = fs::temp_directory_path() /
         ("tragwerk-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  fs::current_path(dir_);
}

Workspace::~Workspace() {
  reset_units();
  std::error_code ec;
  fs::current_path(previous_, ec);
  fs::remove_all(dir_, ec);
}

void Workspace::write(const std::string& name, const std::string& content) const {
  std::ofstream f(dir_ / name, std::ios::binary);
  f << content;
}

std::string Workspace::read(const std::string& name) const { return read_file(dir_ / name); }

bool Workspace::exists(const std::string& name) const { return fs::exists(dir_ / name); }

namespace {
std::unique_ptr<std::istringstream> console_in;
std::unique_ptr<std::ostringstream> console_buffer;
}  // namespace

void fresh_run(const std::string& console_input) {
  // The units still know the last run's console until the fresh run forgets them: its streams
  // go only after that.
  auto in = std::make_unique<std::istringstream>(console_input);
  auto out = std::make_unique<std::ostringstream>();
  fresh_in_process_run(*in, *out);
  console_in = std::move(in);
  console_buffer = std::move(out);
}

std::string console_out() { return console_buffer ? console_buffer->str() : std::string(); }

namespace {
// A word for the shell, whatever it holds.
std::string quoted(const std::string& s) {
  std::string q = "'";
  for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
}  // namespace

namespace {

// Runs the program with standard input from stdin_path, or from stdin_text kept beside the
// working folder when the path is empty.
ProgramRun run_child(const std::string& binary, const std::vector<std::string>& args,
                     const std::string& stdin_text, const std::string& stdin_path) {
  // Files beside the working folder, so that the run sees nothing of them.
  const fs::path io =
      fs::current_path().parent_path() / (fs::current_path().filename().string() + "-io");
  fs::create_directories(io);
  const std::string input = stdin_path.empty() ? (io / "stdin").string() : stdin_path;
  if (stdin_path.empty()) {
    std::ofstream in(input, std::ios::binary);
    in << stdin_text;
  }
  std::string cmd = quoted(binary);
  for (const std::string& a : args) cmd += " " + quoted(a);
  cmd += " <" + quoted(input) + " >" + quoted((io / "stdout").string()) + " 2>" +
         quoted((io / "stderr").string());
  ProgramRun run;
  const int raw = std::system(cmd.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = read_file(io / "stdout");
  run.err = read_file(io / "stderr");
  fs::remove_all(io);
  return run;
}

}  // namespace

ProgramRun run_binary(const std::string& binary, const std::vector<std::string>& args,
                      const std::string& stdin_text) {
  return run_child(binary, args, stdin_text, "");
}

ProgramRun run_binary_from_file(const std::string& binary, const std::vector<std::string>& args,
                                const std::string& stdin_path) {
  return run_child(binary, args, "", stdin_path.empty() ? "/dev/null" : stdin_path);
}

ProgramRun run_program(const std::string& stdin_text) {
  return run_binary(TRAGWERK_BINARY, {}, stdin_text);
}

std::string report_text(const std::string& bytes) {
  // Lines as printed: a line is the set of characters put on it, later non-blank ones winning.
  std::string result;
  std::string line;
  std::size_t col = 0;
  auto put = [&](char c) {
    if (col < line.size()) {
      if (c != ' ') line[col] = c;
    } else {
      line.push_back(c);
    }
    ++col;
  };
  bool started = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
        if (started) result += line + "\n";
        started = true;
        line.clear();
        ++i;
      }
      col = 0;
    } else if (c == '\f') {
      if (started) result += line + "\n";
      result += "\f\n";
      started = false;
      line.clear();
      col = 0;
    } else {
      started = true;
      put(c);
    }
  }
  if (started) result += line + "\n";
  return result;
}

std::string source_file(const std::string& relative) {
  const fs::path path = fs::path(TRAGWERK_SOURCE_DIR) / relative;
  // A moved or misspelt fixture must fail the test, not read as an empty file.
  if (!fs::is_regular_file(path)) ADD_FAILURE() << "no source file " << relative;
  return read_file(path);
}

std::map<std::string, std::string> tree_map(const fs::path& dir) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().lexically_relative(dir).string();
    if (entry.is_symlink()) tree[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_directory()) tree[name] = "<Ordner>";
    else if (entry.is_regular_file()) tree[name] = read_file(entry.path());
    else tree[name] = "<kein Inhalt>";
  }
  return tree;
}

std::string read_file(const std::filesystem::path& p) {
  // In blocks, not a character at a time: the tests read files of hundreds of MiB, and a
  // sanitizer build checks every single character's access.
  std::ifstream f(p, std::ios::binary);
  std::string text;
  std::vector<char> block(1 << 16);
  while (f.read(block.data(), static_cast<std::streamsize>(block.size())) || f.gcount() > 0)
    text.append(block.data(), static_cast<std::size_t>(f.gcount()));
  return text;
}

void write_file(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace testing_support
