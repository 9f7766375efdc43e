// The export options end to end: the built tragwerk in a fresh folder with --csv and --vtk
// beside the unchanged report; every file of the folder, the console, standard error and the
// status checked. The values against VTK's reader and the report's digits: vtk_readback.py.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/workspace.hpp"

using testing_support::run_binary;
using testing_support::source_file;
using testing_support::Workspace;

namespace {

std::map<std::string, std::string> files_of(const Workspace& ws) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(ws.path())) {
    const std::string name = entry.path().filename().string();
    files[name] = ws.read(name);
  }
  return files;
}

std::set<std::string> names_of(const Workspace& ws) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : files_of(ws)) names.insert(name);
  return names;
}

std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> row;
    std::istringstream fields(line);
    for (std::string f; std::getline(fields, f, ',');) row.push_back(f);
    if (!line.empty() && line.back() == ',') row.emplace_back();
    rows.push_back(row);
  }
  return rows;
}

// The load cases of the report, from the banners.
std::vector<int> load_cases(const std::string& report) {
  std::vector<int> cases;
  const std::regex banner(R"(\*ERGEBNISSE LASTFALL\s*(\d+)\*)");
  for (std::sregex_iterator m(report.begin(), report.end(), banner), end; m != end; ++m)
    cases.push_back(std::stoi((*m)[1]));
  return cases;
}

// Whether this build writes VTK files (without tinyxml2 it refuses --vtk).
bool vtk_built() {
  static const bool built = [] {
    Workspace ws;
    return run_binary(TRAGWERK_BINARY, {"--vtk", "x", "--version"}).status == 0;
  }();
  return built;
}

void put_deck(const Workspace& ws, const std::string& name, const std::string& commands = "") {
  ws.write(name + ".bef", commands.empty() ? source_file("examples/" + name + ".bef") : commands);
  ws.write(name + ".str", source_file("examples/" + name + ".str"));
}

class ExportDeck : public ::testing::TestWithParam<const char*> {};

