// Equation solution: the band store on file G, supports, decomposition, load vector, substitution.
#pragma once

#include "units/unit_numbers.hpp"

inline constexpr double PENALTY = 1.0E30;  // diagonal of a supported equation

// Assembles the GS-MATRIX from the element file onto G.
void GESAMT();

// Moves the in-core block to band row `step`, its last segment starting at GSB(KA).
void DORG(int step, int KA);
// Penalty diagonals on G; the assembled rows of the constrained slots on R when keep_reactions.
void RAND1(bool keep_reactions);
void CHOLBA();
// The right-hand side of load case LF from the first NBEL load records; IVORG 1: prescribed
// displacements enter.
void BELA1(int LF, int NBEL, int IVORG);
void VORRUE();
