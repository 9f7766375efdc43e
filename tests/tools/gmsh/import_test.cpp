// The import: group names and references read, the deck built from a mesh and read back by the
// program's own reader, loads spread, faults and limits refused with their messages.
#include <gtest/gtest.h>

#include <cmath>

#include "common/deck_reader.hpp"
#include "format/format.hpp"
#include "model/model.hpp"
#include "gmsh/import.hpp"
#include "meshes.hpp"
#include "support/workspace.hpp"

namespace {

using gmsh_test::TestMesh;
using gmshimport::GroupRole;
using gmshimport::ImportFault;
using gmshimport::ImportOptions;

// The text "test" is the origin parse_reference stores with the entry, and the import puts it into
// its faults; that is why messages expected further down read "aus test" or begin with "test:".
ImportOptions with_reference(const std::string& text) {
  ImportOptions o;
  o.references.insert(gmshimport::parse_reference(text, "test"));
  return o;
}

// Both steps run inside this one call, so a fault in reading the mesh and one in building the deck
// reach the caller alike.
gmshimport::ImportedDeck import_text(const std::string& mesh, const ImportOptions& o) {
  return gmshimport::import_mesh(gmshimport::read_msh(mesh, "netz.msh"), o);
}

// The deck through the program's reader; the model holds it afterwards.
tools::DeckRead read_back(const gmshimport::ImportedDeck& d) {
  // The workspace lives only for this call. That is enough because the reader fills the global
  // model M, where the checks look afterwards; a second read_back means that M is to be checked
  // against the newer deck.
  testing_support::Workspace ws;
  ws.write("bef", d.commands);
  ws.write("str", d.structure);
  return tools::read_deck(ws.path() / "bef", ws.path() / "str");
}

// The deck's number of the node at (x, y[, z]).
int node_at(double x, double y, double z = 0.0) {
  // XKN is one flat list, counted from 1, with NDIM values per node: for n = 3 in the plane k is
  // 4, so x is XKN(5) and y is XKN(6). In the plane z is ignored. The coordinates are compared
  // exactly, so tests should ask for values that survive being written to the deck and read again,
  // such as 0.5 or 4.
  for (int n = 1; n <= M.NKN; ++n) {
    const int k = (n - 1) * M.NDIM;
    if (M.XKN(k + 1) == x && M.XKN(k + 2) == y && (M.NDIM == 2 || M.XKN(k + 3) == z)) return n;
  }
  // Node numbers start at 1, so 0 can stand for "no node here" and makes a comparison with a real
  // node number fail.
  return 0;
}

// The load record of a node in a load case: its components, or nothing.
std::vector<double> load_of(int node, int load_case, int NBEL) {
  // The first record that matches both node and load case is returned, with NFG components. An
  // empty vector means that there is no such record, which is different from a record of zeros;
  // the self-weight test depends on that difference.
  for (int i = 1; i <= NBEL; ++i)
    if (M.BLKN(i) == node && M.BLLF(i) == load_case) {
      std::vector<double> v;
      for (int k = 1; k <= M.NFG; ++k) v.push_back(M.BLWERT(i, k));
      return v;
    }
  return {};
}

// Returns the message instead of throwing, so that callers can search it for a part. A mesh that
// is taken without a fault gives "accepted", which contains none of the expected messages, so the
// search fails and the test with it. Only ImportFault is caught; another exception fails the test
// directly.
std::string fault_of(const std::string& mesh, const ImportOptions& o) {
  try {
    import_text(mesh, o);
  } catch (const ImportFault& f) { return f.what(); }
  return "accepted";
}

// Keywords and freedoms are read without regard to case, but the whole first word must match:
// "LASTEN" begins with LAST and is still an element group, as is the empty name.
TEST(GroupName, FirstWordDecidesTheRole) {
  const auto lager = gmshimport::parse_group_name("lager UX uy=-0.5");
  EXPECT_EQ(GroupRole::Support, lager.role);
  ASSERT_EQ(2u, lager.dofs.size());
  EXPECT_EQ("UX", lager.dofs[0].name);
  // A support freedom without "=" is held at zero, so a bare name is complete here, unlike in a
  // load group, where a missing value is a fault.
  EXPECT_EQ(0.0, lager.dofs[0].value);
  EXPECT_EQ("UY", lager.dofs[1].name);
  EXPECT_EQ(-0.5, lager.dofs[1].value);

  // A load value may follow its freedom after a blank or after "=", and both forms may stand in
  // one name. The freedoms keep the order in which they were written.
  const auto last = gmshimport::parse_group_name("LAST 2 UY -10 UX=3e2");
  EXPECT_EQ(GroupRole::Load, last.role);
  EXPECT_EQ(2, last.load_case);
  ASSERT_EQ(2u, last.dofs.size());
  EXPECT_EQ(-10.0, last.dofs[0].value);
  EXPECT_EQ("UX", last.dofs[1].name);
  EXPECT_EQ(300.0, last.dofs[1].value);

  EXPECT_EQ(GroupRole::LoadTotal, gmshimport::parse_group_name("LASTSUMME 1 UY -1").role);
  EXPECT_EQ(GroupRole::Elements, gmshimport::parse_group_name("SCHEIBE").role);
  EXPECT_EQ(GroupRole::Elements, gmshimport::parse_group_name("LASTEN").role);
  EXPECT_EQ(GroupRole::Elements, gmshimport::parse_group_name("").role);
}

TEST(GroupName, RefusesIncompleteRules) {
  // Each name breaks one rule, and its message is searched for as a part of the whole text. In
  // "LAST UY -10" the word after LAST is not a number, and 1.5 is refused because a load case is a
  // whole number.
  const std::pair<const char*, const char*> cases[] = {
      {"LAGER", "Gruppe \"LAGER\": LAGER ohne Freiheitsgrad"},
      {"LAGER UX=abc", "\"abc\" ist kein Verschiebungswert"},
      {"LAST UY -10", "nach LAST fehlt der Lastfall (1 bis 99999)"},
      {"LAST 1.5 UY -10", "nach LAST fehlt der Lastfall"},
      {"LAST 1 UY", "nach dem Freiheitsgrad \"UY\" fehlt der Lastwert"},
      {"LASTSUMME 1", "LASTSUMME ohne Lastkomponente"},
  };
  for (const auto& [name, message] : cases) {
    try {
      gmshimport::parse_group_name(name);
      ADD_FAILURE() << name << ": accepted";
    } catch (const ImportFault& f) {
      EXPECT_NE(std::string::npos, std::string(f.what()).find(message)) << f.what();
    }
  }
}

TEST(Reference, ReadsNameTypeAndValues) {
  // Commas and blanks both separate values, also mixed. The quotes let a group name contain a
  // blank and are not part of the name. The first number becomes the type and is not repeated in
  // the values, so four numbers leave three values.
  const auto [name, entry] = gmshimport::parse_reference(" \"STEG 1\" = 1, 0.2  30000,0.2 ", "x");
  EXPECT_EQ("STEG 1", name);
  EXPECT_EQ(1.0, entry.type);
  EXPECT_EQ((std::vector<double>{0.2, 30000.0, 0.2}), entry.values);
  // The fourth text has type 4 followed by seven values, one more than the six allowed; the type
  // itself does not count towards the limit.
  const std::pair<const char*, const char*> faults[] = {
      {"PLATTE 1 0.2", "ohne \"=\""},
      {"= 1 0.2", "der Gruppenname vor \"=\" fehlt"},
      {"P = 6 1 1", "Elementtyp \"6\" gibt es nicht"},
      {"P = 4 1 2 3 4 5 6 7", "höchstens sechs Werte"},
      {"P = 4 1 x", "\"x\" ist keine Zahl"},
  };
  for (const auto& [text, message] : faults) {
    try {
      gmshimport::parse_reference(text, "--referenz");
      ADD_FAILURE() << text << ": accepted";
    } catch (const ImportFault& f) {
      EXPECT_NE(std::string::npos, std::string(f.what()).find(message)) << f.what();
    }
  }
}

TEST(Reference, MappingFileSkipsCommentsAndNamesTheLineOfAFault) {
  const auto refs = gmshimport::parse_mapping(
      "# Referenzen\n\nSCHEIBE = 1 0.2 30000 0.2\n* = 4 21000 10\n", "zuordnung.txt");
  ASSERT_EQ(2u, refs.size());
  EXPECT_EQ(4.0, refs.at("*").type);
  EXPECT_EQ("zuordnung.txt, Zeile 3", refs.at("SCHEIBE").origin);
  try {
    // The second entry for A differs from the first and is still refused rather than replacing it.
    // The message names both places, the later one first.
    gmshimport::parse_mapping("A = 4 1 1\n# x\nA = 4 2 2\n", "z");
    ADD_FAILURE() << "duplicate accepted";
  } catch (const ImportFault& f) {
    EXPECT_EQ("z, Zeile 3: die Gruppe \"A\" steht schon in z, Zeile 1", std::string(f.what()));
  }
}

TEST(ImportMesh, SquareReadsBackThroughTheProgramsReader) {
  const auto deck = import_text(gmsh_test::SQUARE_41, with_reference("PLATTE=1,0.2,30000,0.2"));
  EXPECT_EQ(4, deck.NKN);
  EXPECT_EQ(2, deck.NEL);
  EXPECT_EQ(2, deck.triangles);
  EXPECT_EQ(2, deck.NRB);
  EXPECT_EQ(1, deck.NBEL);
  const tools::DeckRead read = read_back(deck);
  ASSERT_TRUE(read.ok) << read.messages;
  EXPECT_EQ("", read.messages);
  EXPECT_EQ(2, M.NDIM);
  EXPECT_EQ(2, M.NFG);
  EXPECT_EQ(1.0, M.ETYP(1));
  // Column 1 of a reference row holds the type and the values follow, so in 1, 0.2, 30000 the
  // third column is 30000.
  EXPECT_EQ(30000.0, M.REF(1, 3));
  EXPECT_EQ(deck.NBAND, M.NBAND);
  // Supports on the left edge, the load on the corner (1, 1).
  std::vector<int> supported{M.RBKN(1), M.RBKN(2)};
  // The import may renumber the nodes, so neither the numbers nor the order of the support records
  // is known here. Nodes are found by their coordinates and both lists are sorted before they are
  // compared.
  std::sort(supported.begin(), supported.end());
  std::vector<int> left{node_at(0, 0), node_at(0, 1)};
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, supported);
  EXPECT_EQ("UX", std::string(M.RBNAME(1, 1).c, 2));
  EXPECT_EQ("UY", std::string(M.RBNAME(1, 2).c, 2));
  EXPECT_EQ((std::vector<double>{0.0, -1.0}), load_of(node_at(1, 1), 1, read.NBEL));
}

