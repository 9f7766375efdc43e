// The built tragwerk-nummer, end to end: decks renumbered, solved by tragwerk before and after,
// the displacements compared through the table; the rewritten text checked column by column.
#include <gtest/gtest.h>
#include <cstdlib>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <filesystem>
#include <string>
#include <vector>

#include "in_process/in_process.hpp"
#include "in_process/deck_writer.hpp"
#include "model/model.hpp"
#include "nummer_run.hpp"
#include "support/workspace.hpp"

namespace {

using nummer_test::read_table;
using nummer_test::run_tool;
using nummer_test::slurp;
using nummer_test::solve;
using nummer_test::spit;
using testing_support::Workspace;

// Runs the built program as a process of its own, so the tests see what a user sees: exit status,
// standard output and standard error.
nummer_test::ToolRun nummer(const std::vector<std::string>& args) {
  return run_tool(TRAGWERK_NUMMER_BINARY, args);
}

// The newline that ends the last line adds no empty entry, so lines[i] is line i + 1 of the file.
// The tests below rely on that when they pick lines by index.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The line with columns first..first+width-1 blanked, blank-padded to 80 columns.
std::string without(std::string line, int first, int width) {
  // The padding makes lines that differ only in trailing blanks compare equal, and it gives
  // replace() enough characters when a short record ends before the field.
  line.resize(std::max<std::size_t>(line.size(), 80), ' ');
  line.replace(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width),
               static_cast<std::size_t>(width), ' ');
  return line;
}

// Columns count from 1, as in the deck. std::stoi skips the leading blanks of a right-aligned
// number but throws on a field that is all blank, so callers must not pass continuation records.
int field(const std::string& line, int first, int width) {
  return std::stoi(
      line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width)));
}

// Band width as the summary prints it, vorher or nachher.
int printed_band(const std::string& out, const std::string& label) {
  const std::size_t at = out.find(label);
  EXPECT_NE(std::string::npos, at) << out;
  // The search starts at the label, so the first hit belongs to its line and not to the other one.
  // The 16 skips the text "Bandbreite NBAND" itself; of the six characters after it, as in "
  // 126,", std::stoi stops at the comma.
  const std::size_t band = out.find("Bandbreite NBAND", at);
  return std::stoi(out.substr(band + 16, 6));
}

