// StructureModel: the one shared state of a run, zero when the run starts.
// Every phase reads and writes it directly through the global M; the German abbreviations of
// the program are explained here, once.
#pragma once

#include <array>
#include <vector>

#include "model/table.hpp"

inline constexpr int MAX_FG = 6;  // degrees of freedom per node

// The most nodes an element of any kind has (the widest row of the element-kind table), and the
// widest element square, NKE*NFG of the kinds with the degrees of freedom they take: the tables
// of one element are this large. A kind with more nodes raises them, nothing else.
inline constexpr int MAX_ELEMENT_NODES = 8;  // the 8-node quadrilateral
inline constexpr int MAX_ELEMENT_DOFS = 16;  // its 8 nodes with NFG 2; a space beam has 12

// Limits: how large a structure a run takes. The run driver chooses one policy when the run
// starts; the tables of the model take their capacities from it, and the input and the size
// report check against it. The program's own limits are LEGACY_LIMITS.
struct Limits {
  int equations;          // NGL at most: the values of RS
  int band;               // NBAND at most: the values of the row buffer GSZ, band*band those
                          // of CHOLBA's window GSF; the legacy 110 is the widest band whose
                          // triangle of band*(band+1)/2 values fits the block, as the size
                          // report says
  int block_values;       // values of the in-core block GSB: a record of R, 2*band-1, at least
  int coordinate_values;  // NDIM*NKN at most: the values of XKN
  int references;         // reference numbers 1..references: the rows of REF; REFE records
  int boundary_entries;   // RAND entries: the rows of RBKN, RBNAME, RBWERT
  int load_records;       // BELA records: the rows of BLKN, BLLF, BLWERT
  int load_cases;         // load cases of a run at most, the first load record's to the highest
};
inline constexpr Limits LEGACY_LIMITS{.equations = 500,
                                      .band = 110,
                                      .block_values = 6105,  // 110 * 111 / 2
                                      .coordinate_values = 500,
                                      .references = 20,
                                      .boundary_entries = 50,
                                      .load_records = 70,
                                      // every load case its five columns can name
                                      .load_cases = 2147483647};

// How far a node or reference number may lie beyond its block's records in the large mode and
// still have its row in the tables: a number further out is a fault, reported as such, and a deck
// of a few lines cannot ask for gigabytes of tables (a million rows are some 50 MB).
inline constexpr int FAR_BEYOND_THE_RECORDS = 1'000'000;

// How many load cases more than its BELA lines a run of the large mode computes at most: every
// load case from the first load record's to the highest is computed, so that one far load-case
// number in a deck of a few lines would otherwise write gigabytes of report. Numbering gaps of a
// load-case scheme (1, 2, 101, 102) stay well within it; --lastfaelle sets another bound.
inline constexpr int LOAD_CASES_BEYOND_THE_RECORDS = 1000;

// What a structure file needs of the tables, measured before it is read in the large mode:
// upper bounds of the counts and numbers its blocks can bring.
struct InputNeeds {
  int nodes = 0;             // highest node number, or node records if more
  int references = 0;        // highest reference number named, or reference records if more
  int boundary_entries = 0;  // lines of the RAND blocks
  int load_records = 0;      // lines of the BELA blocks
};

// The large mode's policy: no limit but memory. The tables are sized from what the input needs,
// so that no capacity check fires for a file measured by InputNeeds; the band solver's tables
// keep one value until a run on the band solver gives them their size (size_band_solver). The
// load cases of a run are bounded by the BELA lines and LOAD_CASES_BEYOND_THE_RECORDS.
inline Limits unbounded_limits(const InputNeeds& need, int NDIM, int NFG) {
  const auto at_least_one = [](long long v) {
    return static_cast<int>(v < 1 ? 1 : v > 2147483647LL ? 2147483647LL : v);
  };
  return Limits{.equations = at_least_one(static_cast<long long>(NFG) * need.nodes),
                .band = 1,
                .block_values = 1,
                .coordinate_values = at_least_one(static_cast<long long>(NDIM) * need.nodes),
                .references = at_least_one(need.references),
                .boundary_entries = at_least_one(need.boundary_entries),
                .load_records = at_least_one(need.load_records),
                .load_cases = at_least_one(static_cast<long long>(need.load_records) +
                                           LOAD_CASES_BEYOND_THE_RECORDS)};
}

// The element type codes of REF(n,1) and ETYP, compared exactly.
inline constexpr double TYPE_TRIANGLE = 1.0;   // constant-strain triangle, DREI
inline constexpr double TYPE_BAR = 4.0;        // bar, STAB
inline constexpr double TYPE_BEAM = 9.0;       // beam, BALK2 or BALK3 by NFG
inline constexpr double TYPE_TRIANGLE6 = 2.0;  // 6-node (quadratic) triangle, DREI6
inline constexpr double TYPE_QUAD4 = 3.0;      // 4-node quadrilateral with bending modes, VIER4
inline constexpr double TYPE_QUAD8 = 5.0;      // 8-node (serendipity) quadrilateral, VIER8

