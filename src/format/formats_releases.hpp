// The catalogue's part for end releases and spring supports: the messages of the GELE and FEDE
// blocks, the beam that its releases make a mechanism, and the line of a released end's
// relative displacements. Included by formats.hpp, whose ALL_FORMATS lists these too.
#pragma once

#include "format/format_text.hpp"

// Each text on its own line under its name, quoted exactly: not laid out by the formatter.
// clang-format off
// Structure file: the GELE and FEDE blocks, each message naming the line of its entry.
inline constexpr CatalogueFormat F_GELE_END_WRONG =
    "(1H0,'FEHLER: ELEMENTENDE',I5,' IN ZEILE',I5,' FALSCH (ERLAUBT 1 ODER 2)')";
inline constexpr CatalogueFormat F_GELE_NAME_WRONG_PLANE =
    "(1H0,'FEHLER: FALSCHER NAME ',A2,' FUER EIN GELENK IN ZEILE',I5,' (ERLAUBT NX, QY, MZ)')";
inline constexpr CatalogueFormat F_GELE_NAME_WRONG_SPACE =
    "(1H0,'FEHLER: FALSCHER NAME ',A2,' FUER EIN GELENK IN ZEILE',I5,' (ERLAUBT NX, QY, QZ, MX, MY, MZ)')";
inline constexpr CatalogueFormat F_GELE_NAME_TWICE =
    "(1H0,'FEHLER: FREIGABE ',A2,' IN ZEILE',I5,' DOPPELT')";
inline constexpr CatalogueFormat F_GELE_STIFFNESS_NEGATIVE =
    "(1H0,'FEHLER: FEDERSTEIFIGKEIT',E11.3,' IN ZEILE',I5,' NEGATIV')";
inline constexpr CatalogueFormat F_GELE_ELEMENT_MISSING =
    "(1H0,'FEHLER: GELENK AN ELEMENT',I5,' IN ZEILE',I5,' - ELEMENT NICHT VORHANDEN')";
inline constexpr CatalogueFormat F_GELE_NOT_BEAM =
    "(1H0,'FEHLER: GELENK AN ELEMENT',I5,' IN ZEILE',I5,' - DAS ELEMENT IST KEIN BALKEN')";
inline constexpr CatalogueFormat F_GELE_END_TWICE =
    "(1H0,'FEHLER: ENDE',I2,' VON ELEMENT',I5,' IN ZEILE',I5,' SCHON IN ZEILE',I5,' FREIGEGEBEN')";
inline constexpr CatalogueFormat F_FEDE_NAME_WRONG =
    "(1H0,'FEHLER: FALSCHER NAME ',A2,' FUER EINE FEDER IN ZEILE',I5)";
inline constexpr CatalogueFormat F_FEDE_NAME_TWICE =
    "(1H0,'FEHLER: FEDER ',A2,' IN ZEILE',I5,' DOPPELT')";
inline constexpr CatalogueFormat F_FEDE_STIFFNESS_NOT_POSITIVE =
    "(1H0,'FEHLER: FEDERSTEIFIGKEIT',E11.3,' IN ZEILE',I5,' NICHT GROESSER ALS NULL')";
inline constexpr CatalogueFormat F_FEDE_NODE_MISSING =
    "(1H0,'FEHLER: FEDER AN KNOTEN',I5,' IN ZEILE',I5,' - KNOTEN NICHT VORHANDEN')";
inline constexpr CatalogueFormat F_FEDE_NODE_TWICE =
    "(1H0,'FEHLER: FEDERN AN KNOTEN',I5,' IN ZEILE',I5,' SCHON IN ZEILE',I5,' ANGEGEBEN')";
// A spring on a degree of freedom RAND holds rigidly: the rigid support would hold, the spring
// would carry nothing; the input is refused so that the user decides.
inline constexpr CatalogueFormat F_FEDE_ALSO_RIGID =
    "(1H0,'FEHLER: FEDER ',A2,' AN KNOTEN',I5,' IN ZEILE',I5,' IST AUCH STARRES LAGER (RAND):'/' DAS STARRE LAGER HAELT, DIE FEDER TRUEGE NICHTS')";


// A beam whose full releases leave an end free to move in a direction of its own (the element
// itself a mechanism): the assembly refuses it.
inline constexpr CatalogueFormat F_RELEASE_MECHANISM =
    "(1H0,'FEHLER: ELEMENT',I5,' DURCH SEINE GELENKE IN SICH VERSCHIEBLICH')";

// The results of a beam with releases: after its lines, one line for each released end, the
// displacement or rotation of the element end relative to its node for each released force
// (D before its name: DMZ), in the element's axes.
inline constexpr CatalogueFormat F_RELEASE_RELATIVE =
    "(1H ,8X,'GELENK AM KNOTEN',I5,':',6(2X,A3,'= ',E11.5))";
// clang-format on