TEST(NummerProgram, BadlyNumberedStripBeyondTheBandLimitBecomesSolvable) {
  // 61 columns, bottom chord 1..61, top chord 62..122: a diagonal joins nodes c+1 and c+63,
  // D = 62 and NBAND = 126.
  Workspace ws;
  // n counts the bays, so there are n + 1 = 61 columns and 122 nodes. Both decks describe the same
  // truss and differ only in the node numbers.
  const int n = 60;
  const auto bad = nummer_test::truss_strip(n, [&](int c, int r) { return r * (n + 1) + c + 1; });
  const auto good = nummer_test::truss_strip(n, [](int c, int r) { return 2 * c + r + 1; });
  spit("bef", bad.command_file());
  spit("str", bad.structure_file());

  // The deck as given must fail, or the success of the renumbered one would prove nothing.
  const nummer_test::Solution refused = solve(bad.command_file(), bad.structure_file(), 122, 2);
  EXPECT_FALSE(refused.solved);
  EXPECT_NE(std::string::npos, refused.report.find("IHRE STRUKTUR KANN NICHT BERECHNET WERDEN"));

  const auto r = nummer({"bef", "str", "neu", "--tabelle", "tab"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ(126, printed_band(r.out, "vorher:"));
  // The hand numbering 2c + r + 1 puts the ends of a diagonal, 2c + 1 and 2c + 4, three apart,
  // which gives (3 + 1) * 2 = 8. The search may do better but not worse.
  EXPECT_LE(printed_band(r.out, "nachher:"), 8);
  const std::map<int, int> table = read_table(slurp("tab"));
  ASSERT_EQ(122u, table.size());

  // Compared with the same strip numbered column by column, written by hand.
  const nummer_test::Solution renumbered = solve(bad.command_file(), slurp("neu"), 122, 2);
  // The badly numbered deck yields no displacements to compare with, so the well numbered one
  // supplies them.
  const nummer_test::Solution reference = solve(good.command_file(), good.structure_file(), 122, 2);
  ASSERT_TRUE(renumbered.solved) << renumbered.report;
  ASSERT_TRUE(reference.solved) << reference.report;
  // Two maps are joined here, since the table starts from the bad numbers and the reference uses
  // the good ones. The top node of the first column is 62 in the bad deck and 2 in the good one,
  // so new_of_good[2] becomes table.at(62).
  std::map<int, int> good_of_bad;
  for (int c = 0; c <= n; ++c)
    for (int r2 = 0; r2 <= 1; ++r2) good_of_bad[r2 * (n + 1) + c + 1] = 2 * c + r2 + 1;
  // reference[good(node)] must equal renumbered[table(node)].
  std::map<int, int> new_of_good;
  for (const auto& [bad_n, good_n] : good_of_bad) new_of_good[good_n] = table.at(bad_n);
  nummer_test::expect_same_translations(reference.translations, renumbered.translations,
                                        new_of_good);
}

TEST(NummerProgram, ExampleStripIsRefusedAsGivenAndSolvedRenumbered) {
  // The strip of the examples: a diagonal joins nodes 62 apart; pairs of nodes column by column
  // give a difference of 2 (top chord and bottom chord two apart, the diagonal one).
  Workspace ws;
  const std::string commands = testing_support::source_file("examples/gmsh/streifen.bef");
  const std::string structure = testing_support::source_file("examples/gmsh/streifen.str");
  spit("bef", commands);
  spit("str", structure);
  // The command file is the same for both runs; only the structure file is replaced by the
  // renumbered one.
  EXPECT_FALSE(solve(commands, structure, 122, 2).solved);
  const auto r = nummer({"bef", "str", "neu"});
  ASSERT_EQ(0, r.status) << r.err;
  // The work figure follows from NGL = 122 * 2 = 244: 244 * 126 * 126 / 2 = 1936872 before, and
  // 244 * 6 * 6 / 2 = 4392 after.
  EXPECT_NE(
      std::string::npos,
      r.out.find("vorher:  größte Differenz   62, Bandbreite NBAND  126, NGL·NBAND²/2 = 1936872"))
      << r.out;
  EXPECT_NE(
      std::string::npos,
      r.out.find("nachher: größte Differenz    2, Bandbreite NBAND    6, NGL·NBAND²/2 = 4392"))
      << r.out;
  EXPECT_TRUE(solve(commands, slurp("neu"), 122, 2).solved);
}

// A deck in odd but valid spellings: titles, comments between blocks, values in several
// notations, the ELEM defaults, a RAND entry naming its names in reverse order, two load cases.
const char* const PLATE_COMMANDS =
    "*DRU   TEST:N ECHO:J VERS:J KRAF:J REAK:J DATP:J\n"
    "*TYP    NDIM=2 NFG =2 NTYP=2 ETYP= 1 4 NAMEN=UXUY\n";
// The tests below depend on the exact layout: RewritesEveryNodeFieldAndKeepsEveryOtherColumn picks
// lines by index, and two others look up the last KOOR and ELEM records by their text to damage
// them. Inserting a line or shifting a column here means adapting those places. The "*" in column
// 1 marks the last record of a block.
const char* const PLATE_STRUCTURE =
    "KRAGSCHEIBE, KNOTEN SCHLECHT NUMMERIERT\n"
    "KOOR\n"
    "    1            0.0        0.\n"
    "    8             1.       0.0  KOMMENTAR\n"
    "    3        2.00E+0        0.\n"
    "    6             3.        0.\n"
    "    5            4.0        0.\n"
    "    2             0.        1.\n"
    "    7             1.        1.\n"
    "    4             2.        1.\n"
    "    9             3.       1.0\n"
    "*  10             4.        1.\n"
    "ZWISCHEN DEN BLOECKEN: EIN KOMMENTAR\n"
    "ELEM ELEMENTE\n"
    "    1    1    3    1    8    7\n"
    "    2         3    1    7    2\n"
    "    3    0    0    8    3    4   99\n"
    "    4              8    4    7\n"
    "    5              3    6    9\n"
    "    6              3    9    4\n"
    "    7              6    5   10\n"
    "    8              6   10    9\n"
    "    9    2    2    4    9\n"
    "*  10    2    2    2   10\n"
    "REFE\n"
    "    1             1.       0.2    30000.       0.2\n"
    "*   2             4.    30000.      0.01\n"
    "RAND\n"
    "    1     UX                0.UY                0.\n"
    "*   2     UY          0.000E+0UX                0.  FEST\n"
    "BELA\n"
    "    5    1        0.     -0.05\n"
    "   10    0        0.     -0.05\n"
    "*   9    2      0.01        0.\n"
    "ENDE\n"
    "NACH DEM ENDE: NICHT GELESEN\n";

TEST(NummerProgram, RewritesEveryNodeFieldAndKeepsEveryOtherColumn) {
  Workspace ws;
  spit("bef", PLATE_COMMANDS);
  spit("str", PLATE_STRUCTURE);
  const auto r = nummer({"bef", "str", "neu", "--tabelle", "tab"});
  ASSERT_EQ(0, r.status) << r.err;
  const std::map<int, int> t = read_table(slurp("tab"));
  ASSERT_EQ(10u, t.size());
  // Ten distinct new numbers with smallest 1 and largest 10 make the table a permutation; two
  // nodes given the same number would shrink the set.
  std::set<int> news;
  for (const auto& [o, nn] : t) news.insert(nn);
  EXPECT_EQ(10u, news.size());
  EXPECT_EQ(1, *news.begin());
  EXPECT_EQ(10, *news.rbegin());

  const std::vector<std::string> before = lines_of(PLATE_STRUCTURE);
  const std::vector<std::string> after = lines_of(slurp("neu"));
  // The lines are compared by index from here on, so a lost or added line has to end the test.
  ASSERT_EQ(before.size(), after.size());
  // Titles, comments, keyword lines, REFE and the lines after ENDE stay as they were.
  for (std::size_t i : {0u, 1u, 12u, 13u, 24u, 25u, 26u, 27u, 30u, 34u, 35u})
    EXPECT_EQ(before[i], after[i]) << "line " << i + 1;

  // KOOR: lines 3..12 in the order of the new numbers, each the old record of its node but for
  // the number and the marker, which stays on the last line.
  std::map<int, std::string> old_record;
  // Keyed by the old number, since the KOOR records move: the file must list the nodes in rising
  // order of their new numbers.
  for (std::size_t i = 2; i <= 11; ++i) old_record[field(before[i], 2, 4)] = before[i];
  for (std::size_t i = 2; i <= 11; ++i) {
    EXPECT_EQ(static_cast<int>(i) - 1, field(after[i], 2, 4)) << after[i];
    // The marker belongs to the place in the block and not to the node. Node 10 carries it in the
    // input, but in the output the record with new number 10 does, whichever node that is.
    EXPECT_EQ(i == 11 ? '*' : ' ', after[i][0]);
    // The table leads from old to new, so the old number behind the new number i - 1 is found by
    // searching its values.
    int old_n = 0;
    for (const auto& [o, nn] : t)
      if (nn == static_cast<int>(i) - 1) old_n = o;
    // Columns 1-5 hold the marker and the number, both checked above. The rest must be the old
    // text, so 2.00E+0 keeps its notation and node 8 its trailing comment.
    EXPECT_EQ(without(old_record[old_n], 1, 5), without(after[i], 1, 5));
  }

  // ELEM: the used node fields mapped, everything else unchanged (the unused 99 too).
  const int nke[] = {3, 3, 3, 3, 3, 3, 3, 3, 2, 2};
  // Elements 1 to 8 are triangles, 9 and 10 bars. Node k stands in the five columns from 16 + 5k,
  // so a triangle uses columns 16 to 30. Each node field is checked and then blanked in both
  // copies, and what remains has to be identical.
  for (std::size_t e = 0; e < 10; ++e) {
    const std::string& b = before[14 + e];
    const std::string& a = after[14 + e];
    std::string rest_b = b, rest_a = a;
    for (int k = 0; k < nke[e]; ++k) {
      EXPECT_EQ(t.at(field(b, 16 + 5 * k, 5)), field(a, 16 + 5 * k, 5)) << a;
      rest_b = without(rest_b, 16 + 5 * k, 5);
      rest_a = without(rest_a, 16 + 5 * k, 5);
    }
    EXPECT_EQ(rest_b, rest_a);
  }
  // Element 3 is a triangle, so the fourth node field is not used. Its 99 is no node of the deck,
  // and looking it up in the table would fail.
  EXPECT_EQ("   99", after[16].substr(30, 5));

  // RAND and BELA: columns 2-5 mapped, the rest of the line unchanged.
  for (std::size_t i : {28u, 29u, 31u, 32u, 33u}) {
    // RAND and BELA records stay in their old order, unlike those of KOOR; only the node number in
    // them changes.
    EXPECT_EQ(t.at(field(before[i], 2, 4)), field(after[i], 2, 4)) << after[i];
    EXPECT_EQ(without(before[i], 2, 4), without(after[i], 2, 4));
  }

  // The same structure: the displacements agree through the table.
  const auto original = solve(PLATE_COMMANDS, PLATE_STRUCTURE, 10, 2);
  const auto renumbered = solve(PLATE_COMMANDS, slurp("neu"), 10, 2);
  ASSERT_TRUE(original.solved) << original.report;
  ASSERT_TRUE(renumbered.solved) << renumbered.report;
  // Both load cases must be present, or the comparison below could pass on an empty or shortened
  // list.
  ASSERT_EQ(2u, original.translations.size());
  nummer_test::expect_same_translations(original.translations, renumbered.translations, t);
}

TEST(NummerProgram, SpaceFrameWithTwoRecordEntriesKeepsTheContinuationLines) {
  // The table frame of the examples, its nodes shuffled: RAND entries take two records.
  Workspace ws;
  const std::string commands = testing_support::source_file("examples/raumrahm.bef");
  std::string structure = testing_support::source_file("examples/raumrahm.str");
  // Entry 0 is a filler, since nodes count from 1; the other entries are a permutation of 1..8.
  const int shuffle[] = {0, 5, 2, 8, 3, 1, 7, 4, 6};  // old example node -> deck node
  std::vector<std::string> lines = lines_of(structure);
  auto renumber_field = [&](std::string& line, int first, int width) {
    // The new digits are padded on the left to the old width, so the columns behind the field stay
    // where they are.
    const std::string digits = std::to_string(shuffle[field(line, first, width)]);
    line.replace(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width),
                 std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits);
  };
  // Remembers the block a line belongs to. REFE names no nodes but is listed among the keywords
  // all the same: otherwise its records would count as part of the block before it and have their
  // numbers replaced.
  std::string block;
  for (std::string& line : lines) {
    const std::string key = line.substr(0, 4);
    if (key == "KOOR" || key == "ELEM" || key == "RAND" || key == "BELA" || key == "REFE") {
      block = key;
      continue;
    }
    // Lines after ENDE are not part of the deck and stay as they are.
    if (key == "ENDE") break;
    // The second record of a RAND entry has blank node columns, which field() could not convert,
    // so it is passed over.
    if (block == "KOOR" || block == "BELA" || (block == "RAND" && line.substr(1, 4) != "    "))
      renumber_field(line, 2, 4);
    if (block == "ELEM") {
      // The elements of this frame have two nodes, in columns 16-20 and 21-25.
      renumber_field(line, 16, 5);
      renumber_field(line, 21, 5);
    }
  }
  structure.clear();
  for (const std::string& line : lines) structure += line + "\n";
  spit("bef", commands);
  spit("str", structure);

  const auto r = nummer({"bef", "str", "neu", "--tabelle", "tab"});
  ASSERT_EQ(0, r.status) << r.err;
  // The shuffle must have made the band wider than necessary, so a strict gain is demanded without
  // fixing either value.
  EXPECT_LT(printed_band(r.out, "nachher:"), printed_band(r.out, "vorher:"));
  const std::map<int, int> t = read_table(slurp("tab"));

  // The continuation records (blank node columns) are untouched; the "*" stays on the last.
  const std::vector<std::string> before = lines_of(structure);
  const std::vector<std::string> after = lines_of(slurp("neu"));
  ASSERT_EQ(before.size(), after.size());
  // The count guards the loop below: if no line matched the blank columns 2-10, its comparison
  // would never run and the test would pass unnoticed.
  int continuations = 0;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i].size() > 10 && before[i].substr(1, 9) == "         ") {
      EXPECT_EQ(before[i], after[i]);
      ++continuations;
    }
  EXPECT_EQ(4, continuations);

  const auto original = solve(commands, structure, 8, 3);
  const auto renumbered = solve(commands, slurp("neu"), 8, 3);
  ASSERT_TRUE(original.solved) << original.report;
  ASSERT_TRUE(renumbered.solved) << renumbered.report;
  nummer_test::expect_same_translations(original.translations, renumbered.translations, t);
}

