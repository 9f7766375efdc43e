// Equation solution: the band store on file G, supports, decomposition, load vector, substitution.
#pragma once

#include "units/unit_numbers.hpp"

inline constexpr double PENALTY = 1.0E30;  // diagonal of a supported equation

// Assembles the GS-MATRIX from the element file onto G.
void GESAMT();

void DORG(int& step, int& KA, int& KE, int& shift_count, int& write_switch);
void RAND1(char& flag5);
void CHOLBA();
void BELA1(int& LF, int& NBEL, int& IVORG);
void VORRUE();
