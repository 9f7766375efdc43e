// Loads on elements, end to end: tragwerk --csv runs a deck with STLA, EIGE, VERS or springs in a
// fresh folder, and tragwerk-auswertung with the deck beside its export balances every load case
// and combination; a reaction changed by a thousandth does not balance; a combination equals the
// same loads run as a load case of their own, section forces and reactions with their fixed-end
// parts. Every run checks the folder, standard output and error and the status.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "in_process/deck_writer.hpp"
#include "support/deck.hpp"
#include "support/workspace.hpp"

namespace {

using testing_support::Deck;
using testing_support::DeckElementLoad;
using testing_support::ProgramRun;
using testing_support::source_file;
using testing_support::Workspace;

const std::vector<std::string> TABLES{"x-elemente.csv", "x-knoten.csv", "x-lasten.csv",
                                      "x-reaktionen.csv", "x-verschiebungen.csv"};

ProgramRun auswertung(const std::vector<std::string>& args) {
  return testing_support::run_binary(TRAGWERK_AUSWERTUNG_BINARY, args);
}

std::map<std::string, std::string> folder(const Workspace& ws) {
  return testing_support::tree_map(ws.path());
}

// A plane frame: two columns, a girder and a bar across; loads of every kind in load case 1,
// wind and the bar's self-weight in load case 2.
Deck plane_frame() {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9.0, 4.0};
  d.names = {"UX", "UY", "RZ"};
  d.nodes = {{1, {0, 0, 0}}, {2, {0, 400, 0}}, {3, {600, 400, 0}}, {4, {600, 0, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}, {3, 1, {3, 4}}, {4, 2, {1, 3}}};
  d.references = {{1, {9, 21000, 53.8, 8356, 0, 0, 0}}, {2, {4, 21000, 10, 0, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}, {4, {{"UX", 0.0}, {"UY", 0.0}}}};
  d.loads = {{2, 1, {3, 0, 0}}, {3, 2, {0, -5, 0}}};
  d.element_loads = {{2, 1, "GL", "LY", {-0.3}},
                     {2, 1, "EF", "GY", {-20, 150}},
                     {2, 1, "EM", "LZ", {400, 450}},
                     {1, 1, "TR", "GX", {0.01, 0.03, 50, 300}},
                     {4, 1, "TE", "", {1.2e-5, 30}},
                     {3, 2, "GL", "GX", {-0.02}},
                     {2, 2, "TE", "LY", {1.2e-5, 0, 20, 30}}};
  return d;
}

// A space frame: a column and a girder, loads along and about local and global axes.
Deck space_frame() {
  Deck d = testing_support::two_beam_space_frame();
  d.loads = {{3, 1, {0, 0, -2, 0, 0, 0}}, {3, 2, {1, 0, 0, 0, 0, 0}}};
  d.element_loads = {{2, 1, "GL", "GZ", {-0.2}},
                     {2, 1, "GL", "LY", {0.05, 0, 200}},
                     {1, 1, "EF", "GY", {3, 100}},
                     {2, 2, "EM", "LX", {50, 100}},
                     {1, 2, "TR", "LZ", {0.1, 0.0}}};
  return d;
}

// Two triangles of a plate under their self-weight and a nodal load.
Deck plate() {
  Deck d;
  d.type_codes = {1.0};
  d.nodes = {{1, {0, 0, 0}}, {2, {2, 0, 0}}, {3, {2, 1, 0}}, {4, {0, 1, 0}}};
  d.elements = {{1, 1, {1, 2, 3}}, {2, 1, {1, 3, 4}}};
  d.references = {{1, {1, 0.2, 30000, 0.2, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {4, {{"UX", 0.0}, {"UY", 0.0}}}};
  d.loads = {{2, 1, {0, -1}}, {3, 2, {0.5, 0}}};
  return d;
}

// A propped beam whose prop settles in load case 2 (VERS), with a nodal load in each case.
Deck propped() {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9.0};
  d.names = {"UX", "UY", "RZ"};
  d.nodes = {{1, {0, 0, 0}}, {2, {300, 0, 0}}, {3, {600, 0, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}};
  d.references = {{1, {9, 21000, 53.8, 8356, 0, 0, 0}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}, {3, {{"UY", 0.0}}}};
  d.loads = {{2, 1, {0, -10, 0}}, {2, 2, {0, -10, 0}}};
  d.element_loads = {{1, 2, "GL", "GY", {-0.1}}};
  return d;
}

// An EIGE record and a VERS entry of one slot in their fixed columns.
std::string eige(bool last, int LF, int IREF, double gamma, std::array<double, 3> g) {
  std::string s = std::string(last ? "*" : " ") + deck_writer::integer_field(LF, 4) +
                  deck_writer::integer_field(IREF, 5) + deck_writer::real_field(gamma);
  for (const double c : g) s += deck_writer::real_field(c);
  return s + "\n";
}
std::string vers(int node, int LF, const std::string& name, double value) {
  return "*" + deck_writer::integer_field(node, 4) + deck_writer::integer_field(LF, 5) + name +
         "        " + deck_writer::real_field(value) + "\n";
}
constexpr double GAMMA = 7.85e-5;

// The structure file with blocks put before its ENDE line.
std::string with_blocks(const std::string& structure, const std::string& blocks) {
  std::string s = structure;
  s.insert(s.rfind("ENDE"), blocks);
  return s;
}

struct Subject {
  const char* name;
  std::string commands, structure;
  bool element_loads;  // the export alone does not balance
};

std::vector<Subject> subjects() {
  const Deck frame = plane_frame(), space = space_frame(), triangles = plate(), beam = propped();
  return {
      {"stockwerk", source_file("examples/stockwerk.bef"), source_file("examples/stockwerk.str"),
       true},
      {"gelenk", source_file("examples/gelenk.bef"), source_file("examples/gelenk.str"), false},
      {"EbenerRahmen", frame.command_file("NJJJJN"),
       with_blocks(frame.structure_file(), "EIGE\n" + eige(false, 1, 0, GAMMA, {0, -1, 0}) +
                                               eige(true, 2, 2, GAMMA, {0, -1, 0})),
       true},
      {"Raumrahmen", space.command_file("NJJJJN"),
       with_blocks(space.structure_file(), "EIGE\n" + eige(true, 2, 0, GAMMA, {1, 0, -1})), true},
      {"Scheibe", triangles.command_file("NJJJJN"),
       with_blocks(triangles.structure_file(), "EIGE\n" + eige(true, 1, 0, 25e-3, {0, -1, 0})),
       true},
      {"Setzung", beam.command_file("NJJJJN"),
       with_blocks(beam.structure_file(), "VERS\n" + vers(3, 2, "UY", -2.0)), true},
  };
}

// The relative residual of every row of the equilibrium table, by case.
std::map<std::string, double> residuals(const std::string& out) {
  std::map<std::string, double> rest;
  std::istringstream in(out);
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  while (std::getline(in, line) && !line.empty()) {
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string x; fields >> x;) f.push_back(x);
    if (f.back() == "GROSS") f.resize(f.size() - 2);
    rest[f.front()] = std::strtod(f.back().c_str(), nullptr);
  }
  return rest;
}

// The folder after tragwerk --csv x B S: B, S, LPT1 and the export.
std::map<std::string, std::string> solved(const Workspace& ws, const Subject& s) {
  ws.write("B", s.commands);
  ws.write("S", s.structure);
  const ProgramRun run = testing_support::run_binary(TRAGWERK_BINARY, {"--csv", "x", "B", "S"});
  EXPECT_EQ(0, run.status) << s.name << run.err;
  EXPECT_EQ("", run.err) << s.name;
  auto files = folder(ws);
  for (const std::string& t : TABLES) EXPECT_EQ(1u, files.count(t)) << s.name << t;
  return files;
}

TEST(AuswertungElementLoads, EveryDeckBalancesWithItsDeckAndATamperedReactionDoesNot) {
  for (const Subject& s : subjects()) {
    Workspace ws;
    const auto before = solved(ws, s);
    const ProgramRun r = auswertung({"x", "B", "S", "--kombination", "K = 1.35*LF1 + 1.5*LF2"});
    EXPECT_EQ(0, r.status) << s.name << r.err;
    EXPECT_EQ("", r.err) << s.name;
    const auto rest = residuals(r.out);
    for (const char* c : {"LF1", "LF2", "K"}) EXPECT_EQ(1u, rest.count(c)) << s.name << c;
    for (const auto& [name, v] : rest) EXPECT_LE(v, 1e-9) << s.name << " " << name;
    EXPECT_EQ(before, folder(ws)) << s.name;

    // The export alone balances too: its table of the equivalent loads holds the loads on
    // elements (a structure without them has none); so does the combinations' own export.
    EXPECT_EQ(s.element_loads, before.count("x-ersatzlasten.csv") == 1) << s.name;
    const ProgramRun alone =
        auswertung({"x", "--kombination", "K = 1.35*LF1 + 1.5*LF2", "--export", "k"});
    EXPECT_EQ(0, alone.status) << s.name << alone.err;
    EXPECT_EQ("", alone.err) << s.name;
    EXPECT_EQ(residuals(r.out), residuals(alone.out)) << s.name;
    const ProgramRun set = auswertung({"k"});
    EXPECT_EQ(0, set.status) << s.name << set.err;
    EXPECT_EQ("", set.err) << s.name;
    EXPECT_EQ(1u, residuals(set.out).size()) << s.name;
    for (const auto& [name, v] : residuals(set.out)) EXPECT_LE(v, 1e-9) << s.name << " " << name;
    for (const char* t : {"knoten", "lasten", "verschiebungen", "elemente", "reaktionen",
                          "ersatzlasten", "schnittgroessen"})
      std::filesystem::remove(std::string("k-") + t + ".csv");
    EXPECT_EQ(before, folder(ws)) << s.name;

    // Without that table the cases that have loads on elements do not balance, and the line
    // says what helps.
    if (s.element_loads) {
      std::filesystem::rename("x-ersatzlasten.csv", "y-ersatzlasten.csv");
      const ProgramRun without = auswertung({"x"});
      std::filesystem::rename("y-ersatzlasten.csv", "x-ersatzlasten.csv");
      EXPECT_EQ(1, without.status) << s.name;
      EXPECT_NE(std::string::npos,
                without.err.find(" der Lasten (Toleranz 1e-09); Lasten auf Elementen zählen nur "
                                 "mit BEFEHLSDATEI STRUKTURDATEI\n"))
          << s.name << without.err;
    }

    // The first reaction of load case 2 larger by a thousandth of the case's largest: that
    // case and K fail, LF1 not.
    std::string reactions = before.at("x-reaktionen.csv");
    double largest = 0.0;
    for (std::size_t at = reactions.find("\n2,"); at != std::string::npos;
         at = reactions.find("\n2,", at + 1))
      largest = std::max(
          largest, std::abs(std::strtod(
                       reactions.c_str() + reactions.rfind(',', reactions.find('\n', at + 1)) + 1,
                       nullptr)));
    const std::size_t row = reactions.find("\n2,") + 1;
    const std::size_t end = reactions.find('\n', row);
    const std::size_t value = reactions.rfind(',', end) + 1;
    const double v = std::strtod(reactions.substr(value, end - value).c_str(), nullptr);
    char changed[40];
    std::snprintf(changed, sizeof changed, "%.17g", v + 1e-3 * largest);
    reactions.replace(value, end - value, changed);
    ws.write("x-reaktionen.csv", reactions);
    const ProgramRun t = auswertung({"x", "B", "S", "--kombination", "K = 1.35*LF1 + 1.5*LF2"});
    EXPECT_EQ(1, t.status) << s.name;
    std::istringstream lines(t.err);
    std::vector<std::string> err;
    for (std::string l; std::getline(lines, l);) err.push_back(l.substr(0, l.find(": Rest")));
    EXPECT_EQ((std::vector<std::string>{"tragwerk-auswertung: LF2 nicht im Gleichgewicht",
                                        "tragwerk-auswertung: K nicht im Gleichgewicht"}),
              err)
        << s.name << t.err;
    EXPECT_LE(residuals(t.out).at("LF1"), 1e-9) << s.name;
  }
}

// The loads of LF1 and LF2 with the factors 1.35 and 1.5 as load case 3 of the deck: the
// combination K has its displacements, section forces and reactions.
TEST(AuswertungElementLoads, ACombinationIsItsLoadsRunAsOneLoadCase) {
  Deck d = plane_frame();
  std::vector<DeckElementLoad> combined;
  for (DeckElementLoad l : d.element_loads) {
    const double f = l.load_case == 1 ? 1.35 : 1.5;
    l.load_case = 3;
    // A line load, force or moment scales its first (and a trapezoid its second) value; a
    // temperature its differences.
    if (l.kind == "TE") {
      for (std::size_t i = 1; i < l.values.size() && i < 3; ++i) l.values[i] *= f;
    } else {
      l.values[0] *= f;
      if (l.kind == "TR") l.values[1] *= f;
    }
    combined.push_back(l);
  }
  d.element_loads.insert(d.element_loads.end(), combined.begin(), combined.end());
  d.loads.push_back({2, 3, {1.35 * 3, 0, 0}});
  d.loads.push_back({3, 3, {0, 1.5 * -5, 0}});
  const std::string structure = with_blocks(
      d.structure_file(),
      "EIGE\n" + eige(false, 1, 0, GAMMA, {0, -1, 0}) + eige(false, 2, 2, GAMMA, {0, -1, 0}) +
          eige(false, 3, 0, 1.35 * GAMMA, {0, -1, 0}) + eige(true, 3, 2, 1.5 * GAMMA, {0, -1, 0}));
  Workspace ws;
  const auto before = solved(ws, {"Kombination", d.command_file("NJJJJN"), structure, true});
  const ProgramRun r = auswertung({"x", "B", "S", "--kombination", "K = 1.35*LF1 + 1.5*LF2",
                                   "--csv", "k.csv", "--export", "k"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  auto after = folder(ws);
  const std::string csv = after.at("k.csv");
  const std::string stations = after["k-schnittgroessen.csv"];
  after.erase("k.csv");
  for (const char* t : {"knoten", "lasten", "verschiebungen", "elemente", "reaktionen",
                        "ersatzlasten", "schnittgroessen"})
    EXPECT_EQ(1u, after.erase(std::string("k-") + t + ".csv")) << t;
  EXPECT_EQ(before, after);

  // The rows of load case 3 of the export against K's of the evaluation, by table and key.
  const auto fields = [](const std::string& line) {
    std::vector<std::string> f;
    std::istringstream s(line);
    for (std::string x; std::getline(s, x, ',');) f.push_back(x);
    return f;
  };
  const auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  std::map<std::string, double> k;
  for (const std::string& line : lines(csv)) {
    const auto f = fields(line);
    if (f.size() != 7 || f[1] != "K") continue;
    k[f[0] + "," + f[2] + "," + f[3] + "," + f[4] + "," + f[5]] =
        std::strtod(f[6].c_str(), nullptr);
  }
  std::map<std::string, double> direct;
  for (const std::string& line : lines(before.at("x-elemente.csv")))
    if (const auto f = fields(line); f[0] == "3")
      direct["ELEMENT," + f[1] + "," + f[2] + "," + f[3] + "," + f[4]] =
          std::strtod(f[5].c_str(), nullptr);
  for (const std::string& line : lines(before.at("x-reaktionen.csv")))
    if (const auto f = fields(line); f[0] == "3")
      direct["REAKTION,,," + f[1] + "," + f[2]] = std::strtod(f[3].c_str(), nullptr);
  const std::vector<std::string> u = lines(before.at("x-verschiebungen.csv"));
  const std::vector<std::string> dofs = fields(u.front());
  for (const std::string& line : u)
    if (const auto f = fields(line); f[0] == "3")
      for (std::size_t i = 2; i < f.size(); ++i)
        direct["VERSCHIEBUNG,,," + f[1] + "," + dofs[i]] = std::strtod(f[i].c_str(), nullptr);
  ASSERT_EQ(3u * 2 * 3 + 2 + 5 + 4 * 3, direct.size());  // beams, bar, reactions, nodes
  for (const auto& [key, v] : direct) {
    ASSERT_EQ(1u, k.count(key)) << key;
    double largest = 0.0;  // of the same table and quantity
    for (const auto& [other, w] : direct)
      if (other.substr(0, other.find(',')) == key.substr(0, key.find(',')) &&
          other.substr(other.rfind(',')) == key.substr(key.rfind(',')))
        largest = std::max(largest, std::abs(w));
    EXPECT_NEAR(v, k.at(key), 1e-9 * largest) << key;
  }

  // The section forces along the loaded beams, K as load case 4 of its export: each of its rows
  // is the row of load case 3 at the same X (the same side of a single load), every loaded
  // beam at its tenths at least (the combined loads' own extremes are load case 3's alone).
  std::map<std::string, std::vector<std::vector<double>>> by_place;  // "element,x" -> rows
  const auto numbers = [&](const std::string& line) {
    std::vector<double> v;
    for (const std::string& f : fields(line)) v.push_back(std::strtod(f.c_str(), nullptr));
    return v;
  };
  std::vector<double> largest(6, 0.0);
  for (const std::string& line : lines(before.at("x-schnittgroessen.csv")))
    if (const auto f = fields(line); f[0] == "3") {
      by_place[f[1] + "," + f[2]].push_back(numbers(line));
      for (std::size_t j = 3; j < f.size(); ++j)
        largest[j - 3] = std::max(largest[j - 3], std::abs(numbers(line)[j]));
    }
  std::map<std::string, int> seen;
  std::map<std::string, int> per_element;
  const std::vector<std::string> mine = lines(stations);
  ASSERT_EQ("LASTFALL,ELEMENT,X,N,Q,M", mine.front());
  for (std::size_t i = 1; i < mine.size(); ++i) {
    const auto f = fields(mine[i]);
    ASSERT_EQ("4", f[0]);
    const std::string place = f[1] + "," + f[2];
    ASSERT_EQ(1u, by_place.count(place)) << mine[i];
    const auto& theirs = by_place.at(place);
    const std::vector<double>& row =
        theirs[std::min<std::size_t>(static_cast<std::size_t>(seen[place]++), theirs.size() - 1)];
    for (std::size_t j = 3; j < f.size(); ++j)
      EXPECT_NEAR(row[j], numbers(mine[i])[j], 1e-9 * largest[j - 3]) << mine[i];
    ++per_element[f[1]];
  }
  EXPECT_EQ(3u, per_element.size());  // the beams 1, 2, 3; the bar has none
  for (const auto& [element, n] : per_element) EXPECT_LE(11, n) << element;
}

// The deck must be the export's and readable: each fault its line and status, nothing written.
TEST(AuswertungElementLoads, ADeckThatIsNotTheExportsIsRefused) {
  const Subject s = subjects()[2];
  Deck moved = plane_frame();
  moved.nodes[2].x[0] = 601;
  Deck other_loads = plane_frame();
  other_loads.loads[0].components[0] = 4;
  struct Row {
    std::string structure;
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::vector<Row> rows{
      {moved.structure_file(),
       {"x", "B", "T"},
       1,
       "tragwerk-auswertung: der Export gehört nicht zur Eingabe T: Knoten 3 liegt in der "
       "Eingabe anders\n"},
      {other_loads.structure_file(),
       {"x", "B", "T"},
       1,
       "tragwerk-auswertung: der Export gehört nicht zur Eingabe T: die Knotenlasten von "
       "Lastfall 1 sind andere\n"},
      {"", {"x", "B", "fehlt"}, 2, "tragwerk-auswertung: Strukturdatei \"fehlt\": besteht nicht\n"},
      {"",
       {"x", "B"},
       2,
       "tragwerk-auswertung: zum Stamm \"x\" die Befehlsdatei und die Strukturdatei angeben, nur "
       "\"B\" angegeben\nHilfe: tragwerk-auswertung --help\n"},
      {"",
       {"x", "--ohne-grenzen"},
       2,
       "tragwerk-auswertung: --ohne-grenzen gilt nur mit BEFEHLSDATEI STRUKTURDATEI\n"
       "Hilfe: tragwerk-auswertung --help\n"},
  };
  for (const Row& row : rows) {
    Workspace ws;
    solved(ws, s);
    if (!row.structure.empty()) ws.write("T", row.structure);
    const auto before = folder(ws);
    const ProgramRun r = auswertung(row.args);
    EXPECT_EQ(row.status, r.status) << row.err;
    EXPECT_EQ(row.err, r.err);
    EXPECT_EQ("", r.out);
    EXPECT_EQ(before, folder(ws));
  }
  // A deck with an input fault: the reader's messages, then the line.
  Workspace ws;
  solved(ws, s);
  ws.write("T",
           with_blocks(plane_frame().structure_file(), "STLA\n*   9    1  GL  LY      -0.30\n"));
  const auto before = folder(ws);
  const ProgramRun r = auswertung({"x", "B", "T"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_NE(std::string::npos, r.err.find("FEHLER"));
  EXPECT_EQ(r.err.size() - std::string("tragwerk-auswertung: die Eingabe T hat Fehler (Meldungen "
                                       "oben)\n")
                               .size(),
            r.err.find("tragwerk-auswertung: die Eingabe T hat Fehler (Meldungen oben)\n"))
      << r.err;
  EXPECT_EQ(before, folder(ws));
}

}  // namespace

namespace {

// The section forces along the beams belong to beams of the element table.
TEST(AuswertungElementLoads, SectionForcesAlongAnElementThatIsNoBeamAreRefused) {
  for (const std::string element : {"4", "9"}) {  // the bar, an element the deck has not
    Workspace ws;
    solved(ws, subjects()[2]);
    ws.write("x-schnittgroessen.csv",
             ws.read("x-schnittgroessen.csv") + "1," + element + ",0,1,2,3\n");
    const std::string stations = ws.read("x-schnittgroessen.csv");
    const auto line = std::count(stations.begin(), stations.end(), '\n');
    const auto before = folder(ws);
    const ProgramRun r = auswertung({"x"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("", r.out);
    EXPECT_EQ("tragwerk-auswertung: x-schnittgroessen.csv, Zeile " + std::to_string(line) +
                  ": Element " + element + " ist kein Balken der Elementtabelle\n",
              r.err);
    EXPECT_EQ(before, folder(ws));
  }
}

// The table of equivalent loads is taken only whole and as the program writes it.
TEST(AuswertungElementLoads, ATableOfEquivalentLoadsThatIsNotWholeIsRefused) {
  const Subject s = subjects()[2];
  struct Row {
    std::function<std::string(const std::string&)> spoil;
    std::string err;
  };
  const std::vector<Row> rows{
      {[](const std::string& t) { return "LASTFALL,ELEMENT,UX,UY,RZ" + t.substr(t.find('\n')); },
       "tragwerk-auswertung: x-ersatzlasten.csv, Zeile 1: Kopfzeile \"LASTFALL,ELEMENT,UX,UY,RZ\" "
       "statt \"LASTFALL,ELEMENT,KNOTEN,UX,UY,RZ\"\n"},
      {[](const std::string& t) { return t.substr(0, t.size() - 1); },
       "die Zeile endet ohne Zeilenende, die Tabelle ist unvollständig\n"},
      {[](const std::string& t) { return t + "1,2,9,0,0,0\n"; },
       "Knoten 9 hat keine Koordinaten\n"},
  };
  for (const Row& row : rows) {
    Workspace ws;
    solved(ws, s);
    ws.write("x-ersatzlasten.csv", row.spoil(ws.read("x-ersatzlasten.csv")));
    const auto before = folder(ws);
    const ProgramRun r = auswertung({"x"});
    EXPECT_EQ(1, r.status) << row.err;
    EXPECT_EQ("", r.out);
    EXPECT_EQ(row.err, r.err.substr(r.err.size() - std::min(r.err.size(), row.err.size())));
    EXPECT_EQ(0u, r.err.find("tragwerk-auswertung: x-ersatzlasten.csv, Zeile ")) << r.err;
    EXPECT_EQ(before, folder(ws));
  }
}

}  // namespace
