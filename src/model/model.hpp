// StructureModel: the one shared state of a run, zero when the program starts.
// Every phase reads and writes it directly through the global M; the German abbreviations of
// the program are explained here, once.
#pragma once

#include "model/table.hpp"

inline constexpr int LBLOCK_SIZE = 6105;  // values of the in-core block: 110 * 111 / 2
inline constexpr int GSZ_SIZE = 110;      // values of the row buffer: the largest band width
inline constexpr int RS_SIZE = 500;       // equations at most
inline constexpr int XKN_SIZE = 500;      // coordinate values at most
inline constexpr int MAX_REF = 20;        // references (property sets)
inline constexpr int MAX_RB = 50;         // boundary-condition entries
inline constexpr int MAX_BL = 70;         // load records
inline constexpr int MAX_FG = 6;          // degrees of freedom per node

// The element type codes of REF(n,1) and ETYP, compared exactly.
inline constexpr double TYPE_TRIANGLE = 1.0;  // constant-strain triangle, DREI
inline constexpr double TYPE_BAR = 4.0;       // bar, STAB
inline constexpr double TYPE_BEAM = 9.0;      // beam, BALK2 or BALK3 by NFG

using ElementCoordinates = Table<double, 3, 3>;  // XE(i,j) coordinate j of element node i
using ElementNodes = Table<int, 3>;              // KNE(i) global node of element node i

struct StructureModel {
  // Command file (*TYP record).
  int NDIM = 0;                   // coordinates per node: 2 plane, 3 space
  int NFG = 0;                    // degrees of freedom (Freiheitsgrade) per node, at most 6
  int NTYP = 0;                   // element type codes listed in ETYP: 1 or 2
  Table<double, 2> ETYP;          // ETYP(t) element type code t the structure may use
  Table<Name2, MAX_FG> FGNAME;    // FGNAME(k) name of degree of freedom k, as typed

  // Sizes derived from the structure file.
  int NKN = 0;    // nodes (Knoten): the highest node number read
  int NGL = 0;    // equations (Gleichungen): NFG * NKN, the length of the GS-MATRIX
  int NEL = 0;    // element records read
  int NBAND = 0;  // band width: values per band row, diagonal included
  int NREF = 0;   // reference records read
  int NRB = 0;    // boundary-condition (Randbedingung) entries

  // Fixed limits, set by the run driver before input.
  int LBLOCK = 0;  // values in one in-core block of the band matrix (6105)
  int NGLMAX = 0;  // largest allowed NGL (500)
  int LAX = 0;     // capacity of XKN in values (500)

  Table<double, XKN_SIZE> XKN;          // XKN(coordinate_index(n,i)) coordinate i of node n
  Table<double, MAX_REF, 7> REF;        // REF(n,1) type code of reference n, REF(n,2..7) properties

  // Boundary conditions, entry i in the order of the RAND block, slot j = 1..6.
  Table<int, MAX_RB> RBKN;              // RBKN(i) node of entry i
  Table<Name2, MAX_RB, MAX_FG> RBNAME;  // RBNAME(i,j) degree-of-freedom name of slot j; blanks: empty
  Table<double, MAX_RB, MAX_FG> RBWERT; // RBWERT(i,j) prescribed displacement (Wert) of slot j
  Table<double, MAX_RB, MAX_FG> RBLAST; // RBLAST(i,j) load (Last) on the slot's equation this load case

  // Loads (Belastungen), record i in the order of the BELA block.
  Table<int, MAX_BL> BLKN;              // BLKN(i) node of load record i
  Table<int, MAX_BL> BLLF;              // BLLF(i) load case (Lastfall) of load record i
  Table<double, MAX_BL, MAX_FG> BLWERT; // BLWERT(i,k) load component k of record i

  // Solver storage: GS holds the row buffer GSZ = GS(1..110) and the in-core block
  // GSB = GS(111..110+LBLOCK); RS is the vector of the current load case.
  Table<double, GSZ_SIZE + LBLOCK_SIZE> GS;
  Table<double, RS_SIZE> RS;            // RS(q) right-hand side, then displacement of equation q

  Table<double, 12, 12> ElementStiffness;  // stiffness of the element being assembled, global axes
  ElementCoordinates XE;                   // coordinates of the current element's nodes
};

extern StructureModel M;

// The two views of GS.
inline double& GSZ(int k) {
  assert(1 <= k && k <= GSZ_SIZE);
  return M.GS(k);
}
inline double& GSB(int p) {
  assert(1 <= p && p <= LBLOCK_SIZE);
  return M.GS(GSZ_SIZE + p);
}

// Degree of freedom k of node n is equation (n-1)*NFG + k: the only numbering there is.
inline int equation_of(int n, int k) { return (n - 1) * M.NFG + k; }

// Coordinate i of node n is XKN(coordinate_index(n, i)).
inline int coordinate_index(int n, int i) { return (n - 1) * M.NDIM + i; }

// Position of value k of segment j in the in-core block.
inline int gsb_pos(int j, int k) { return j * (j - 1) / 2 + k; }

// Run flags: the six one-character flags of the *DRU record, FLAGS(1..6).
using RunFlags = Table<char, 6>;

// Put the model back to its state at program start (used between runs in one process).
void reset_model();