using ElementCoordinates = Table<double, MAX_ELEMENT_NODES, 3>;  // XE(i,j) coordinate j of node i
using ElementNodes = Table<int, MAX_ELEMENT_NODES>;  // KNE(i) global node of element node i
using ElementSquare = Table<double, MAX_ELEMENT_DOFS, MAX_ELEMENT_DOFS>;  // node by node

// One element as ELEM read it, after the defaults: a record of file E.
struct ElementRecord {
  int IEL = 0;       // element number
  int IREF = 0;      // reference number
  int NKE = 0;       // nodes of the element, 0..MAX_ELEMENT_NODES
  ElementNodes KNE;  // KNE(1..NKE) its nodes, the others zero
};

// The end forces a beam end can be released from, in the order of the GELE slots' names: NX
// axial, QY and QZ shear, MX torsion, MY and MZ bending, all in the element's local axes. A plane
// beam has NX, QY and MZ, its end's degrees of freedom 1, 2 and 3.
inline constexpr int RELEASE_KINDS = 6;

// One entry of the GELE block: the releases of one beam end. A released force has stiffness 0
// (a full release: a hinge for MZ) or a positive one, a spring between the element end and its
// node (partial fixity).
struct EndRelease {
  int IEL = 0;   // element number as read
  int END = 0;   // 1 or 2: the element node the end is at
  int line = 0;  // the line of the structure file the entry starts at, for the messages
  std::array<bool, RELEASE_KINDS> released{};     // released(r-1): force r is released
  std::array<double, RELEASE_KINDS> stiffness{};  // stiffness(r-1): its spring, 0 full release
};

// One entry of the FEDE block: the spring supports of one node, in global directions.
struct SpringSupport {
  int KN = 0;                              // node
  int line = 0;                            // the line of the structure file, for the messages
  std::array<double, MAX_FG> stiffness{};  // stiffness(k-1) of degree of freedom k, 0: none
};

// One record of the STLA block: a load on one element in one load case. kind: GL uniform line
// load (values q, a, b), TR trapezoidal (q1, q2, a, b), EF single force (F, a), EM single moment
// (M, a), TE temperature (alpha, uniform dT, dT across the section, depth h). direction: LX, LY,
// LZ in the element's local axes, GX, GY, GZ in the global ones; the line of action of a force,
// the axis of a moment, the axis across which a temperature difference acts. Distances a, b from
// the element's first node; b = 0 is the element's length. Line loads are per unit of length.
struct ElementLoad {
  int IEL = 0;      // element number as read
  int LF = 0;       // load case, the default applied
  Name2 kind;       // GL, TR, EF, EM, TE as read
  Name2 direction;  // LX .. GZ as read, blank for a bar's temperature
  std::array<double, 4> values{};
  int line = 0;    // the line of the structure file, for the messages
  int fields = 0;  // the fields the record gives, the last one not blank (the mark not counted)
  int p = 0;       // the element's position in the element list, once checked
  bool derived = false;  // made by the input check from an EIGE record, not read from STLA
};

// One record of the EIGE block: the self-weight of the elements of one reference (0: of all) in
// one load case, weight density gamma along the direction g (normalised by the input check).
// The check turns it into loads of the elements (STLA, derived): a beam's gamma*A per length as
// line loads along the global axes, a bar's and a triangle's as the kind EG (values gamma*A or
// gamma*t, then g), half or a third of the weight to each node.
struct SelfWeight {
  int LF = 0;
  int IREF = 0;
  double gamma = 0.0;
  std::array<double, 3> g{};
  int line = 0;
  int fields = 0;  // the fields the record gives, as ElementLoad::fields
};

// One entry of the VERS block: prescribed displacements of one node in one load case, named
// slots as in RAND; each names a supported degree of freedom whose value in that load case it
// replaces.
struct Settlement {
  int KN = 0;
  int LF = 0;
  std::array<Name2, MAX_FG> name{};
  std::array<double, MAX_FG> value{};
  int line = 0;
};

struct StructureModel {
  explicit StructureModel(const Limits& limits = LEGACY_LIMITS);

  Limits limits;  // the policy the tables below were sized by

  // Command file (*TYP record).
  int NDIM = 0;                 // coordinates per node: 2 plane, 3 space
  int NFG = 0;                  // degrees of freedom (Freiheitsgrade) per node, at most 6
  int NTYP = 0;                 // element type codes listed in ETYP: 1 or 2
  Table<double, 2> ETYP;        // ETYP(t) element type code t the structure may use
  Table<Name2, MAX_FG> FGNAME;  // FGNAME(k) name of degree of freedom k, as typed

  // Sizes derived from the structure file.
  int NKN = 0;    // nodes (Knoten): the highest node number read
  int NGL = 0;    // equations (Gleichungen): NFG * NKN, the length of the GS-MATRIX
  int NEL = 0;    // element records read
  int NBAND = 0;  // band width: values per band row, diagonal included
  int NREF = 0;   // reference records read
  int NRB = 0;    // boundary-condition (Randbedingung) entries

