// The catalogue's part for the loads on elements: the STLA block's record, echo and messages and
// the size report's count. Included by formats.hpp, whose ALL_FORMATS lists these too.
#pragma once

#include "format/format_text.hpp"

// Each text on its own line under its name, quoted exactly: not laid out by the formatter.
// clang-format off
// STLA: element (2-5), load case (6-10), kind (13-14), direction (17-18), four values (21-60).
inline constexpr CatalogueFormat F_STLA_RECORD =
    "(A1,I4,I5,2X,A2,2X,A2,2X,4F10.0)";
inline constexpr CatalogueFormat F_STLA_HEADING =
    "(1H0,25X,'ELEMENTLASTEN'/1H ,25X,13('=')/1H ,'ELEMENT',1X,'LASTFALL',2X,'ART',2X,'RICHTUNG',6X,'WERT 1',5X,'WERT 2',5X,'WERT 3',5X,'WERT 4')";
inline constexpr CatalogueFormat F_STLA_ECHO =
    "(1H ,I7,1X,I8,3X,A2,2X,A2,7X,4(1X,E10.3))";
// The size report's count of the records of STLA, EIGE and VERS, only for a structure file that
// has one of them.
inline constexpr CatalogueFormat F_SIZE_REPORT_ELEMENT_LOADS =
    "(1H ,20X,'ELEMENTLASTEN = ',I5,', EIGENGEWICHTE = ',I5,', SETZUNGEN = ',I5)";

// ---------------------------------------------------------------------------------------------
// Structure file: the STLA block, each message naming the line of its record (checked after the
// whole input, when the elements, their nodes and the run's load cases are known).
inline constexpr CatalogueFormat F_STLA_TOO_FEW_FIELDS =
    "(1H0,'FEHLER: ZU WENIGE FELDER IN ZEILE',I5,' (ELEMENT, LASTFALL, ART, RICHTUNG',I2,' WERTE)')";
inline constexpr CatalogueFormat F_STLA_KIND_WRONG =
    "(1H0,'FEHLER: FALSCHE LASTART ',A2,' IN ZEILE',I5,' (ERLAUBT GL, TR, EF, EM, TE)')";
inline constexpr CatalogueFormat F_STLA_ELEMENT_MISSING =
    "(1H0,'FEHLER: ELEMENTLAST AN ELEMENT',I5,' IN ZEILE',I5,' - ELEMENT NICHT VORHANDEN')";
inline constexpr CatalogueFormat F_STLA_LOAD_CASE_OUTSIDE =
    "(1H0,'FEHLER: LASTFALL',I5,' IN ZEILE',I5,' NICHT IM LAUF (LASTFAELLE',I5,' BIS',I5,' AUS BELA)')";
inline constexpr CatalogueFormat F_STLA_BAR_KIND =
    "(1H0,'FEHLER: LASTART ',A2,' IN ZEILE',I5,' - ELEMENT',I5,' IST EIN STAB (ERLAUBT NUR TE)')";
inline constexpr CatalogueFormat F_STLA_NO_LOADS =
    "(1H0,'FEHLER: LASTART ',A2,' IN ZEILE',I5,' - ELEMENT',I5,' NIMMT KEINE ELEMENTLASTEN')";
inline constexpr CatalogueFormat F_STLA_DIRECTION_PLANE_FORCE =
    "(1H0,'FEHLER: RICHTUNG ',A2,' FUER ',A2,' IN ZEILE',I5,' (ERLAUBT LX, LY, GX, GY)')";
inline constexpr CatalogueFormat F_STLA_DIRECTION_PLANE_MOMENT =
    "(1H0,'FEHLER: RICHTUNG ',A2,' FUER ',A2,' IN ZEILE',I5,' (ERLAUBT LZ, GZ)')";
inline constexpr CatalogueFormat F_STLA_DIRECTION_SPACE =
    "(1H0,'FEHLER: RICHTUNG ',A2,' FUER ',A2,' IN ZEILE',I5,' (ERLAUBT LX, LY, LZ, GX, GY, GZ)')";
inline constexpr CatalogueFormat F_STLA_DIRECTION_PLANE_TEMPERATURE =
    "(1H0,'FEHLER: RICHTUNG ',A2,' FUER ',A2,' IN ZEILE',I5,' (ERLAUBT LY)')";
inline constexpr CatalogueFormat F_STLA_DIRECTION_SPACE_TEMPERATURE =
    "(1H0,'FEHLER: RICHTUNG ',A2,' FUER ',A2,' IN ZEILE',I5,' (ERLAUBT LY, LZ)')";
inline constexpr CatalogueFormat F_STLA_POSITION_OUTSIDE =
    "(1H0,'FEHLER: LAGE',E11.3,' IN ZEILE',I5,' AUSSERHALB DES ELEMENTS (0 BIS',E11.3,')')";
inline constexpr CatalogueFormat F_STLA_POSITIONS_REVERSED =
    "(1H0,'FEHLER: ANFANG',E11.3,' HINTER DEM ENDE',E11.3,' IN ZEILE',I5)";
