// measure_structure_file: the large mode's first look at the structure file, so that the run
// tables can be sized from what the input needs before the reader runs.
// Reads   the named file line by line; the block keywords in columns 1-4 and the number fields
//         of the KOOR, REFE and ELEM records (columns 2-5, and 6-10 for the reference of ELEM).
// Returns InputNeeds: every line from a keyword line to the next counts as a record of that
//         block, so that the counts are upper bounds whatever the reader later refuses.
// Holds   a field that is no integer is passed over: the reader reports it with its line.
// Stops   never; a file that cannot be read measures as empty (the reader then names it).
#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "driver/driver.hpp"

namespace {

// The integer in columns first..last (1-based) as a Fortran I field reads it, blanks ignored.
std::optional<long long> integer_field(std::string_view line, std::size_t first, std::size_t last) {
  if (line.size() < first) return std::nullopt;
  const std::string_view field = line.substr(first - 1, last - first + 1);
  long long value = 0;
  bool negative = false, digits = false, sign_allowed = true;
  for (const char c : field) {
    if (c == ' ') continue;
    if (sign_allowed && (c == '+' || c == '-')) {
      negative = c == '-';
      sign_allowed = false;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
    digits = true;
    sign_allowed = false;
  }
  if (!digits) return std::nullopt;
  return negative ? -value : value;
}

int clamped(long long v) { return static_cast<int>(std::clamp(v, 0LL, 2147483647LL)); }

}  // namespace

InputNeeds measure_structure_file(const std::string& name) {
  enum class Block { None, Koor, Elem, Refe, Rand, Bela };
  std::ifstream in(name, std::ios::binary);
  long long koor_lines = 0, highest_node = 0;
  long long refe_lines = 0, highest_reference = 0;
  long long rand_lines = 0, bela_lines = 0;

  Block block = Block::None;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A keyword line starts its block (and ENDE none); the reader may see it as data of the
    // block before, which the counts then hold too.
    const std::string_view word = std::string_view(line).substr(0, 4);
    if (word == "KOOR") {
      block = Block::Koor;
      continue;
    }
    if (word == "ELEM") {
      block = Block::Elem;
      continue;
    }
    if (word == "REFE") {
      block = Block::Refe;
      continue;
    }
    if (word == "RAND") {
      block = Block::Rand;
      continue;
    }
    if (word == "BELA") {
      block = Block::Bela;
      continue;
    }
    if (word == "ENDE") {
      block = Block::None;
      continue;
    }

    switch (block) {
      case Block::None: break;
      case Block::Koor:
        ++koor_lines;
        if (const auto n = integer_field(line, 2, 5)) highest_node = std::max(highest_node, *n);
        break;
      case Block::Elem:
        if (const auto n = integer_field(line, 6, 10))
          highest_reference = std::max(highest_reference, *n);
        break;
      case Block::Refe:
        ++refe_lines;
        if (const auto n = integer_field(line, 2, 5))
          highest_reference = std::max(highest_reference, *n);
        break;
      case Block::Rand: ++rand_lines; break;
      case Block::Bela: ++bela_lines; break;
    }
  }
  return InputNeeds{.nodes = clamped(std::max(koor_lines, highest_node)),
                    .references = clamped(std::max(refe_lines, highest_reference)),
                    .boundary_entries = clamped(rand_lines),
                    .load_records = clamped(bela_lines)};
}
