// tragwerk-auswertung: load-case combinations, envelopes and an equilibrium check on the CSV
// export of tragwerk (STAMM-knoten.csv, -lasten.csv, -verschiebungen.csv, -elemente.csv,
// -reaktionen.csv).
#pragma once

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace auswertung {

// The section forces at X along a loaded beam: N, Q, M (plane) or N, QY, QZ, MT, MY, MZ (space)
// in the sign rule of the export's table STAMM-schnittgroessen.csv.
struct Station {
  double x = 0.0;
  std::vector<double> values;
};

// A load case of the export ("1") or a combination ("K1"): its name and its values.
struct Case {
  std::string name;
  // Loads summed per node, components 1..NFG (records for one node add up, as in the program).
  std::map<int, std::vector<double>> loads;
  // The loads on elements as the forces they put on the nodes (the fixed-end forces turned
  // round, global axes, components 1..NFG) by element and node: from the export's table
  // STAMM-ersatzlasten.csv or from the deck (read_deck_loads); none without either.
  std::map<std::pair<int, int>, std::vector<double>> element_loads;
  std::map<int, std::vector<double>> displacements;  // node -> components 1..NFG
  std::vector<double> element_values;                // by Results::element_keys
  std::vector<double> reactions;                     // by Results::reaction_keys
  std::map<int, std::vector<Station>> stations;      // element -> its stations, in order of X
};

// One row of the element table without its load case: which value of which element.
struct ElementKey {
  int element = 0;
  std::string kind;   // STAB, DREIECK, BALKEN2, BALKEN3
  std::string node;   // end node of a beam, empty otherwise
  std::string value;  // F, SIGMA, SIGMAXX, ..., MBZ
  bool operator<(const ElementKey& o) const {
    return std::tie(element, kind, node, value) < std::tie(o.element, o.kind, o.node, o.value);
  }
};

struct ReactionKey {
  int node = 0;
  std::string dof;  // the degree-of-freedom name; a spring support's with "-FEDER" after it
  bool operator<(const ReactionKey& o) const {
    return std::tie(node, dof) < std::tie(o.node, o.dof);
  }
};

// The degree of freedom a reaction acts along: its name without a spring's "-FEDER".
inline std::string reaction_dof(const std::string& name) {
  constexpr std::string_view SPRING = "-FEDER";
  if (name.size() > SPRING.size() && name.ends_with(SPRING))
    return name.substr(0, name.size() - SPRING.size());
  return name;
}

// A support whose value RAND prescribes (not zero): it stands in every load case but where a
// settlement of the case (VERS) takes its place.
struct Prescribed {
  int node = 0;
  std::string dof;
  double value = 0.0;
  std::vector<bool> in_case;  // by case of Results::cases: RAND's value stands in it
};

// The export read whole.
struct Results {
  int ndim = 0;                                // 2 or 3, from the coordinate columns
  std::vector<std::string> dofs;               // the degree-of-freedom names, in order
  std::map<int, std::array<double, 3>> nodes;  // node -> X, Y (, Z); Z 0 in the plane
  std::vector<ElementKey> element_keys;        // in the order of the first load case's rows
  std::vector<ReactionKey> reaction_keys;      // in the order of the first load case's rows
  std::vector<Case> cases;                     // the load cases in the order of the export
  bool with_deck = false;                      // the deck was read: element loads, prescribed
  bool equivalent_loads = false;               // STAMM-ersatzlasten.csv was read
  bool has_stations = false;                   // STAMM-schnittgroessen.csv was read
  std::vector<Prescribed> prescribed;          // from the deck, else empty
};

// Reads the five files of STAMM, and STAMM-ersatzlasten.csv when there is one (a structure
// with loads on elements: LASTFALL,ELEMENT,KNOTEN,<degrees of freedom>, each row added into
// Case::element_loads). Returns the message of a failure (naming the file, the line
// and what is wrong), empty on success. A table must be whole: every row ended by its line end,
// of its header's width, every load case of the displacements with every node, and in the
// element and reaction tables with the same values as the others. unreadable, when given, tells
// a file that cannot be read at all (missing, special, a read error) from a table that is not
// whole or not what the program writes.
std::string read_results(const std::string& stem, Results& results, bool* unreadable = nullptr);

// The deck an export was computed from (its two files) and how it is read.
struct DeckFiles {
  std::string commands, structure;
  bool large = false;  // read as tragwerk --ohne-grenzen reads it
};

// Reads the deck and adds what the export lacks: each case's element loads (Case::element_loads)
// and the prescribed values of RAND (Results::prescribed). Returns the message of a deck with
// input faults (its reader's messages in messages) or of an export that is not the deck's,
// empty on success. A file that cannot be read throws tools::FileFault.
std::string read_deck_loads(const DeckFiles& deck, Results& results, std::string& messages);

// Reads STAMM-schnittgroessen.csv into the cases' stations when there is one; the message of a
// table not as the program writes it, empty otherwise.
std::string read_stations(const std::string& stem, Results& results);

// Parses one row of a CSV text (RFC 4180: quoted fields, "" for a quote); false on a malformed
// quote. at is advanced past the row and its line end, if it has one.
bool split_csv_row(const std::string& text, std::size_t& at, std::vector<std::string>& fields);

// A combination as given: "K1 = 1.35*LF1 + 1.5*LF2". A term is [factor*]LF<n> or [factor*]<n>;
// a factor may stand alone before the case or follow a sign.
struct Term {
  double factor = 0.0;
  std::string load_case;  // the load case's name, "1" for LF1
};
struct Combination {
  std::string name;
  std::vector<Term> terms;
};

// The stations of the combination's loaded beams (stations.cpp), into combined.stations.
void combine_stations(const Results& results, const Combination& combination, Case& combined);

// Parses a combination; returns the message of a malformed expression naming the position
// (1-based character), empty on success.
std::string parse_combination(const std::string& text, Combination& combination);

// The combination of the load cases of results, by superposition; a triangle's SIGV is formed
// anew from its combined components, since the equivalent stress is not linear. Returns the
// message of an unknown load case, empty on success.
std::string combine(const Results& results, const Combination& combination, Case& combined);

// The sums of loads and reactions of one case: forces and moments about the origin.
struct Equilibrium {
  std::array<double, 3> force{};   // sum of FX, FY, FZ
  std::array<double, 3> moment{};  // sum of MX, MY, MZ about the origin
  double scale = 0.0;              // the size the forces are measured against: see equilibrium.cpp
  double moment_scale = 0.0;       // the size the moments are measured against
  double relative = 0.0;           // largest residual component / scale; 0 when all is 0
};
Equilibrium equilibrium(const Results& results, const Case& c);
// Whether degree of freedom k (0-based, in the order of Results::dofs) is a rotation.
bool dof_is_rotation(const Results& results, std::size_t k);

// The element values an evaluation shows: by default the section forces with tragwerk-plot's
// signs (section_forces.cpp: N, Q, M of a plane beam at each end node, N QY QZ MT MY MZ of a
// space beam, N of a bar; every other value as it is), with end_forces the end forces as the
// export has them. keys[i] is the value sign[i] * element_values[from[i]] of a case.
struct SectionTable {
  std::vector<ElementKey> keys;
  std::vector<std::size_t> from;
  std::vector<double> sign;
};
SectionTable section_table(const Results& results, bool end_forces);
std::vector<double> section_values(const SectionTable& table, const Case& c);

// A case as the tables show it: its section forces (by SectionTable::keys), reactions and
// displacements with the values within rounding noise set to 0 (noise.cpp states the rule).
struct Shown {
  std::vector<double> sections;
  std::vector<double> reactions;
  std::map<int, std::vector<double>> displacements;
};
Shown shown(const Results& results, const SectionTable& table, const Case& c);
// Whether a value is within rounding noise of the scale it is measured against.
bool is_noise(double value, double scale);

// Results::prescribed guessed from the export when there is no deck: see prescribed.cpp.
void prescribed_from_export(Results& results);
// The warning for the prescribed displacements the combination multiplies, empty if none.
std::string multiplied_prescribed(const Results& results, const Combination& combination);

// The largest and the smallest value of one result over the cases, with the case that governs
// (the first one that reaches it).
struct Extreme {
  double max = 0.0, min = 0.0;
  std::string max_case, min_case;
};
std::vector<Extreme> element_envelope(const std::vector<Case>& cases);
std::vector<Extreme> reaction_envelope(const std::vector<Case>& cases);
// The same over one vector of values per case, named by names.
std::vector<Extreme> envelope_of(const std::vector<std::string>& names,
                                 const std::vector<std::vector<double>>& values);

// The stations of a beam in a case: its rows of -schnittgroessen.csv, or for a case that does
// not load it the sections at its two ends (stations.cpp).
std::vector<Station> stations_of(const Results& results, const Case& c, int element);

// The largest and smallest value of one section force along a loaded beam over the cases, where
// (X) and in which case (span_envelope.cpp).
struct SpanExtreme {
  int element = 0;
  std::string value;  // N, Q, M; N, QY, QZ, MT, MY, MZ
  double max = 0.0, min = 0.0, max_x = 0.0, min_x = 0.0;
  std::string max_case, min_case;
};
std::vector<SpanExtreme> span_envelope(const Results& results, const std::vector<Case>& cases);

// What is evaluated: the load cases, the combinations, and which set the envelope runs over.
struct Evaluation {
  std::vector<std::string> definitions;  // the combinations as given
  std::vector<Case> combinations;
  std::vector<std::string> warnings;     // by combination: multiplied_prescribed
  std::vector<Equilibrium> equilibrium;  // load cases first, then combinations
  bool end_forces = false;               // the end forces shown, not the section forces
  SectionTable sections;                 // the element values shown
  std::vector<Shown> shown;              // the combinations as shown
  const std::vector<Case>* envelope_cases = nullptr;
  std::vector<Extreme> elements, reactions;  // elements by sections.keys, of the shown values
  std::vector<SpanExtreme> span;             // along the loaded beams, when there are stations
  std::string export_stem;                   // --export: the combinations' own export, or empty
};

// The file names of an export of stem STAMM: STAMM and each suffix (the last two, the
// equivalent loads of loads on elements and the section forces along loaded beams, only a
// structure with such loads has).
extern const std::array<const char*, 7> EXPORT_SUFFIXES;
// The load cases the combinations take in their own export: see combination_export.cpp.
std::vector<int> combination_load_cases(const Results& results, std::size_t count);
// Writes the combinations of e as the export STAMM; the message of a failure, empty on success.
std::string write_combination_export(const std::string& stem, const Results& results,
                                     const Evaluation& e);

// Everything of e but the combinations and their warnings, which are given: see evaluate.cpp.
void evaluate(const Results& results, Evaluation& e);

// The text tables and the CSV file of an evaluation.
std::string text_report(const Results& results, const Evaluation& e, double tolerance);
std::string csv_report(const Results& results, const Evaluation& e);

// The command line: see the help text in cli.cpp. Statuses: 0 done and in equilibrium, 1 a
// residual above the tolerance, 2 a wrong call or a file that cannot be read or written.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace auswertung
