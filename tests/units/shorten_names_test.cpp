// Message lines with names of any length: a long quoted name keeps its start and end and says
// how much it leaves out, on whole UTF-8 characters; a short line stays as it is.
#include <string>

#include <gtest/gtest.h>

#include "units/units.hpp"

namespace {

// The bytes of text that are not inside a quoted piece.
std::string outside_quotes(const std::string& text) {
  std::string out;
  bool inside = false;
  for (const char c : text) {
    if (c == '"') inside = !inside;
    else if (!inside) out += c;
  }
  return out;
}

bool valid_utf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t n = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 0;
    if (n == 0 || i + n > text.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

TEST(ShortenNames, LeavesAShortLineAsItIs) {
  for (const std::string& line :
       {std::string("tragwerk: Abbruch bei OPEN (Datei \"LPT1\"): besteht nicht"),
        std::string("ohne Namen"), "\"" + std::string(240, 'a') + "\" genau an der Grenze",
        std::string()})
    EXPECT_EQ(line, shorten_names(line));
}

struct LongName {
  const char* what;
  std::string piece;  // repeated to make the name
  std::size_t repeat;
};

class ShortenLongName : public ::testing::TestWithParam<LongName> {};

TEST_P(ShortenLongName, KeepsStartEndAndCauseOnWholeCharacters) {
  std::string name;
  for (std::size_t i = 0; i < GetParam().repeat; ++i) name += GetParam().piece;
  const std::string line = "tragwerk: Abbruch bei OPEN (Datei \"" + name + "\"): die Datei \"" +
                           name + "\" besteht schon";
  const std::string shown = shorten_names(line);
  EXPECT_LT(shown.size(), 700u) << GetParam().what;
  EXPECT_EQ(outside_quotes(line), outside_quotes(shown));
  EXPECT_TRUE(valid_utf8(shown)) << shown;
  const std::size_t open = shown.find('"') + 1;
  const std::string first = shown.substr(open, shown.find('"', open) - open);
  EXPECT_EQ(name.substr(0, 60), first.substr(0, 60));
  EXPECT_TRUE(first.ends_with(name.substr(name.size() - 40))) << first;
  const std::size_t left_out =
      name.size() - (first.size() - first.find("]") - 1) - first.find("[... ");
  EXPECT_NE(std::string::npos,
            first.find("[... " + std::to_string(left_out) + " Zeichen ausgelassen ...]"))
      << first;
}

INSTANTIATE_TEST_SUITE_P(Names, ShortenLongName,
                         ::testing::Values(LongName{"ascii megabyte", "x", 1 << 20},
                                           LongName{"just over", "y", 241},
                                           LongName{"two-byte characters", "\xc3\xa4", 5000},
                                           LongName{"three-byte characters", "\xe2\x82\xac", 999},
                                           LongName{"mixed", "a\xf0\x9f\x98\x80", 400}));

// An unquoted name: the line itself is cut, start and end kept.
TEST(ShortenNames, CutsAnOverlongLineWithoutQuotes) {
  const std::string line = "unbekannte Option " + std::string(5000, '-') + " am Ende";
  const std::string shown = shorten_names(line);
  EXPECT_LT(shown.size(), 1100u);
  EXPECT_EQ(0u, shown.find("unbekannte Option ---"));
  EXPECT_TRUE(shown.ends_with("--- am Ende")) << shown;
}

}  // namespace
