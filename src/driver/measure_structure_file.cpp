// measure_structure_lines, measure_structure_file: the large mode's first look at the structure
// file, so that the run tables can be sized from what the input needs before the reader runs.
// Reads   the lines of the file (the named file read whole); the block keywords in columns 1-4 and the number fields
//         of the KOOR, REFE and ELEM records (columns 2-5, and 6-10 for the reference of ELEM;
//         in a block announced with FREI the first field, and the second for ELEM).
// Returns InputNeeds: every line from a keyword line to the next counts as a record of that
//         block, so that the counts are upper bounds whatever the reader later refuses; a node
//         or reference number counts up to a million beyond its block's records, no further.
// Holds   a field that is no integer is passed over: the reader reports it with its line.
// Stops   never; a file that cannot be read measures as empty (the reader then names it).
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/driver.hpp"

namespace {

constexpr long long TOO_LARGE_FOR_ANY_TABLE = 1'000'000'000'000;

// The integer in columns first..last (1-based) as a Fortran I field reads it, blanks ignored.
std::optional<long long> integer_field(std::string_view line, std::size_t first, std::size_t last) {
  if (line.size() < first) return std::nullopt;
  const std::string_view field = line.substr(first - 1, last - first + 1);
  long long value = 0;
  bool negative = false, digits = false, sign_allowed = true;
  for (const char c : field) {
    if (c == ' ' || c == '\t') continue;  // a tab: white space of a free-field record
    if (sign_allowed && (c == '+' || c == '-')) {
      negative = c == '-';
      sign_allowed = false;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // Only an upper bound is wanted: a number of more digits than any table stays as large.
    if (value < TOO_LARGE_FOR_ANY_TABLE) value = value * 10 + (c - '0');
    digits = true;
    sign_allowed = false;
  }
  if (!digits) return std::nullopt;
  return negative ? -value : value;
}

// Field k (1-based) of a free-field record: the text between the k-th comma and the next.
std::optional<long long> free_field(std::string_view line, int k) {
  std::size_t start = line.find(',');
  for (int f = 1; f < k && start != std::string_view::npos; ++f) start = line.find(',', start + 1);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t end = std::min(line.find(',', start + 1), line.size());
  return integer_field(line, start + 2, end);
}

int clamped(long long v) { return static_cast<int>(std::clamp(v, 0LL, 2147483647LL)); }

}  // namespace

InputNeeds measure_structure_lines(std::span<const std::string_view> lines) {
  enum class Block { None, Koor, Elem, Refe, Rand, Bela };
  long long koor_lines = 0, highest_node = 0;
  long long refe_lines = 0, highest_reference = 0;
  long long rand_lines = 0, bela_lines = 0;

  Block block = Block::None;
  bool free = false;  // the block's records are free-field ones
  std::string_view line;
  // Node and reference numbers: fixed columns, or the field of a free-field record.
  const auto number = [&](std::size_t first, std::size_t last, int field) {
    return free ? free_field(line, field) : integer_field(line, first, last);
  };
  for (const std::string_view text : lines) {
    line = text;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A keyword line starts its block (and ENDE none); the reader may see it as data of the
    // block before, which the counts then hold too.
    const std::string_view word = line.substr(0, 4);
    // GELE, FEDE, STLA, EIGE and VERS are kept in lists that grow as they are read.
    static constexpr std::pair<std::string_view, Block> KEYWORDS[] = {
        {"KOOR", Block::Koor}, {"ELEM", Block::Elem}, {"REFE", Block::Refe}, {"RAND", Block::Rand},
        {"BELA", Block::Bela}, {"ENDE", Block::None}, {"GELE", Block::None}, {"FEDE", Block::None},
        {"STLA", Block::None}, {"EIGE", Block::None}, {"VERS", Block::None}};
    const auto keyword = std::find_if(std::begin(KEYWORDS), std::end(KEYWORDS),
                                      [word](const auto& k) { return k.first == word; });
    if (keyword != std::end(KEYWORDS)) {
      block = keyword->second;
      free = block != Block::None && announces_free_records(line);
      continue;
    }

    switch (block) {
      case Block::None: break;
      case Block::Koor:
        ++koor_lines;
        if (const auto n = number(2, 5, 1)) highest_node = std::max(highest_node, *n);
        break;
      case Block::Elem:
        if (const auto n = number(6, 10, 2)) highest_reference = std::max(highest_reference, *n);
        break;
      case Block::Refe:
        ++refe_lines;
        if (const auto n = number(2, 5, 1)) highest_reference = std::max(highest_reference, *n);
        break;
      case Block::Rand: ++rand_lines; break;
      case Block::Bela: ++bela_lines; break;
    }
  }
  // A number far beyond the records that can define it (nodes are numbered 1 to their count,
  // references are few) is a fault the reader reports; the tables are not sized for it.
  const auto within_reach = [](long long highest, long long records) {
    return std::max(records, std::min(highest, records + FAR_BEYOND_THE_RECORDS));
  };
  return InputNeeds{.nodes = clamped(within_reach(highest_node, koor_lines)),
                    .references = clamped(within_reach(highest_reference, refe_lines)),
                    .boundary_entries = clamped(rand_lines),
                    .load_records = clamped(bela_lines)};
}

InputNeeds measure_structure_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(std::string_view(text).substr(start, end - start));
    start = end + 1;
  }
  return measure_structure_lines(lines);
}