TEST(ImportMesh, Format22And41GiveTheSameDeck) {
  // The structure files are compared as text, so numbering, order and number layout must agree as
  // well as the values.
  const auto o = with_reference("PLATTE=1,0.2,30000,0.2");
  EXPECT_EQ(import_text(gmsh_test::SQUARE_41, o).structure,
            import_text(gmsh_test::SQUARE_22, o).structure);
}

TEST(ImportMesh, LoadTotalIsSpreadByLengthAndByArea) {
  // Bars of length 1 and 3 along x; the total -8 gives -1, -4, -3 to the nodes at 0, 1, 4.
  TestMesh m;
  const int a = m.node(0, 0), b = m.node(1, 0), c = m.node(4, 0);
  // An element is its Gmsh type, its group and its nodes. Each bar is listed twice, once in group
  // 1 as structure and once in group 2 to carry the load. The total -8 over length 4 is -2 per
  // unit length: the short bar carries -2 and the long one -6, half to each end, so the middle
  // node gets -1 - 3 = -4.
  m.elements = {{1, 1, {a, b}}, {1, 1, {b, c}}, {1, 2, {a, b}}, {1, 2, {b, c}}, {15, 3, {a}}};
  m.group(1, 1, "STAB");
  m.group(1, 2, "LASTSUMME 1 UX -8");
  m.group(0, 3, "LAGER UX UY");
  const auto bars = import_text(m.text(), with_reference("STAB=4,21000,10"));
  const tools::DeckRead read = read_back(bars);
  ASSERT_TRUE(read.ok) << read.messages;
  EXPECT_EQ((std::vector<double>{-1.0, 0.0}), load_of(node_at(0, 0), 1, read.NBEL));
  EXPECT_EQ((std::vector<double>{-4.0, 0.0}), load_of(node_at(1, 0), 1, read.NBEL));
  EXPECT_EQ((std::vector<double>{-3.0, 0.0}), load_of(node_at(4, 0), 1, read.NBEL));

  // The square's two triangles of area 1/2: the shared corners get -2 of -6, the others -1.
  const std::string spread = gmsh_test::replaced(gmsh_test::SQUARE_41, "0 3 \"LAST 1 UY -1\"",
                                                 "0 3 \"LAST 1 UY -1\"\n2 5 \"LASTSUMME 2 UY -6\"");
  // The new group needs two more changes to the mesh text: the count of physical names goes from 3
  // to 4, and the surface entity now lists two groups, "2 1 5" instead of "1 1". In this format
  // elements belong to groups through their entity, so the triangles need no second listing.
  const std::string both =
      gmsh_test::replaced(gmsh_test::replaced(spread, "3\n0 3 \"LAST", "4\n0 3 \"LAST"),
                          "1 0 0 0 1 1 0 1 1 0", "1 0 0 0 1 1 0 2 1 5 0");
  const auto plate = import_text(both, with_reference("PLATTE=1,0.2,30000,0.2"));
  const tools::DeckRead r2 = read_back(plate);
  ASSERT_TRUE(r2.ok) << r2.messages;
  // Each triangle carries half of -6 and gives a third of that, -1, to each corner. The corners
  // (0, 0) and (1, 1) lie on the diagonal, belong to both triangles and so collect -2.
  EXPECT_EQ((std::vector<double>{0.0, -2.0}), load_of(node_at(0, 0), 2, r2.NBEL));
  EXPECT_EQ((std::vector<double>{0.0, -2.0}), load_of(node_at(1, 1), 2, r2.NBEL));
  EXPECT_EQ((std::vector<double>{0.0, -1.0}), load_of(node_at(1, 0), 2, r2.NBEL));
  EXPECT_EQ((std::vector<double>{0.0, -1.0}), load_of(node_at(0, 1), 2, r2.NBEL));
  // The point load of case 1 at the same corner stays a record of its own and is not added to the
  // spread load of case 2.
  EXPECT_EQ((std::vector<double>{0.0, -1.0}), load_of(node_at(1, 1), 1, r2.NBEL));
}

