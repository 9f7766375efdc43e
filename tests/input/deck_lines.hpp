// Structure-file records for the input tests, written field by field in their fixed columns,
// and the problem types a command file would declare.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace input_test {

// A record whose fields are right-justified to end in the given columns (1-based); trailing
// blanks dropped, as a typed line would have them.
inline std::string record(std::initializer_list<std::pair<int, std::string_view>> fields) {
  std::string line;
  for (const auto& [end, text] : fields) {
    const auto last = static_cast<std::size_t>(end);
    if (line.size() < last) line.resize(last, ' ');
    line.replace(last - text.size(), text.size(), text);
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line + "\n";
}

// KOOR: marker, node number (2-5), X (11-20), Y (21-30), Z (31-40).
inline std::string koor(std::string_view m, std::string_view kn, std::string_view x,
                        std::string_view y, std::string_view z = "") {
  return record({{1, m}, {5, kn}, {20, x}, {30, y}, {40, z}});
}

// ELEM: marker, element (2-5), reference (6-10), node count (11-15), nodes (16-30).
inline std::string elem(std::string_view m, std::string_view iel, std::string_view iref,
                        std::string_view nke, std::string_view k1, std::string_view k2 = "",
                        std::string_view k3 = "") {
  return record({{1, m}, {5, iel}, {10, iref}, {15, nke}, {20, k1}, {25, k2}, {30, k3}});
}

// The continuation of an ELEM record marked "+": columns 2-15 blank, nodes 4 on from column 16.
inline std::string elem_continuation(std::string_view m, std::vector<std::string_view> nodes) {
  std::string line = record({{1, m}});
  line.pop_back();  // the line end
  line.resize(15, ' ');
  for (std::string_view n : nodes) line += std::string(5 - n.size(), ' ') + std::string(n);
  return line + "\n";
}

// Ten-column value fields from column 11 on, after the fields already placed.
inline std::string with_values(std::string line, const std::vector<std::string_view>& values,
                               int first_end) {
  line.pop_back();  // the line end
  for (std::size_t k = 0; k < values.size(); ++k) {
    const auto end = static_cast<std::size_t>(first_end) + 10 * k;
    if (line.size() < end) line.resize(end, ' ');
    line.replace(end - values[k].size(), values[k].size(), values[k]);
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line + "\n";
}

// REFE: marker, reference number (2-5), seven values (11-80).
inline std::string refe(std::string_view m, std::string_view n,
                        const std::vector<std::string_view>& values) {
  return with_values(record({{1, m}, {5, n}}), values, 20);
}

// BELA: marker, node (2-5), load case (6-10), components (11-70).
inline std::string bela(std::string_view m, std::string_view kn, std::string_view lf,
                        const std::vector<std::string_view>& values) {
  return with_values(record({{1, m}, {5, kn}, {10, lf}}), values, 20);
}

// RAND slots: a name typed from column 11 (+20 per slot), its value ending in column 30.
using Slots = std::vector<std::pair<std::string_view, std::string_view>>;
inline std::string slots_record(std::string_view m, std::string_view kn, const Slots& slots) {
  std::string line = record({{1, m}, {5, kn}});
  line.pop_back();
  for (std::size_t j = 0; j < slots.size(); ++j) {
    const std::size_t name_at = 10 + 20 * j;  // 0-based column of the name's first character
    const std::size_t value_end = 30 + 20 * j;
    if (line.size() < value_end) line.resize(value_end, ' ');
    line.replace(name_at, slots[j].first.size(), slots[j].first);
    line.replace(value_end - slots[j].second.size(), slots[j].second.size(), slots[j].second);
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line + "\n";
}
inline std::string rand_record(std::string_view m, std::string_view kn, const Slots& slots) {
  return slots_record(m, kn, slots);
}
inline std::string rand_continuation(std::string_view m, const Slots& slots) {
  return slots_record(m, "", slots);
}

// The problem type of a command file's *TYP record.
struct ProblemType {
  int ndim;
  int nfg;
  std::vector<double> codes;
  std::vector<std::string> names;
  int ntyp = 0;  // NTYP when fewer than the codes given (the *TYP record always has two fields)
};
inline const ProblemType PLANE_TRUSS{2, 2, {4.0}, {"UX", "UY"}};
inline const ProblemType SPACE_BEAM{3, 6, {9.0}, {"UX", "UY", "UZ", "RX", "RY", "RZ"}};

// Report lines, each closed by "|" so that trailing blanks show.
inline std::string text(std::initializer_list<std::string_view> lines) {
  std::string s;
  for (std::string_view l : lines) {
    s += l;
    s += "|\n";
  }
  return s;
}

}  // namespace input_test