inline constexpr CatalogueFormat F_STLA_DEPTH_WRONG =
    "(1H0,'FEHLER: QUERSCHNITTSHOEHE',E11.3,' IN ZEILE',I5,' (ERLAUBT GROESSER ALS NULL)')";


// ---------------------------------------------------------------------------------------------
// EIGE: load case (2-5), reference (6-10, 0: all), gamma (11-20), gx, gy, gz (21-50).
inline constexpr CatalogueFormat F_EIGE_RECORD =
    "(A1,I4,I5,4F10.0)";
inline constexpr CatalogueFormat F_EIGE_HEADING =
    "(1H0,25X,'EIGENGEWICHT'/1H ,25X,12('=')/1H ,'LASTFALL',2X,'REFERENZ',7X,'GAMMA',9X,'GX',9X,'GY',9X,'GZ')";
inline constexpr CatalogueFormat F_EIGE_ECHO =
    "(1H ,I8,2X,I8,4(1X,E10.3))";
// VERS: node (2-5), load case (6-10), three slots (name, value), continued above three freedoms.
inline constexpr CatalogueFormat F_VERS_RECORD =
    "(A1,I4,I5,3(A2,8X,F10.0))";
inline constexpr CatalogueFormat F_VERS_CONTINUATION =
    "(A1,9X,3(A2,8X,F10.0))";
inline constexpr CatalogueFormat F_VERS_HEADING =
    "(1H0,25X,'VERSCHIEBUNGEN JE LASTFALL'/1H ,25X,26('=')/1H ,'KNOTEN',1X,'LASTFALL',3X,'AUFGEZWUNGENE VERSCHIEBUNGEN'/)";
inline constexpr CatalogueFormat F_VERS_ECHO =
    "(1H ,I6,1X,I8,2X,6(1X,A2,'=',E8.2))";
inline constexpr CatalogueFormat F_EIGE_TOO_FEW_FIELDS =
    "(1H0,'FEHLER: ZU WENIGE FELDER IN ZEILE',I5,' (LASTFALL, REFERENZ, GAMMA, GX, GY, GZ)')";
inline constexpr CatalogueFormat F_EIGE_LOAD_CASE_OUTSIDE =
    "(1H0,'FEHLER: LASTFALL',I5,' DES EIGENGEWICHTS IN ZEILE',I5,' NICHT IM LAUF (LASTFAELLE',I5,' BIS',I5,' AUS BELA)')";
inline constexpr CatalogueFormat F_EIGE_REFERENCE_MISSING =
    "(1H0,'FEHLER: REFERENZ',I5,' IN ZEILE',I5,' NICHT VORHANDEN (0 FUER ALLE)')";
inline constexpr CatalogueFormat F_EIGE_GAMMA_NEGATIVE =
    "(1H0,'FEHLER: WICHTE',E11.3,' IN ZEILE',I5,' NEGATIV')";
inline constexpr CatalogueFormat F_EIGE_DIRECTION_WRONG =
    "(1H0,'FEHLER: SCHWERERICHTUNG IN ZEILE',I5,' NULL ODER AUSSERHALB DER EBENE')";
inline constexpr CatalogueFormat F_VERS_LOAD_CASE_OUTSIDE =
    "(1H0,'FEHLER: LASTFALL',I5,' DER VERSCHIEBUNG IN ZEILE',I5,' NICHT IM LAUF (LASTFAELLE',I5,' BIS',I5,' AUS BELA)')";
inline constexpr CatalogueFormat F_VERS_NODE_MISSING =
    "(1H0,'FEHLER: VERSCHIEBUNG AN KNOTEN',I5,' IN ZEILE',I5,' - KNOTEN NICHT VORHANDEN')";
inline constexpr CatalogueFormat F_VERS_NAME_WRONG =
    "(1H0,'FEHLER: FALSCHER NAME ',A2,' FUER EINE VERSCHIEBUNG IN ZEILE',I5)";
inline constexpr CatalogueFormat F_VERS_NOT_SUPPORTED =
    "(1H0,'FEHLER: ',A2,' AN KNOTEN',I5,' IN ZEILE',I5,' IST KEIN LAGER (RAND): NUR EIN LAGER KANN SICH SETZEN')";

// ---------------------------------------------------------------------------------------------
// Element results: below the end forces of a beam loaded in the load case, the largest and the
// smallest bending moment along its span and where they are (X from its first node).
inline constexpr CatalogueFormat F_SPAN_MOMENTS_PLANE =
    "(1H ,17X,'IM FELD: MBZ MAX= ',E11.5,' BEI X= ',E11.5,3X,'MBZ MIN= ',E11.5,' BEI X= ',E11.5)";
inline constexpr CatalogueFormat F_SPAN_MOMENTS_SPACE =
    "(1H ,5X,'IM FELD: MBY',2(1X,A3,'=',E11.5,' X=',E11.5),2X,'MBZ',2(1X,A3,'=',E11.5,' X=',E11.5))";
// clang-format on
