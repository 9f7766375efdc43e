// The catalogue's part for the plane elements of more than three nodes: the continuation of an
// ELEM record and its echo, their messages, the distorted element and the result lines of the
// 6-node triangle and the 4- and 8-node quadrilaterals. Included by formats.hpp, whose
// ALL_FORMATS lists these too.
#pragma once

#include "format/format_text.hpp"

// Each text on its own line under its name, quoted exactly: not laid out by the formatter.
// clang-format off
// The continuation of an ELEM record marked "+": columns 2-15 blank, nodes 4 to 8.
inline constexpr CatalogueFormat F_ELEM_CONTINUATION =
    "(A1,I4,7I5)";
// An element of more than three nodes: nodes 4 to 8 on a second line, under the first three.
inline constexpr CatalogueFormat F_ELEM_ECHO_LONG =
    "(1H ,3(8X,I4),3(4X,I4)/1H ,36X,5(4X,I4))";
// The centre of a 6-node triangle or a 4- or 8-node quadrilateral, then each of its corners.
inline constexpr CatalogueFormat F_PLANE_STRESS_CENTRE =
    "(1H ,I5,4X,'MITTE',7X,'SIGMAXX= ',F9.2,'  SIGMAYY= ',F9.2,'  TAUXY= ',F9.2,'  SIGV= ',F9.2)";
inline constexpr CatalogueFormat F_PLANE_STRESS_CORNER =
    "(1H ,8X,'KNOTEN',I6,1X,'SIGMAXX= ',F9.2,'  SIGMAYY= ',F9.2,'  TAUXY= ',F9.2,'  SIGV= ',F9.2)";
// An ELEM record marked "+" (continued) whose node count, after the default, is outside 4..8.
inline constexpr CatalogueFormat F_ELEMENT_CONTINUED_NODE_COUNT =
    "(1H0,'FEHLER: ELEMENT',I5,' MIT FOLGESATZ HAT',I5,' KNOTEN (ERLAUBT 4 BIS 8)')";
// The continuation of an ELEM record with a value in columns 2-15 (not a continuation).
inline constexpr CatalogueFormat F_ELEMENT_CONTINUATION_HEAD =
    "(1H0,'FEHLER: FOLGESATZ VON ELEMENT',I5,' HAT WERTE IN DEN SPALTEN 2 BIS 15')";
// A free-field ELEM record whose node count, after the default, is outside 1..8.
inline constexpr CatalogueFormat F_ELEMENT_NODE_COUNT_FREE =
    "(1H0,'FEHLER: ELEMENT',I5,' HAT',I5,' KNOTEN (ERLAUBT 1 BIS 8)')";
// A 6-node triangle or a 4- or 8-node quadrilateral whose Jacobian changes sign or vanishes, or
// with a midside node far from its edge.
inline constexpr CatalogueFormat F_ELEMENT_DISTORTED =
    "(1H0,'FEHLER: ELEMENT',I5,' VERZERRT (JACOBI-DETERMINANTE NICHT POSITIV ODER'/' SEITENMITTENKNOTEN ZU WEIT VON DER MITTE SEINER KANTE)')";
// clang-format on