  RunTable<double> XKN;     // XKN(coordinate_index(n,i)) coordinate i of node n
  RunTable<double, 7> REF;  // REF(n,1) type code of reference n, REF(n,2..7) properties
  // QREF(n,1..2) the shear (Querkraft) values of beam reference n from its REFE continuation:
  // a plane beam's shear area A_Q and Poisson's ratio, a space beam's shear areas A_Qy, A_Qz;
  // an area 0 (and every reference without the continuation): no shear deformation.
  RunTable<double, 2> QREF;

  // Boundary conditions, entry i in the order of the RAND block, slot j = 1..6.
  RunTable<int> RBKN;               // RBKN(i) node of entry i
  RunTable<Name2, MAX_FG> RBNAME;   // RBNAME(i,j) degree-of-freedom name of slot j; blank: none
  RunTable<double, MAX_FG> RBWERT;  // RBWERT(i,j) prescribed displacement (Wert) of slot j

  // Loads (Belastungen), record i in the order of the BELA block.
  RunTable<int> BLKN;               // BLKN(i) node of load record i
  RunTable<int> BLLF;               // BLLF(i) load case (Lastfall) of load record i
  RunTable<double, MAX_FG> BLWERT;  // BLWERT(i,k) load component k of record i

  // Elements, as ELEM wrote them to file E: ELEMENTS[p-1] is element p of the file, so that a
  // load or a release that names an element finds it (find_element) without reading E.
  std::vector<ElementRecord> ELEMENTS;

  // End releases (Gelenke) and spring supports (Federn), in the order of their blocks; empty
  // for a structure file without them.
  std::vector<EndRelease> GELE;
  std::vector<SpringSupport> FEDE;
  // RELEASES_AT[p-1][END-1]: 1 + the index in GELE of the entry that releases that end of the
  // element at position p of the element list, 0 for none; empty without GELE (check_releases).
  std::vector<std::array<int, 2>> RELEASES_AT;
  // Element loads (Stablasten), in the order of the STLA block; empty for a structure file
  // without it.
  std::vector<ElementLoad> STLA;
  // The indices (from 0) of STLA by load case, then by the element's position in the element
  // list, then in the block's order: the loads of a load case lie side by side. Made by the input
  // check when the block is sound.
  std::vector<int> ELEMENT_LOAD_ORDER;
  std::vector<SelfWeight> EIGE;  // the EIGE block's records (Eigengewicht)
  std::vector<Settlement> VERS;  // the VERS block's entries (Verschiebungen je Lastfall)

  // Solver storage.
  RunTable<double> GSZ;  // GSZ(k) value k of one band row: the row buffer
  RunTable<double> GSB;  // GSB(p) the in-core block: a record of R in AUFLAG; its size is
                         // the length of VORRUE's runs of records
  RunTable<double> GSF;  // GSF(p) the window (Fenster) of CHOLBA: the last NBAND band rows,
                         // row r whole in slot r mod NBAND (window_row), band*band values
  RunTable<double> RS;   // RS(q) right-hand side, then displacement of equation q

  ElementSquare ElementStiffness;  // stiffness of the element being assembled, global axes
  ElementCoordinates XE;           // coordinates of the current element's nodes
};

extern StructureModel M;

// Degree of freedom k of node n is equation (n-1)*NFG + k: the only numbering there is.
inline int equation_of(int n, int k) { return (n - 1) * M.NFG + k; }

// Coordinate i of node n is XKN(coordinate_index(n, i)).
inline int coordinate_index(int n, int i) { return (n - 1) * M.NDIM + i; }

// Run flags: the six one-character flags of the *DRU record, FLAGS(1..6).
using RunFlags = Table<char, 6>;

// Puts the model back to its state at the start of a run under the given limits: every value
// zero, every table of the capacity the limits give it. The run driver calls it first.
void reset_model(const Limits& limits = LEGACY_LIMITS);

// Gives a model sized without the band solver's tables (unbounded_limits) the row buffer GSZ,
// the in-core block GSB, the window GSF and the right-hand side RS that a band of NBAND values
// needs: those of LEGACY_LIMITS, or wider for a wider band. The values of RS are kept. A band
// whose window would outgrow a table's int count ends the run as memory running out does.
void size_band_solver(int NBAND);

// The position p of element IEL in ELEMENTS (1 for the first), or 0 when no element has that
// number. Numbered 1..NEL in order, the element is found at once.
int find_element(int IEL);

// The GELE entry that releases end END (1 or 2) of the element at position p, or null.
inline const EndRelease* release_of(int p, int END) {
  if (M.RELEASES_AT.empty()) return nullptr;
  const int at = M.RELEASES_AT[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(END - 1)];
  return at == 0 ? nullptr : &M.GELE[static_cast<std::size_t>(at - 1)];
}
