// Test decks written in the program's fixed columns by the deck writer: a command file and a
// structure file from a plain description, so that tests can generate structures of any size.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct DeckNode {
  int number;
  std::array<double, 3> x;
};
struct DeckElement {
  int number;
  int reference;
  std::vector<int> nodes;
};
struct DeckReference {
  int number;
  std::array<double, 7> values;  // type code, then the six properties
};
struct DeckSupport {
  int node;
  std::vector<std::pair<std::string, double>> slots;  // name, prescribed value (at most 6)
};
struct DeckRelease {
  int element;
  int end;
  std::vector<std::pair<std::string, double>> slots;  // release name, stiffness (at most 6)
};
struct DeckLoad {
  int node;
  int load_case;
  std::array<double, 6> components;
};

struct DeckElementLoad {
  int element;
  int load_case;
  std::string kind;            // GL, TR, EF, EM, TE
  std::string direction;       // LX .. GZ, or blank
  std::vector<double> values;  // at most four
};

struct Deck {
  // The *TYP record.
  int ndim = 2;
  int nfg = 2;
  std::vector<double> type_codes{4.0};
  std::vector<std::string> names{"UX", "UY"};

  std::vector<DeckNode> nodes;
  std::vector<DeckElement> elements;
  std::vector<DeckReference> references;
  // A beam reference's shear values by its number (written on the REFE continuation): a plane
  // beam's A_Q and nu, a space beam's A_Qy and A_Qz.
  std::map<int, std::array<double, 2>> shear;
  bool free_references = false;  // REFE announced FREI, its records free-field (large mode)
  std::vector<DeckSupport> supports;
  std::vector<DeckLoad> loads;
  // The optional blocks, written after BELA when not empty; a spring entry is a DeckSupport
  // whose slots carry stiffnesses.
  std::vector<DeckRelease> releases;
  std::vector<DeckSupport> springs;
  // The STLA block, written after BELA when not empty.
  std::vector<DeckElementLoad> element_loads;

  std::string command_file(const std::string& six_flags = "NJJJJJ") const;
  std::string structure_file() const;
};

// A space frame of two steel beams without loads: a column 1-2 of 300 fixed at node 1 and a
// girder 2-3 of 400 along X (kN, cm), the fixture of the tests of loads on space beams.
Deck two_beam_space_frame();

// A real in a F10.0 input field: the deck writer's real_field.
std::string field10(double v);

}  // namespace testing_support
