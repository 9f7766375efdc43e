// The mesh reader: both formats of the same mesh give the same nodes, elements and groups; a
// malformed file is refused with the line at fault.
#include <gtest/gtest.h>

#include "gmsh/msh_reader.hpp"
#include "meshes.hpp"

namespace {

using gmsh_test::replaced;
using gmsh_test::SQUARE_22;
using gmsh_test::SQUARE_41;
using gmshimport::Mesh;
using gmshimport::MeshFault;
using gmshimport::read_msh;

// Feeds text straight to read_msh, without files, and checks the Mesh it returns or the MeshFault
// it throws. The good cases compare nodes, elements and groups with the fixed squares; the bad
// ones change one spot of a square and look for the resulting message. The second argument is just
// a name for the messages. A last test checks the table of element types directly.
TEST(ReadMsh, ReadsTheSquareInFormat41) {
  const Mesh m = read_msh(SQUARE_41, "quadrat.msh");
  EXPECT_EQ("4.1", m.version);
  ASSERT_EQ(4u, m.nodes.size());
  // Nodes are looked up by their tag: 3 is the corner (1, 1), whereas a position counted from 0
  // would give (0, 1).
  EXPECT_EQ((std::array<double, 3>{1.0, 1.0, 0.0}), m.nodes.at(3));
  ASSERT_EQ(4u, m.elements.size());
  EXPECT_EQ(gmshimport::GMSH_POINT, m.elements[0].type);
  EXPECT_EQ(std::vector<std::size_t>{3}, m.elements[0].nodes);
  // The element line "1 3" holds no group. It comes from the block header "0 3 15 1", which names
  // point 3, and from that point's line in $Entities, which lists group 3.
  EXPECT_EQ(std::vector<int>{3}, m.elements[0].physicals);
  EXPECT_EQ(gmshimport::GMSH_LINE2, m.elements[1].type);
  EXPECT_EQ((std::vector<std::size_t>{4, 1}), m.elements[1].nodes);
  EXPECT_EQ(gmshimport::GMSH_TRIANGLE3, m.elements[3].type);
  // The line "4 1 3 4" starts with the element's own tag, so the nodes are 1, 3 and 4.
  EXPECT_EQ((std::vector<std::size_t>{1, 3, 4}), m.elements[3].nodes);
  EXPECT_EQ(std::vector<int>{1}, m.elements[3].physicals);
  EXPECT_EQ(2, m.elements[3].dim);
  ASSERT_EQ(3u, m.groups.size());
  EXPECT_EQ("LAST 1 UY -1", m.groups[0].name);
  EXPECT_EQ(0, m.groups[0].dim);
  EXPECT_EQ("LAGER UX UY", m.groups[1].name);
  EXPECT_EQ("PLATTE", m.groups[2].name);
  EXPECT_EQ(1, m.groups[2].tag);
}

TEST(ReadMsh, Format22GivesTheSameMesh) {
  const Mesh a = read_msh(SQUARE_41, "a");
  const Mesh b = read_msh(SQUARE_22, "b");
  EXPECT_EQ("2.2", b.version);
  EXPECT_EQ(a.nodes, b.nodes);
  // The sizes must agree before the loop, which indexes both meshes with the same i.
  ASSERT_EQ(a.elements.size(), b.elements.size());
  for (std::size_t i = 0; i < a.elements.size(); ++i) {
    EXPECT_EQ(a.elements[i].type, b.elements[i].type);
    EXPECT_EQ(a.elements[i].nodes, b.elements[i].nodes);
    EXPECT_EQ(a.elements[i].physicals, b.elements[i].physicals);
  }
  ASSERT_EQ(a.groups.size(), b.groups.size());
  for (std::size_t i = 0; i < a.groups.size(); ++i) EXPECT_EQ(a.groups[i].name, b.groups[i].name);
}

TEST(ReadMsh, Format22ElementOfTwoGroupsIsOneElement) {
  // Gmsh writes an element of two physical groups once for each.
  const std::string two = replaced(replaced(SQUARE_22, "4\n1 15", "5\n1 15"), "$EndElements",
                                   "5 2 2 7 1 1 2 3\n$EndElements");
  const Mesh m = read_msh(two, "zwei");
  // The added line has its own number, 5, but the type and nodes of element 3, so it adds group 7
  // to that element and the count stays 4.
  ASSERT_EQ(4u, m.elements.size());
  EXPECT_EQ((std::vector<int>{1, 7}), m.elements[2].physicals);
  // Group 7 has no line in $PhysicalNames, yet it is listed after the named ones, with an empty
  // name.
  ASSERT_EQ(4u, m.groups.size());
  EXPECT_EQ(7, m.groups[3].tag);
  EXPECT_EQ("", m.groups[3].name);
}

TEST(ReadMsh, PassesOverSectionsItDoesNotNeed) {
  // The extra sections stand before $Nodes, so the reader has to get past their end markers to
  // find any node. $NodeData also begins like $Nodes, which a comparison of the first letters
  // alone would confuse.
  const std::string with_data =
      replaced(SQUARE_41, "$Nodes",
               "$NodeData\n1\n\"u\"\n$EndNodeData\n$Comments\nx y\n$EndComments\n$Nodes");
  EXPECT_EQ(4u, read_msh(with_data, "x").nodes.size());
}

// One edit and its result. The field what appears just in failure output, to tell the cases apart.
struct Malformed {
  const char* what;
  std::string text;
  const char* message;  // expected part of the message
};

TEST(ReadMsh, RefusesMalformedFilesNamingTheLine) {
  const Malformed cases[] = {
      {"empty file", "", "netz.msh: keine Gmsh-Netzdatei: $MeshFormat fehlt"},
      {"other text", "Hallo\n",
       "netz.msh, Zeile 1: keine Gmsh-Netzdatei: sie beginnt nicht mit $MeshFormat"},
      {"binary", replaced(SQUARE_41, "4.1 0 8", "4.1 1 8"), "Zeile 2: binäre Netzdatei"},
      {"format 4.0", replaced(SQUARE_41, "4.1 0 8", "4 0 8"),
       "Zeile 2: Netzformat 4 wird nicht gelesen"},
      {"file ends in the nodes", SQUARE_41.substr(0, SQUARE_41.find("0 1 0\n$EndNodes")),
       "die Datei endet im Abschnitt $Nodes"},
      {"element with a node less", replaced(SQUARE_22, "4 2 2 1 1 1 3 4", "4 2 2 1 1 1 3"),
       "Zeile 22: zu wenige Werte, Knotennummer fehlt"},
      {"element with a node more", replaced(SQUARE_41, "4 1 3 4", "4 1 3 4 2"),
       "Zeile 37: zu viele Werte: 5 statt 4"},
      {"letters in a coordinate", replaced(SQUARE_22, "2 1 0 0", "2 1 abc 0"),
       "Zeile 13: Koordinate: keine Zahl: \"abc\""},
      {"not a finite coordinate", replaced(SQUARE_22, "2 1 0 0", "2 1 nan 0"),
       "Zeile 13: Koordinate: keine endliche Zahl"},
      {"unknown element type", replaced(SQUARE_22, "1 15 2 3 3 3", "1 99 2 3 3 3"),
       "Zeile 19: unbekannter Elementtyp 99"},
      {"missing node", replaced(SQUARE_22, "3 2 2 1 1 1 2 3", "3 2 2 1 1 1 2 9"),
       "Zeile 21: Element 3 nennt den Knoten 9, den $Nodes nicht hat"},
      {"node twice", replaced(SQUARE_22, "3 1 1 0", "2 1 1 0"), "Zeile 14: Knoten 2 ist doppelt"},
      {"counts that do not add up", replaced(SQUARE_41, "2 4 1 4", "2 5 1 5"),
       "Zeile 17: angekündigt 5 Knoten, die Blöcke haben 4"},
      {"end marker misspelt", replaced(SQUARE_41, "$EndNodes", "$EndNodez"),
       "Zeile 28: $EndNodes erwartet, gefunden \"$EndNodez\""},
      {"entity not listed", replaced(SQUARE_41, "2 1 2 2", "2 9 2 2"),
       "Zeile 35: Entität 9 der Dimension 2 fehlt in $Entities"},
      {"no elements", SQUARE_22.substr(0, SQUARE_22.find("$Elements")),
       "netz.msh: der Abschnitt $Elements fehlt"},
      {"negative count", replaced(SQUARE_22, "$Nodes\n4", "$Nodes\n-4"),
       "Zeile 11: Zahl der Knoten muss nicht negativ sein, ist -4"},
      {"quotes missing", replaced(SQUARE_22, "2 1 \"PLATTE\"", "2 1 PLATTE"),
       "Zeile 8: Name in Anführungszeichen erwartet"},
      {"partitioned",
       replaced(SQUARE_41, "$Nodes", "$PartitionedEntities\n$EndPartitionedEntities\n$Nodes"),
       "partitionierte Netze werden nicht gelesen"},
  };
  for (const Malformed& c : cases) {
    try {
      read_msh(c.text, "netz.msh");
      // This records the failure without leaving the loop, so the remaining cases still run. An
      // exception of another type is not caught here and ends the test.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const MeshFault& f) {
      EXPECT_NE(std::string::npos, std::string(f.what()).find(c.message))
          << c.what << ": " << f.what();
    }
  }
}

TEST(ElementTypeShape, KnowsTheLinearAndTheHigherTypes) {
  int nodes = 0, dim = 0;
  // The shape is returned through nodes and dim, which mean something only after a true result;
  // hence ASSERT before they are read.
  ASSERT_TRUE(gmshimport::element_type_shape(2, nodes, dim));
  EXPECT_EQ(3, nodes);
  EXPECT_EQ(2, dim);
  // Type 9 is the triangle of second order, with a node on each side besides its three corners.
  ASSERT_TRUE(gmshimport::element_type_shape(9, nodes, dim));
  EXPECT_EQ(6, nodes);
  EXPECT_FALSE(gmshimport::element_type_shape(99, nodes, dim));
  EXPECT_EQ("Viereck mit 4 Knoten", gmshimport::element_type_name(3));
}

}  // namespace
