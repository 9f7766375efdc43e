// Helpers of the PETSc solver's tests (petsc_test_support.hpp).
#include "petsc/petsc_test_support.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

namespace petsc_test {

// The files are collected after the program has ended, whatever its status, so a refused run can
// be examined too. The map also holds deck.bef and deck.str as the run left them, which lets a
// test check that they are unchanged.
DeckRun solve_texts(const std::string& command_file, const std::string& structure_file,
                    const std::vector<std::string>& options,
                    const std::vector<std::string>& prefix) {
  testing_support::Workspace ws;
  ws.write("deck.bef", command_file);
  ws.write("deck.str", structure_file);
  std::vector<std::string> args = prefix;
  args.insert(args.end(), {TRAGWERK_BINARY, "--ohne-grenzen"});
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"deck.bef", "deck.str"});
  DeckRun r;
  // env takes the leading NAME=VALUE words as variables and runs the first other word as the
  // command, so variables must precede mpirun in the prefix. With an empty prefix it starts the
  // program directly.
  r.run = testing_support::run_binary("env", args);
  for (const auto& entry : std::filesystem::directory_iterator(ws.path()))
    r.files[entry.path().filename().string()] = testing_support::read_file(entry.path());
  return r;
}

DeckRun solve_deck(const std::string& stem, const std::vector<std::string>& options,
                   const std::vector<std::string>& prefix) {
  return solve_texts(testing_support::source_file(stem + ".bef"),
                     testing_support::source_file(stem + ".str"), options, prefix);
}

std::vector<int> numbers_after(const std::string& text, const std::string& word) {
  std::vector<int> numbers;
  // atoi skips the blanks before a number and gives 0 where none follows.
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    numbers.push_back(std::atoi(text.c_str() + at + word.size()));
  return numbers;
}

int count(const std::string& text, const std::string& word) {
  int n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

namespace {

struct Field {
  std::string text;
  bool number = false;
  double value = 0.0;
};

// A blank line still gives an empty row, so row r stays line r + 1 in the messages.
std::vector<std::vector<Field>> table(const std::string& bytes) {
  std::vector<std::vector<Field>> rows;
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) {
    // Adjacent commas merge into one gap: "a,,b" gives two fields, not three.
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream words(line);
    std::vector<Field> row;
    std::string w;
    while (words >> w) {
      Field f{w};
      char* end = nullptr;
      f.value = std::strtod(w.c_str(), &end);
      // The whole word must be a finite number: "12a", "nan" and "inf" stay text and are later
      // compared letter by letter.
      f.number = end != w.c_str() && *end == '\0' && std::isfinite(f.value);
      row.push_back(f);
    }
    rows.push_back(row);
  }
  return rows;
}

// The quantity of field i of a row: its column and the row's text fields.
std::string quantity(const std::vector<Field>& row, std::size_t i) {
  // For the row "7 UX 0.5", field 2 gets the key "2|UX", so UX values are not scaled by those of
  // another name.
  std::string key = std::to_string(i);
  for (const Field& f : row)
    if (!f.number) key += "|" + f.text;
  return key;
}

}  // namespace

void expect_near_table(const std::string& expected, const std::string& actual, double tolerance,
                       const std::string& name) {
  const auto e = table(expected), a = table(actual);
  // The rows are indexed in parallel below, so unequal counts must end the comparison here.
  ASSERT_EQ(e.size(), a.size()) << name;
  std::map<std::string, double> largest;
  double overall = 0.0;
  // The scales come from the expected table alone and must be complete before the first
  // comparison.
  for (const auto& row : e)
    for (std::size_t i = 0; i < row.size(); ++i)
      if (row[i].number) {
        double& l = largest[quantity(row, i)];
        l = std::max(l, std::abs(row[i].value));
        overall = std::max(overall, std::abs(row[i].value));
      }
  int differences = 0;
  for (std::size_t r = 0; r < e.size(); ++r) {
    ASSERT_EQ(e[r].size(), a[r].size()) << name << " line " << r + 1;
    for (std::size_t i = 0; i < e[r].size(); ++i) {
      const Field& x = e[r][i];
      const Field& y = a[r][i];
      ASSERT_EQ(x.number, y.number) << name << " line " << r + 1 << ": " << x.text << " " << y.text;
      if (!x.number) {
        EXPECT_EQ(x.text, y.text) << name << " line " << r + 1;
        continue;
      }
      // The floor keeps a quantity that is zero throughout from demanding exact equality: with
      // 1000 as the table's largest number its scale is 1e-9.
      const double scale = std::max(largest[quantity(e[r], i)], 1e-12 * overall);
      // Only differences beyond the bound are counted, and the first five are printed; the check
      // after the loop reports the total.
      if (std::abs(x.value - y.value) > tolerance * scale && ++differences <= 5)
        ADD_FAILURE() << name << " line " << r + 1 << " field " << i + 1 << ": " << x.text
                      << " against " << y.text << " (scale " << scale << ")";
    }
  }
  EXPECT_EQ(0, differences) << name;
}

}  // namespace petsc_test
