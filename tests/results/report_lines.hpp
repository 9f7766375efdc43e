// Helpers of the element-result tests: the report unit on the file LPT1 in a fresh folder, the
// lines as a printer shows them, and the numbers of an E11.5 line.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "model/load_case.hpp"
#include "model/model.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "support/workspace.hpp"

namespace result_tests {

// Element IEL on the nodes KNE(1..NKE) of reference 1, whose values REF(1,2..) are given.
inline ElementRecord element_of_reference_1(int IEL, const ElementNodes& KNE, int NKE,
                                            std::initializer_list<double> values) {
  int k = 1;
  for (const double v : values) M.REF(1, ++k) = v;
  return {.IEL = IEL, .IREF = 1, .NKE = NKE, .KNE = KNE};
}

// A load case whose displacements are those in RS, as the load-case loop hands them on.
inline LoadCase displacements_in_RS() {
  LoadCase lc;
  lc.displacements = std::span<const double>(M.RS.at(1), static_cast<std::size_t>(M.RS.size()));
  return lc;
}

class ReportLines {
 public:
  ReportLines() {
    testing_support::fresh_run("");
    OPEN(UNIT_REPORT, "LPT1");
  }
  // Closes the report and returns its lines.
  std::vector<std::string> lines() {
    CLOSE(UNIT_REPORT);
    std::vector<std::string> out;
    std::istringstream text(testing_support::report_text(ws_.read("LPT1")));
    for (std::string line; std::getline(text, line);) out.push_back(line);
    return out;
  }

 private:
  testing_support::Workspace ws_;
};

// The numbers printed in E or F form on a line, left to right.
inline std::vector<double> numbers(const std::string& line) {
  static const std::regex number(R"(-?\d*\.\d+(E[+-]\d+)?)");
  std::vector<double> values;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), number);
       it != std::sregex_iterator(); ++it) {
    values.push_back(std::stod(it->str()));
  }
  return values;
}

// A test name made of a case's description.
inline std::string case_name(const char* what) {
  std::string name;
  for (const char* p = what; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

inline bool blank(const std::string& line) {
  return line.find_first_not_of(' ') == std::string::npos;
}

// Sets the displacements of node n, degrees of freedom 1.. in order.
inline void displace(int n, std::initializer_list<double> values) {
  int k = 1;
  for (double v : values) M.RS(equation_of(n, k++)) = v;
}

}  // namespace result_tests