TEST(ImportMesh, SpaceFrameGetsSixFreedomsAndTwoRecordSupports) {
  // A portal in the X-Z plane: two columns and a beam, feet clamped.
  TestMesh m;
  const int f1 = m.node(0, 0, 0), t1 = m.node(0, 0, 3), t2 = m.node(4, 0, 3), f2 = m.node(4, 0, 0);
  m.elements = {{1, 1, {f1, t1}}, {1, 1, {t1, t2}}, {1, 1, {t2, f2}},
                {15, 2, {f1}},    {15, 2, {f2}},    {15, 3, {t1}}};
  m.group(1, 1, "RAHMEN");
  m.group(0, 2, "LAGER UX UY UZ RX RY RZ");
  m.group(0, 3, "LAST 1 UX 10 RZ=2");
  // Six values after the type, the most that a reference may have.
  const auto deck =
      import_text(m.text(), with_reference("RAHMEN = 9 21000 53.8 0.3 8356 604 20.1"));
  // No dimension is set in the options. The frame has y = 0 throughout, but its z values differ,
  // and that makes it a space structure.
  EXPECT_EQ(3, deck.NDIM);
  EXPECT_EQ(6, deck.NFG);
  const tools::DeckRead read = read_back(deck);
  ASSERT_TRUE(read.ok) << read.messages;
  EXPECT_EQ(2, M.NRB);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(M.FGNAME(j).c[0], M.RBNAME(i, j).c[0]);
  // The record has all six components in the order of the freedoms; those that the group does not
  // name are 0.
  EXPECT_EQ((std::vector<double>{10, 0, 0, 0, 0, 2}), load_of(node_at(0, 0, 3), 1, read.NBEL));
}

