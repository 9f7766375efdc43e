// tragwerk-gmsh: a Gmsh mesh made into a deck of tragwerk — a command file and a structure file
// — with the references from the command line or a mapping file and the supports and loads
// from the names of the physical groups, renumbered for a small band width.
#pragma once

#include <array>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gmsh/msh_reader.hpp"

namespace gmshimport {

// A mesh, a reference or a group name that cannot become a deck; the message is German and
// may take several lines.
struct ImportFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The reference of an element group: the type code and the properties REF(n,2..7).
struct ReferenceEntry {
  double type = 0.0;
  std::vector<double> values;
  std::string origin;  // where it was given, for messages
};

// "NAME = TYP W2 W3 ..." with commas or blanks between the values; the name may stand in
// double quotes. origin names the place in messages.
std::pair<std::string, ReferenceEntry> parse_reference(std::string_view text,
                                                       const std::string& origin);
// A mapping file: one reference a line, blank lines and lines starting with "#" skipped.
std::map<std::string, ReferenceEntry> parse_mapping(std::string_view text,
                                                    const std::string& label);

// What a physical group is for, by its name: the first word decides.
//   LAGER UX UY=0.001 ...          supports of the group's nodes, prescribed values after "="
//   LAST 1 UY -10 ...              load case 1: every node of the group gets these components
//   LASTSUMME 1 UY -10 ...         load case 1: the total, spread over the group's nodes by
//                                  length (lines), area (triangles) or evenly (points)
//   any other name                 elements, with the reference given for that name; a point
//                                  group of another name marks its nodes: their new numbers
//                                  are reported
enum class GroupRole { Elements, Support, Load, LoadTotal };
struct DofValue {
  std::string name;  // upper case
  double value = 0.0;
};
struct GroupRule {
  GroupRole role = GroupRole::Elements;
  int load_case = 0;
  std::vector<DofValue> dofs;
};
GroupRule parse_group_name(const std::string& name);

// A self-weight from --eigengewicht "LASTFALL, WICHTE, GX, GY[, GZ]": the EIGE record of that
// load case for every reference (gamma force per volume, the direction normalised by the
// program); origin names the option in messages.
struct SelfWeightOption {
  int load_case = 0;
  double gamma = 0.0;
  std::array<double, 3> g{};
  std::string origin;
};
SelfWeightOption parse_self_weight(std::string_view text, const std::string& origin);

struct ImportOptions {
  std::map<std::string, ReferenceEntry> references;  // by group name; "*" for every other group
  int ndim = 0;                                      // 0: 3 when a node lies off z = 0, else 2
  std::string flags = "NJJJJJ";                      // the six flags of the *DRU record
  std::string title;                                 // first line of the structure file
  bool large =
      false;  // --ohne-grenzen: no legacy limits, free-field records where numbers need them
  // --umnummerieren: renumbered for a small band width also where the large mode's sparse
  // solver takes the deck (see keeps_mesh_order).
  bool renumber = false;
  std::vector<SelfWeightOption> self_weights;  // EIGE records, one per load case
};

// Whether the nodes keep the mesh's order: in the large mode a structure of more equations than
// the legacy limit goes to the sparse solver, which orders the equations itself, so a search
// for a small band width would cost the converter its longest step for nothing.
bool keeps_mesh_order(const ImportOptions& options, long long NGL);

struct ImportedDeck {
  std::string commands;   // the command file
  std::string structure;  // the structure file
  int NDIM = 0, NFG = 0, NKN = 0, NEL = 0, NREF = 0, NRB = 0, NBEL = 0, NGL = 0;
  int NBAND = 0;            // after renumbering
  bool mesh_order = false;  // the renumbering left out (keeps_mesh_order)
  // RAND entries and BELA records as written: a block without any gets one placeholder
  // (a support entry without slots, load case 1 without load).
  int NRB_records = 0, NBEL_records = 0;
  int NBAND_unordered = 0;  // in the order of the mesh's node tags
  int triangles = 0, two_node_elements = 0, load_cases = 0;
  int higher_plane_elements = 0;  // 6-node triangles, 4- and 8-node quadrilaterals
  int centres_dropped = 0;        // 9-node quadrilaterals written as 8-node ones
  // Point groups of other names: the group name and the new numbers of its nodes.
  std::vector<std::pair<std::string, std::vector<int>>> marked;
  std::vector<std::string> warnings;
};

// Builds the deck; refuses a mesh beyond the program's limits with every limit it exceeds (in
// the large mode only numbers beyond what a free-field record carries).
ImportedDeck import_mesh(const Mesh& mesh, const ImportOptions& options);

// The command: arguments without the program name. Returns the exit status: 0 done, 1 a mesh or
// reference fault, 2 a wrong call or a file that cannot be read or written.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace gmshimport
