// Helpers of the PETSc solver's tests: a deck of the source tree run in the large mode in a fresh
// folder, and two tables of numbers (CSV exports, file P) held to each other within a tolerance.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/workspace.hpp"

namespace petsc_test {

struct DeckRun {
  testing_support::ProgramRun run;
  std::map<std::string, std::string> files;  // every file the folder holds afterwards
};

// The deck STEM.bef, STEM.str of the source tree as deck.bef, deck.str in a fresh folder, run
// with --ohne-grenzen, the options, and the two names; the prefix before the program where
// given: variables of the environment (NAME=VALUE), then a command that runs it (mpirun ...).
DeckRun solve_deck(const std::string& stem, const std::vector<std::string>& options,
                   const std::vector<std::string>& prefix = {});
// The same for the texts of the two files.
DeckRun solve_texts(const std::string& command_file, const std::string& structure_file,
                    const std::vector<std::string>& options,
                    const std::vector<std::string>& prefix = {});

// The numbers after each occurrence of the word in the text (the iterations of each load case
// after "GELOEST IN").
std::vector<int> numbers_after(const std::string& text, const std::string& word);

// How often the text holds the word.
int count(const std::string& text, const std::string& word);

// The two tables line by line and field by field (fields split at commas and blanks): text
// fields equal, numbers within tolerance times the largest magnitude of their quantity in the
// expected table (the quantity: the field's column and the row's text fields), at least 1e-12
// of the largest number of the table.
void expect_near_table(const std::string& expected, const std::string& actual, double tolerance,
                       const std::string& name);

}  // namespace petsc_test