TEST_P(ExportDeck, WritesEveryTableBesideTheUnchangedReport) {
  const std::string name = GetParam();
  const std::string dir = "tests/decks/" + name + "/";
  const bool vtk = vtk_built();
  Workspace ws;
  put_deck(ws, name);
  // The names on the console, as the dialog asks for them: the console as the reviewed one.
  std::vector<std::string> args{"--csv", "x"};
  if (vtk) args.insert(args.end(), {"--vtk", "x"});
  const auto run = run_binary(TRAGWERK_BINARY, args, name + ".bef\n" + name + ".str\n");

  EXPECT_EQ(0, run.status);
  EXPECT_EQ("", run.err);
  EXPECT_EQ(source_file(dir + "console"), run.out);
  EXPECT_EQ(source_file(dir + "LPT1"), ws.read("LPT1"));
  EXPECT_EQ(source_file(dir + "P"), ws.read("P"));
  const std::vector<int> cases = load_cases(ws.read("LPT1"));
  ASSERT_FALSE(cases.empty());
  std::set<std::string> expected{name + ".bef",
                                 name + ".str",
                                 "LPT1",
                                 "P",
                                 "x-knoten.csv",
                                 "x-lasten.csv",
                                 "x-verschiebungen.csv",
                                 "x-elemente.csv",
                                 "x-reaktionen.csv"};
  if (vtk) {
    expected.insert("x.pvd");
    for (const int lf : cases) expected.insert("x-lf" + std::to_string(lf) + ".vtu");
  }
  // Loads on elements (all of them on beams in the examples) add their three tables.
  const std::string structure = source_file("examples/" + name + ".str");
  const bool element_loads = structure.find("\nSTLA") != std::string::npos ||
                             structure.find("\nEIGE") != std::string::npos;
  if (element_loads)
    expected.insert({"x-elementlasten.csv", "x-ersatzlasten.csv", "x-schnittgroessen.csv"});
  // A plane mesh (the example's triangles) adds the stresses averaged at its nodes.
  const bool plane = name == "scheibe";
  if (plane) expected.insert("x-knotenspannungen.csv");
  EXPECT_EQ(expected, names_of(ws));

  // Every table: its header, rows of its width, numbers that read back to the same text.
  const auto nodes = csv_rows(ws.read("x-knoten.csv"));
  const auto displacements = csv_rows(ws.read("x-verschiebungen.csv"));
  ASSERT_FALSE(nodes.empty());
  ASSERT_FALSE(displacements.empty());
  const std::size_t nfg = displacements[0].size() - 2;
  const std::size_t nkn = nodes.size() - 1;
  EXPECT_EQ(cases.size() * nkn, displacements.size() - 1);
  std::map<std::string, std::size_t> widths{{"x-knoten.csv", nodes[0].size()},
                                            {"x-lasten.csv", nfg + 2},
                                            {"x-verschiebungen.csv", nfg + 2},
                                            {"x-elemente.csv", 6},
                                            {"x-reaktionen.csv", 4}};
  if (element_loads) {
    widths["x-elementlasten.csv"] = 10;
    widths["x-ersatzlasten.csv"] = nfg + 3;
    widths["x-schnittgroessen.csv"] = nfg == 6 ? 9 : 6;
  }
  if (plane) widths["x-knotenspannungen.csv"] = 7;
  for (const auto& [file, width] : widths) {
    const auto rows = csv_rows(ws.read(file));
    ASSERT_FALSE(rows.empty()) << file;
    for (std::size_t r = 1; r < rows.size(); ++r) {
      ASSERT_EQ(width, rows[r].size()) << file << " row " << r;
      const std::string& value = rows[r].back();
      char back[32];
      std::snprintf(back, sizeof back, "%.17g", std::strtod(value.c_str(), nullptr));
      EXPECT_EQ(value, back) << file << " row " << r;
    }
  }
  EXPECT_EQ("LASTFALL,ELEMENT,ART,KNOTEN,GROESSE,WERT", ws.read("x-elemente.csv").substr(0, 40));
  EXPECT_EQ("LASTFALL,KNOTEN,FREIHEITSGRAD,WERT\n", ws.read("x-reaktionen.csv").substr(0, 35));
  EXPECT_EQ(nodes[0].size() == 3 ? "KNOTEN,X,Y" : "KNOTEN,X,Y,Z",
            ws.read("x-knoten.csv").substr(0, ws.read("x-knoten.csv").find('\n')));
  // One reaction row per reaction line of the report, a spring's among them.
  const std::string report = ws.read("LPT1");
  std::size_t lines = 0;
  for (const char* label : {"-KOMPONENTE:", "-FEDER:"})
    for (std::size_t p = report.find(label); p != std::string::npos; p = report.find(label, p + 1))
      ++lines;
  EXPECT_EQ(lines, csv_rows(ws.read("x-reaktionen.csv")).size() - 1);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExportDeck,
                         ::testing::Values("fachwerk", "rahmen", "raumfach", "raumrahm", "scheibe",
                                           "gelenk", "stockwerk"));

// A truss's F and SIGMA as the report prints them (F12.3) from the exported values.
TEST(ExportCsv, TrussValuesAreThoseTheReportRounds) {
  Workspace ws;
  put_deck(ws, "fachwerk");
  ASSERT_EQ(0, run_binary(TRAGWERK_BINARY, {"--csv", "x", "fachwerk.bef", "fachwerk.str"}).status);
  std::string printed;
  for (const auto& row : csv_rows(ws.read("x-elemente.csv"))) {
    if (row[0] != "1") continue;
    ASSERT_EQ("STAB", row[2]);
    EXPECT_EQ("", row[3]);
    char field[16];
    std::snprintf(field, sizeof field, "%12.3f", std::strtod(row[5].c_str(), nullptr));
    printed += (row[4] == "F" ? "\n" + row[1] + "|" : "|") + std::string(field);
  }
  std::string report;
  const std::regex line(R"(\n\s*(\d+)\s+F =\s*(-?\d+\.\d{3})\s+SIGMA =\s*(-?\d+\.\d{3}))");
  const std::string text = ws.read("LPT1");
  const std::string first_case = text.substr(0, text.find("LASTFALL  2"));
  for (std::sregex_iterator m(first_case.begin(), first_case.end(), line), end; m != end; ++m) {
    char f[16], s[16];
    std::snprintf(f, sizeof f, "%12s", (*m)[2].str().c_str());
    std::snprintf(s, sizeof s, "%12s", (*m)[3].str().c_str());
    report += "\n" + (*m)[1].str() + "|" + f + "|" + s;
  }
  EXPECT_NE("", report);
  EXPECT_EQ(report, printed);
}

