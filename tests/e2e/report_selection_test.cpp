// The report selection end to end (--bericht=extremwerte, --bericht-knoten, --bericht-elemente):
// on each bundled deck that prints every table, in the legacy mode and on both solvers of the
// large mode, a selected run leaves the whole run's console, standard error, status and files,
// its report apart; the report is the whole run's with the table lines of what is not selected
// left out, and the extremes are those of the run's full-precision export.
#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "support/workspace.hpp"

using testing_support::source_file;
using testing_support::Workspace;

namespace {

struct Outcome {
  e2e::Finished run;
  std::map<std::string, std::string> files;
};

// A run of the deck in a fresh folder with the options, the deck's names last.
Outcome run_deck(const std::string& deck, std::vector<std::string> options) {
  Workspace ws;
  ws.write("deck.bef", source_file("examples/" + deck + ".bef"));
  ws.write("deck.str", source_file("examples/" + deck + ".str"));
  options.emplace_back("deck.bef");
  options.emplace_back("deck.str");
  Outcome o;
  o.run = e2e::run({options, ""});
  o.files = e2e::folder_map(ws.path());
  return o;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The first whole number of a text, 0 when there is none.
int first_number(const std::string& text) {
  std::smatch m;
  return std::regex_search(text, m, std::regex("\\d+")) ? std::stoi(m[0]) : 0;
}

bool blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// The whole report's lines as a selection keeps them, seen from the report's layout: in the
// displacement table (after the names of the freedoms) a node's line; in the element table
// (after " ELEMENT ") an element's block, from the line that names it to the next element's,
// up to the reactions' heading or the next banner; in the reaction table (after "KNOTEN") a
// support's line, its node after the overprint. The node tables end at their empty line. Extremes replace a table's lines where its kind has no list.
std::vector<std::string> selected(const std::vector<std::string>& whole, bool extremes,
                                  const std::set<int>* nodes, const std::set<int>* elements) {
  enum class Table { None, Names, Nodes, Elements, Reactions };
  Table table = Table::None;
  const auto shows = [&](const std::set<int>* list, int n) {
    return list ? list->count(n) > 0 : !extremes;
  };
  std::vector<std::string> kept;
  bool element_shown = false;
  bool dropped_empty = false;  // the line before was empty and left out
  for (const std::string& line : whole) {
    bool keep = true;
    const bool ends_elements = line.find("AUFLAGERREAKTIONEN") != std::string::npos ||
                               line.find("*ERGEBNISSE LASTFALL") != std::string::npos;
    if (table == Table::Names) {
      if (!line.empty()) table = Table::Nodes;  // the names' line; an empty line before it
    } else if (table == Table::Elements && ends_elements) {
      table = Table::None;
      if (dropped_empty) kept.emplace_back();  // the empty line above the next heading
    } else if (table == Table::Elements) {
      // A space beam's lines have empty ones between them: an element's block runs to the next.
      if (!blank(line.substr(0, std::min<std::size_t>(line.size(), 9))))
        element_shown = shows(elements, first_number(line));
      keep = element_shown;
    } else if (line.empty()) {
      table = Table::None;
    } else if (table == Table::Nodes) {
      keep = shows(nodes, first_number(line));
    } else if (table == Table::Reactions) {
      keep = shows(nodes, first_number(line.substr(line.find('\r') + 1)));
    } else if (line.rfind("KNOTEN                    VERSCHIEBUNGEN", 0) == 0) {
      table = Table::Names;
    } else if (line == " ELEMENT ") {
      table = Table::Elements;
      element_shown = true;  // a heading of the table before its first element
    } else if (line == "KNOTEN") {
      table = Table::Reactions;
    }
    if (keep) kept.push_back(line);
    dropped_empty = !keep && line.empty();
  }
  return kept;
}

// The report without its extremes blocks (the heading, the lines up to the block's empty line).
std::vector<std::string> without_extremes(const std::vector<std::string>& report) {
  std::vector<std::string> kept;
  bool in_block = false;
  for (std::size_t i = 0; i < report.size(); ++i) {
    if (report[i].rfind(" EXTREMWERTE", 0) == 0) {
      in_block = true;
      if (!kept.empty() && kept.back().empty()) kept.pop_back();  // its 1H0's empty line
      continue;
    }
    if (in_block && !report[i].empty()) continue;
    in_block = false;
    kept.push_back(report[i]);
  }
  return kept;
}

const std::vector<std::vector<std::string>> MODES = {
    {}, {"--ohne-grenzen", "--loeser=band"}, {"--ohne-grenzen", "--loeser=cholmod"}};
const char* const DECKS[] = {"rahmen", "fachwerk", "scheibe", "raumrahm", "raumfach"};

std::vector<std::string> with(std::vector<std::string> mode,
                              std::initializer_list<std::string> more) {
  mode.insert(mode.end(), more);
  return mode;
}

// The selected run leaves what the whole run leaves, the report apart.
void expect_same_run_apart_from_the_report(const Outcome& whole, const Outcome& part) {
  EXPECT_EQ(0, part.run.status) << part.run.err;
  EXPECT_EQ(whole.run.status, part.run.status);
  EXPECT_EQ(whole.run.out, part.run.out);
  EXPECT_EQ(whole.run.err, part.run.err);
  std::map<std::string, std::string> a = whole.files;
  std::map<std::string, std::string> b = part.files;
  ASSERT_EQ(1u, a.erase("LPT1"));
  ASSERT_EQ(1u, b.erase("LPT1"));
  EXPECT_EQ(a, b);  // the inputs, P and every export file
}

TEST(ReportSelection, ListsLeaveOutTheLinesOfTheNodesAndElementsNotListed) {
  struct Lists {
    const char* nodes;  // nullptr: no list
    const char* elements;
    std::set<int> node_set, element_set;
  };
  const Lists cases[] = {
      {"2,4", nullptr, {2, 4}, {}},
      {nullptr, "1,3-4", {}, {1, 3, 4}},
      {"3,1-2,3", "2,2,99", {1, 2, 3}, {2, 99}},
      {"100000-100002", "5000", {100000, 100001, 100002}, {5000}},  // none of the deck's
  };
  for (const char* deck : DECKS) {
    for (const auto& mode : MODES) {
      const Outcome whole = run_deck(deck, with(mode, {"--csv=x"}));
      ASSERT_EQ(0, whole.run.status) << deck << whole.run.err;
      for (const Lists& c : cases) {
        std::vector<std::string> options = with(mode, {"--csv=x"});
        if (c.nodes) options.push_back(std::string("--bericht-knoten=") + c.nodes);
        if (c.elements) options.push_back(std::string("--bericht-elemente=") + c.elements);
        const Outcome part = run_deck(deck, options);
        SCOPED_TRACE(std::string(deck) + " " + (mode.empty() ? "legacy" : mode.back()) + " " +
                     (c.nodes ? c.nodes : "-") + " " + (c.elements ? c.elements : "-"));
        expect_same_run_apart_from_the_report(whole, part);
        const auto expected =
            selected(lines_of(whole.files.at("LPT1")), false, c.nodes ? &c.node_set : nullptr,
                     c.elements ? &c.element_set : nullptr);
        EXPECT_EQ(expected, lines_of(part.files.at("LPT1")));
        EXPECT_LT(expected.size(), lines_of(whole.files.at("LPT1")).size());
      }
    }
  }
}

// A table of the export: its rows as fields, the header first.
std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : lines_of(text)) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
    rows.push_back(fields);
  }
  return rows;
}

