// Result output: displacements and file P, element results, support reactions.
#pragma once

#include "model/model.hpp"
#include "units/unit_numbers.hpp"

// The reports of the load case just solved (the banner names it); AUSVER also appends the
// translations to file P when write_p.
void AUSVER(bool write_p);
void AUSSPA();
void AUFLAG();

// One element's result lines; p is the element's position in file E.
void SPA1(int IEL, const ElementNodes& KNE, const ElementCoordinates& XE, double E, double nu);
void SPA4(int IEL, const ElementNodes& KNE, const ElementCoordinates& XE, double E, double A);
void SPA92(int IEL, const ElementNodes& KNE, const ElementCoordinates& XE, double E, double A,
           double I);
void SPA93(int IEL, const ElementNodes& KNE, const ElementCoordinates& XE, int p, double E,
           double A, double nu, double Iz, double Iy, double J);