// Element results and reactions that the report does not print are exported all the same;
// reactions need the rows that flag 5 "N" does not keep.
TEST(ExportCsv, UnprintedResultsAreExportedAsThePrintedOnes) {
  Workspace ws;
  put_deck(ws, "rahmen");
  ASSERT_EQ(0, run_binary(TRAGWERK_BINARY, {"--csv", "voll", "rahmen.bef", "rahmen.str"}).status);
  const std::string full_elements = ws.read("voll-elemente.csv");
  const std::string full_reactions = ws.read("voll-reaktionen.csv");
  std::string commands = source_file("examples/rahmen.bef");
  struct Case {
    const char* flags;
    bool reactions;
  };
  for (const Case c : {Case{"KRAF:N REAK:X", true}, Case{"KRAF:N REAK:N", false}}) {
    SCOPED_TRACE(c.flags);
    Workspace quiet;
    put_deck(quiet, "rahmen", std::regex_replace(commands, std::regex("KRAF:J REAK:J"), c.flags));
    const auto plain = run_binary(TRAGWERK_BINARY, {"rahmen.bef", "rahmen.str"});
    ASSERT_EQ(0, plain.status);
    const std::string plain_report = quiet.read("LPT1");
    std::filesystem::remove("LPT1");
    std::filesystem::remove("P");
    const auto run = run_binary(TRAGWERK_BINARY, {"--csv", "x", "rahmen.bef", "rahmen.str"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(plain.out, run.out);
    EXPECT_EQ(plain_report, quiet.read("LPT1"));
    EXPECT_EQ(std::string::npos, plain_report.find("FLAENGS"));
    EXPECT_EQ(full_elements, quiet.read("x-elemente.csv"));
    EXPECT_EQ(c.reactions ? full_reactions : "LASTFALL,KNOTEN,FREIHEITSGRAD,WERT\n",
              quiet.read("x-reaktionen.csv"));
  }
}

// An export file left from an earlier run is refused before anything is written, like P;
// --ueberschreiben replaces it when it is an export file, and never another file.
TEST(ExportFiles, AnExistingFileIsRefusedUnlessReplacing) {
  const bool vtk = vtk_built();
  for (const char* left :
       {"x-knoten.csv", "x-reaktionen.csv", "x.pvd", "x-lf1.vtu", "x-lf17.vtu"}) {
    SCOPED_TRACE(left);
    const bool vtk_file =
        std::string(left).ends_with(".pvd") || std::string(left).ends_with(".vtu");
    if (vtk_file && !vtk) continue;
    Workspace ws;
    put_deck(ws, "rahmen");
    ws.write(left, "alt\n");
    const auto before = files_of(ws);
    std::vector<std::string> args{"--csv", "x", "rahmen.bef", "rahmen.str"};
    if (vtk) args.insert(args.begin(), {"--vtk", "x"});
    const auto refused = run_binary(TRAGWERK_BINARY, args);
    EXPECT_EQ(2, refused.status);
    EXPECT_EQ("", refused.out);
    EXPECT_EQ(0u, refused.err.find("tragwerk: Abbruch bei OPEN (Datei \"" + std::string(left)))
        << refused.err;
    EXPECT_EQ(1, std::count(refused.err.begin(), refused.err.end(), '\n')) << refused.err;
    EXPECT_EQ(before, files_of(ws));

    // Not an export file: refused even when replacing.
    args.insert(args.begin(), "--ueberschreiben");
    const auto other = run_binary(TRAGWERK_BINARY, args);
    EXPECT_EQ(2, other.status);
    EXPECT_NE(std::string::npos, other.err.find("ist keine Exportdatei")) << other.err;
    EXPECT_EQ(before, files_of(ws));

    // An export file of the same kind: replaced.
    const std::string name(left);
    const std::string earlier = name.ends_with(".csv")
                                    ? (name == "x-knoten.csv" ? "KNOTEN,X,Y\n" : "LASTFALL,alt\n")
                                    : "<?xml alt";
    ws.write(left, earlier);
    const auto replaced = run_binary(TRAGWERK_BINARY, args);
    EXPECT_EQ(0, replaced.status);
    EXPECT_EQ("", replaced.err);
    // rahmen has load cases 1 and 2: a VTU of an earlier run's load case 17 goes with its set.
    const bool stale = name == "x-lf17.vtu";
    EXPECT_EQ(stale, !ws.exists(left));
    if (!stale) { EXPECT_NE(earlier, ws.read(left)); }
  }
}

// A stem spelled with a doubled separator names the same files: replacing an earlier set
// keeps every file just written (the VTU of load case 1 was removed as an earlier file before).
TEST(ExportFiles, ReplacingThroughADoubledSeparatorKeepsTheNewSet) {
  if (!vtk_built()) GTEST_SKIP() << "without the VTK export";
  for (const char* stem : {"d/x", "d//x", "d/./x"}) {
    SCOPED_TRACE(stem);
    Workspace ws;
    put_deck(ws, "rahmen");
    std::filesystem::create_directory(ws.path() / "d");
    ws.write("d/x-lf1.vtu", "<?xml alt");
    ws.write("d/x-lf17.vtu", "<?xml alt");
    const auto run = run_binary(TRAGWERK_BINARY,
                                {"--vtk", stem, "--ueberschreiben", "rahmen.bef", "rahmen.str"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ws.path() / "d"))
      names.insert(entry.path().filename().string());
    EXPECT_EQ((std::set<std::string>{"x.pvd", "x-lf1.vtu", "x-lf2.vtu"}), names);
    EXPECT_EQ(0u, ws.read("d/x-lf1.vtu").find("<?xml version=")) << ws.read("d/x-lf1.vtu");
  }
}

// An export into a folder that does not exist is refused at the start, nothing written.
TEST(ExportFiles, AMissingFolderIsRefusedAtTheStart) {
  const bool vtk = vtk_built();
  for (const char* option : {"--csv", "--vtk"}) {
    if (std::string(option) == "--vtk" && !vtk) continue;
    Workspace ws;
    put_deck(ws, "rahmen");
    const auto run = run_binary(
        TRAGWERK_BINARY, {option, "fehlt/x", "--ueberschreiben", "rahmen.bef", "rahmen.str"});
    EXPECT_EQ(2, run.status) << option;
    EXPECT_EQ("", run.out);
    EXPECT_EQ(0u, run.err.find("tragwerk: Abbruch bei OPEN (Datei \"fehlt/x")) << run.err;
    EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
    EXPECT_EQ((std::set<std::string>{"rahmen.bef", "rahmen.str"}), names_of(ws));
  }
}

// A wrong call writes nothing: one line, status 2.
TEST(ExportCall, WrongCallsAreRefused) {
  const bool vtk = vtk_built();
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"--csv"}, "tragwerk: die Option --csv braucht STAMM (Hilfe: tragwerk --help)\n"},
      {{"--csv="},
       "tragwerk: die Option --csv braucht STAMM, einen Namen (Hilfe: tragwerk --help)\n"},
      {{"--vtk="},
       vtk ? "tragwerk: die Option --vtk braucht STAMM, einen Namen (Hilfe: tragwerk --help)\n"
           : "tragwerk: die Option --vtk fehlt diesem Programm: ohne tinyxml2 gebaut (Hilfe: tragwerk --help)\n"},
      {{"--ueberschreiben=ja"},
       "tragwerk: die Option --ueberschreiben nimmt keinen Wert (Hilfe: tragwerk --help)\n"},
      // The next option is no value: without this "--ueberschreiben-knoten.csv" was written.
      {{"--csv", "--ueberschreiben"},
       "tragwerk: die Option --csv nimmt keinen Wert, der mit \"--\" beginnt: "
       "\"--ueberschreiben\" ist eine Option (ein solcher Name: ./--ueberschreiben) (Hilfe: "
       "tragwerk --help)\n"},
      {{"--csv=--x"},
       "tragwerk: die Option --csv nimmt keinen Wert, der mit \"--\" beginnt: \"--x\" ist eine "
       "Option (ein solcher Name: ./--x) (Hilfe: tragwerk --help)\n"},
      // A stem that names a folder would write hidden files "-knoten.csv" in it.
      {{"--csv", "aus/"},
       "tragwerk: die Option --csv braucht STAMM, den Anfang von Dateinamen, kein Verzeichnis: "
       "\"aus/\" (Hilfe: tragwerk --help)\n"},
      {{"--csv=.."},
       "tragwerk: die Option --csv braucht STAMM, den Anfang von Dateinamen, kein Verzeichnis: "
       "\"..\" (Hilfe: tragwerk --help)\n"},
  };
  for (const Case& c : cases) {
    Workspace ws;
    put_deck(ws, "rahmen");
    // Last, so that a missing value is not taken from a name.
    std::vector<std::string> args{"rahmen.bef", "rahmen.str"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto run = run_binary(TRAGWERK_BINARY, args);
    EXPECT_EQ(2, run.status) << c.args[0];
    EXPECT_EQ(c.err, run.err);
    EXPECT_EQ("", run.out);
    EXPECT_EQ((std::set<std::string>{"rahmen.bef", "rahmen.str"}), names_of(ws));
  }
}

}  // namespace