struct Extreme {
  double max = 0.0, min = 0.0;
  int max_at = 0, min_at = 0;
};
using Extremes = std::map<std::pair<int, std::string>, Extreme>;  // by load case and name

void take(Extremes& e, int lc, const std::string& name, double value, int at) {
  auto [it, fresh] = e.try_emplace({lc, name}, Extreme{value, value, at, at});
  if (fresh) return;
  if (value > it->second.max) it->second.max = value, it->second.max_at = at;
  if (value < it->second.min) it->second.min = value, it->second.min_at = at;
}

// The extremes of the export: displacements by freedom, element values by name, reactions by
// freedom, each with the first node or element of the table's order where it occurs.
std::map<std::string, Extremes> export_extremes(const std::map<std::string, std::string>& files) {
  std::map<std::string, Extremes> e;
  const auto u = csv_rows(files.at("x-verschiebungen.csv"));
  for (std::size_t r = 1; r < u.size(); ++r)
    for (std::size_t k = 2; k < u[r].size(); ++k)
      take(e["KNOTEN"], std::stoi(u[r][0]), u[0][k], std::stod(u[r][k]), std::stoi(u[r][1]));
  const auto el = csv_rows(files.at("x-elemente.csv"));
  for (std::size_t r = 1; r < el.size(); ++r)
    take(e["ELEMENT"], std::stoi(el[r][0]), el[r][4], std::stod(el[r][5]), std::stoi(el[r][1]));
  const auto re = csv_rows(files.at("x-reaktionen.csv"));
  for (std::size_t r = 1; r < re.size(); ++r)
    take(e["REAKTION"], std::stoi(re[r][0]), re[r][2], std::stod(re[r][3]), std::stoi(re[r][1]));
  return e;
}

