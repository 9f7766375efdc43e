// Helpers of the renumbering tests: running the built tools in the test's folder, solving a
// deck with tragwerk, reading file P, and a plane truss strip numbered in any order.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/deck.hpp"
#include "support/workspace.hpp"

namespace nummer_test {

using ToolRun = testing_support::ProgramRun;

inline std::string slurp(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void spit(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

// Runs a built tool in the current folder, standard input empty.
inline ToolRun run_tool(const std::string& binary, const std::vector<std::string>& args) {
  return testing_support::run_binary(binary, args);
}

// The translations of file P: load case (from the first computed) -> node -> NDIM values.
using Translations = std::vector<std::vector<std::vector<double>>>;

struct Solution {
  bool solved = false;  // tragwerk wrote P
  std::string report;   // the report as printed
  Translations translations;
};

// Solves the deck in a fresh sub-folder with the built tragwerk. P holds one record
// "(I5,3X,3(E12.4))" per node and load case.
inline Solution solve(const std::string& command_file, const std::string& structure_file, int NKN,
                      int NDIM) {
  testing_support::Workspace ws;
  ws.write("BEF", command_file);
  ws.write("STR", structure_file);
  const testing_support::ProgramRun run = testing_support::run_program("BEF\nSTR\n");
  Solution s;
  s.report = testing_support::report_text(ws.read("LPT1"));
  if (!ws.exists("P")) return s;
  std::istringstream p(ws.read("P"));
  std::string line;
  std::vector<std::string> records;
  while (std::getline(p, line)) records.push_back(line);
  if (records.empty() || records.size() % static_cast<std::size_t>(NKN) != 0) return s;
  for (std::size_t r = 0; r < records.size(); ++r) {
    if (r % static_cast<std::size_t>(NKN) == 0) s.translations.emplace_back();
    std::vector<double> x;
    EXPECT_EQ(static_cast<int>(r % static_cast<std::size_t>(NKN)) + 1,
              std::stoi(records[r].substr(0, 5)));
    for (int l = 0; l < NDIM; ++l)
      x.push_back(std::stod(records[r].substr(8 + 12 * static_cast<std::size_t>(l), 12)));
    s.translations.back().push_back(x);
  }
  s.solved = run.status == 0;
  return s;
}

// The table of tragwerk-nummer: old number -> new number.
inline std::map<int, int> read_table(const std::string& text) {
  std::map<int, int> t;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);  // heading
  int old_n = 0, new_n = 0;
  while (in >> old_n >> new_n) t[old_n] = new_n;
  return t;
}

// Expects translations a (original numbering) and b (renumbered, new = table[old]) to agree,
// node by node, within the four printed digits.
inline void expect_same_translations(const Translations& a, const Translations& b,
                                     const std::map<int, int>& new_of_old) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t lf = 0; lf < a.size(); ++lf) {
    double largest = 0.0;
    for (const auto& x : a[lf])
      for (double v : x) largest = std::max(largest, std::abs(v));
    ASSERT_GT(largest, 0.0) << "load case " << lf + 1 << " has no displacement";
    for (const auto& [old_n, new_n] : new_of_old)
      for (std::size_t l = 0; l < a[lf][0].size(); ++l)
        EXPECT_NEAR(a[lf][static_cast<std::size_t>(old_n - 1)][l],
                    b[lf][static_cast<std::size_t>(new_n - 1)][l], 1e-3 * largest)
            << "load case " << lf + 1 << ", old node " << old_n << ", translation " << l + 1;
  }
}

// A plane truss strip of two chords and n panels, clamped at the left end and loaded at the
// right; node_of(column, row) gives its node numbers (columns 0..n, rows 0 bottom, 1 top).
template <typename NodeOf>
testing_support::Deck truss_strip(int n, NodeOf node_of) {
  testing_support::Deck d;
  for (int c = 0; c <= n; ++c)
    for (int r = 0; r <= 1; ++r) d.nodes.push_back({node_of(c, r), {100.0 * c, 150.0 * r, 0.0}});
  int e = 0;
  auto bar = [&](int a, int b) { d.elements.push_back({++e, 1, {a, b}}); };
  for (int c = 0; c < n; ++c) {
    bar(node_of(c, 0), node_of(c + 1, 0));
    bar(node_of(c, 1), node_of(c + 1, 1));
    bar(node_of(c, 0), node_of(c + 1, 1));
    bar(node_of(c + 1, 0), node_of(c + 1, 1));
  }
  bar(node_of(0, 0), node_of(0, 1));
  d.references.push_back({1, {4.0, 21000.0, 10.0, 0.0, 0.0, 0.0, 0.0}});
  d.supports.push_back({node_of(0, 0), {{"UX", 0.0}, {"UY", 0.0}}});
  d.supports.push_back({node_of(0, 1), {{"UX", 0.0}}});
  d.loads.push_back({node_of(n, 1), 1, {0.0, -10.0, 0, 0, 0, 0}});
  d.loads.push_back({node_of(n / 2, 0), 2, {5.0, 0.0, 0, 0, 0, 0}});
  return d;
}

}  // namespace nummer_test
