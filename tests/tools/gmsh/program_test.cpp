// The built tragwerk-gmsh, end to end: the example plate with a hole meshed by Gmsh itself at
// three sizes, imported, solved by tragwerk; malformed meshes and wrong calls refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "in_process/in_process.hpp"
#include "model/model.hpp"
#include "meshes.hpp"
#include "support/workspace.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::Workspace;

using ToolRun = testing_support::ProgramRun;

// Runs the import as a separate process and judges it by exit status, printed text and the files
// it leaves. A test first creates a Workspace, puts a mesh there from Gmsh, a fixed string or
// TestMesh, and calls import with bare file names. Where the result matters mechanically,
// marked_node takes a node number from the report and solved_uy solves the written deck for it. In
// these tests status 1 means the mesh was refused and 2 that the call or a file was at fault.
std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

ToolRun import(const std::vector<std::string>& args) {
  return testing_support::run_binary(TRAGWERK_GMSH_BINARY, args);
}

// Example files are named through the source folder, because bare names in these tests mean files
// of the workspace.
std::string example(const std::string& name) {
  return (fs::path(TRAGWERK_SOURCE_DIR) / "examples" / "gmsh" / name).string();
}

// The gmsh command on the search path, or "" when Debian's gmsh is not installed.
std::string gmsh_command() {
  // PATH may be unset; getenv then gives null, which must not reach the stream. An empty text
  // yields no folders, and the result is "".
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const fs::path candidate = fs::path(dir) / "gmsh";
    // An empty entry in PATH stands for the current folder and is passed over. The first
    // executable match wins, as in a shell.
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

// Meshes the example geometry with the element size scaled; without a display.
void mesh_example(const std::string& gmsh, double scale, const std::string& format,
                  const std::string& out) {
  // The scale multiplies the element size, so 0.35 gives a finer mesh than 1.0. Running through
  // env removes DISPLAY for this one process and leaves the test's own environment alone.
  const ToolRun r = testing_support::run_binary(
      "env", {"-u", "DISPLAY", gmsh, "-2", "-nopopup", "-clscale", std::to_string(scale), "-format",
              format, "-o", out, example("loch.geo")});
  // ASSERT leaves this helper, not the test that called it. The caller goes on to the import,
  // whose status check then fails for want of a mesh.
  ASSERT_EQ(0, r.status) << r.out << r.err;
}

// The node number the import reports for the marked point.
int marked_node(const std::string& out) {
  const std::size_t at = out.find("Merkpunkt \"ECKE\": Knoten ");
  // No node has the number 0, so callers can test for a positive result.
  if (at == std::string::npos) return 0;
  // The searched text is 25 characters long, so the digits start there; stoi stops at the first
  // character after them.
  return std::stoi(out.substr(at + 25));
}

// The translation UY of a node from file P after solving the deck with tragwerk.
double solved_uy(const std::string& bef, const std::string& str, int node) {
  // Both files are read before the new Workspace exists, since their names are relative to the
  // caller's folder.
  const std::string commands = slurp(bef), structure = slurp(str);
  Workspace ws;
  ws.write("BEF", commands);
  ws.write("STR", structure);
  const testing_support::ProgramRun r = testing_support::run_program("BEF\nSTR\n");
  EXPECT_EQ(0, r.status) << r.err;
  std::istringstream p(ws.read("P"));
  std::string line;
  // A record has the node number in 5 columns, 3 blanks, then values 12 wide: UX starts at offset
  // 8, UY at 20. Lines shorter than 20 + 12 = 32 cannot hold UY and are skipped. The first match
  // is returned, so with several load cases the one written first counts.
  while (std::getline(p, line))
    if (line.size() >= 32 && std::stoi(line.substr(0, 5)) == node)
      return std::stod(line.substr(20, 12));
  // A function with a return value cannot use ASSERT, so the failure is recorded and 0.0 handed
  // back.
  ADD_FAILURE() << "node " << node << " not in P";
  return 0.0;
}

TEST(GmshProgram, PlateWithHoleConvergesUnderRefinement) {
  const std::string gmsh = gmsh_command();
  if (gmsh.empty()) GTEST_SKIP() << "gmsh is not installed";
  Workspace ws;
  // The tip deflection of a cantilever plate 4 x 1, thickness 0.2, E = 30000, nu = 0.2, under
  // 0.1 spread over its free end; beam theory with shear gives, without the hole,
  // F L^3 / (3 E I) + F L / (5/6 G A) = 0.004267 + 0.000192.
  const double beam =
      0.1 * 64.0 / (3.0 * 30000.0 * 0.2 / 12.0) + 0.1 * 4.0 / (5.0 / 6.0 * 12500.0 * 0.2);
  const double scales[] = {1.0, 0.6, 0.35};
  // The formats alternate so that decks from both are solved; the comparison between sizes then
  // also relies on the formats being read alike.
  const char* formats[] = {"msh41", "msh22", "msh41"};
  std::vector<double> tip;
  std::vector<int> nodes;
  for (int k = 0; k < 3; ++k) {
    const std::string name = "m" + std::to_string(k);
    mesh_example(gmsh, scales[k], formats[k], name + ".msh");
    const ToolRun r = import({name + ".msh", name, "--zuordnung", example("loch.zuo")});
    ASSERT_EQ(0, r.status) << r.err;
    // The example lacks nothing, so even a warning counts as a failure.
    EXPECT_EQ("", r.err);
    EXPECT_NE(std::string::npos, r.out.find("Geschrieben: " + name + ".bef und " + name + ".str"))
        << r.out;
    const int node = marked_node(r.out);
    // The number goes straight into solved_uy, so a report without the marked point must stop the
    // test here.
    ASSERT_GT(node, 0) << r.out;
    nodes.push_back(node);
    tip.push_back(solved_uy(name + ".bef", name + ".str", node));
  }
  // Triangles of constant strain are too stiff and soften as the mesh is refined, by less
  // and less.
  EXPECT_LT(tip[0], 0.0);
  // Deflections point down and are negative: a softer plate has the smaller value.
  EXPECT_LT(tip[1], tip[0]);
  EXPECT_LT(tip[2], tip[1]);
  EXPECT_LT(std::abs(tip[2] - tip[1]), std::abs(tip[1] - tip[0]));
  // The band runs from about 0.00357 to 0.00535. It is wide because the hole softens the plate
  // while the coarse triangles stiffen it, and the beam formula knows neither.
  EXPECT_GT(-tip[2], 0.8 * beam);
  EXPECT_LT(-tip[2], 1.2 * beam);
}

// The deck the converter writes reads in tragwerk without a hint or a warning on standard error:
// the reader's checks of suspicious fields must not take the tool's own layout for one.
TEST(GmshProgram, ImportedExampleRunsWithoutAWordOnStandardError) {
  Workspace ws;
  ASSERT_EQ(0, import({example("loch.msh"), "loch", "--zuordnung", example("loch.zuo")}).status);
  const ToolRun run = testing_support::run_binary(TRAGWERK_BINARY, {"loch.bef", "loch.str"});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ("", run.err);
  EXPECT_FALSE(ws.exists("E"));  // a complete run
}

TEST(GmshProgram, BothFormatsOfOneMeshGiveTheSameDeck) {
  const std::string gmsh = gmsh_command();
  if (gmsh.empty()) GTEST_SKIP() << "gmsh is not installed";
  Workspace ws;
  // Gmsh meshes the geometry twice at one scale, so the test also needs it to number nodes and
  // elements the same way both times.
  mesh_example(gmsh, 0.8, "msh22", "a.msh");
  mesh_example(gmsh, 0.8, "msh41", "b.msh");
  ASSERT_EQ(0, import({"a.msh", "a", "--zuordnung", example("loch.zuo")}).status);
  ASSERT_EQ(0, import({"b.msh", "b", "--zuordnung", example("loch.zuo")}).status);
  // The comparison is byte for byte, so nothing in a deck may depend on the mesh's file name or
  // the output name.
  EXPECT_EQ(slurp("a.bef"), slurp("b.bef"));
  EXPECT_EQ(slurp("a.str"), slurp("b.str"));
}

TEST(GmshProgram, ExampleDeckIsTheImportOfTheExampleMesh) {
  // The decks in examples/gmsh are what the import makes of the mesh beside them.
  Workspace ws;
  // The title is part of the deck and must be the one the stored example carries. When the
  // import's output changes on purpose, the files in examples/gmsh have to be written anew with
  // this same call.
  const ToolRun r =
      import({example("loch.msh"), "loch", "--zuordnung", example("loch.zuo"), "--titel",
              "KRAGSCHEIBE MIT LOCH AUS GMSH (loch.geo), EINHEITEN MN UND M"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ(slurp(example("loch.bef")), slurp("loch.bef"));
  EXPECT_EQ(slurp(example("loch.str")), slurp("loch.str"));
  EXPECT_LT(solved_uy("loch.bef", "loch.str", marked_node(r.out)), 0.0);
}

TEST(GmshProgram, MalformedMeshIsRefusedAndNothingWritten) {
  Workspace ws;
  ws.write("kaputt.msh", gmsh_test::SQUARE_22.substr(0, gmsh_test::SQUARE_22.find("4 0 1 0")));
  // The reference is complete, so the mesh is the sole reason for the refusal.
  const ToolRun r = import({"kaputt.msh", "kaputt", "--referenz", "PLATTE=1,0.2,30000,0.2"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(
      "tragwerk-gmsh: kaputt.msh: die Datei endet im Abschnitt $Nodes (Zeile 14); "
      "$EndNodes fehlt\n",
      r.err);
  EXPECT_FALSE(ws.exists("kaputt.bef"));
  EXPECT_FALSE(ws.exists("kaputt.str"));
  // No reference is given either, but the missing file is what gets reported.
  const ToolRun missing = import({"fehlt.msh", "x"});
  EXPECT_EQ(2, missing.status);  // a file that cannot be read: a failure of the files
  EXPECT_EQ("tragwerk-gmsh: Netzdatei \"fehlt.msh\": besteht nicht\n", missing.err);
}

TEST(GmshProgram, MeshBeyondTheLimitsIsRefusedAndNothingWritten) {
  Workspace ws;
  gmsh_test::TestMesh chain;
  int previous = chain.node(0, 0);
  // 300 bars in a row join 301 nodes. With two translations each that makes 602 equations; the
  // supported node's two are counted as well.
  for (int k = 1; k <= 300; ++k) {
    const int n = chain.node(k, 0);
    chain.elements.push_back({1, 1, {previous, n}});
    previous = n;
  }
  // The support is a point element on node 1, the start of the chain. Its group number 2 has to
  // match the LAGER group below.
  chain.elements.push_back({15, 2, {1}});
  chain.group(1, 1, "STAB");
  chain.group(0, 2, "LAGER UX UY");
  ws.write("kette.msh", chain.text());
  const ToolRun r = import({"kette.msh", "kette", "--referenz", "STAB=4,21000,10"});
  EXPECT_EQ(1, r.status);
  EXPECT_NE(std::string::npos, r.err.find("überschreitet die Grenzen von tragwerk")) << r.err;
  EXPECT_NE(std::string::npos, r.err.find("602 Gleichungen (NGL), höchstens 500")) << r.err;
  EXPECT_FALSE(ws.exists("kette.bef"));
  EXPECT_FALSE(ws.exists("kette.str"));
}

TEST(GmshProgram, ExistingDeckIsReplacedOnlyWhenAsked) {
  Workspace ws;
  ws.write("q.msh", gmsh_test::SQUARE_41);
  // Just one of the two output files exists, and that is enough for a refusal.
  ws.write("q.str", "ALT\n");
  const ToolRun refused = import({"q.msh", "q", "--referenz", "PLATTE=1,0.2,30000,0.2"});
  EXPECT_EQ(2, refused.status);
  EXPECT_NE(std::string::npos,
            refused.err.find("\"q.str\" gibt es schon; --ueberschreiben ersetzt sie"))
      << refused.err;
  EXPECT_EQ("ALT\n", ws.read("q.str"));
  // The option and its value are joined by the first "=" here; the value holds a further one after
  // the group's name.
  const ToolRun done = import(
      {"q.msh", "q", "--referenz=PLATTE=1,0.2,30000,0.2", "--ueberschreiben", "--druck", "TJJJJJ"});
  ASSERT_EQ(0, done.status) << done.err;
  // Searching backwards from position 0 can match only at the start, so this asks whether the file
  // begins with the text. The first two letters of --druck, T and J, show up behind TEST and ECHO.
  EXPECT_EQ(0u, ws.read("q.bef").rfind("*DRU   TEST:T ECHO:J", 0)) << ws.read("q.bef");
  EXPECT_NE("ALT\n", ws.read("q.str"));
  // The mesh itself is never an output, not even with --ueberschreiben.
  ws.write("netz.str", gmsh_test::SQUARE_41);
  // The output "./netz.str" and the input "netz.str" are one file spelled in two ways, so
  // comparing the names as text would miss it.
  const ToolRun self =
      import({"netz.str", "./netz", "--ueberschreiben", "--referenz", "PLATTE=1,0.2,30000,0.2"});
  EXPECT_EQ(2, self.status);
  EXPECT_NE(std::string::npos, self.err.find("die Ausgabe \"./netz.str\" ist eine Eingabedatei"))
      << self.err;
  EXPECT_EQ(gmsh_test::SQUARE_41, ws.read("netz.str"));
  EXPECT_FALSE(ws.exists("netz.bef"));
}

TEST(GmshProgram, WrongCallsExitWithTwoAndHelpWithZero) {
  Workspace ws;
  const ToolRun help = import({"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_EQ(0u, help.out.rfind("Aufruf: tragwerk-gmsh", 0));
  // In turn: no output name, one name too many, a dimension out of range, too few print letters,
  // an option without its value, an unknown option.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"netz.msh"},
                                               {"a", "b", "c"},
                                               {"a", "b", "--ndim", "4"},
                                               {"a", "b", "--druck", "JJ"},
                                               {"a", "b", "--zuordnung"},
                                               {"a", "b", "--farbe"}}) {
    const ToolRun r = import(args);
    EXPECT_EQ(2, r.status) << args.back();
    // The hint at the help marks a fault in the call. The message for a mesh that does not exist,
    // tested above, ends without it.
    EXPECT_NE(std::string::npos, r.err.find("Hilfe: tragwerk-gmsh --help")) << r.err;
  }
}

TEST(GmshProgram, MissingReferenceNamesTheGroupAndTheWayToGiveIt) {
  Workspace ws;
  ws.write("q.msh", gmsh_test::SQUARE_41);
  const ToolRun r = import({"q.msh", "q"});
  EXPECT_EQ(1, r.status);
  // Of the three groups in the mesh just PLATTE is listed: supports and loads need no reference.
  EXPECT_EQ(
      "tragwerk-gmsh: Das Netz lässt sich nicht übernehmen:\n"
      "  - Gruppe \"PLATTE\" (Flächen): keine Referenz angegeben; --referenz "
      "\"PLATTE=TYP,WERT,...\" oder eine Zeile in der Zuordnungsdatei\n",
      r.err);
}

// A mesh without supports, without loads, or without any physical group ("*" gives the
// reference of all its elements) is written with a warning for what it lacks.
struct Lacking {
  // This becomes part of the test's name, for which GoogleTest allows letters, digits and
  // underscores.
  const char* name;
  // The texts are pasted into the file as they are: physical_names is a whole section or nothing,
  // elements starts with its own count.
  std::string physical_names, elements, reference;
  std::vector<std::string> warnings;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const Lacking& l, std::ostream* os) { *os << l.name; }

class GmshLacking : public testing::TestWithParam<Lacking> {};

TEST_P(GmshLacking, MeshIsWrittenWithAWarning) {
  Workspace ws;
  const Lacking& l = GetParam();
  ws.write("n.msh", "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n" + l.physical_names +
                        "$Nodes\n4\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n$EndNodes\n$Elements\n" +
                        l.elements + "$EndElements\n");
  const ToolRun r = import({"n.msh", "n", "--referenz", l.reference});
  EXPECT_EQ(0, r.status) << r.err;
  std::string warnings;
  for (const std::string& w : l.warnings) warnings += "tragwerk-gmsh: Warnung: " + w + "\n";
  // The whole error output is compared, so an extra warning or another order fails too. Status 0
  // above shows that warnings do not turn the import into a failure.
  EXPECT_EQ(warnings, r.err);
  EXPECT_NE(std::string::npos, r.out.find("Geschrieben: n.bef und n.str")) << r.out;
  // Without --titel the deck gets this default first line.
  EXPECT_EQ(0u, ws.read("n.str").rfind("AUS EINEM GMSH-NETZ\n", 0));
  // The heading for the supports is written even when there are none to follow it.
  EXPECT_NE(std::string::npos, ws.read("n.str").find("RAND RANDBEDINGUNGEN\n")) << ws.read("n.str");
  EXPECT_EQ(0u, ws.read("n.bef").rfind("*DRU", 0));
}

const std::string NO_SUPPORT =
    "keine Gruppe LAGER: die Struktur ist nicht gelagert, tragwerk wird "
    "sie nicht lösen können";
const std::string NO_LOAD = "keine Gruppe LAST oder LASTSUMME: Lastfall 1 ohne Last";

// Each mesh leaves out both the group's name and its point or line elements, so the element count
// drops from 4 to 3 or 2. In the last one the group number is 0, which means no group, and both
// warnings come, supports first.
INSTANTIATE_TEST_SUITE_P(
    Gmsh, GmshLacking,
    testing::Values(
        Lacking{"without_supports",
                "$PhysicalNames\n2\n0 3 \"LAST 1 UY -1\"\n2 1 \"PLATTE\"\n$EndPhysicalNames\n",
                "3\n1 15 2 3 3 3\n2 2 2 1 1 1 2 3\n3 2 2 1 1 1 3 4\n",
                "PLATTE=1,0.2,30000,0.2",
                {NO_SUPPORT}},
        Lacking{"without_loads",
                "$PhysicalNames\n2\n1 2 \"LAGER UX UY\"\n2 1 \"PLATTE\"\n$EndPhysicalNames\n",
                "3\n1 1 2 2 4 4 1\n2 2 2 1 1 1 2 3\n3 2 2 1 1 1 3 4\n",
                "PLATTE=1,0.2,30000,0.2",
                {NO_LOAD}},
        Lacking{"without_physical_groups",
                "",
                "2\n1 2 2 0 1 1 2 3\n2 2 2 0 1 1 3 4\n",
                "*=1,0.2,30000,0.2",
                {NO_SUPPORT, NO_LOAD}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GmshProgram, VersionAndSpecialInputs) {
  Workspace ws;
  const ToolRun version = import({"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ(0u, version.out.rfind("tragwerk-gmsh (tragwerk) ", 0)) << version.out;
  ASSERT_EQ(0, ::mkfifo("fifo.msh", 0600));
  // Opening a FIFO without a writer would block and /dev/zero has no end, so the kind of file must
  // be checked before reading, or the test would hang.
  for (const std::string& mesh : {std::string("fifo.msh"), std::string("/dev/zero")}) {
    const ToolRun r = import({mesh, "x"});
    EXPECT_EQ(2, r.status) << mesh;
    EXPECT_EQ("tragwerk-gmsh: Netzdatei \"" + mesh +
                  "\": ist keine gewoehnliche Datei (Geraet, FIFO oder Socket)\n",
              r.err);
    EXPECT_FALSE(ws.exists("x.bef"));
  }
}

}  // namespace

namespace {

// A plate of triangles on a grid of (nx+1) x (ny+1) nodes, held at x = 0, pulled at a corner.
gmsh_test::TestMesh grid_plate(int nx, int ny) {
  gmsh_test::TestMesh plate;
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) plate.node(i, j);
  // Gives the tag of a grid node; it relies on the loop above running through i first. With nx = 4
  // the node (1, 1) is 1 * 5 + 1 + 1 = 7.
  auto at = [&](int i, int j) { return j * (nx + 1) + i + 1; };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      // Each cell is split along its rising diagonal, both triangles counter-clockwise. With nx =
      // 4 the first cell gives 1 2 7 and 1 7 6.
      plate.elements.push_back({2, 1, {at(i, j), at(i + 1, j), at(i + 1, j + 1)}});
      plate.elements.push_back({2, 1, {at(i, j), at(i + 1, j + 1), at(i, j + 1)}});
    }
  // Supports are single points, ny + 1 of them.
  for (int j = 0; j <= ny; ++j) plate.elements.push_back({15, 2, {at(0, j)}});
  plate.elements.push_back({15, 3, {at(nx, ny)}});
  plate.group(2, 1, "PLATTE");
  plate.group(0, 2, "LAGER UX UY");
  plate.group(0, 3, "LAST 1 UX 5");
  return plate;
}

// An answer to --help or --version that cannot be written (a full disk) is a failed call:
// status 2, and nothing in the folder.
TEST(GmshProgram, AnAnswerThatCannotBeWrittenEndsWithTwo) {
  for (const char* option : {"--help", "--version"}) {
    Workspace ws;
    const std::string call =
        std::string(TRAGWERK_GMSH_BINARY) + " " + option + " > /dev/full 2> /dev/null";
    const int status = std::system(call.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << option;
    EXPECT_EQ(2, WEXITSTATUS(status)) << option;
    EXPECT_TRUE(std::filesystem::is_empty(ws.path())) << option;
  }
}

}  // namespace

TEST(GmshProgram, LargeModeWritesMeshesAboveTheLimitsInFreeFieldRecords) {
  Workspace ws;
  // The nodes are 121 * 91 and the triangles 2 * 120 * 90, so both numbers need five digits.
  ws.write("platte.msh", grid_plate(120, 90).text());  // 11,011 nodes, 21,600 triangles
  const std::vector<std::string> args = {"platte.msh", "platte", "--referenz",
                                         "PLATTE=1,1,21000,0.3"};
  const ToolRun legacy = import(args);
  EXPECT_EQ(1, legacy.status);
  EXPECT_NE(std::string::npos, legacy.err.find("überschreitet die Grenzen von tragwerk:"))
      << legacy.err;
  EXPECT_FALSE(ws.exists("platte.str"));

  std::vector<std::string> large_args = args;
  large_args.push_back("--ohne-grenzen");
  const ToolRun large = import(large_args);
  ASSERT_EQ(0, large.status) << large.err;
  EXPECT_EQ("", large.err);
  EXPECT_NE(std::string::npos, large.out.find("Knoten NKN 11011, Elemente NEL 21600")) << large.out;
  // Two equations for each of the 11,011 nodes, supported ones included.
  EXPECT_NE(std::string::npos, large.out.find("Gleichungen NGL 22022 (ohne Grenze)")) << large.out;
  const std::string str = slurp("platte.str");
  // Blocks with numbers above 9,999 free-field, the others in the legacy columns.
  // Blocks of node numbers free-field (any node may carry any number after a renumbering),
  // REFE in the legacy columns.
  for (const char* line : {"\nKOOR FREI\n", "\nELEM FREI\n", "\nREFE REFERENZEN\n", "\nRAND FREI\n",
                           "\nBELA FREI\n", "\n*,21600,1,3,"})
    EXPECT_NE(std::string::npos, str.find(line)) << line;
  // Reading the deck back shows that the free-field records carry the whole mesh and not just the
  // right headings.
  const DeckReading read = read_deck_files("platte.bef", "platte.str", DeckMode::Large);
  EXPECT_TRUE(read.ok) << read.report;
  EXPECT_EQ(11011, read.NKN);
  EXPECT_EQ(21600, static_cast<int>(read.elements.size()));
  // One support record for each of the 90 + 1 nodes on the held edge.
  EXPECT_EQ(91, read.NRB);
  EXPECT_EQ(1, read_deck_files("platte.bef", "platte.str").status);  // the legacy reading refuses
}

TEST(GmshProgram, LargeModeKeepsTheLegacyDeckWhereTheNumbersFit) {
  Workspace ws;
  // A grid of 5 x 4 = 20 nodes and 24 triangles, small enough for the import without
  // --ohne-grenzen.
  ws.write("klein.msh", grid_plate(4, 3).text());
  const ToolRun legacy = import({"klein.msh", "a", "--referenz", "PLATTE=1,1,21000,0.3"});
  const ToolRun large =
      import({"klein.msh", "b", "--referenz", "PLATTE=1,1,21000,0.3", "--ohne-grenzen"});
  ASSERT_EQ(0, legacy.status) << legacy.err;
  ASSERT_EQ(0, large.status) << large.err;
  // The option lifts the limits but does not by itself change the format: a deck that fits comes
  // out the same to the byte.
  EXPECT_EQ(slurp("a.bef"), slurp("b.bef"));
  EXPECT_EQ(slurp("a.str"), slurp("b.str"));
  // The report still says that no limit applied, so the option's effect shows there and not in the
  // files.
  EXPECT_NE(std::string::npos, large.out.find("(ohne Grenze)"));
}
