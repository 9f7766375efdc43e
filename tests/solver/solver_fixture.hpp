// Shared set-up of the solver tests: an in-process run in a fresh folder with the report
// connected, file G written and read by band rows, a small model filled by hand.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/model.hpp"
#include "driver/stop.hpp"
#include "units/units.hpp"
#include "input/input.hpp"
#include "solver/solver.hpp"
#include "support/workspace.hpp"

namespace solver_test {

inline Name2 name(const char* two) { return Name2{{two[0], two[1]}}; }

// A fresh run: model zero, no unit but the report connected, working folder a new temporary one.
class SolverTest : public ::testing::Test {
 protected:
  SolverTest() {
    testing_support::fresh_run("");
    OPEN(UNIT_REPORT, "LPT1");
  }

  // The report as printed, once the run has stopped (every unit closed).
  std::string report() const { return testing_support::report_text(ws_.read("LPT1")); }
  bool file_exists(const std::string& file) const { return ws_.exists(file); }
  std::string file_bytes(const std::string& file) const { return ws_.read(file); }

  // G with records of NBAND values, as GESAMT opens it.
  static void open_G(int NGL, int NBAND) {
    M.NGL = NGL;
    M.NBAND = NBAND;
    OPEN(UNIT_G, "G", OpenStatus::New, Access::Direct, Form::Unformatted, 8 * NBAND);
  }
  // Writes band row r; values not given are 0.0.
  static void put_row(int r, std::initializer_list<double> values) {
    put_row(r, std::vector<double>(values));
  }
  static void put_row(int r, std::vector<double> values) {
    values.resize(static_cast<std::size_t>(M.NBAND), 0.0);
    WRITE_DIRECT(UNIT_G, r, values.data());
  }
  static std::vector<double> row(int r) {
    std::vector<double> values(static_cast<std::size_t>(M.NBAND));
    READ_DIRECT(UNIT_G, r, values.data());
    return values;
  }

  // The problem type: NDIM coordinates, the degree-of-freedom names (their count is NFG).
  static void problem(int NDIM, std::initializer_list<const char*> names) {
    M.NDIM = NDIM;
    M.NFG = 0;
    for (const char* n : names) M.FGNAME(++M.NFG) = name(n);
  }
  // Node n at the given coordinates; NKN and NGL follow the highest node.
  static void node(int n, std::initializer_list<double> xyz) {
    int i = 0;
    for (double x : xyz) M.XKN(coordinate_index(n, ++i)) = x;
    if (n > M.NKN) M.NKN = n;
    M.NGL = M.NFG * M.NKN;
  }
  // Reference n: type code and properties REF(n,2..).
  static void reference(int n, double type_code, std::initializer_list<double> properties) {
    M.REF(n, 1) = type_code;
    int j = 1;
    for (double p : properties) M.REF(n, ++j) = p;
  }
  // Elements written to E as the input writes them, numbered 1, 2, ...; NBAND as the input
  // derives it from the largest node-number difference.
  static void elements(const std::vector<std::pair<int, std::vector<int>>>& list) {
    OPEN(UNIT_E, "E", OpenStatus::New, Access::Sequential, Form::Unformatted);
    int D = 1;
    for (const auto& [IREF, nodes] : list) {
      ElementNodes KNE;
      for (std::size_t i = 0; i < nodes.size(); ++i) {
        KNE(static_cast<int>(i) + 1) = nodes[i];
        for (std::size_t a = 0; a < i; ++a) D = std::max(D, std::abs(nodes[i] - nodes[a]));
      }
      M.ELEMENTS.push_back(
          write_element_record(++M.NEL, IREF, static_cast<int>(nodes.size()), KNE));
    }
    M.NBAND = (D + 1) * M.NFG;
  }
  // Support entry: node and the names of its slots with their prescribed values.
  static void support(int node_number,
                      std::initializer_list<std::pair<const char*, double>> slots) {
    const int i = ++M.NRB;
    M.RBKN(i) = node_number;
    for (int j = 1; j <= MAX_FG; ++j) M.RBNAME(i, j) = name("  ");
    int j = 0;
    for (const auto& [n, value] : slots) {
      ++j;
      M.RBNAME(i, j) = name(n);
      M.RBWERT(i, j) = value;
    }
  }
  // Load record: node, load case, components in FGNAME order. Returns the number of records.
  int load(int node_number, int LF, std::initializer_list<double> components) {
    ++NBEL;
    M.BLKN(NBEL) = node_number;
    M.BLLF(NBEL) = LF;
    int k = 0;
    for (double c : components) M.BLWERT(NBEL, ++k) = c;
    return NBEL;
  }
  int NBEL = 0;

 private:
  testing_support::Workspace ws_;
};

}  // namespace solver_test