TEST(ImportMesh, RefusesGroupsThatCannotBecomeADeck) {
  const std::string square = gmsh_test::SQUARE_41;
  const auto plate = with_reference("PLATTE=1,0.2,30000,0.2");
  struct Case {
    const char* what;
    std::string mesh;
    ImportOptions options;
    const char* message;
  };
  ImportOptions forced_3d = plate;
  forced_3d.ndim = 3;
  ImportOptions mixed = plate;
  // Each of the two references suits its own group, type 1 the triangles and type 9 the lines, so
  // that only their combination is left to be refused.
  mixed.references.insert(gmshimport::parse_reference("RAND=9,1,1,1", "b"));
  // Renaming the support group turns the lines of the left edge into elements, which then need a
  // reference of their own.
  const std::string with_beam = gmsh_test::replaced(square, "1 2 \"LAGER UX UY\"", "1 2 \"RAND\"");
  TestMesh line3;  // a second-order line as a beam: the beams have two nodes
  line3.node(0, 0);
  line3.node(2, 0);
  line3.node(1, 0.1);
  // The tags are the order of the node calls: 1 and 2 are the ends and 3 the middle, which is
  // Gmsh's order for a line of three nodes.
  line3.elements = {{8, 1, {1, 2, 3}}};
  line3.group(1, 1, "STAB");
  const std::string curved_beam = line3.text();
  const Case cases[] = {
      {"no reference", square, ImportOptions{},
       "Gruppe \"PLATTE\" (Flächen): keine Referenz angegeben; --referenz \"PLATTE=TYP,WERT,...\""},
      {"bar type for triangles", square, with_reference("PLATTE=4,21000,10"),
       "Elementtyp 4 aus test passt nicht zu Flächenelementen (Typ 1, 2, 3 oder 5)"},
      {"plane type for lines", with_beam, with_reference("*=3,0.2,30000,0.2"),
       "Elementtyp 3 aus test passt nicht zu Linien (Typ 4 oder 9)"},
      {"too few values", square, with_reference("PLATTE=1,0.2"),
       "test: Typ 1 braucht 3 Werte (Dicke, E-Modul, Querdehnzahl)"},
      {"rotation of a plane plate", gmsh_test::replaced(square, "LAGER UX UY", "LAGER UX RZ"),
       plate, "den Freiheitsgrad RZ gibt es hier nicht; möglich sind UX UY"},
      {"beam of three nodes", curved_beam, with_reference("STAB=9,1,1,1"),
       "Linie mit 3 Knoten (Element 1) wird nicht unterstützt"},
      {"triangles in space", square, forced_3d,
       "Flächenelemente (Typ 1, 2, 3, 5) gibt es nur in der Ebene"},
      {"triangles and beams", with_beam, mixed,
       "Flächenelemente (Typ 1, 2, 3, 5) und Balken (Typ 9) lassen sich nicht mischen"},
  };
  for (const Case& c : cases) {
    const std::string fault = fault_of(c.mesh, c.options);
    EXPECT_NE(std::string::npos, fault.find(c.message)) << c.what << ": " << fault;
  }
}

