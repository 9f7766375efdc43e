// Test helpers: a fresh temporary folder per test, files in it, and the program run in it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testing_support {

// Creates a fresh temporary folder and makes it the working folder for the test's lifetime.
class Workspace {
 public:
  Workspace();
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  void write(const std::string& name, const std::string& content) const;
  std::string read(const std::string& name) const;  // the file's bytes; "" when missing
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

// In-process run state: model zero, no unit connected, console from the given text.
// The console output collects in console_out().
void fresh_run(const std::string& console_input);
std::string console_out();

// Result of running a built program as a child process.
struct ProgramRun {
  int status = -1;  // exit status; -1 when the program did not exit by itself
  std::string out;  // standard output (the console)
  std::string err;  // standard error
};
// Runs a program (a path, or a name the shell finds on the search path) in the current folder
// with the arguments and the standard input given. Standard input, output and error are kept
// beside the folder, so that the folder holds only what the program itself wrote.
// A file's bytes by path ("" when it cannot be read), and a file written with exactly TEXT.
std::string read_file(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, const std::string& text);

ProgramRun run_binary(const std::string& binary, const std::vector<std::string>& args = {},
                      const std::string& stdin_text = "");
// The same with standard input redirected from a file (a device or FIFO as well), for programs
// that must recognise what their standard input is.
ProgramRun run_binary_from_file(const std::string& binary, const std::vector<std::string>& args,
                                const std::string& stdin_path);
// Runs the built tragwerk in the current folder with the given standard input.
ProgramRun run_program(const std::string& stdin_text);

// The report as a printer would show it: carriage-control bytes turned into plain lines
// ("\r\n" ends a line, a lone "\r" overprints, "\f" is kept as a line of its own).
std::string report_text(const std::string& lpt1_bytes);

// Every entry below the folder, its subfolders' too, by path relative to it: a regular file
// with its bytes, a folder as "<Ordner>", a symlink as "-> target", anything else as
// "<kein Inhalt>". For a test that checks what a run left inside and outside its own folder.
std::map<std::string, std::string> tree_map(const std::filesystem::path& dir);

// A file of the source tree, for decks and expected reports.
std::string source_file(const std::string& relative);

}  // namespace testing_support
