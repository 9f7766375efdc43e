// The catalogue's part for the shear-deformable beams: the continuation of a REFE record with
// the shear values, its echo, its messages and the size report's count. Included by
// formats.hpp, whose ALL_FORMATS lists these too.
#pragma once

#include "format/format_text.hpp"

// Each text on its own line under its name, quoted exactly: not laid out by the formatter.
// clang-format off
// The continuation of a REFE record marked "+": columns 2-10 blank, two values in 11-30 (a
// plane beam's shear area A_Q and Poisson's ratio, a space beam's shear areas A_Qy, A_Qz).
inline constexpr CatalogueFormat F_REFE_CONTINUATION =
    "(A1,I4,5X,2F10.0)";
// The shear values below the reference's echo line.
inline constexpr CatalogueFormat F_REFE_SHEAR_ECHO_PLANE =
    "(1H ,6X,'SCHUBFLAECHE AQ =',E11.3,',  QUERDEHNZAHL =',F7.3)";
inline constexpr CatalogueFormat F_REFE_SHEAR_ECHO_SPACE =
    "(1H ,6X,'SCHUBFLAECHEN AQY =',E11.3,',  AQZ =',E11.3)";
// The continuation of a REFE record with a value in columns 2-5 (not a continuation).
inline constexpr CatalogueFormat F_REFE_CONTINUATION_HEAD =
    "(1H0,'FEHLER: FOLGESATZ VON REFERENZ',I5,' HAT WERTE IN DEN SPALTEN 2 BIS 5')";
// Shear values for a reference whose kind is not a beam (with this NFG).
inline constexpr CatalogueFormat F_REFE_SHEAR_NOT_BEAM =
    "(1H0,'FEHLER: SCHUBVERFORMUNG IN ZEILE',I5,' - REFERENZ',I5,' IST KEIN BALKEN')";
inline constexpr CatalogueFormat F_REFE_SHEAR_AREA_NEGATIVE =
    "(1H0,'FEHLER: SCHUBFLAECHE',E11.3,' IN ZEILE',I5,' NEGATIV')";
// The Poisson's ratio that gives the shear modulus E/(2(1+nu)): the plane beam's of the
// continuation, the space beam's of its record.
inline constexpr CatalogueFormat F_REFE_SHEAR_NU_WRONG =
    "(1H0,'FEHLER: QUERDEHNZAHL',E11.3,' IN ZEILE',I5,' (ERLAUBT GROESSER ALS -1)')";
// The size report's count of the beams with shear deformation and their references, only for
// a structure that has them.
inline constexpr CatalogueFormat F_SIZE_REPORT_SHEAR =
    "(1H ,20X,'SCHUBWEICHE BALKEN = ',I5,', IHRE REFERENZEN = ',I5)";
// clang-format on
