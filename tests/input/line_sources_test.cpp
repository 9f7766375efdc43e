// The structure input reads the same from either line source: the lines of a run's structure
// file (unit 50, asked for on the console) and the lines of a text handed over in memory give
// the same report, echo included, byte for byte, and the same model.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/driver.hpp"
#include "input/input.hpp"
#include "model/model.hpp"
#include "units/line_source.hpp"
#include "units/units.hpp"
#include "support/workspace.hpp"

namespace {

using testing_support::Workspace;

// Holds copies of what one reading left in the global model M, because the next reading overwrites
// M and the two could not be compared afterwards.
struct Reading {
  StructureInput input;
  std::string report;  // LPT1's bytes
  std::vector<int> sizes;
  std::vector<double> coordinates;
};

// Call it after a reading and before the next fresh_run, while M still holds that reading's
// numbers.
Reading what_was_read(const StructureInput& input, std::string report) {
  Reading r{input, std::move(report), {M.NKN, M.NEL, M.NBAND, M.NGL, M.NRB}, {}};
  // XKN counts from 1 and holds NDIM values per node, so 5 nodes in the plane give indices 1 to
  // 10. The second bound keeps the loop inside the table if a deck's counts exceed its capacity.
  for (int i = 1; i <= M.NDIM * M.NKN && i <= M.limits.coordinate_values; ++i)
    r.coordinates.push_back(M.XKN(i));
  return r;
}

// As a run reads it: the console names both files, the echo is on.
Reading through_the_files(const Workspace& ws, const std::string& commands,
                          const std::string& structure) {
  ws.write("B", commands);
  ws.write("S", structure);
  // The two console lines answer the questions for the file names in order: first B for the
  // commands, then S for the structure.
  testing_support::fresh_run("B\nS\n");
  RunFlags FLAGS;
  read_command_file(FLAGS);
  const StructureInput input = read_structure_file(true);
  // The files are closed before LPT1 is read back, so that the report is complete on disk.
  close_files();
  return what_was_read(input, ws.read("LPT1"));
}

// From the texts, the report into a text, E anonymous.
Reading through_the_texts(const std::string& commands, const std::string& structure) {
  testing_support::fresh_run("");
  std::string report;
  // The unit writes through this pointer, so the string must stay alive until close_files below.
  OPEN_TEXT_OUTPUT(UNIT_REPORT, "LPT1", &report);
  RunFlags FLAGS;
  // Unit and name match those of the file run, so the source's identity adds no difference to the
  // comparison.
  TextLines command_lines(commands, UNIT_COMMANDS, "B");
  read_commands(command_lines, FLAGS);
  OPEN_ANONYMOUS(UNIT_E, "E", Form::Unformatted);
  TextLines structure_lines(structure, UNIT_STRUCTURE, "S");
  const StructureInput input = EINGAB(structure_lines, true);
  close_files();
  return what_was_read(input, report);
}

// Expects bare line feeds: "A\nB" becomes "A\r\nB", while a carriage return already present would
// be doubled.
std::string with_crlf(const std::string& text) {
  std::string s;
  for (char c : text) s += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return s;
}

// Drops all newlines at the end, not just one, so the last line ends with the text itself.
std::string without_last_end(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The function alters the structure text only; the commands go to both readings as they are in the
// example.
struct Deck {
  const char* name;
  std::string (*lines)(std::string);
};

class EitherLineSource : public ::testing::TestWithParam<Deck> {};

TEST_P(EitherLineSource, GivesTheSameReportAndModel) {
  Workspace ws;
  const std::string name = GetParam().name;
  const std::string commands = testing_support::source_file("examples/" + name + ".bef");
  const std::string structure =
      GetParam().lines(testing_support::source_file("examples/" + name + ".str"));
  // Two empty texts would agree trivially and prove nothing.
  ASSERT_FALSE(structure.empty());
  const Reading files = through_the_files(ws, commands, structure);
  const Reading texts = through_the_texts(commands, structure);
  EXPECT_FALSE(files.report.empty());
  EXPECT_EQ(files.report, texts.report);
  EXPECT_EQ(files.input.IFEHL, texts.input.IFEHL);
  EXPECT_EQ(files.input.LFMAX, texts.input.LFMAX);
  EXPECT_EQ(files.input.NBEL, texts.input.NBEL);
  EXPECT_EQ(files.input.IVORG, texts.input.IVORG);
  EXPECT_EQ(files.input.LF1, texts.input.LF1);
  EXPECT_EQ(files.sizes, texts.sizes);
  // Compared without tolerance: both sources must yield exactly equal doubles.
  EXPECT_EQ(files.coordinates, texts.coordinates);
}

std::string as_given(std::string text) { return text; }
std::string crlf(std::string text) { return with_crlf(text); }
std::string open_end(std::string text) { return without_last_end(std::move(text)); }

INSTANTIATE_TEST_SUITE_P(Examples, EitherLineSource,
                         ::testing::Values(Deck{"fachwerk", as_given}, Deck{"rahmen", as_given},
                                           Deck{"raumfach", as_given}, Deck{"raumrahm", as_given},
                                           Deck{"gelenk", as_given}, Deck{"scheibe", as_given},
                                           Deck{"fehler", as_given}, Deck{"scheibe", crlf},
                                           Deck{"fehler", crlf}, Deck{"rahmen", open_end}),
                         [](const auto& info) {
                           // The function pointer tells the variants apart. GoogleTest needs
                           // unique names within a suite, and scheibe occurs twice, as "scheibe"
                           // and "scheibeCrlf".
                           const std::string kind = info.param.lines == crlf       ? "Crlf"
                                                    : info.param.lines == open_end ? "OpenEnd"
                                                                                   : "";
                           return std::string(info.param.name) + kind;
                         });

}  // namespace
