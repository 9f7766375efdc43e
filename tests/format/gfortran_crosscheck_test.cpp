// The real-number images against an independent engine: a tiny Fortran program, compiled with
// gfortran, prints a table of values with the report's E and F descriptors, and the writer must
// print every line the same. -fno-sign-zero makes gfortran drop the minus of a printed zero, as
// the writer does. Values are handed over as their bit patterns, so both sides see the same
// doubles. Skipped when gfortran is not installed.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "format/format.hpp"
#include "support/workspace.hpp"

namespace {

// Every real descriptor of the report, and the narrow fields where the zero before the point
// and the halfway rounding show.
constexpr std::string_view TABLE =
    "(E11.5,1H|,E12.4,1H|,E12.3,1H|,E10.3,1H|,E8.2,1H|,E17.10,1H|,F7.2,1H|,F9.2,1H|,F12.3,1H|,"
    "F15.4,1H|,F5.2,1H|,F4.0,1H|,F3.2,1H|,E7.2,1H|,F2.0)";
constexpr int FIELDS = 15;

std::vector<double> table_values() {
  std::vector<double> v = {0.0,
                           -0.0,
                           0.5,
                           -0.5,
                           0.125,
                           -0.125,
                           0.375,
                           0.625,
                           2.5,
                           3.5,
                           -2.5,
                           0.005,
                           0.015,
                           0.025,
                           0.035,
                           1.0005,
                           12345.5,
                           0.00125,
                           1.25,
                           9.9999,
                           9.99995,
                           9.999995,
                           99999.5,
                           1e5,
                           1e6,
                           1e7,
                           1234567.891,
                           -98765.4321,
                           1e99,
                           9.9999e99,
                           9.99999e98,
                           1e100,
                           -1e100,
                           1e-99,
                           1e-100,
                           9.99995e-100,
                           1e150,
                           -1e150,
                           1e-150,
                           -1e-150,
                           1e300,
                           1.7976931348623157e308,
                           5e-324,
                           2.2250738585072014e-308,
                           3.141592653589793,
                           -2.718281828459045,
                           1.0 / 3.0,
                           2.0 / 3.0,
                           0.1,
                           0.2,
                           0.3,
                           0.7,
                           0.05,
                           0.95,
                           0.995,
                           0.9995,
                           0.99995,
                           0.999995,
                           0.4999999999,
                           0.5000000001,
                           -0.004,
                           -0.0049,
                           -0.4,
                           1e30,
                           -1e30,
                           10.0625,
                           100.03125,
                           1.0e-5,
                           999.99999,
                           9999.5};
  // Dyadic values: exact in binary, so many of them lie exactly halfway at some precision.
  for (int j = -2000; j <= 2000; ++j) v.push_back(j / 64.0);
  for (int j = 1; j <= 400; ++j) v.push_back(j * 1.0 / 1024.0 + 0.5 * (j % 7));
  // Random values over the whole range of the report, fixed seed.
  std::mt19937_64 gen(19800101);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-120, 120);
  std::uniform_real_distribution<double> moderate(-2000.0, 2000.0);
  std::uniform_int_distribution<int> sign(0, 1);
  for (int k = 0; k < 2000; ++k) {
    const double m = mantissa(gen) * std::pow(10.0, exponent(gen));
    v.push_back(sign(gen) ? -m : m);
  }
  for (int k = 0; k < 1000; ++k) v.push_back(moderate(gen));
  for (int k = 0; k < 500; ++k)
    v.push_back(std::ldexp(std::floor(moderate(gen) * 1000.0), -(k % 14)));
  return v;
}

std::string fortran_program() {
  std::string src =
      "program table\n"
      "  implicit none\n"
      "  integer(8) :: bits\n"
      "  real(8) :: v\n"
      "  integer :: ios, k\n"
      "  character(*), parameter :: f = ''";
  for (std::size_t at = 0; at < TABLE.size(); at += 60) {
    src += " // &\n    '";
    src += TABLE.substr(at, 60);
    src += "'";
  }
  src +=
      "\n"
      "  open(10, file='values.txt', status='old')\n"
      "  do\n"
      "    read(10, *, iostat=ios) bits\n"
      "    if (ios /= 0) exit\n"
      "    v = transfer(bits, v)\n"
      "    write(*, f) (v, k = 1, " +
      std::to_string(FIELDS) +
      ")\n"
      "  end do\n"
      "end program table\n";
  return src;
}

TEST(GfortranCrossCheck, EveryRealImageMatchesGfortran) {
  if (std::system("gfortran --version > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "gfortran not installed";
  testing_support::Workspace ws;
  const std::vector<double> values = table_values();
  std::ostringstream bits;
  for (const double x : values) bits << std::bit_cast<std::int64_t>(x) << '\n';
  ws.write("values.txt", bits.str());
  ws.write("table.f90", fortran_program());
  ASSERT_EQ(0, std::system("gfortran -fno-sign-zero -o table table.f90 > build.txt 2>&1"))
      << ws.read("build.txt");
  ASSERT_EQ(0, std::system("./table > out.txt"));

  std::istringstream out(ws.read("out.txt"));
  int mismatches = 0;
  std::size_t k = 0;
  for (std::string expected; std::getline(out, expected); ++k) {
    ASSERT_LT(k, values.size());
    const std::vector<OutItem> items(FIELDS, OutItem(values[k]));
    const std::vector<std::string> got = format_records(TABLE, items);
    ASSERT_EQ(1u, got.size());
    if (got[0] != expected && ++mismatches <= 20) {
      char shown[40];
      std::snprintf(shown, sizeof shown, "%.17g", values[k]);
      ADD_FAILURE() << shown << "\n gfortran " << expected << "\n writer   " << got[0];
    }
  }
  EXPECT_EQ(values.size(), k);
  EXPECT_EQ(0, mismatches);
}

}  // namespace
