// Equation solution: the band store on file G, supports, decomposition, load vector, substitution.
#pragma once

#include <span>
#include <vector>

#include "elements/element_kinds.hpp"
#include "input/input.hpp"
#include "model/load_case.hpp"
#include "model/model.hpp"
#include "model/outcome.hpp"
#include "solver/equation_solver.hpp"
#include "units/unit_numbers.hpp"

inline constexpr double PENALTY = 1.0E30;  // diagonal of a supported equation

// A constrained slot: slot j of boundary-condition entry i names degree of freedom k of the
// entry's node, equation equation_of(RBKN(i), k).
struct ConstrainedSlot {
  int i = 0, j = 0, k = 0;
};

// The record contract of file R: one record per constrained slot, entries in input order, each
// entry's slots 1..NFG in order, each slot once for every degree of freedom its name matches
// (a name the command file gives twice counts twice). RAND1 writes R in this order, a load
// case's record keeps its prescribed values by it, the reactions read R back in it.
template <class Visit>
void for_each_constrained_slot(Visit&& visit) {
  for (int i = 1; i <= M.NRB; ++i) {
    for (int j = 1; j <= M.NFG; ++j) {
      for (int k = 1; k <= M.NFG; ++k) {
        if (M.RBNAME(i, j) == M.FGNAME(k)) visit(ConstrainedSlot{i, j, k});
      }
    }
  }
}

// Assembles the GS-MATRIX from the element file onto G (GESAMT on the band solver).
Outcome GESAMT();
// One element record made ready for an assembly: XE and ElementStiffness set, or the fault that
// says why the element cannot be assembled.
// p: the element's position in the element list, whose releases condense its matrix; 0 none.
Outcome element_for_assembly(const ElementRecord& r, int p = 0);
// ElementStiffness of the element at position p (kind, XE loaded) condensed for its releases,
// when it has any; false when they make it a mechanism in itself.
bool condensed_for_releases(ElementKind kind, int p);
// The band rows of one element added on G: row by row read (or started from zeros, RS(L) 0.0
// marking a row not yet written), completed and written back.
void add_band_element(const ElementMatrix& k, std::span<const int> equations);

// Band row r of CHOLBA's window: NBAND values from column r on, in slot r mod NBAND of GSF.
// Rows r > -NBAND only; the rows above row 1 are the zeros a fresh window holds.
inline double* window_row(int r) { return &M.GSF(1 + (r + M.NBAND) % M.NBAND * M.NBAND); }
// Moves the window to band row `step`: row step-1 back to G, row `step` from G.
void DORG(int step);
// Penalty diagonals on G; the assembled rows of the constrained slots on R when keep_reactions.
Outcome RAND1(bool keep_reactions);
Outcome CHOLBA();
// The record of load case LF from the first NBEL load records and the supports.
LoadCase load_case_of(int LF, int NBEL);
// The right-hand side of the load case in RS, and the loads on its prescribed values; IVORG 1:
// prescribed displacements enter.
void BELA1(LoadCase& lc, int IVORG);
void VORRUE();
// The support reactions of the solved load case from the rows on R, one per prescribed value.
std::vector<double> band_reactions(const LoadCase& lc);
