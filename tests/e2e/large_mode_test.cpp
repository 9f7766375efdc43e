// The large mode end to end: tragwerk --ohne-grenzen in a fresh folder on every bundled deck
// prints the legacy mode's report apart from the size report, the same console, standard error,
// status and files. Chosen by size, the band solver prints every other line byte for byte; with
// CHOLMOD a number differs at most by one unit of its last printed digit (a value on a rounding
// boundary, such as a reaction of exactly 21.25 printed in E12.3) or, for a value that is
// rounding noise of a zero, by 1e-10 of the largest of its load case. Failures of the large
// mode end as the legacy mode's do; CHOLMOD is loaded only by a run that uses it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "support/deck.hpp"
#include "support/workspace.hpp"

using testing_support::run_binary;
using testing_support::source_file;
using testing_support::Workspace;

namespace {

// The names of a folder's files, in order.
std::vector<std::string> names_of(const std::map<std::string, std::string>& files) {
  std::vector<std::string> names;
  for (const auto& [name, content] : files) names.push_back(name);
  return names;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The report without its size report's mode lines: the legacy limits, or the large mode's
// mode line and factor memory.
std::vector<std::string> without_size_report(const std::string& report, bool large) {
  static const std::regex legacy_lines(
      R"( {20}(DIE IM PROGRAMM FESTGELEGTEN GRENZEN SIND:|BANDBREITE = +\d+, LAENGE DER GS-MATRIX = +\d+)\s*)");
  static const std::regex large_lines(
      R"( {20}(BERECHNUNG OHNE GRENZEN: (DUENN BESETZTE CHOLESKY-ZERLEGUNG|CHOLESKY-ZERLEGUNG DES BANDES)|SPEICHER DER ZERLEGUNG: +\d+ KBYTE)\s*)");
  std::vector<std::string> kept;
  for (const std::string& line : lines_of(report))
    if (!std::regex_match(line, large ? large_lines : legacy_lines)) kept.push_back(line);
  return kept;
}

const std::regex NUMBER(R"([-+]?(\d+\.?\d*|\.\d+)(E[-+]?\d+)?)");

// A line's text with every number replaced by '#', and its numbers with their last digit's unit.
struct Tokens {
  std::string text;
  std::vector<double> value;
  std::vector<double> unit;
};
Tokens tokens_of(const std::string& line) {
  Tokens t;
  auto last = line.cbegin();
  for (std::sregex_iterator it(line.begin(), line.end(), NUMBER), end; it != end; ++it) {
    t.text.append(last, line.cbegin() + it->position()) += '#';
    last = line.cbegin() + it->position() + it->length();
    const std::string mantissa = (*it)[1];
    const std::string exponent = (*it)[2];
    const auto point = mantissa.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const int e = exponent.empty() ? 0 : std::stoi(exponent.substr(1));
    t.value.push_back(std::stod(it->str()));
    t.unit.push_back(std::pow(10.0, e - decimals));
  }
  t.text.append(last, line.cend());
  return t;
}

// Line by line: the same text, numbers within one unit of the last digit or 1e-10 of the
// largest number of their section (a load case, or the part before the first).
void expect_same_report(const std::vector<std::string>& legacy,
                        const std::vector<std::string>& large, const std::string& what) {
  ASSERT_EQ(legacy.size(), large.size()) << what;
  std::vector<double> scale(legacy.size(), 0.0);
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= legacy.size(); ++i) {
    if (i == legacy.size() || legacy[i].find("ERGEBNISSE LASTFALL") != std::string::npos) {
      double m = 0.0;
      for (std::size_t j = begin; j < i; ++j)
        for (double v : tokens_of(legacy[j]).value) m = std::max(m, std::abs(v));
      for (std::size_t j = begin; j < i; ++j) scale[j] = m;
      begin = i;
    }
  }
  for (std::size_t i = 0; i < legacy.size(); ++i) {
    if (legacy[i] == large[i]) continue;
    // A sign where a zero stood moves the blank before a number: same width, same words.
    ASSERT_EQ(legacy[i].size(), large[i].size()) << what << " line " << i + 1;
    Tokens a = tokens_of(legacy[i]), b = tokens_of(large[i]);
    std::erase(a.text, ' ');
    std::erase(b.text, ' ');
    ASSERT_EQ(a.text, b.text) << what << " line " << i + 1;
    ASSERT_EQ(a.value.size(), b.value.size());
    for (std::size_t k = 0; k < a.value.size(); ++k)
      EXPECT_LE(std::abs(a.value[k] - b.value[k]),
                std::max(a.unit[k] * 1.0000001, 1e-10 * scale[i]))
          << what << " line " << i + 1 << ":\n"
          << legacy[i] << "\n"
          << large[i];
  }
}

struct BothModes {
  testing_support::ProgramRun legacy, large;
  std::map<std::string, std::string> legacy_files, large_files;
};

// The solvers of the large mode: chosen by size (the band solver for the bundled decks), or
// CHOLMOD asked for.
const std::vector<std::string> BY_SIZE{"--ohne-grenzen"};
const std::vector<std::string> CHOLMOD{"--ohne-grenzen", "--loeser=cholmod"};

BothModes run_both(const std::string& commands, const std::string& structure,
                   const std::vector<std::string>& large_mode = CHOLMOD) {
  BothModes r;
  for (const bool large : {false, true}) {
    Workspace ws;
    ws.write("deck.bef", commands);
    ws.write("deck.str", structure);
    std::vector<std::string> args{"deck.bef", "deck.str"};
    if (large) args.insert(args.begin(), large_mode.begin(), large_mode.end());
    (large ? r.large : r.legacy) = run_binary(TRAGWERK_BINARY, args);
    (large ? r.large_files : r.legacy_files) = e2e::folder_map(ws.path());
  }
  return r;
}

struct DeckAndSolver {
  const char* deck;
  bool by_size;  // else CHOLMOD
};

class LargeModeDeck : public ::testing::TestWithParam<DeckAndSolver> {};

TEST_P(LargeModeDeck, PrintsTheLegacyReportApartFromTheSizeReport) {
  const std::string name = GetParam().deck;
  const bool by_size = GetParam().by_size;
  const std::string commands = source_file("examples/" + name + ".bef");
  const std::string structure = source_file("examples/" + name + ".str");
  ASSERT_NE("", structure);
  const BothModes r = run_both(commands, structure, by_size ? BY_SIZE : CHOLMOD);

  EXPECT_EQ(r.legacy.status, r.large.status);
  EXPECT_EQ(r.legacy.out, r.large.out);
  EXPECT_EQ(r.legacy.err, r.large.err);
  // The same files: the inputs untouched, E kept after input errors, G and R never left.
  EXPECT_EQ(names_of(r.legacy_files), names_of(r.large_files));
  EXPECT_EQ(commands, r.large_files.at("deck.bef"));
  EXPECT_EQ(structure, r.large_files.at("deck.str"));

  // The size report says the mode and its solver; the rest is the legacy report.
  const std::string& report = r.large_files.at("LPT1");
  EXPECT_NE(std::string::npos,
            report.find(by_size ? "BERECHNUNG OHNE GRENZEN: CHOLESKY-ZERLEGUNG DES BANDES"
                                : "BERECHNUNG OHNE GRENZEN: DUENN BESETZTE CHOLESKY-ZERLEGUNG"))
      << report;
  EXPECT_EQ(std::string::npos, report.find("FESTGELEGTEN GRENZEN"));
  EXPECT_EQ(r.legacy.status == 0, report.find("SPEICHER DER ZERLEGUNG") != std::string::npos);
  const auto legacy_lines = without_size_report(r.legacy_files.at("LPT1"), false);
  const auto large_lines = without_size_report(report, true);
  if (by_size) {
    // The band solver's arithmetic: the legacy report to the byte, and file P.
    EXPECT_EQ(legacy_lines, large_lines);
    // Its factor is file G: a band row of NBAND values for each of the NGL equations.
    std::smatch band, equations;
    if (r.legacy.status == 0 &&
        std::regex_search(report, band, std::regex("BANDBREITE DER STRUKTUR IST +(\\d+)")) &&
        std::regex_search(report, equations, std::regex("LAENGE DER GS-MATRIX IST +(\\d+)"))) {
      const long long bytes = 8LL * std::stoll(band[1]) * std::stoll(equations[1]);
      EXPECT_TRUE(
          std::regex_search(report, std::regex("SPEICHER DER ZERLEGUNG: +" +
                                               std::to_string((bytes + 1023) / 1024) + " KBYTE")))
          << report;
    }
    if (r.legacy_files.count("P")) { EXPECT_EQ(r.legacy_files.at("P"), r.large_files.at("P")); }
  } else {
    expect_same_report(legacy_lines, large_lines, "LPT1");
    if (r.legacy_files.count("P"))
      expect_same_report(lines_of(r.legacy_files.at("P")), lines_of(r.large_files.at("P")), "P");
  }
}

std::vector<DeckAndSolver> every_deck_with_both_solvers() {
  std::vector<DeckAndSolver> cases;
  for (const char* deck :
       {"fachwerk", "fehler", "rahmen", "raumfach", "raumrahm", "scheibe", "gelenk", "stockwerk"})
    for (const bool by_size : {true, false}) cases.push_back({deck, by_size});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Examples, LargeModeDeck,
                         ::testing::ValuesIn(every_deck_with_both_solvers()), [](const auto& info) {
                           return std::string(info.param.deck) +
                                  (info.param.by_size ? "_BySize" : "_Cholmod");
                         });

// A truss of two bars in a line, held at one end only across: it can move sideways.
testing_support::Deck mechanism() {
  testing_support::Deck d;
  d.nodes = {{1, {0, 0, 0}}, {2, {1, 0, 0}}, {3, {2, 0, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}};
  d.references = {{1, {4, 2.1e8, 0.001, 0, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}};
  d.loads = {{3, 1, {10.0, 0.0}}};
  return d;
}

TEST(LargeMode, SingularMatrixNamesEquationOnTheReportAndNodeAndFreedomOnStandardError) {
  const testing_support::Deck d = mechanism();
  const BothModes r = run_both(d.command_file(), d.structure_file());
  EXPECT_EQ(1, r.legacy.status);
  EXPECT_EQ(1, r.large.status);
  EXPECT_EQ(r.legacy.out, r.large.out);
  const std::string& report = r.large_files.at("LPT1");
  EXPECT_NE(std::string::npos, report.find("GLEICH.-SYSTEM MIT CHOLESKY NICHT LOESBAR")) << report;
  // The band solver meets the free sideways move of node 2 (equation 4) first; the ordering of
  // the sparse factor may meet that of node 3 (equation 6): both are named in the same words.
  std::smatch m;
  ASSERT_TRUE(std::regex_match(
      r.large.err, m,
      std::regex("tragwerk: kein Ergebnis: das Gleichungssystem ist singulaer \\(Struktur "
                 "verschieblich\\?\\), siehe LPT1 \\(Gleichung (\\d+): Knoten (\\d+), "
                 "Freiheitsgrad UY\\)\n")))
      << r.large.err;
  EXPECT_EQ(std::stoi(m[1]), 2 * std::stoi(m[2]));
  EXPECT_NE(std::string::npos,
            report.find("DA IN DER ZEILE " + std::string(5 - m[1].length(), ' ') + m[1].str()))
      << report;
  EXPECT_EQ(0u, r.large_files.count("G"));
  EXPECT_EQ(0u, r.large_files.count("R"));
}

TEST(LargeMode, RefusedElementGivesTheLegacyMessageAndStatus) {
  testing_support::Deck d = mechanism();
  d.nodes[2].x = d.nodes[1].x;  // element 2 of zero length
  const BothModes r = run_both(d.command_file(), d.structure_file());
  EXPECT_EQ(1, r.large.status);
  EXPECT_EQ(r.legacy.status, r.large.status);
  EXPECT_EQ(r.legacy.out, r.large.out);
  EXPECT_EQ(r.legacy.err, r.large.err);
  expect_same_report(without_size_report(r.legacy_files.at("LPT1"), false),
                     without_size_report(r.large_files.at("LPT1"), true), "LPT1");
}

TEST(LargeMode, LimitsOfTheLegacyProgramDoNotApply) {
  // 21 references, 81 support entries and 71 load records: each over a legacy limit whose
  // message names the number.
  testing_support::Deck d;
  for (int n = 1; n <= 80; ++n) d.nodes.push_back({n, {1.0 * n, 0.1 * (n % 2), 0}});
  for (int n = 1; n < 80; ++n) d.elements.push_back({n, 1 + n % 21, {n, n + 1}});
  for (int r = 1; r <= 21; ++r) d.references.push_back({r, {4, 2.1e8, 0.001 * r, 0, 0, 0, 0}});
  for (int n = 1; n <= 80; ++n) d.supports.push_back({n, {{"UY", 0.0}}});
  d.supports.push_back({1, {{"UX", 0.0}}});
  for (int n = 1; n <= 71; ++n) d.loads.push_back({n, 1 + n % 2, {1.0, 0.0}});
  // Both solvers: the band solver here runs on tables sized from the structure file.
  for (const auto& solver : {BY_SIZE, CHOLMOD}) {
    const BothModes r = run_both(d.command_file("NNJNJN"), d.structure_file(), solver);
    EXPECT_EQ(1, r.legacy.status);
    const std::string& legacy = r.legacy_files.at("LPT1");
    EXPECT_NE(std::string::npos, legacy.find("MEHR ALS 20 VERSCHIEDENE REFERENZEN"));
    EXPECT_EQ(0, r.large.status) << r.large.err;
    const std::string& report = r.large_files.at("LPT1");
    for (const char* legacy_limit : {"MEHR ALS", "NICHT ZWISCHEN 1 UND 20", "ZU KLEIN"})
      EXPECT_EQ(std::string::npos, report.find(legacy_limit)) << legacy_limit;
    EXPECT_NE(std::string::npos, report.find("ERGEBNISSE LASTFALL  2"));
  }
}

// The large mode is the program itself: a tragwerk copied alone into a folder of its own runs
// it with either solver.
TEST(LargeMode, NeedsNoProgramBesideTragwerk) {
  Workspace ws;
  const std::filesystem::path alone = ws.path().string() + "-bin";
  std::filesystem::create_directories(alone);
  std::filesystem::copy_file(TRAGWERK_BINARY, alone / "tragwerk");
  for (const auto& solver : {BY_SIZE, CHOLMOD}) {
    for (const char* work : {"LPT1", "P"}) std::filesystem::remove(work);
    ws.write("deck.bef", source_file("examples/fachwerk.bef"));
    ws.write("deck.str", source_file("examples/fachwerk.str"));
    std::vector<std::string> args = solver;
    args.insert(args.end(), {"deck.bef", "deck.str"});
    const auto run = run_binary((alone / "tragwerk").string(), args);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ("", run.err);
    EXPECT_NE(std::string::npos, run.out.find("Execution terminated : 0")) << run.out;
    const auto files = e2e::folder_map(ws.path());
    EXPECT_EQ((std::vector<std::string>{"LPT1", "P", "deck.bef", "deck.str"}), names_of(files));
    EXPECT_EQ(source_file("examples/fachwerk.str"), files.at("deck.str"));
    EXPECT_NE(std::string::npos, files.at("LPT1").find("BERECHNUNG OHNE GRENZEN")) << args[1];
  }
  std::filesystem::remove_all(alone);
}

// What the dynamic linker loads, from its own account on standard error: CHOLMOD and its BLAS
// only for a run on CHOLMOD, never for the legacy mode or the band solver.
TEST(LargeMode, LoadsCholmodOnlyForARunThatUsesIt) {
  struct Case {
    std::vector<std::string> options;
    bool loads_cholmod;
  };
  const std::vector<Case> cases{{{}, false}, {BY_SIZE, false}, {CHOLMOD, true}};
  for (const Case& c : cases) {
    Workspace ws;
    ws.write("deck.bef", source_file("examples/rahmen.bef"));
    ws.write("deck.str", source_file("examples/rahmen.str"));
    std::vector<std::string> args{"LD_DEBUG=files", TRAGWERK_BINARY};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"deck.bef", "deck.str"});
    const auto run = run_binary("env", args);
    EXPECT_EQ(0, run.status) << run.err;
    const std::string& loaded = run.err;
    ASSERT_NE(std::string::npos, loaded.find("libc.so")) << "the loader's account is missing";
    for (const char* library : {"libcholmod", "blas"})
      EXPECT_EQ(c.loads_cholmod, loaded.find(library) != std::string::npos)
          << library << " " << testing::PrintToString(c.options);
  }
}

// The bundled deck above the legacy limits, in free-field records: the legacy program reads its
// first free-field record as a read error; the large mode computes it, node numbers above 9,999
// printed in full and no count as asterisks.
TEST(LargeMode, FreeFieldDeckAboveTheLimitsIsComputedOnlyInTheLargeMode) {
  const BothModes r = run_both(source_file("examples/gmsh/lochfein.bef"),
                               source_file("examples/gmsh/lochfein.str"), BY_SIZE);
  EXPECT_EQ(1, r.legacy.status);
  EXPECT_NE(std::string::npos, r.legacy_files.at("LPT1").find("EINLESEFEHLER IN ZEILE"));
  EXPECT_EQ(0, r.large.status) << r.large.err;
  EXPECT_EQ("", r.large.err);
  EXPECT_EQ((std::vector<std::string>{"LPT1", "P", "deck.bef", "deck.str"}),
            names_of(r.large_files));
  const std::string& report = r.large_files.at("LPT1");
  EXPECT_NE(std::string::npos, report.find("DIE LAENGE DER GS-MATRIX IST 22890"));
  EXPECT_NE(std::string::npos, report.find("DUENN BESETZTE CHOLESKY-ZERLEGUNG"));  // by its size
  EXPECT_NE(std::string::npos, report.find("\r\n11445   "));  // the last node's displacements
  // The only asterisks are the load-case banners' frames.
  std::size_t stars = 0;
  for (std::size_t at = 0; (at = report.find("*****", at)) != std::string::npos;
       at = report.find('\n', at))
    ++stars;
  EXPECT_EQ(2u, stars);
}

// One node number far beyond the KOOR lines: the tables are not sized for it (a deck of a few
// lines would otherwise take gigabytes); the run stops after the input with the large mode's own
// message, status 1 and the one line on standard error, the input files as they were.
TEST(LargeMode, NodeNumberFarBeyondTheRecordsIsRefusedWithoutSizingTheTables) {
  Workspace ws;
  const std::string commands = source_file("examples/fachwerk.bef");
  const std::string structure =
      "KOOR FREI\n ,1,0.,0.\n ,2,200.,300.\n*,78000000,400.,0.\nELEM\n    1    1    2    1    2\n"
      "*   2    0    0    2    3\nREFE\n*   1             4.    21000.       10.\nRAND\n"
      "*   1     UX                0.UY                0.\nBELA\n*   2    1        0.      -50.\n"
      "ENDE\n";
  ws.write("deck.bef", commands);
  ws.write("deck.str", structure);
  const auto run = run_binary(TRAGWERK_BINARY, {"--ohne-grenzen", "deck.bef", "deck.str"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(" EINGAB\r\n\r\nExecution terminated : 0\r\n", run.out);
  EXPECT_EQ("tragwerk: kein Ergebnis: die Eingabe hat Fehler, siehe LPT1\n", run.err);
  const auto files = e2e::folder_map(ws.path());
  EXPECT_EQ((std::vector<std::string>{"E", "LPT1", "deck.bef", "deck.str"}), names_of(files));
  EXPECT_EQ(commands, files.at("deck.bef"));
  EXPECT_EQ(structure, files.at("deck.str"));
  const std::string& report = files.at("LPT1");
  EXPECT_NE(std::string::npos,
            report.find("FEHLER: KNOTENNUMMER 78000000 IN KOOR UM MEHR ALS 1000000 GROESSER ALS "
                        "DIE ZAHL DER ZEILEN VON KOOR\r\n"))
      << report;
  EXPECT_NE(std::string::npos, report.find("FEHLER: KNOTENNUMMER IN KOOR FEHLT")) << report;
  EXPECT_EQ(std::string::npos, report.find("FELD XKN")) << report;
  EXPECT_EQ(std::string::npos, report.find("ERGEBNISSE")) << report;
}

// The truss of examples/fachwerk.str, its second load record in a free-field BELA block with the
// given load case (the records on lines 23 and 24; two lines of BELA).
std::string truss_with_second_load_case(const std::string& load_case) {
  std::string structure = source_file("examples/fachwerk.str");
  const std::size_t bela = structure.find("BELA");
  structure.replace(bela, structure.size() - bela,
                    "BELA FREI\n ,3,1,0.,-50.\n*,2," + load_case + ",10.,0.\nENDE\n");
  return structure;
}

// A run computes every load case from the first load record's to the highest: in the large
// mode at most 1000 more than BELA has lines, or as many as --lastfaelle allows. A load case
// beyond is refused at the input with its line (status 1, E left as after every input fault);
// within, every load case is computed. Only the run's own folder changes: its sibling, holding
// a report and a deck of its own, stays as it was.
TEST(LargeMode, LoadCasesOfARunAreBoundedByTheBelaLinesOrTheOption) {
  struct Case {
    std::string load_case;
    std::vector<std::string> options;
    int refused_by;  // the bound the message names; 0: computed
  };
  const std::vector<Case> cases{
      {"99999999", {}, 1002},
      {"99999999", {"--lastfaelle=5000"}, 5000},
      {"1003", {}, 1002},
      {"1002", {}, 0},
      {"1500", {"--lastfaelle", "1500"}, 0},
      {"1500", {"--lastfaelle=1500", "--loeser=cholmod"}, 0},
      {"1501", {"--lastfaelle=1500", "--loeser=cholmod"}, 1500},
  };
  for (const Case& c : cases) {
    const std::string what = c.load_case + " " + testing::PrintToString(c.options);
    Workspace ws;
    const std::string commands = source_file("examples/fachwerk.bef");
    const std::string structure = truss_with_second_load_case(c.load_case);
    for (const char* folder : {"lauf", "nebenan"}) {
      std::filesystem::create_directory(folder);
      ws.write(std::string(folder) + "/deck.bef", commands);
      ws.write(std::string(folder) + "/deck.str", structure);
    }
    ws.write("nebenan/LPT1", "the report of another run");
    const auto before = testing_support::tree_map(ws.path());

    std::filesystem::current_path("lauf");
    std::vector<std::string> args{"--ohne-grenzen"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"deck.bef", "deck.str"});
    // A file-size limit, so that a runaway run ends at once instead of filling the disk.
    const auto run = e2e::run({args, "", 64LL << 20});
    std::filesystem::current_path(ws.path());

    auto after = testing_support::tree_map(ws.path());
    const std::vector<std::string> written = c.refused_by > 0
                                                 ? std::vector<std::string>{"lauf/E", "lauf/LPT1"}
                                                 : std::vector<std::string>{"lauf/LPT1", "lauf/P"};
    for (const std::string& name : written) {
      ASSERT_EQ(1u, after.count(name)) << what << " " << name;
      after.erase(name);
    }
    EXPECT_EQ(before, after) << what;
    const std::string report = ws.read("lauf/LPT1");
    const int last = std::stoi(c.load_case);
    if (c.refused_by > 0) {
      EXPECT_EQ(1, run.status) << what;
      EXPECT_EQ(" EINGAB\r\n\r\nExecution terminated : 0\r\n", run.out) << what;
      EXPECT_EQ("tragwerk: kein Ergebnis: die Eingabe hat Fehler, siehe LPT1\n", run.err) << what;
      char told[120];
      std::snprintf(told, sizeof told,
                    "FEHLER: LASTFALL%9d IN ZEILE%9d GIBT MEHR ALS%10d LASTFAELLE IM LAUF "
                    "(OPTION --lastfaelle)\r\n",
                    last, 24, c.refused_by);
      EXPECT_NE(std::string::npos, report.find(told)) << what << "\n" << report;
      EXPECT_EQ(std::string::npos, report.find("ERGEBNISSE")) << what;
    } else {
      EXPECT_EQ(0, run.status) << what << run.err;
      EXPECT_EQ("", run.err) << what;
      EXPECT_NE(std::string::npos, run.out.find("Execution terminated : 0")) << what;
      std::size_t banners = 0;
      for (std::size_t at = 0; (at = report.find("ERGEBNISSE LASTFALL", at)) != std::string::npos;
           ++at)
        ++banners;
      EXPECT_EQ(static_cast<std::size_t>(last), banners) << what;
      EXPECT_NE(std::string::npos, report.find("ERGEBNISSE LASTFALL " + c.load_case + "*")) << what;
      EXPECT_EQ(std::string::npos, report.find("FEHLER")) << what;
    }
  }
}

// Whether text is the one line a run ends with when CHOLMOD or its BLAS fails for want of memory:
// inside a call (memory, or the library's own end: a thread it cannot start), or while it is
// loaded (the loader's words), or before the factorization where its memory is not there.
bool library_failure_line(const std::string& text) {
  static const std::regex line(
      "tragwerk: Abbruch: (Arbeitsspeicher erschoepft|Loeser CHOLMOD: die Bibliothek bricht ab "
      "\\(Arbeitsspeicher oder Threads erschoepft\\)|Loeser CHOLMOD: nicht geladen: [^\n]+|"
      "Loeser CHOLMOD: die Zerlegung braucht \\d+ MiB Arbeitsspeicher, vorhanden sind \\d+ MiB "
      "\\(Adressraum-Grenze des Prozesses\\); weniger braucht der iterative Loeser: "
      "--loeser=petsc)\n");
  return std::regex_match(text, line);
}

// An address-space limit on a run on CHOLMOD of a deck whose factorization needs more than the
// smaller limits: CHOLMOD, its BLAS and their runtime meet it inside their calls (an allocation,
// a thread that cannot start), where they would end with a signal, status 1 or an endless
// retry. The run ends with status 2 and one line instead; the console and the report are a
// beginning of the whole run's, E stays as after every early stop, and nothing else changes
// inside the folder or beside it. Two BLAS threads keep the runs short.
TEST(LargeMode, AddressSpaceLimitOnCholmodEndsWithStatusTwoAndOneLine) {
  if (e2e::ADDRESS_SANITIZER)
    GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
  const char* const threads = std::getenv("OPENBLAS_NUM_THREADS");
  const std::string threads_before = threads != nullptr ? threads : "";
  ::setenv("OPENBLAS_NUM_THREADS", "2", 1);
  const std::string commands = source_file("examples/gmsh/lochfein.bef");
  const std::string structure = source_file("examples/gmsh/lochfein.str");
  const std::vector<std::string> args{"--ohne-grenzen", "--loeser=cholmod", "deck.bef", "deck.str"};

  // The whole run, without a limit.
  e2e::Finished whole;
  std::map<std::string, std::string> whole_files;
  {
    Workspace ws;
    ws.write("deck.bef", commands);
    ws.write("deck.str", structure);
    whole = e2e::run({args, ""});
    whole_files = e2e::folder_map(ws.path());
  }
  ASSERT_EQ(0, whole.status) << whole.err;
  ASSERT_EQ((std::vector<std::string>{"LPT1", "P", "deck.bef", "deck.str"}), names_of(whole_files));

  int refused = 0;
  for (const long long mib : {64, 96, 128, 192, 256, 512}) {
    const std::string what = std::to_string(mib) + " MiB";
    Workspace ws;
    for (const char* folder : {"lauf", "nebenan"}) {
      std::filesystem::create_directory(folder);
      ws.write(std::string(folder) + "/deck.bef", commands);
      ws.write(std::string(folder) + "/deck.str", structure);
    }
    ws.write("nebenan/LPT1", "the report of another run");
    const auto before = testing_support::tree_map(ws.path());
    std::filesystem::current_path("lauf");
    const e2e::Finished run = e2e::run({args, "", -1, mib << 20});
    std::filesystem::current_path(ws.path());
    auto after = testing_support::tree_map(ws.path());

    if (run.status == 0) {
      EXPECT_EQ(whole.out, run.out) << what;
      EXPECT_EQ("", run.err) << what;
      for (const char* file : {"LPT1", "P"}) {
        EXPECT_EQ(whole_files.at(file), after[std::string("lauf/") + file]) << what << " " << file;
        after.erase(std::string("lauf/") + file);
      }
      EXPECT_EQ(before, after) << what;
      continue;
    }
    ++refused;
    EXPECT_EQ(2, run.status) << what << ": " << run.err;
    EXPECT_TRUE(library_failure_line(run.err)) << what << ": " << run.err;
    EXPECT_EQ(0u, whole.out.find(run.out)) << what << ": " << run.out;
    ASSERT_EQ(1u, after.count("lauf/LPT1")) << what;
    EXPECT_EQ(0u, whole_files.at("LPT1").find(after.at("lauf/LPT1"))) << what;
    EXPECT_NE(std::string::npos, after.at("lauf/LPT1").find("DUENN BESETZTE CHOLESKY-ZERLEGUNG"))
        << what;
    EXPECT_EQ(1u, after.erase("lauf/E")) << what;
    after.erase("lauf/LPT1");
    EXPECT_EQ(before, after) << what;
  }
  EXPECT_GT(refused, 0);

  if (threads != nullptr) ::setenv("OPENBLAS_NUM_THREADS", threads_before.c_str(), 1);
  else ::unsetenv("OPENBLAS_NUM_THREADS");
}

}  // namespace