TEST(ImportMesh, RefusesTwoSupportValuesForOneFreedom) {
  TestMesh m;
  const int a = m.node(0, 0), b = m.node(1, 0);
  // Node a is in both support groups. The first holds UX at 0, because no value is given, and the
  // second at 0.5, so the two contradict each other.
  m.elements = {{1, 1, {a, b}}, {15, 2, {a}}, {15, 3, {a}}};
  m.group(1, 1, "STAB");
  m.group(0, 2, "LAGER UX UY");
  m.group(0, 3, "LAGER UX=0.5");
  EXPECT_NE(
      std::string::npos,
      fault_of(m.text(), with_reference("STAB=4,1,1")).find("UX: zwei verschiedene Lagerwerte"));
}

TEST(ImportMesh, RefusesMeshesBeyondTheProgramsLimitsNamingEachLimit) {
  // A star of 120 bars: whatever the numbering, the centre is 60 numbers from some neighbour,
  // so the band is at least (60 + 1) * 2 = 122.
  TestMesh star;
  const int centre = star.node(0, 0);
  for (int k = 0; k < 120; ++k) {
    const double phi = 2.0 * 3.14159265358979 * k / 120.0;
    const int n = star.node(std::cos(phi), std::sin(phi));
    star.elements.push_back({1, 1, {centre, n}});
    // Only the outer nodes are supported, not the centre, which gives 120 support records and
    // breaks a second limit in the same mesh.
    star.elements.push_back({15, 2, {n}});
  }
  star.group(1, 1, "STAB");
  star.group(0, 2, "LAGER UX UY");
  const std::string band = fault_of(star.text(), with_reference("STAB=4,1,1"));
  EXPECT_NE(std::string::npos, band.find("Das Netz überschreitet die Grenzen von tragwerk:"))
      << band;
  // The band's exact value depends on the renumbering and is left out of the check; only the limit
  // of 110 is certain to be exceeded.
  EXPECT_NE(std::string::npos, band.find(" nach der Umnummerierung, höchstens 110")) << band;
  EXPECT_NE(std::string::npos, band.find("120 gelagerte Knoten (RAND), höchstens 50")) << band;

  // A chain of 251 nodes: 502 equations and coordinate values; 71 loaded nodes.
  TestMesh chain;
  int previous = chain.node(0, 0);
  for (int k = 1; k <= 250; ++k) {
    const int n = chain.node(k, 0);
    chain.elements.push_back({1, 1, {previous, n}});
    // The load sits on nodes 2 to 72 of the chain, which makes 71 records.
    if (k <= 71) chain.elements.push_back({15, 2, {n}});
    previous = n;
  }
  chain.group(1, 1, "STAB");
  chain.group(0, 2, "LAST 1 UX 1");
  const std::string size = fault_of(chain.text(), with_reference("STAB=4,1,1"));
  EXPECT_NE(std::string::npos,
            size.find("251 Knoten mit 2 Koordinaten: 502 Koordinatenwerte, höchstens 500"))
      << size;
  EXPECT_NE(std::string::npos, size.find("502 Gleichungen (NGL), höchstens 500")) << size;
  EXPECT_NE(std::string::npos, size.find("71 Lastsätze")) << size;
  // Numbered along the chain, neighbours differ by 1 and the band is (1 + 1) * 2 = 4, so the
  // message must not list a limit that is kept.
  EXPECT_EQ(std::string::npos, size.find("Bandbreite")) << size;
}

}  // namespace