// The extremes blocks of a report, in the order of the tables, by load case and name.
std::map<std::string, Extremes> report_extremes(const std::vector<std::string>& report) {
  static const std::regex line(
      R"( +(\S+) +(\S+) (KNOTEN|ELEMENT) +(\d+) +(\S+) (KNOTEN|ELEMENT) +(\d+))");
  std::map<std::string, Extremes> e;
  int lc = 0;
  int blocks = 0;  // of the load case: displacements, elements, reactions
  bool in_block = false;
  for (const std::string& l : report) {
    std::smatch m;
    if (l.find("*ERGEBNISSE LASTFALL") != std::string::npos) lc = first_number(l), blocks = 0;
    if (l.rfind(" EXTREMWERTE", 0) == 0) {
      in_block = true;
      ++blocks;
    } else if (l.empty()) {
      in_block = false;
    } else if (in_block && std::regex_match(l, m, line)) {
      const char* table = blocks == 1 ? "KNOTEN" : m[3] == "ELEMENT" ? "ELEMENT" : "REAKTION";
      const auto printed = [&](int i) {
        std::string v = m[i].str();  // E11.5 prints "-.12345E+01" for -0.12345E+01
        v.insert(v[0] == '-' ? 1 : 0, "0");
        return std::stod(v);
      };
      e[table][{lc, m[1]}] = {printed(2), printed(5), std::stoi(m[4]), std::stoi(m[7])};
    } else if (in_block) {
      ADD_FAILURE() << "not an extremes line: " << l;
    }
  }
  return e;
}

TEST(ReportSelection, ExtremesAreTheLargestAndSmallestOfTheExportWithTheirNumbers) {
  for (const char* deck : DECKS) {
    for (const auto& mode : MODES) {
      SCOPED_TRACE(std::string(deck) + " " + (mode.empty() ? "legacy" : mode.back()));
      const Outcome whole = run_deck(deck, with(mode, {"--csv=x"}));
      const Outcome part = run_deck(deck, with(mode, {"--csv=x", "--bericht=extremwerte"}));
      expect_same_run_apart_from_the_report(whole, part);
      const auto report = lines_of(part.files.at("LPT1"));
      // Without its extremes, the report is the whole one without the tables' lines.
      EXPECT_EQ(selected(lines_of(whole.files.at("LPT1")), true, nullptr, nullptr),
                without_extremes(report));
      const auto expected = export_extremes(whole.files);
      const auto printed = report_extremes(report);
      ASSERT_EQ(3u, printed.size());
      for (const auto& [table, values] : expected) {
        ASSERT_EQ(values.size(), printed.at(table).size()) << table;
        for (const auto& [key, x] : values) {
          SCOPED_TRACE(table + " LF " + std::to_string(key.first) + " " + key.second);
          const Extreme& p = printed.at(table).at(key);
          // E11.5: five digits, so at most half a unit of the fifth, 5e-5 of the value.
          EXPECT_NEAR(x.max, p.max, 5e-5 * std::abs(x.max) + 1e-300);
          EXPECT_NEAR(x.min, p.min, 5e-5 * std::abs(x.min) + 1e-300);
          EXPECT_EQ(x.max_at, p.max_at);
          EXPECT_EQ(x.min_at, p.min_at);
        }
      }
    }
  }
}

TEST(ReportSelection, ExtremesWithAListKeepTheListedLinesAndCloseEachTable) {
  for (const auto& mode : MODES) {
    const Outcome whole = run_deck("rahmen", with(mode, {"--csv=x"}));
    const Outcome part =
        run_deck("rahmen", with(mode, {"--csv=x", "--bericht=extremwerte", "--bericht-knoten=3"}));
    expect_same_run_apart_from_the_report(whole, part);
    const std::set<int> nodes{3};
    EXPECT_EQ(selected(lines_of(whole.files.at("LPT1")), true, &nodes, nullptr),
              without_extremes(lines_of(part.files.at("LPT1"))));
    EXPECT_EQ(export_extremes(whole.files).size(),
              report_extremes(lines_of(part.files.at("LPT1"))).size());
  }
}

}  // namespace
