// The catalogue's part for the PETSc solver of the large mode: its size report, its method, each
// load case's solve, and a solve that stopped short of its tolerance. Included by formats.hpp,
// whose ALL_FORMATS lists these too.
#pragma once

#include "format/format_text.hpp"

// Each text on its own line under its name, quoted exactly: not laid out by the formatter.
// clang-format off
// The size report of a run on PETSc: its results agree with the direct solvers to the method's
// tolerance, not to the last digit.
inline constexpr CatalogueFormat F_SIZE_REPORT_PETSC =
    "(/1H0,20X,'DIE BANDBREITE DER STRUKTUR IST ',I5,/1H ,20X,'DIE LAENGE DER GS-MATRIX IST ',I5,/1H ,20X,'BERECHNUNG OHNE GRENZEN: PETSC, GENAU BIS AUF DIE TOLERANZ DES VERFAHRENS')";
// Below it: the method and preconditioner PETSc's options chose and a factorization's package
// (each name in 12 columns from the left), the processes and the relative residual the method
// stops at.
inline constexpr CatalogueFormat F_PETSC_METHOD =
    "(1H ,20X,'VERFAHREN: KSP ',A12,' PC ',A12,' PAKET ',A12/1H ,20X,'PROZESSE',I5,', TOLERANZ',E10.2)";
// Below a load case's banner: how its equations were solved.
inline constexpr CatalogueFormat F_PETSC_SOLVE =
    "(1H ,'GLEICH.-SYSTEM GELOEST IN ',I6,' ITERATIONEN, REL. RESIDUUM',E10.2)";
// A load case whose iteration stopped short of the tolerance: no results.
inline constexpr CatalogueFormat F_SOLVE_NOT_CONVERGED =
    "(1H0,'GLEICH.-SYSTEM NICHT GELOEST: LASTFALL ',I5,' NACH ',I6,' ITERATIONEN'/' NICHT KONVERGIERT, REL. RESIDUUM',E10.2/' MOEGL. FEHLER: STRUKTUR VERSCHIEBLICH ODER SCHLECHT KONDITIONIERT;'/' ANDERES VERFAHREN MIT --petsc-optionen WAEHLEN')";
// clang-format on