namespace {

// The unit square's nodes in Gmsh's order: corners counter-clockwise, midsides from the one
// between corners 1 and 2, the centre.
TestMesh unit_square_nodes() {
  TestMesh m;
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{
           {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}, {0.5, 0.5}})
    m.node(x, y);
  return m;
}

// Whether deck element p's nodes lie where the mesh element's nodes (in their order) lie.
void expect_nodes_in_order(const TestMesh& m, int p, const std::vector<int>& tags) {
  // Deck numbers and mesh tags need not agree, so each tag is turned into its coordinates and
  // these into the deck's number. Tags count from 1, the vectors from 0. M must hold the deck, so
  // read_back comes first. The ASSERT leaves only this helper, and the calling test goes on.
  const ElementRecord& e = M.ELEMENTS[static_cast<std::size_t>(p - 1)];
  ASSERT_EQ(static_cast<int>(tags.size()), e.NKE);
  for (int a = 1; a <= e.NKE; ++a) {
    const auto& x = m.nodes[static_cast<std::size_t>(tags[static_cast<std::size_t>(a - 1)] - 1)];
    EXPECT_EQ(e.KNE(a), node_at(x[0], x[1])) << "node " << a;
  }
}

}  // namespace

TEST(ImportMesh, PlaneElementsOfEveryKindKeepGmshsNodeOrder) {
  struct Case {
    int gmsh_type;
    std::vector<std::vector<int>> elements;  // node tags in Gmsh's order
    double code;
    int NKN;
  };
  // The two triangles share the diagonal from corner 1 to corner 3, with node 9 as its middle, so
  // they use all nine nodes.
  const Case cases[] = {
      {9, {{1, 2, 3, 5, 6, 9}, {1, 3, 4, 9, 7, 8}}, 2.0, 9},  // two 6-node triangles
      {3, {{1, 2, 3, 4}}, 3.0, 4},
      {16, {{1, 2, 3, 4, 5, 6, 7, 8}}, 5.0, 8},
      {10, {{1, 2, 3, 4, 5, 6, 7, 8, 9}}, 5.0, 8},  // the centre node left out
  };
  for (const Case& c : cases) {
    TestMesh m = unit_square_nodes();
    for (const auto& tags : c.elements) m.elements.push_back({c.gmsh_type, 1, tags});
    m.elements.push_back({15, 2, {1}});
    m.elements.push_back({15, 2, {4}});
    m.group(2, 1, "PLATTE");
    m.group(0, 2, "LAGER UX UY");
    // The reference gives type 1 for every case, yet the deck gets the code that fits the
    // element's shape: 2, 3 or 5. The values are carried over unchanged.
    const auto deck = import_text(m.text(), with_reference("PLATTE=1,0.2,30000,0.25"));
    // The mesh always has nine nodes. Those that no element uses do not reach the deck, which is
    // why the 4-node case expects 4.
    EXPECT_EQ(c.NKN, deck.NKN) << c.gmsh_type;
    EXPECT_EQ(c.gmsh_type == 10 ? 1 : 0, deck.centres_dropped);
    EXPECT_EQ(static_cast<int>(c.elements.size()), deck.higher_plane_elements);
    const tools::DeckRead read = read_back(deck);
    ASSERT_TRUE(read.ok) << read.messages;
    EXPECT_EQ("", read.messages);
    EXPECT_EQ(c.code, M.ETYP(1)) << c.gmsh_type;
    EXPECT_EQ((std::vector<double>{c.code, 0.2, 30000, 0.25}),
              (std::vector<double>{M.REF(1, 1), M.REF(1, 2), M.REF(1, 3), M.REF(1, 4)}));
    for (std::size_t k = 0; k < c.elements.size(); ++k) {
      std::vector<int> tags = c.elements[k];
      // The centre is the last of the nine tags and has no place in the deck's 8-node element.
      if (c.gmsh_type == 10) tags.pop_back();
      expect_nodes_in_order(m, static_cast<int>(k) + 1, tags);
    }
  }
}

