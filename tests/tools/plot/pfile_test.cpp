// File P: the block of one load case out of the records the program writes, and clear faults
// for files that do not fit the structure.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>

#include "plot/plot.hpp"

namespace {

using plot::PlotError;
using plot::read_translations;
using plot::Translations;

// Two load cases of a plane structure with three nodes, as "(I5,3X,3(E12.4))" writes them.
const std::string PLANE =
    "    1     0.1000E-28 -0.2125E-28\r\n"
    "    2     0.9411E-01 -0.1154E+00\r\n"
    "    3     0.4603E-01 -0.2002E+00\r\n"
    "    1     0.0000E+00  0.0000E+00\r\n"
    "    2    -0.1500E+01  0.2500E-02\r\n"
    "    3     0.1000-100  0.3000E+01\r\n";

Translations read(const std::string& text, int NKN, int NDIM, int LF, int LF1, int LFMAX) {
  std::istringstream in(text);
  return read_translations(in, "P", NKN, NDIM, LF, LF1, LFMAX);
}

TEST(PlotPFile, ReadsTheBlockOfTheLoadCase) {
  const Translations first = read(PLANE, 3, 2, 1, 1, 2);
  ASSERT_EQ(3u, first.size());
  EXPECT_DOUBLE_EQ(0.09411, first[1][0]);
  EXPECT_DOUBLE_EQ(-0.2002, first[2][1]);
  EXPECT_EQ(0.0, first[2][2]);
  const Translations second = read(PLANE, 3, 2, 2, 1, 2);
  EXPECT_DOUBLE_EQ(-1.5, second[1][0]);
  EXPECT_DOUBLE_EQ(0.0025, second[1][1]);
  EXPECT_DOUBLE_EQ(1e-101, second[2][0]);  // a three-digit exponent has no E
  EXPECT_DOUBLE_EQ(3.0, second[2][1]);
}

TEST(PlotPFile, CountsBlocksFromTheFirstComputedLoadCase) {
  // Load cases 3 and 4 only: the second block is load case 4.
  EXPECT_DOUBLE_EQ(-1.5, read(PLANE, 3, 2, 4, 3, 4)[1][0]);
}

TEST(PlotPFile, TakesLineFeedsAloneAndSpaceRecords) {
  const std::string space =
      "    1     0.1000E+01  0.2000E+01  0.3000E+01\n"
      "    2    -0.4000E+01  0.5000E+01 -0.6000E+01\n";
  const Translations u = read(space, 2, 3, 1, 1, 1);
  EXPECT_DOUBLE_EQ(3.0, u[0][2]);
  EXPECT_DOUBLE_EQ(-6.0, u[1][2]);
}

// Above 99,999 nodes (the large mode) a node number is printed whole: its field is widened by
// the extra digits and the values move right as far.
std::string p_of_nodes(int NKN, int wrong_node_at = 0) {
  std::string text;
  char record[64];
  for (int n = 1; n <= NKN; ++n) {
    const int printed = n == wrong_node_at ? n + 1 : n;
    std::snprintf(record, sizeof record, "%5d   %12s%12s\r\n", printed,
                  n == NKN ? "0.2500E+01" : "0.1000E+01", n == NKN ? "-0.7500E-02" : "0.0000E+00");
    text += record;
  }
  return text;
}

TEST(PlotPFile, TakesNodeNumbersWidenedBeyondTheirFiveColumns) {
  const int NKN = 100001;
  const Translations u = read(p_of_nodes(NKN), NKN, 2, 1, 1, 1);
  ASSERT_EQ(static_cast<std::size_t>(NKN), u.size());
  EXPECT_DOUBLE_EQ(1.0, u[99998][0]);
  EXPECT_DOUBLE_EQ(1.0, u[99999][0]);
  EXPECT_DOUBLE_EQ(2.5, u[100000][0]);
  EXPECT_DOUBLE_EQ(-0.0075, u[100000][1]);
  // A field that is no number is named by its columns in the widened record.
  std::string bad = p_of_nodes(NKN);
  const std::size_t at = bad.find("100000   ");
  ASSERT_NE(std::string::npos, at);
  bad.replace(at + 9 + 12 + 8, 1, "X");  // the second value's exponent letter
  try {
    read(bad, NKN, 2, 1, 1, 1);
    FAIL() << "a value that is no number was taken";
  } catch (const PlotError& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find(
                                     "Satz 100000, Spalten 22-33: \"  0.0000X+00\" ist keine Zahl"))
        << e.what();
  }
  // A widened number out of turn is told as any other.
  try {
    read(p_of_nodes(NKN, 100000), NKN, 2, 1, 1, 1);
    FAIL() << "a node out of turn was taken";
  } catch (const PlotError& e) {
    EXPECT_NE(std::string::npos,
              std::string(e.what()).find("Satz 100000: Knoten 100001 statt 100000"))
        << e.what();
  }
}

struct Fault {
  const char* what;
  std::string text;
  int NKN, NDIM, LF, LFMAX;
  const char* message;  // a part of the message
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.what; }

class PlotPFileFault : public ::testing::TestWithParam<Fault> {};

TEST_P(PlotPFileFault, IsRefusedWithAMessageNamingTheRecord) {
  const Fault& f = GetParam();
  try {
    read(f.text, f.NKN, f.NDIM, f.LF, 1, f.LFMAX);
    FAIL() << f.what << ": no fault";
  } catch (const PlotError& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find(f.message)) << e.what();
    EXPECT_EQ(0u, std::string(e.what()).rfind("Datei P \"P\"", 0)) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Plot, PlotPFileFault,
    ::testing::Values(
        Fault{"too few for the load case", PLANE.substr(0, 3 * 34), 3, 2, 2, 2,
              "hat 3 Sätze, zu wenige für Lastfall 2: er steht in den Sätzen 4 bis 6"},
        Fault{"empty", "", 3, 2, 1, 1, "hat 0 Sätze"},
        Fault{"more than the load cases", PLANE, 3, 2, 1, 1, "gehört P zu einer anderen Struktur?"},
        Fault{"a block cut short", PLANE.substr(0, 5 * 34), 3, 2, 1, 2, "unvollständig"},
        Fault{"a letter in a number", "    1     0.1000E+00  0.2O00E+00\r\n", 1, 2, 1, 1,
              "Satz 1, Spalten 21-32: \"  0.2O00E+00\" ist keine Zahl"},
        Fault{"a letter in the node number", "    x     0.1000E+00  0.2000E+00\r\n", 1, 2, 1, 1,
              "Spalten 1-5"},
        Fault{"a short record", "    1     0.1000E+00\r\n", 1, 2, 1, 1,
              "Satz 1: 20 Zeichen, erwartet 32"},
        Fault{"a blank value", "    1     0.1000E+00            \r\n", 1, 2, 1, 1,
              "Spalten 21-32: leer"},
        Fault{"space records for a plane structure",
              "    1     0.1000E+01  0.2000E+01  0.3000E+01\r\n", 1, 2, 1, 1,
              "mehr als 2 Verschiebungen"},
        Fault{"nodes out of turn",
              "    1     0.1000E+00  0.2000E+00\r\n    3     0.1000E+00  0.2000E+00\r\n", 2, 2, 1,
              1, "Satz 2: Knoten 3 statt 2"}),
    [](const auto& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
    });

}  // namespace
