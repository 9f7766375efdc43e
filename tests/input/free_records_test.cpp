// Free-field records of the large mode: read only when the reader is told so, every other deck
// read as before; a legacy reading of them stops at the first one with a read error; faults in
// them are reported with their line numbers; the deck writer's free records read back exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "in_process/in_process.hpp"
#include "format/format.hpp"
#include "in_process/deck_writer.hpp"
#include "input/reader_state.hpp"
#include "model/model.hpp"
#include "support/workspace.hpp"

namespace {

using testing_support::Workspace;
namespace dw = deck_writer;

std::string example(const std::string& file) {
  std::ifstream f(std::string(TRAGWERK_SOURCE_DIR) + "/examples/" + file, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The truss of examples/fachwerk.str, its blocks in free-field records (lines 3-9 KOOR, 10-17
// ELEM, 18-19 REFE, 20-22 RAND, 23-25 BELA).
const std::string FACHWERK_FREE =
    "TITEL\n"
    "ZWEITE TITELZEILE\n"
    "KOOR FREI\n"
    " ,1,0.,0.\n"
    " , 2 , 200. , 300.\n"
    " ,3,400,0\n"
    " ,4,600.,300.\n"
    "*,5,800.,\n"
    "ELEM FREI\n"
    " ,1,1,2,1,2\n"
    " ,2,0,0,2,3\n"
    " ,3,,,1,3\n"
    " ,4,0,0,3,4\n"
    " ,5,0,0,4,5\n"
    " ,6,0,0,3,5\n"
    "*,7,0,0,2,4\n"
    "REFE FREI\n"
    "*,1,4.,21000.,10.\n"
    "RAND FREI\n"
    " ,1,UX,0.,UY,0.\n"
    "*,5,UY,0.\n"
    "BELA FREI\n"
    " ,3,1,0.,-50.\n"
    "*,2,0,10.,0.\n"
    "ENDE\n";

// A chain of bars along x, nodes 1..n, in the layout the numbers need; loaded at its end.
std::string chain(int n) {
  const dw::Layout layout = dw::layout_for(n);
  std::string s = "KETTE\nAUS STAEBEN\n" + dw::keyword_line("KOOR", layout);
  for (int k = 1; k <= n; ++k) {
    const double x[] = {100.0 * (k - 1), 0.0};
    s += dw::koor_record(k == n, k, x, layout);
  }
  s += dw::keyword_line("ELEM", layout);
  for (int k = 1; k < n; ++k) {
    const int nodes[] = {k, k + 1};
    s += dw::elem_record(k == n - 1, k, 1, nodes, layout);
  }
  const double props[] = {21000.0, 10.0};
  s += dw::keyword_line("REFE") + dw::refe_record(true, 1, 4.0, props);
  s += dw::keyword_line("RAND", layout) +
       dw::rand_entry(false, 1, {{"UX", 0.0}, {"UY", 0.0}}, 2, layout);
  for (int k = 2; k <= n; ++k) s += dw::rand_entry(k == n, k, {{"UY", 0.0}}, 2, layout);
  const double load[] = {5.0, 0.0};
  s += dw::keyword_line("BELA", layout) + dw::bela_record(true, n, 1, load, layout) + "ENDE\n";
  return s;
}

TEST(FreeRecords, ReadAsTheFixedRecordsOfTheSameDeck) {
  Workspace ws;
  const DeckReading fixed = read_deck_texts(example("fachwerk.bef"), example("fachwerk.str"));
  const std::vector<double> xkn(&M.XKN(1), &M.XKN(1) + 10);
  const std::vector<double> blwert{M.BLWERT(1, 1), M.BLWERT(1, 2), M.BLWERT(2, 1), M.BLWERT(2, 2)};
  const DeckReading free =
      read_deck_texts(example("fachwerk.bef"), FACHWERK_FREE, "BEF", "STR", DeckMode::Large);
  ASSERT_TRUE(fixed.ok) << fixed.report;
  ASSERT_TRUE(free.ok) << free.report;
  EXPECT_EQ(fixed.report, free.report);
  EXPECT_EQ(std::vector<double>(&M.XKN(1), &M.XKN(1) + 10), xkn);
  EXPECT_EQ(blwert,
            (std::vector<double>{M.BLWERT(1, 1), M.BLWERT(1, 2), M.BLWERT(2, 1), M.BLWERT(2, 2)}));
  EXPECT_EQ(1, M.BLLF(2));  // load case 0 took the one before
  EXPECT_EQ(fixed.NKN, free.NKN);
  EXPECT_EQ(fixed.NBAND, free.NBAND);
  EXPECT_EQ(fixed.NRB, free.NRB);
  EXPECT_EQ(fixed.LFMAX, free.LFMAX);
  ASSERT_EQ(fixed.elements.size(), free.elements.size());
  for (std::size_t e = 0; e < fixed.elements.size(); ++e) {
    EXPECT_EQ(fixed.elements[e].reference, free.elements[e].reference);
    EXPECT_EQ(fixed.elements[e].nodes, free.elements[e].nodes);
  }
  // The lines kinds come from the reader: free records count as their block's records.
  using L = StructureLine;
  const std::vector<L> kinds = {L::Skipped, L::Skipped, L::Keyword, L::Koor,    L::Koor,
                                L::Koor,    L::Koor,    L::Koor,    L::Keyword, L::Elem,
                                L::Elem,    L::Elem,    L::Elem,    L::Elem,    L::Elem,
                                L::Elem,    L::Keyword, L::Refe,    L::Keyword, L::Rand,
                                L::Rand,    L::Keyword, L::Bela,    L::Bela,    L::Keyword};
  EXPECT_EQ(kinds, free.structure_lines);
}

TEST(FreeRecords, CarryNumbersAboveTheFixedColumns) {
  Workspace ws;
  const int n = 12'000;
  const DeckReading read =
      read_deck_texts(example("fachwerk.bef"), chain(n), "BEF", "STR", DeckMode::Large);
  ASSERT_TRUE(read.ok) << read.report;
  EXPECT_EQ(n, read.NKN);
  EXPECT_EQ(n - 1, read.NEL);
  EXPECT_EQ(2 * n, read.NGL);
  EXPECT_EQ(n, read.NRB);
  EXPECT_EQ(100.0 * (n - 1), M.XKN(coordinate_index(n, 1)));
  EXPECT_EQ((std::vector<int>{n - 1, n}), read.elements.back().nodes);
  EXPECT_EQ(n, M.BLKN(1));
}

TEST(FreeRecords, LegacyReadingStopsAtTheFirstFreeRecord) {
  Workspace ws;
  // The legacy reader takes FREI for a comment and the comma in column 2 for a wrong number:
  // line 4 is the first free record; ELEM, RAND and BELA report theirs too.
  for (const std::string& deck : {FACHWERK_FREE, chain(12'000)}) {
    const DeckReading read = read_deck_texts(example("fachwerk.bef"), deck);
    EXPECT_EQ(1, read.status);
    EXPECT_NE(std::string::npos, read.report.find("EINLESEFEHLER IN ZEILE    4\r\n"))
        << read.report;
  }
}

TEST(FreeRecords, LegacyDecksReadTheSameInTheLargeMode) {
  Workspace ws;
  for (const char* deck : {"fachwerk", "rahmen", "raumfach", "raumrahm", "scheibe", "fehler"}) {
    const std::string bef = example(std::string(deck) + ".bef");
    const std::string str = example(std::string(deck) + ".str");
    const DeckReading legacy = read_deck_texts(bef, str);
    const DeckReading large = read_deck_texts(bef, str, "BEF", "STR", DeckMode::Large);
    EXPECT_EQ(legacy.status, large.status) << deck;
    EXPECT_EQ(legacy.report, large.report) << deck;
    EXPECT_EQ(legacy.structure_lines, large.structure_lines) << deck;
    EXPECT_EQ(legacy.NGL, large.NGL) << deck;
    EXPECT_EQ(legacy.elements.size(), large.elements.size()) << deck;
  }
}

TEST(FreeRecords, FaultsAreReadErrorsWithTheirLineNumbers) {
  Workspace ws;
  // Each case replaces one line of FACHWERK_FREE.
  const std::string wide(256, '1');
  const struct {
    int line;
    std::string text;
  } cases[] = {
      {4, "  1,0.,0."},      // no comma in column 2
      {4, " ,1,0.,0.,0."},   // a coordinate more than the plane reads
      {5, " ,2,2OO.,300."},  // letters in a number
      {6, " ,3,400.,0.,,"},  // one trailing comma ends the record, a second is a field
      {11, " ,2,0,0,2,3,4,5,6,7,8,9,10"},              // more fields than ELEM has (8 nodes)
      {11, " ,100000000,0,0,2,3"},                     // a number above the free limit
      {12, " ," + wide + ",0,0,1,3"},                  // wider than any field
      {18, "*,1,4.,21000.,10.,1.,1.,1.,1.,1.,1.,1."},  // more than REFE has (7 and 2 shear)
      {20, " ,1,UXX,0.,UY,0."},                        // a name of three characters
      {23, " ,3,1.5,0.,-50."},                         // a real for the load case
  };
  for (const auto& c : cases) {
    std::string deck;
    int at = 1;
    for (std::size_t pos = 0; pos < FACHWERK_FREE.size(); ++at) {
      const std::size_t nl = FACHWERK_FREE.find('\n', pos);
      deck += at == c.line ? c.text + "\n" : FACHWERK_FREE.substr(pos, nl + 1 - pos);
      pos = nl + 1;
    }
    const DeckReading read =
        read_deck_texts(example("fachwerk.bef"), deck, "BEF", "STR", DeckMode::Large);
    EXPECT_EQ(1, read.status) << c.text;
    char expected[40];
    std::snprintf(expected, sizeof expected, "EINLESEFEHLER IN ZEILE%5d\r\n", c.line);
    EXPECT_NE(std::string::npos, read.report.find(expected))
        << c.text << "\n[" << expected << "]" << read.report;
  }
}

TEST(FreeRecords, TrailingCommaAndMissingFieldsReadAsBlankFields) {
  int a = -1, b = -1;
  double x = -1.0;
  char mark = '?';
  Name2 name;
  const InItem items[] = {mark, a, name, x, b};
  EXPECT_TRUE(convert_free_record("*, 12 3 ,U ,", items));
  EXPECT_EQ('*', mark);
  EXPECT_EQ(123, a);  // blanks inside a number are ignored, as in a fixed field
  EXPECT_EQ('U', name.c[0]);
  EXPECT_EQ(' ', name.c[1]);
  EXPECT_EQ(0.0, x);
  EXPECT_EQ(0, b);
  EXPECT_TRUE(convert_free_record(" ,99999999", items));
  EXPECT_EQ(99'999'999, a);
  EXPECT_FALSE(convert_free_record(" ,-100000000", items));
  EXPECT_FALSE(convert_free_record("*", items));
}

TEST(FreeRecords, RandEntryAboveThreeFreedomsIsOneRecord) {
  Workspace ws;
  const std::string bef = example("raumrahm.bef");
  const DeckReading fixed = read_deck_texts(bef, example("raumrahm.str"));
  const std::vector<double> fixed_rbwert(&M.RBWERT(1, 1), &M.RBWERT(1, 1) + 6);
  const Name2 fixed_name6 = M.RBNAME(1, 6);
  // The same deck with its RAND block in free-field records, written by the deck writer.
  std::string str = example("raumrahm.str");
  const std::size_t begin = str.find("\nRAND") + 1;
  const std::size_t end = str.find("\nBELA") + 1;
  std::string rand = dw::keyword_line("RAND", dw::Layout::Free);
  for (int i = 1; i <= fixed.NRB; ++i) {
    std::vector<std::pair<std::string, double>> slots;
    for (int j = 1; j <= 6; ++j)
      slots.emplace_back(std::string(M.RBNAME(i, j).c, 2), M.RBWERT(i, j));
    rand += dw::rand_entry(i == fixed.NRB, M.RBKN(i), slots, 6, dw::Layout::Free);
  }
  str.replace(begin, end - begin, rand);
  const DeckReading free = read_deck_texts(bef, str, "BEF", "STR", DeckMode::Large);
  ASSERT_TRUE(fixed.ok);
  ASSERT_TRUE(free.ok) << free.report;
  EXPECT_EQ(fixed.NRB, free.NRB);
  EXPECT_EQ(fixed_rbwert, std::vector<double>(&M.RBWERT(1, 1), &M.RBWERT(1, 1) + 6));
  EXPECT_EQ(fixed_name6, M.RBNAME(1, 6));
}

TEST(FreeRecords, WriterRealsReadBackExactly) {
  for (double v : {0.0, -0.0, 0.1, 1.0 / 3.0, -2.5e-300, 1e300, 123456789012.5, 6.02214076e23}) {
    const std::string text = dw::free_real(v);
    double back = 1.0;
    ASSERT_EQ(ReadResult::Ok, format_read_line("(F255.0)", text, {InItem(back)})) << text;
    EXPECT_EQ(v, back) << text;
    EXPECT_NE(std::string::npos, text.find('.')) << text;
  }
  EXPECT_EQ("0.1", dw::free_real(0.1));
  EXPECT_EQ("*,12345,0.5,1.5\n",
            dw::koor_record(true, 12345, std::vector<double>{0.5, 1.5}, dw::Layout::Free));
  EXPECT_EQ(dw::Layout::Fixed, dw::layout_for(9999));
  EXPECT_EQ(dw::Layout::Free, dw::layout_for(10000));
}

}  // namespace

namespace {

TEST(FreeRecords, FixedRecordsRefuseNumbersWiderThanTheirColumns) {
  const double x[] = {0.0, 0.0};
  const int nodes[] = {1, 100000};
  EXPECT_EQ("*9999             0.        0.\n", dw::koor_record(true, 9999, x));
  EXPECT_THROW(dw::koor_record(true, 10000, x), std::invalid_argument);
  EXPECT_THROW(dw::elem_record(true, 1, 1, nodes), std::invalid_argument);
  EXPECT_THROW(dw::bela_record(true, 10000, 1, x), std::invalid_argument);
  EXPECT_THROW(dw::rand_entry(true, 10000, {{"UX", 0.0}}, 2), std::invalid_argument);
}

}  // namespace

namespace {

TEST(FreeRecords, ExampleAboveTheLegacyLimitsReadsOnlyInTheLargeMode) {
  Workspace ws;
  const std::string bef = example("gmsh/lochfein.bef");
  const std::string str = example("gmsh/lochfein.str");
  const DeckReading large = read_deck_texts(bef, str, "BEF", "STR", DeckMode::Large);
  ASSERT_TRUE(large.ok) << large.report;
  EXPECT_EQ(11445, large.NKN);
  EXPECT_EQ(22310, large.NEL);
  EXPECT_EQ(168, large.NBAND);
  const DeckReading legacy = read_deck_texts(bef, str);
  EXPECT_EQ(1, legacy.status);
  EXPECT_NE(std::string::npos, legacy.report.find("EINLESEFEHLER IN ZEILE    5\r\n"));
}

}  // namespace

namespace {

TEST(FreeRecords, LineNumbersAboveFiveDigitsAreWidenedInTheLargeModeOnly) {
  Workspace ws;
  // A fault in line 100,003 (ELEM), then one in a legacy REFE record further down.
  std::string deck = chain(60'000);
  std::size_t at = 0;
  for (int line = 1; line < 100'003; ++line) at = deck.find('\n', at) + 1;
  deck.replace(at, deck.find('\n', at) - at, " ,X");
  const std::size_t refe = deck.find("\nREFE\n") + 6;
  deck.replace(refe + 4, 1, "X");  // its reference number
  const DeckReading read =
      read_deck_texts(example("fachwerk.bef"), deck, "BEF", "STR", DeckMode::Large);
  EXPECT_EQ(1, read.status);
  EXPECT_NE(std::string::npos, read.report.find("EINLESEFEHLER IN ZEILE   100003\r\n"))
      << read.report;
  EXPECT_NE(std::string::npos, read.report.find("EINLESEFEHLER IN ZEILE   120005\r\n"))
      << read.report;
  // The legacy reading keeps its five columns (it stops at line 4 and again further on).
  EXPECT_NE(std::string::npos,
            read_deck_texts(example("fachwerk.bef"), deck).report.find("ZEILE*****"));
}

}  // namespace

// A reference number below 1 in the large mode: the large mode has no range of 1 to 20, so its
// message names only the lower bound; the legacy mode keeps its words.
TEST(FreeRecords, ReferenceNumberBelowOneIsToldWithoutTheLegacyRange) {
  struct Case {
    std::string from, to;
    const char* legacy;
    const char* large;
  };
  const Case cases[] = {
      {"    1    1    2    1    2", "    1   -1    2    1    2",
       "FEHLER: ELEMENT    1 REFERENZNUMMER   -1 NICHT ZWISCHEN 1 UND 20",
       "FEHLER: ELEMENT    1 REFERENZNUMMER   -1 KLEINER ALS 1"},
      {"*   1             4.", "*   0             4.",
       "FEHLER: REFERENZNUMMER    0 NICHT ZWISCHEN 1 UND 20",
       "FEHLER: REFERENZNUMMER    0 KLEINER ALS 1"},
  };
  for (const Case& c : cases) {
    std::string str = example("fachwerk.str");
    const std::size_t at = str.find(c.from);
    ASSERT_NE(std::string::npos, at) << c.from;
    str.replace(at, c.from.size(), c.to);
    const DeckReading legacy = read_deck_texts(example("fachwerk.bef"), str);
    EXPECT_EQ(1, legacy.status);
    EXPECT_NE(std::string::npos, legacy.report.find(c.legacy)) << legacy.report;
    const DeckReading large =
        read_deck_texts(example("fachwerk.bef"), str, "BEF", "STR", DeckMode::Large);
    EXPECT_EQ(1, large.status);
    EXPECT_NE(std::string::npos, large.report.find(c.large)) << large.report;
    EXPECT_EQ(std::string::npos, large.report.find("ZWISCHEN 1 UND 20")) << large.report;
  }
}

// Free-field numbers more than a million beyond their block's lines: the tables are not sized
// for them, and the large mode says so in words of its own, not with a legacy capacity or range.
TEST(FreeRecords, NumbersFarBeyondTheirBlocksLinesAreToldInTheLargeModesWords) {
  struct Case {
    const char *node, *element_reference, *reference;
    const char* told;
  };
  const Case cases[] = {
      {"78000000", "1", "1",
       "FEHLER: KNOTENNUMMER 78000000 IN KOOR UM MEHR ALS 1000000 GROESSER ALS DIE ZAHL DER "
       "ZEILEN VON KOOR"},
      {"3", "1", "5000000",
       "FEHLER: REFERENZNUMMER  5000000 UM MEHR ALS 1000000 GROESSER ALS DIE ZAHL DER ZEILEN "
       "VON REFE"},
      {"3", "90000000", "1",
       "FEHLER: ELEMENT    2 REFERENZNUMMER 90000000 UM MEHR ALS 1000000 GROESSER ALS DIE ZAHL "
       "DER ZEILEN VON REFE"},
  };
  for (const Case& c : cases) {
    const std::string str = std::string("KOOR FREI\n ,1,0.,0.\n ,2,200.,300.\n*,") + c.node +
                            ",400.,0.\nELEM FREI\n ,1,1,2,1,2\n*,2," + c.element_reference +
                            ",2,2,3\nREFE FREI\n*," + c.reference +
                            ",4.,21000.,10.\nRAND\n    1     UX                0.UY"
                            "                0.\n*   3     UY                0.\nBELA\n"
                            "*   2    1        0.      -50.\nENDE\n";
    const DeckReading large =
        read_deck_texts(example("fachwerk.bef"), str, "BEF", "STR", DeckMode::Large);
    EXPECT_EQ(1, large.status);
    EXPECT_NE(std::string::npos, large.report.find(c.told)) << large.report;
    EXPECT_EQ(std::string::npos, large.report.find("ZWISCHEN 1 UND 20")) << large.report;
    EXPECT_EQ(std::string::npos, large.report.find("FELD XKN")) << large.report;
  }
}

// Free-field numbers beyond the count of their block's lines: a node number above the KOOR
// lines, a reference number above the REFE lines. The tables are sized from the numbers, as the
// program's large mode sizes them, so no legacy capacity message fires.
TEST(FreeRecords, NumbersBeyondTheCountOfTheirBlocksLinesRead) {
  std::string str = example("fachwerk.str");
  const std::size_t elem = str.find("ELEM"), rand = str.find("RAND");
  str.replace(elem, rand - elem,
              "ELEM FREI\n ,1,25,2,1,2\n ,2,0,0,2,3\n ,3,0,0,1,3\n ,4,0,0,3,4\n ,5,0,0,4,5\n"
              " ,6,0,0,3,5\n*,7,0,0,2,4\nREFE FREI\n*,25,4.,21000.,10.\n");
  const DeckReading read =
      read_deck_texts(example("fachwerk.bef"), str, "BEF", "STR", DeckMode::Large);
  EXPECT_TRUE(read.ok) << read.report;
  EXPECT_EQ(std::string::npos, read.report.find("FEHLER")) << read.report;
  EXPECT_EQ(7, read.NEL);
}

namespace {

// One field of a free record, a name and then the number, as convert_free_record converts it:
// its status and the value's bits, against the fixed fields' conversion of the same text.
template <class T>
void expect_converts_as_the_fixed_field(const std::string& field, const char* fmt) {
  char mark[1] = {'x'};
  T free_value{}, fixed_value{};
  const bool free_ok =
      convert_free_record(" ," + field, std::vector<InItem>{InItem(mark, 1), InItem(free_value)});
  const bool fixed_ok = format_read_line(fmt, field, {InItem(fixed_value)}) == ReadResult::Ok;
  // A free integer is at most FREE_INTEGER_LIMIT in size; a real has no such bound.
  const bool within =
      std::is_same_v<T, double> || std::abs(static_cast<double>(fixed_value)) <= FREE_INTEGER_LIMIT;
  ASSERT_EQ(fixed_ok && within, free_ok) << field;
  if (free_ok) { EXPECT_EQ(0, std::memcmp(&fixed_value, &free_value, sizeof(T))) << field; }
}

TEST(FreeRecords, EveryNumberConvertsToTheBitsOfTheFixedFields) {
  // The plain shapes read directly, and their edges: a sign, no digit before or after the
  // point, zeros, 15 and 16 digits, the integer limit, blanks, exponents, two points.
  const std::vector<std::string> cases = {"0",
                                          "-0",
                                          "+7",
                                          "99999999",
                                          "100000000",
                                          "-99999999",
                                          "123456789012345",
                                          "1234567890123456",
                                          "0.",
                                          "-0.",
                                          ".5",
                                          "5.",
                                          "-.25",
                                          "0.1",
                                          "0.3",
                                          "2236.",
                                          "1.000000000000001",
                                          "9007199254740993.",
                                          "1 5",
                                          "1.5E3",
                                          "1.5e-3",
                                          "-2.5D+2",
                                          "1.2.3",
                                          ".",
                                          "+",
                                          "-",
                                          "",
                                          "  ",
                                          "0.30000000000000004",
                                          "123456789.12345",
                                          "1234567890.12345",
                                          "00000000000000.5",
                                          "7-3"};
  for (const std::string& field : cases) {
    expect_converts_as_the_fixed_field<double>(field, "(F255.0)");
    expect_converts_as_the_fixed_field<int>(field, "(I255)");
  }
  // Random plain reals of 1 to 17 digits with the point anywhere, and random signs.
  std::mt19937 rng(29);
  for (int n = 0; n < 20000; ++n) {
    std::string digits;
    const int count = 1 + static_cast<int>(rng() % 17);
    for (int k = 0; k < count; ++k) digits += static_cast<char>('0' + rng() % 10);
    digits.insert(rng() % (digits.size() + 1), ".");
    const char* sign = rng() % 3 == 0 ? "-" : rng() % 2 == 0 ? "+" : "";
    expect_converts_as_the_fixed_field<double>(sign + digits, "(F255.0)");
    digits.erase(digits.find('.'), 1);
    expect_converts_as_the_fixed_field<int>(sign + digits, "(I255)");
  }
}

}  // namespace