// The deck's node numbers shuffled (new = shuffle[old]) in every field that names a node: KOOR,
// ELEM (two nodes), the first records of RAND, FEDE and VERS, BELA; the records stay in place.
std::string shuffled(const std::string& structure, const std::vector<int>& shuffle) {
  std::vector<std::string> lines = lines_of(structure);
  auto renumber_field = [&](std::string& line, int first, int width) {
    const std::string digits =
        std::to_string(shuffle[static_cast<std::size_t>(field(line, first, width))]);
    line.replace(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width),
                 std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits);
  };
  const std::set<std::string> blocks = {"KOOR", "ELEM", "REFE", "RAND", "BELA",
                                        "GELE", "FEDE", "VERS", "STLA", "EIGE"};
  const std::set<std::string> by_node = {"KOOR", "RAND", "BELA", "FEDE", "VERS"};
  std::string block;
  for (std::string& line : lines) {
    const std::string key = line.substr(0, 4);
    if (blocks.count(key) > 0) {
      block = key;
      continue;
    }
    if (key == "ENDE") break;
    if (by_node.count(block) > 0 && line.substr(1, 4) != "    ") renumber_field(line, 2, 4);
    if (block == "ELEM") {
      renumber_field(line, 16, 5);
      renumber_field(line, 21, 5);
    }
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The lines of a block (its data records) of a structure file.
std::vector<std::string> block_lines(const std::string& structure, const std::string& name) {
  std::vector<std::string> found;
  bool in = false;
  for (const std::string& line : lines_of(structure)) {
    if (line.size() >= 4 && std::isupper(static_cast<unsigned char>(line[0])) &&
        std::isupper(static_cast<unsigned char>(line[3]))) {
      in = line.substr(0, 4) == name;
      continue;
    }
    if (in) found.push_back(line);
  }
  return found;
}

// The examples with hinges, springs, loads on elements and self-weight, their nodes shuffled and
// given a settlement (and the two-storey frame a spring): renumbered, the spring and settlement entries
// name the renumbered nodes, GELE and STLA keep their element numbers, and the deck gives the
// same displacements node by node through the table.
struct ExampleDeck {
  const char* name;
  std::vector<int> shuffle;  // shuffle[old] = the deck's node; [0] unused
  std::string added;         // blocks put before ENDE
};

class NummerExample : public ::testing::TestWithParam<ExampleDeck> {};

TEST_P(NummerExample, RenumbersTheNewBlocksAndGivesTheSameDisplacements) {
  const ExampleDeck& c = GetParam();
  Workspace ws;
  const std::string commands =
      testing_support::source_file(std::string("examples/") + c.name + ".bef");
  std::string original = testing_support::source_file(std::string("examples/") + c.name + ".str");
  original.insert(original.rfind("ENDE"), c.added);
  const std::string structure = shuffled(original, c.shuffle);
  spit("bef", commands);
  spit("str", structure);

  const auto r = nummer({"bef", "str", "neu", "--tabelle", "tab"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  EXPECT_NE(std::string::npos, r.out.find("Umnummerierte Strukturdatei: neu\n")) << r.out;
  EXPECT_LT(printed_band(r.out, "nachher:"), printed_band(r.out, "vorher:"));
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.insert(entry.path().filename().string());
  EXPECT_EQ((std::set<std::string>{"bef", "str", "neu", "tab"}), names);
  EXPECT_EQ(structure, slurp("str"));  // the input untouched
  const std::map<int, int> t = read_table(slurp("tab"));
  const std::string renumbered_deck = slurp("neu");

  // FEDE and VERS name the renumbered nodes; GELE, STLA and EIGE stay as they were.
  for (const char* block : {"FEDE", "VERS"}) {
    const auto before = block_lines(structure, block), after = block_lines(renumbered_deck, block);
    ASSERT_EQ(before.size(), after.size()) << block;
    ASSERT_FALSE(before.empty()) << block;
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(t.at(field(before[i], 2, 4)), field(after[i], 2, 4)) << after[i];
      EXPECT_EQ(without(before[i], 2, 4), without(after[i], 2, 4));
    }
  }
  for (const char* block : {"GELE", "STLA", "EIGE"})
    EXPECT_EQ(block_lines(structure, block), block_lines(renumbered_deck, block)) << block;

  const int NKN = static_cast<int>(c.shuffle.size()) - 1;
  const auto before = solve(commands, structure, NKN, 2);
  const auto after = solve(commands, renumbered_deck, NKN, 2);
  ASSERT_TRUE(before.solved) << before.report;
  ASSERT_TRUE(after.solved) << after.report;
  nummer_test::expect_same_translations(before.translations, after.translations, t);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, NummerExample,
    ::testing::Values(ExampleDeck{"gelenk",
                                  {0, 1, 4, 2, 3},
                                  "VERS DER RECHTE FUSSPUNKT GIBT IM LASTFALL 2 NACH\n"
                                  "*   4    2UX               0.2\n"},
                      ExampleDeck{"stockwerk",
                                  {0, 6, 1, 4, 3, 5, 2},
                                  "VERS SETZUNG DES RECHTEN FUSSPUNKTS IM LASTFALL 2\n"
                                  "*   4    2UY             -0.5\n"
                                  "FEDE EINE WANDSCHEIBE HAELT DEN OBEREN RIEGEL\n"
                                  "*   3     UX               50.\n"}),
    [](const ::testing::TestParamInfo<ExampleDeck>& i) { return std::string(i.param.name); });

TEST(NummerProgram, EightNodeQuadrilateralsHaveTheirContinuationLinesRenumbered) {
  // A strip of six 8-node quadrilaterals numbered row by row (bottom, middle, top): nodes 4 to 8
  // of each element stand on its continuation line.
  Workspace ws;
  testing_support::Deck d;
  d.type_codes = {5.0};
  d.references = {{1, {5.0, 0.2, 30000.0, 0.2, 0, 0, 0}}};
  std::map<std::pair<int, int>, int> id;
  for (int j = 0; j <= 2; ++j)
    for (int i = 0; i <= 12; ++i) {
      if (i % 2 == 1 && j % 2 == 1) continue;
      id[{i, j}] = static_cast<int>(id.size()) + 1;
      d.nodes.push_back({id[{i, j}], {0.5 * i, 0.5 * j, 0.0}});
    }
  const auto at = [&](int i, int j) { return id.at({i, j}); };
  for (int i = 0; i < 12; i += 2)
    d.elements.push_back({i / 2 + 1,
                          1,
                          {at(i, 0), at(i + 2, 0), at(i + 2, 2), at(i, 2), at(i + 1, 0),
                           at(i + 2, 1), at(i + 1, 2), at(i, 1)}});
  for (int j = 0; j <= 2; ++j) d.supports.push_back({at(0, j), {{"UX", 0.0}, {"UY", 0.0}}});
  d.loads.push_back({at(12, 1), 1, {0.0, -0.1}});
  const int NKN = static_cast<int>(d.nodes.size());
  spit("bef", d.command_file());
  spit("str", d.structure_file());

  const auto r = nummer({"bef", "str", "neu", "--tabelle", "tab"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_LT(printed_band(r.out, "nachher:"), printed_band(r.out, "vorher:"));
  const std::map<int, int> t = read_table(slurp("tab"));
  ASSERT_EQ(static_cast<std::size_t>(NKN), t.size());

  // Each continuation line still one: "+" on the line before it, columns 2-15 blank.
  const std::vector<std::string> after = lines_of(slurp("neu"));
  int continued = 0;
  for (std::size_t i = 0; i + 1 < after.size(); ++i) {
    if (after[i].empty() || after[i][0] != '+') continue;
    ++continued;
    EXPECT_EQ(std::string(14, ' '), after[i + 1].substr(1, 14)) << after[i + 1];
  }
  EXPECT_EQ(6, continued);

  const auto original = solve(d.command_file(), d.structure_file(), NKN, 2);
  const auto renumbered = solve(d.command_file(), slurp("neu"), NKN, 2);
  ASSERT_TRUE(original.solved) << original.report;
  ASSERT_TRUE(renumbered.solved) << renumbered.report;
  nummer_test::expect_same_translations(original.translations, renumbered.translations, t);
}

TEST(NummerProgram, DeckThatCannotBeImprovedIsWrittenUnchanged) {
  Workspace ws;
  const std::string commands = testing_support::source_file("examples/fachwerk.bef");
  const std::string structure = testing_support::source_file("examples/fachwerk.str");
  spit("bef", commands);
  spit("str", structure);
  const auto r = nummer({"bef", "str", "neu"});
  ASSERT_EQ(0, r.status) << r.err;
  // The text must be equal to the last byte, which also rules out reordered KOOR records or
  // changed blanks.
  EXPECT_EQ(structure, slurp("neu"));
  EXPECT_NE(std::string::npos, r.out.find("lässt sich nicht verkleinern")) << r.out;
  EXPECT_EQ(printed_band(r.out, "vorher:"), printed_band(r.out, "nachher:"));
  // The table on standard output: every node keeps its number.
  const std::size_t at = r.out.find("   ALT   NEU");
  ASSERT_NE(std::string::npos, at);
  const std::map<int, int> t = read_table(r.out.substr(at));
  ASSERT_EQ(5u, t.size());
  for (const auto& [o, nn] : t) EXPECT_EQ(o, nn);
}

TEST(NummerProgram, DeckWithInputErrorsIsRefusedWithTheReadersMessages) {
  Workspace ws;
  spit("bef", PLATE_COMMANDS);
  std::string broken = PLATE_STRUCTURE;
  broken.replace(broken.find("*  10             4."), 4, "*  11");
  spit("str", broken);
  const auto r = nummer({"bef", "str", "neu"});
  // Errors in the deck exit with 1; wrong calls and files that cannot be read exit with 2, as the
  // tests further down show.
  EXPECT_EQ(1, r.status);
  EXPECT_NE(std::string::npos, r.err.find("FEHLER: KNOTENNUMMER IN KOOR FEHLT,")) << r.err;
  EXPECT_NE(std::string::npos, r.err.find("nichts geschrieben")) << r.err;
  EXPECT_FALSE(ws.exists("neu"));
}

TEST(NummerProgram, NodeOfAnElementMissingFromKoorIsRefused) {
  // The reader leaves that to the assembly; a numbering has no place for it.
  Workspace ws;
  spit("bef", PLATE_COMMANDS);
  std::string broken = PLATE_STRUCTURE;
  // The replacement has the same 25 characters as the text it replaces, so the columns stay in
  // place and only the second node of element 10 changes, from 10 to 12.
  broken.replace(broken.find("*  10    2    2    2   10"), 25, "*  10    2    2    2   12");
  spit("str", broken);
  const auto r = nummer({"bef", "str", "neu"});
  EXPECT_EQ(1, r.status);
  // The whole of standard error is compared, so no further message may accompany this one.
  EXPECT_EQ("tragwerk-nummer: Element 10: Knoten 12 steht nicht im Block KOOR (Knoten 1..10)\n",
            r.err);
  EXPECT_FALSE(ws.exists("neu"));
}

TEST(NummerProgram, RefusesToOverwriteAnInput) {
  Workspace ws;
  spit("bef", PLATE_COMMANDS);
  spit("str", PLATE_STRUCTURE);
  // A hard link is the same file under an unrelated name. Comparing names, even after tidying up
  // "./str", would not notice it; the files themselves have to be compared.
  std::filesystem::create_hard_link("str", "anders");
  for (const char* out : {"str", "./str", "bef", "anders"}) {
    const auto r = nummer({"bef", "str", out});
    EXPECT_EQ(2, r.status);
    EXPECT_NE(std::string::npos, r.err.find("überschreibt keine Eingabe")) << r.err;
  }
  // A refusal that came only after the output had been opened would leave an emptied input behind.
  EXPECT_EQ(PLATE_STRUCTURE, slurp("str"));
  EXPECT_EQ(PLATE_COMMANDS, slurp("bef"));
}

TEST(NummerProgram, WrongCallsExitWithTwoAndHelpWithZero) {
  Workspace ws;
  const auto help = nummer({"--help"});
  EXPECT_EQ(0, help.status);
  // rfind with start position 0 can match only at the beginning, so the result 0 means the text
  // starts with these words.
  EXPECT_EQ(0u, help.out.rfind("Aufruf: tragwerk-nummer", 0));
  // In order: a file name too few, one too many, an option without its value, and an unknown
  // option. Each message has to point to the help.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"a", "b"},
                                               {"a", "b", "c", "d"},
                                               {"a", "b", "c", "--tabelle"},
                                               {"a", "b", "c", "--seiten"}}) {
    const auto r = nummer(args);
    EXPECT_EQ(2, r.status);
    EXPECT_NE(std::string::npos, r.err.find("Hilfe: tragwerk-nummer --help")) << r.err;
  }
  // The workspace has none of the three files. The command file is the one reported.
  const auto missing = nummer({"a", "b", "c"});
  EXPECT_EQ(2, missing.status);  // a file that cannot be read: a failure of the files
  EXPECT_EQ("tragwerk-nummer: Befehlsdatei \"a\": besteht nicht\n", missing.err);
}

TEST(NummerProgram, VersionAndSpecialInputs) {
  Workspace ws;
  const auto version = nummer({"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ(0u, version.out.rfind("tragwerk-nummer (tragwerk) ", 0)) << version.out;
  spit("bef", PLATE_COMMANDS);
  // /dev/zero never reaches an end, so a program that tried to read all of it would hang. It has
  // to be refused by its kind, before reading.
  const auto r = nummer({"bef", "/dev/zero", "neu"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(
      "tragwerk-nummer: Strukturdatei \"/dev/zero\": ist keine gewoehnliche Datei "
      "(Geraet, FIFO oder Socket)\n",
      r.err);
  EXPECT_FALSE(std::filesystem::exists("neu"));
}

TEST(NummerProgram, FileLayerFailureOfTheReaderIsOneLineNamingTheFile) {
  Workspace ws;
  spit("bef", PLATE_COMMANDS);
  spit("str", "KOOR\n    1             0.        0.\n");
  const auto r = nummer({"bef", "str", "neu"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(
      "tragwerk-nummer: Abbruch bei READ (Datei \"str\"): Dateiende im Block "
      "KOOR nach Zeile 2: der letzte Satz des Blocks hat keinen Stern (*) in Spalte 1\n",
      r.err);
  EXPECT_FALSE(std::filesystem::exists("neu"));
}

}  // namespace

namespace {

// A chain of bars of n nodes (n even) along x in free-field records, badly numbered: the node at
// position p is number (p+1)/2 when p is odd and n/2 + p/2 when p is even. Supports at both
// ends (positions 1 and n-1, numbers of at most four digits), in the layout given for RAND; a
// load at position 2.
std::string free_chain(int n, deck_writer::Layout rand_layout) {
  namespace dw = deck_writer;
  // Neighbours get numbers about n/2 apart. For n = 12000 positions 1, 2, 3, 4 are nodes 1, 6001,
  // 2, 6002, so the largest difference is 6000. An odd n would break the scheme, as n / 2 rounds
  // down.
  const auto number = [&](int p) { return p % 2 == 1 ? (p + 1) / 2 : n / 2 + p / 2; };
  std::vector<int> position(static_cast<std::size_t>(n) + 1);
  // The inverse of number(): KOOR is written in the order of the node numbers, while the
  // coordinate depends on the position. Node 6001 is at position 2 and so gets x = 20.
  for (int p = 1; p <= n; ++p) position[static_cast<std::size_t>(number(p))] = p;
  std::string s = "KETTE, SCHLECHT NUMMERIERT\n" + dw::keyword_line("KOOR", dw::Layout::Free);
  for (int k = 1; k <= n; ++k) {
    const double x[] = {10.0 * position[static_cast<std::size_t>(k)], 0.0};
    s += dw::koor_record(k == n, k, x, dw::Layout::Free);
  }
  s += dw::keyword_line("ELEM", dw::Layout::Free);
  // A chain of n nodes has n - 1 bars, so the last record, the one to be marked, is p = n - 1.
  for (int p = 1; p < n; ++p) {
    const int nodes[] = {number(p), number(p + 1)};
    s += dw::elem_record(p == n - 1, p, 1, nodes, dw::Layout::Free);
  }
  const double props[] = {21000.0, 10.0};
  s += dw::keyword_line("REFE") + dw::refe_record(true, 1, 4.0, props);
  // The second support is at position n - 1 and not at the end, because number(n) is n itself.
  // number(n - 1) is n / 2, which is 6000 for n = 12000 and still fits the four columns of a fixed
  // RAND record.
  s += dw::keyword_line("RAND", rand_layout) +
       dw::rand_entry(false, number(1), {{"UX", 0.0}, {"UY", 0.0}}, 2, rand_layout) +
       dw::rand_entry(true, number(n - 1), {{"UY", 0.0}}, 2, rand_layout);
  const double load[] = {0.0, -5.0};
  s += dw::keyword_line("BELA", dw::Layout::Free) +
       dw::bela_record(true, number(2), 1, load, dw::Layout::Free) + "ENDE\n";
  return s;
}

// NFG = 2 gives two unknowns per node, the factor 2 in the band widths expected below.
const char* const CHAIN_COMMANDS =
    "*DRU   TEST:N ECHO:J VERS:J KRAF:J REAK:J DATP:J\n"
    "*TYP    NDIM=2 NFG =2 NTYP=1 ETYP= 4   NAMEN=UXUY\n";

// Spring supports and settlements in free-field records: the node field after the mark is
// replaced, the rest of the record kept, and the renumbered deck names the same nodes.
TEST(NummerProgram, LargeModeRenumbersFreeFieldSpringsAndSettlements) {
  Workspace ws;
  const int n = 40;
  std::string structure = free_chain(n, deck_writer::Layout::Free);
  const int spring_node = n / 2 + 7, settled_node = n / 2;  // the second support: chain node n-1
  structure.insert(structure.rfind("ENDE"),
                   deck_writer::keyword_line("FEDE", deck_writer::Layout::Free) + "*," +
                       std::to_string(spring_node) + ",UX,50.\n" +
                       deck_writer::keyword_line("VERS", deck_writer::Layout::Free) + "*," +
                       std::to_string(settled_node) + ",1,UY,-0.25\n");
  spit("bef", CHAIN_COMMANDS);
  spit("str", structure);
  const DeckReading before = read_deck_files("bef", "str", DeckMode::Large);
  ASSERT_TRUE(before.ok) << before.report;
  ASSERT_EQ(1u, M.FEDE.size());
  ASSERT_EQ(1u, M.VERS.size());
  ASSERT_EQ(settled_node, M.RBKN(2)) << "the settlement is on the second support";

  const auto r = nummer({"bef", "str", "neu", "--tabelle", "tab", "--ohne-grenzen"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  const std::map<int, int> t = read_table(slurp("tab"));
  const std::string renumbered = slurp("neu");
  EXPECT_NE(std::string::npos,
            renumbered.find("*," + std::to_string(t.at(spring_node)) + ",UX,50.\n"))
      << renumbered;
  EXPECT_NE(std::string::npos,
            renumbered.find("*," + std::to_string(t.at(settled_node)) + ",1,UY,-0.25\n"))
      << renumbered;
  const DeckReading after = read_deck_files("bef", "neu", DeckMode::Large);
  ASSERT_TRUE(after.ok) << after.report;
  ASSERT_EQ(1u, M.FEDE.size());
  EXPECT_EQ(t.at(spring_node), M.FEDE[0].KN);
  ASSERT_EQ(1u, M.VERS.size());
  EXPECT_EQ(t.at(settled_node), M.VERS[0].KN);
  EXPECT_EQ(M.RBKN(2), M.VERS[0].KN) << "still on its support";
}

// An answer to --help or --version that cannot be written (a full disk) is a failed call:
// status 2, and nothing in the folder.
TEST(NummerProgram, AnAnswerThatCannotBeWrittenEndsWithTwo) {
  for (const char* option : {"--help", "--version"}) {
    Workspace ws;
    const std::string call =
        std::string(TRAGWERK_NUMMER_BINARY) + " " + option + " > /dev/full 2> /dev/null";
    const int status = std::system(call.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << option;
    EXPECT_EQ(2, WEXITSTATUS(status)) << option;
    EXPECT_TRUE(std::filesystem::is_empty(ws.path())) << option;
  }
}

}  // namespace

TEST(NummerProgram, LargeModeRenumbersFreeFieldRecords) {
  Workspace ws;
  // More than 9999 nodes, so the numbers no longer fit the four columns of a fixed record, and
  // even, as free_chain needs.
  const int n = 12'000;
  spit("bef", CHAIN_COMMANDS);
  spit("str", free_chain(n, deck_writer::Layout::Free));
  const auto legacy = nummer({"bef", "str", "neu"});
  EXPECT_EQ(1, legacy.status);
  EXPECT_NE(std::string::npos, legacy.err.find("EINLESEFEHLER IN ZEILE    3")) << legacy.err;
  EXPECT_FALSE(std::filesystem::exists("neu"));

  const auto r = nummer({"bef", "str", "neu", "--tabelle", "tab", "--ohne-grenzen"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ(std::string::npos, r.out.find("Achtung")) << r.out;
  EXPECT_EQ((6000 + 1) * 2, printed_band(r.out, "vorher:"));
  // The search has to find the order along the chain: D = 1, NBAND = (1 + 1) * 2 = 4.
  EXPECT_EQ(4, printed_band(r.out, "nachher:"));
  const std::map<int, int> t = read_table(slurp("tab"));
  ASSERT_EQ(static_cast<std::size_t>(n), t.size());

  // Read both decks: the same structure through the table.
  const DeckReading before = read_deck_files("bef", "str", DeckMode::Large);
  // Both readings fill the same global model M, and the second replaces the first. Whatever is
  // needed from the old deck is therefore copied out of M before "neu" is read.
  std::vector<double> x_old(static_cast<std::size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) x_old[static_cast<std::size_t>(k)] = M.XKN(coordinate_index(k, 1));
  const int rand_old[] = {M.RBKN(1), M.RBKN(2)};
  const int bela_old = M.BLKN(1);
  const DeckReading after = read_deck_files("bef", "neu", DeckMode::Large);
  ASSERT_TRUE(before.ok);
  ASSERT_TRUE(after.ok) << after.report;
  for (int k = 1; k <= n; ++k)
    EXPECT_EQ(x_old[static_cast<std::size_t>(k)], M.XKN(coordinate_index(t.at(k), 1))) << k;
  ASSERT_EQ(before.elements.size(), after.elements.size());
  // Elements keep their order and the order of their nodes, so they can be compared one by one
  // with just the numbers mapped.
  for (std::size_t e = 0; e < before.elements.size(); ++e)
    EXPECT_EQ(
        (std::vector<int>{t.at(before.elements[e].nodes[0]), t.at(before.elements[e].nodes[1])}),
        after.elements[e].nodes);
  EXPECT_EQ(t.at(rand_old[0]), M.RBKN(1));
  EXPECT_EQ(t.at(rand_old[1]), M.RBKN(2));
  EXPECT_EQ(t.at(bela_old), M.BLKN(1));
  // Only the node fields changed: the coordinates' text is kept.
  EXPECT_NE(std::string::npos, slurp("neu").find(",0.,-5.\n")) << "BELA record";
}

TEST(NummerProgram, LargeModeRefusesANewNumberWiderThanItsFixedColumns) {
  Workspace ws;
  spit("bef", CHAIN_COMMANDS);
  // Only RAND is in fixed columns; the other node numbers are written in free field. Numbered
  // along the chain, the supports at positions 1 and n - 1 become 1 and 11999, or 12000 and 2 from
  // the other end, so either way one has five digits for four columns.
  spit("str", free_chain(12'000, deck_writer::Layout::Fixed));  // one end's support gets 12000
  const auto r = nummer({"bef", "str", "neu", "--ohne-grenzen"});
  EXPECT_EQ(1, r.status);
  EXPECT_NE(std::string::npos,
            r.err.find("passt nicht in die Spalten 2-5 des Blocks RAND; Abhilfe: den Block in "
                       "Freiformat-Sätzen (RAND FREI) schreiben"))
      << r.err;
  // The number that does not fit must be noticed before the output file is created, so that no
  // half-written deck remains.
  EXPECT_FALSE(std::filesystem::exists("neu"));
}
