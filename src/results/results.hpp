// Result output: displacements and file P, element results, support reactions.
#pragma once

#include "model/model.hpp"
#include "units/unit_numbers.hpp"

void AUSVER(int& LF, char& flagP);
void AUSSPA(int& LF);
void AUFLAG(int& LF);

void SPA1(int& IEL, ElementNodes& KNE, ElementCoordinates& XE, double& E, double& nu);
void SPA4(int& IEL, ElementNodes& KNE, ElementCoordinates& XE, double& E, double& A);
void SPA92(int& IEL, ElementNodes& KNE, ElementCoordinates& XE, double& E, double& A, double& I);
void SPA93(int& IEL, ElementNodes& KNE, ElementCoordinates& XE, int& p, double& E, double& A,
           double& nu, double& Iz, double& Iy, double& J);