TEST(ImportMesh, EightNodeQuadrilateralReadsTheSameFromBothFormats) {
  TestMesh m = unit_square_nodes();
  m.nodes.pop_back();
  m.elements = {{16, 1, {1, 2, 3, 4, 5, 6, 7, 8}}, {8, 2, {4, 1, 8}}};
  m.group(2, 1, "PLATTE");
  m.group(1, 2, "LAGER UX UY");
  // The same mesh written by hand in format 4.1, where groups hang on entities: curve 4 carries
  // group 2 and surface 1 carries group 1, and the element blocks refer to those entities.
  const std::string v41 =
      "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n"
      "$PhysicalNames\n2\n1 2 \"LAGER UX UY\"\n2 1 \"PLATTE\"\n$EndPhysicalNames\n"
      "$Entities\n0 1 1 0\n4 0 0 0 0 1 0 1 2 0\n1 0 0 0 1 1 0 1 1 0\n$EndEntities\n"
      "$Nodes\n1 8 1 8\n2 1 0 8\n1\n2\n3\n4\n5\n6\n7\n8\n"
      "0 0 0\n1 0 0\n1 1 0\n0 1 0\n0.5 0 0\n1 0.5 0\n0.5 1 0\n0 0.5 0\n$EndNodes\n"
      "$Elements\n2 2 1 2\n1 4 8 1\n2 4 1 8\n2 1 16 1\n1 1 2 3 4 5 6 7 8\n$EndElements\n";
  const auto o = with_reference("PLATTE=5,0.2,30000,0.25");
  const auto deck = import_text(v41, o);
  EXPECT_EQ(import_text(m.text(), o).structure, deck.structure);
  const tools::DeckRead read = read_back(deck);
  ASSERT_TRUE(read.ok) << read.messages;
  expect_nodes_in_order(m, 1, {1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(3, M.NRB);  // the 3-node edge's ends and middle
}

TEST(ImportMesh, MixedSurfaceGroupTakesOneReferencePerKind) {
  // A recombined mesh: a quadrilateral and two triangles left over, second order, one group.
  TestMesh m = unit_square_nodes();
  const int e = m.node(2, 0), f = m.node(1.5, 0), g = m.node(1.5, 0.5);
  // The triangle joins the quadrilateral along the edge from node 2 to node 3 and shares its
  // middle node 6; f and g are the middles of its other two sides.
  m.elements = {{16, 1, {1, 2, 3, 4, 5, 6, 7, 8}}, {9, 1, {2, e, 3, f, g, 6}}};
  m.group(2, 1, "PLATTE");
  const auto deck = import_text(m.text(), with_reference("PLATTE=1,0.2,30000,0.25"));
  // One entry in the options becomes two rows, one for each element kind present, in ascending
  // order of type. Each element finds its row through IREF.
  EXPECT_EQ(2, deck.NREF);
  const tools::DeckRead read = read_back(deck);
  ASSERT_TRUE(read.ok) << read.messages;
  EXPECT_EQ((std::vector<double>{2.0, 5.0}), (std::vector<double>{M.REF(1, 1), M.REF(2, 1)}));
  EXPECT_EQ(M.REF(1, 3), M.REF(2, 3));
  EXPECT_EQ(5.0, M.REF(M.ELEMENTS[0].IREF, 1));
  EXPECT_EQ(2.0, M.REF(M.ELEMENTS[1].IREF, 1));
  EXPECT_NE(std::string::npos, deck.commands.find("ETYP= 2 5")) << deck.commands;
}

TEST(ImportMesh, LoadTotalOnAThreeNodeEdgeIsItsConsistentLoad) {
  // One 3-node line of length 2 along y: the total -6 gives -1 to each end, -4 to the middle.
  TestMesh m = unit_square_nodes();
  // Doubling y makes the right edge run from (1, 0) to (1, 2) with its middle at (1, 1), so the
  // expected nodes are looked up at those points.
  for (auto& x : m.nodes) x[1] *= 2;
  m.nodes.pop_back();
  m.elements = {{16, 1, {1, 2, 3, 4, 5, 6, 7, 8}}, {8, 2, {2, 3, 6}}, {8, 3, {4, 1, 8}}};
  m.group(2, 1, "PLATTE");
  m.group(1, 2, "LASTSUMME 1 UX -6");
  m.group(1, 3, "LAGER UX UY");
  const auto deck = import_text(m.text(), with_reference("PLATTE=5,0.2,30000,0.25"));
  const tools::DeckRead read = read_back(deck);
  ASSERT_TRUE(read.ok) << read.messages;
  // A uniform load on a 3-node line goes to its nodes as 1/6, 1/6 and 4/6 of the total, the larger
  // share to the middle.
  EXPECT_EQ((std::vector<double>{-1.0, 0.0}), load_of(node_at(1, 0), 1, read.NBEL));
  EXPECT_EQ((std::vector<double>{-1.0, 0.0}), load_of(node_at(1, 2), 1, read.NBEL));
  EXPECT_EQ((std::vector<double>{-4.0, 0.0}), load_of(node_at(1, 1), 1, read.NBEL));

  // Over a surface of quadratic elements no even split is right: refused.
  m.group(2, 4, "LASTSUMME 1 UY -1");
  // The same quadrilateral is listed again under the load group. Its consistent shares for a
  // uniform load would be -1/12 at each corner and 1/3 at each midside.
  m.elements.push_back({16, 4, {1, 2, 3, 4, 5, 6, 7, 8}});
  EXPECT_NE(std::string::npos,
            fault_of(m.text(), with_reference("PLATTE=5,0.2,30000,0.25"))
                .find("LASTSUMME verteilt nur über Punkte, Linien mit 2 und 3, Dreiecke mit 3 "
                      "und Vierecke mit 4 Knoten, nicht über Viereck mit 8 Knoten"));
}

TEST(SelfWeightOption, ReadsLoadCaseDensityAndDirectionOrNamesTheFault) {
  // GZ may be left out and is then 0, so four or five values are accepted; the list of faults
  // tries three and six.
  const auto w = gmshimport::parse_self_weight("2, 25 0 -1", "--eigengewicht");
  EXPECT_EQ(2, w.load_case);
  EXPECT_EQ(25.0, w.gamma);
  EXPECT_EQ((std::array<double, 3>{0, -1, 0}), w.g);
  const std::pair<const char*, const char*> faults[] = {
      {"1,25,0", "\"LASTFALL, WICHTE, GX, GY[, GZ]\" erwartet, 3 Werte angegeben"},
      {"1,25,0,-1,0,0", "6 Werte angegeben"},
      {"1.5,25,0,-1", "der Lastfall 1.5 ist keine ganze Zahl von 1 bis 9999"},
      {"0,25,0,-1", "der Lastfall 0 ist keine ganze Zahl"},
      {"1,-25,0,-1", "die Wichte -25 ist negativ"},
      {"1,25,0,0,0", "die Richtung (GX, GY, GZ) ist null"},
      {"1,x,0,-1", "\"x\" ist keine Zahl"},
  };
  for (const auto& [text, message] : faults) {
    try {
      gmshimport::parse_self_weight(text, "--eigengewicht");
      ADD_FAILURE() << text << ": accepted";
    } catch (const ImportFault& f) {
      EXPECT_NE(std::string::npos, std::string(f.what()).find(message)) << f.what();
    }
  }
}

TEST(ImportMesh, SelfWeightBecomesAnEigeRecordOfItsOwnLoadCase) {
  ImportOptions o = with_reference("PLATTE=1,0.2,30000,0.2");
  o.self_weights = {gmshimport::parse_self_weight("3,25,0,-1", "a")};
  const auto deck = import_text(gmsh_test::SQUARE_41, o);
  EXPECT_NE(std::string::npos,
            deck.structure.find(
                "EIGE EIGENGEWICHT\n*   3    0       25.        0.       -1.        0.\n"))
      << deck.structure;
  const tools::DeckRead read = read_back(deck);
  ASSERT_TRUE(read.ok) << read.messages;
  EXPECT_EQ("", read.messages);
  ASSERT_EQ(1u, M.EIGE.size());
  EXPECT_EQ(3, M.EIGE[0].LF);
  EXPECT_EQ(0, M.EIGE[0].IREF);
  EXPECT_EQ(25.0, M.EIGE[0].gamma);
  // Load case 3 has no load group: a record without load makes the analysis compute it.
  EXPECT_EQ((std::vector<double>{0.0, 0.0}), load_of(1, 3, read.NBEL));
  // LFMAX is the highest load case number and not a count: the mesh loads case 1, the self-weight
  // is case 3, and case 2 is unused.
  EXPECT_EQ(3, read.LFMAX);

  // The options still hold the first self-weight for case 3, so "b" collides with it, while "c"
  // has a Z direction in a plane mesh. Both faults must appear in one message, each led by its
  // origin.
  o.self_weights.push_back(gmshimport::parse_self_weight("3,10,0,-1", "b"));
  o.self_weights.push_back(gmshimport::parse_self_weight("4,10,0,0,-1", "c"));
  const std::string fault = fault_of(gmsh_test::SQUARE_41, o);
  EXPECT_NE(std::string::npos, fault.find("b: für Lastfall 3 ist schon ein Eigengewicht angegeben"))
      << fault;
  EXPECT_NE(std::string::npos, fault.find("c: GZ in einer ebenen Struktur (NDIM 2)")) << fault;
}
