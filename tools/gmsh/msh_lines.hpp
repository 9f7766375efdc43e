// The lines of a Gmsh mesh file and the values of one line, each checked as it is taken: the
// scanner under the section readers of msh_reader.cpp.
// Stops   MeshFault naming the file and the line.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "gmsh/msh_reader.hpp"

namespace gmshimport::msh {

// The text as lines without their ends (LF or CR LF).
std::vector<std::string_view> split_lines(std::string_view text);
// The values of a line, separated by blanks or tabs.
std::vector<std::string_view> tokens_of(std::string_view line);
// A value for a message, in quotes, cut after 40 characters.
std::string quoted(std::string_view s);

// The file as numbered lines, read from the front; every fault names the line.
struct Cursor {
  std::vector<std::string_view> lines;
  std::size_t next = 0;
  std::string label;
  std::string section;  // for the message at an early end

  [[noreturn]] void fail(int line, const std::string& what) const {
    throw MeshFault(label + ", Zeile " + std::to_string(line) + ": " + what);
  }
  bool at_end() const { return next >= lines.size(); }
  // The next line, its number in number.
  std::string_view take(int& number) {
    if (at_end())
      throw MeshFault(label + ": die Datei endet im Abschnitt $" + section + " (Zeile " +
                      std::to_string(lines.size()) + "); $End" + section + " fehlt");
    number = static_cast<int>(next) + 1;
    return lines[next++];
  }
};

// One line's values, in the order they stand, each checked as it is taken.
struct Record {
  Cursor& c;
  int line = 0;
  std::vector<std::string_view> t;
  std::size_t i = 0;

  // The next line of the file.
  Record(Cursor& cursor, const char* what) : c(cursor) {
    const std::string_view text = c.take(line);
    start(text, what);
  }
  // A part of a line already taken.
  Record(Cursor& cursor, std::string_view text, int number, const char* what)
      : c(cursor), line(number) {
    start(text, what);
  }
  void start(std::string_view text, const char* what) {
    t = tokens_of(text);
    if (t.empty()) c.fail(line, std::string("leere Zeile, ") + what + " erwartet");
  }
  std::string_view token(const char* what) {
    if (i >= t.size()) c.fail(line, std::string("zu wenige Werte, ") + what + " fehlt");
    return t[i++];
  }
  long long integer(const char* what) {
    const std::string_view s = token(what);
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size())
      c.fail(line, std::string(what) + ": keine ganze Zahl: " + quoted(s));
    return v;
  }
  int small(const char* what) {
    const long long v = integer(what);
    if (v < -1000000000LL || v > 1000000000LL) c.fail(line, std::string(what) + " zu groß");
    return static_cast<int>(v);
  }
  // A count or a tag: not negative (tags: positive).
  std::size_t count(const char* what, bool positive = false) {
    const long long v = integer(what);
    if (v < (positive ? 1 : 0))
      c.fail(line, std::string(what) + " muss " + (positive ? "positiv" : "nicht negativ") +
                       " sein, ist " + std::to_string(v));
    return static_cast<std::size_t>(v);
  }
  double real(const char* what) {
    const std::string s(token(what));
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || s.empty())
      c.fail(line, std::string(what) + ": keine Zahl: " + quoted(s));
    if (!std::isfinite(v) || errno == ERANGE)
      c.fail(line, std::string(what) + ": keine endliche Zahl: " + quoted(s));
    return v;
  }
  void done() const {
    if (i != t.size())
      c.fail(line, "zu viele Werte: " + std::to_string(t.size()) + " statt " + std::to_string(i));
  }
};

// The line "$End<section>", or the fault naming what stands there instead.
void expect_end(Cursor& c, const std::string& section);

}  // namespace gmshimport::msh
