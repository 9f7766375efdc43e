/*
 * Builds, as strings, the input deck and the command file of a cubic frame with n nodes along each
 * axis. The members are collected before anything is written, because their number helps to choose
 * the record layout, which is needed from the first block on. The record writers take a flag that
 * marks the last record of a block, so each loop has to end on the very node or member its flag
 * tests for.
 */
#include "e2e/tower_deck.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "in_process/deck_writer.hpp"

namespace e2e {

std::string tower_deck(int n) {
  namespace dw = deck_writer;
  // Numbers start at 1 and run fastest in x, then y, then z. For n = 12 the last one is
  // (11*12+11)*12+12 = 1728 = n^3, so the ground storey is 1 to n*n and the top storey ends at
  // nodes.
  const auto node = [n](int i, int j, int k) { return (k * n + j) * n + i + 1; };
  const int nodes = n * n * n;
  std::vector<std::array<int, 3>> members;  // reference, ends
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        if (i + 1 < n) members.push_back({1, node(i, j, k), node(i + 1, j, k)});
        if (j + 1 < n) members.push_back({1, node(i, j, k), node(i, j + 1, k)});
        if (k + 1 < n) members.push_back({1, node(i, j, k), node(i, j, k + 1)});
        if (i + 1 < n && j + 1 < n) members.push_back({2, node(i, j, k), node(i + 1, j + 1, k)});
      }
  const int elements = static_cast<int>(members.size());
  // Elements outnumber nodes as n grows: n = 14 has 2744 nodes but 10010 elements, so the node
  // count alone would miss the fifth digit.
  const dw::Layout layout = dw::layout_for(std::max(nodes, elements));
  std::string s = "TURM\n" + dw::keyword_line("KOOR", layout);
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const double x[] = {3.0 * i, 3.0 * j, 3.0 * k};
        s += dw::koor_record(node(i, j, k) == nodes, node(i, j, k), x, layout);
      }
  s += dw::keyword_line("ELEM", layout);
  for (int e = 0; e < elements; ++e) {
    const auto& m = members[static_cast<std::size_t>(e)];
    const int ends[] = {m[1], m[2]};
    s += dw::elem_record(e + 1 == elements, e + 1, m[0], ends, layout);
  }
  const double beam[] = {2.1e8, 0.01, 0.3, 1e-4, 2e-4, 1e-5};
  const double bar[] = {2.1e8, 0.001};
  s += dw::keyword_line("REFE", dw::Layout::Fixed) + dw::refe_record(false, 1, 9.0, beam) +
       dw::refe_record(true, 2, 4.0, bar) + dw::keyword_line("RAND", layout);
  const std::vector<std::pair<std::string, double>> clamped = {
      {"UX", 0.0}, {"UY", 0.0}, {"UZ", 0.0}, {"RX", 0.0}, {"RY", 0.0}, {"RZ", 0.0}};
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      s += dw::rand_entry(node(i, j, 0) == n * n, node(i, j, 0), clamped, 6, layout);
  s += dw::keyword_line("BELA", layout);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const double p[] = {1.0, 0.5, 0.0, 0.0, 0.0, 0.0};
      s += dw::bela_record(node(i, j, n - 1) == nodes, node(i, j, n - 1), 1, p, layout);
    }
  return s + "ENDE\n";
}

std::string tower_commands() {
  return deck_writer::dru_record("NNJNJN") +
         deck_writer::typ_record(3, 6, {9.0, 4.0}, {"UX", "UY", "UZ", "RX", "RY", "RZ"});
}

}  // namespace e2e
