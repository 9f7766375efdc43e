// measure_structure_text, measure_structure_lines: the large mode's first look at the structure
// file, so that the run tables can be sized from what the input needs before the reader runs.
// Reads   the lines of the file (its text as the file layer holds it, the one reading of the
//         file); the block keywords in columns 1-4 and the number fields of the KOOR, REFE and
//         ELEM records (columns 2-5, and 6-10 for the reference of ELEM; in a block announced
//         with FREI the first field, and the second for ELEM).
// Returns InputNeeds: every line from a keyword line to the next counts as a record of that
//         block, so that the counts are upper bounds whatever the reader later refuses; a node
//         or reference number counts up to a million beyond its block's records, no further.
// Holds   a field that is no integer is passed over: the reader reports it with its line.
// Stops   never.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <utility>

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

// The counts of the blocks, line by line.
class StructureMeasure {
 public:
  void take(std::string_view line);
  InputNeeds needs() const;

 private:
  enum class Block { None, Koor, Elem, Refe, Rand, Bela };
  long long koor_lines_ = 0, highest_node_ = 0;
  long long refe_lines_ = 0, highest_reference_ = 0;
  long long rand_lines_ = 0, bela_lines_ = 0;
  Block block_ = Block::None;
  bool free_ = false;  // the block's records are free-field ones
};

void StructureMeasure::take(std::string_view line) {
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
    block_ = keyword->second;
    free_ = block_ != Block::None && announces_free_records(line);
    return;
  }
  // Node and reference numbers: fixed columns, or the field of a free-field record.
  const auto number = [&](std::size_t first, std::size_t last, int field) {
    return free_ ? free_field(line, field) : integer_field(line, first, last);
  };
  switch (block_) {
    case Block::None: break;
    case Block::Koor:
      ++koor_lines_;
      if (const auto n = number(2, 5, 1)) highest_node_ = std::max(highest_node_, *n);
      break;
    case Block::Elem:
      if (const auto n = number(6, 10, 2)) highest_reference_ = std::max(highest_reference_, *n);
      break;
    case Block::Refe:
      ++refe_lines_;
      if (const auto n = number(2, 5, 1)) highest_reference_ = std::max(highest_reference_, *n);
      break;
    case Block::Rand: ++rand_lines_; break;
    case Block::Bela: ++bela_lines_; break;
  }
}

InputNeeds StructureMeasure::needs() const {
  // A number far beyond the records that can define it (nodes are numbered 1 to their count,
  // references are few) is a fault the reader reports; the tables are not sized for it.
  const auto within_reach = [](long long highest, long long records) {
    return std::max(records, std::min(highest, records + FAR_BEYOND_THE_RECORDS));
  };
  return InputNeeds{.nodes = clamped(within_reach(highest_node_, koor_lines_)),
                    .references = clamped(within_reach(highest_reference_, refe_lines_)),
                    .boundary_entries = clamped(rand_lines_),
                    .load_records = clamped(bela_lines_)};
}

}  // namespace

InputNeeds measure_structure_lines(std::span<const std::string_view> lines) {
  StructureMeasure measure;
  for (const std::string_view line : lines) measure.take(line);
  return measure.needs();
}

InputNeeds measure_structure_text(std::string_view text) {
  StructureMeasure measure;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    measure.take(text.substr(start, end - start));
    start = end + 1;
  }
  return measure.needs();
}
