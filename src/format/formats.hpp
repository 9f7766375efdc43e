// The FORMAT texts of the program: every record it reads or writes is laid out by one of these.
// Quoted exactly as the program has always used them; call sites name the constant.
#pragma once

#include "format/format_text.hpp"
#include "format/formats_loads.hpp"
#include "format/formats_petsc.hpp"
#include "format/formats_plane.hpp"
#include "format/formats_releases.hpp"
#include "format/formats_shear.hpp"

// Command file and run driver.
// Each text on its own line under its name, quoted exactly: not laid out by the formatter.
// clang-format off
inline constexpr CatalogueFormat F_DRU_RECORD =
    "(A4,2X,6(6X,A1))";
inline constexpr CatalogueFormat F_TYP_RECORD =
    "(A4,3X,3(6X,I1),6X,2F2.0,7X,6A2)";
inline constexpr CatalogueFormat F_DRU_WRONG =
    "(1H0,'*DRUCK-BEFEHL FALSCH ODER NICHT 1. SATZ')";
inline constexpr CatalogueFormat F_TYP_WRONG =
    "(1H0,'*TYP-BEFEHL FALSCH ODER NICHT 2.SATZ')";
inline constexpr CatalogueFormat F_COMMANDS_MISSING =
    "(1H0,'BEFEHLE FEHLEN ODER SIND FALSCH')";
// A tab in one of the two records: it would count as one column and shift every field after it.
inline constexpr CatalogueFormat F_TAB_IN_COMMANDS =
    "(1H0,'TABULATOR IN SATZ',I2,' DER BEFEHLSDATEI, SPALTE',I5/' BITTE LEERZEICHEN STATT TABULATOREN VERWENDEN')";
// Problem types no element provides for (the *TYP record's fields have no room for them).
inline constexpr CatalogueFormat F_TYP_NDIM_WRONG =
    "(1H0,'FEHLER IN *TYP: ',I5,' KOORDINATEN JE KNOTEN (ERLAUBT 2 ODER 3)')";
inline constexpr CatalogueFormat F_TYP_NFG_WRONG =
    "(1H0,'FEHLER IN *TYP: ',I5,' FREIHEITSGRADE JE KNOTEN (ERLAUBT 1 BIS 6)')";
inline constexpr CatalogueFormat F_TYP_NTYP_WRONG =
    "(1H0,'FEHLER IN *TYP: ',I5,' ELEMENTTYPEN (ERLAUBT 1 ODER 2)')";
inline constexpr CatalogueFormat F_SIZE_REPORT =
    "(/1H0,20X,'DIE BANDBREITE DER STRUKTUR IST ',I5,/1H ,20X,'DIE LAENGE DER GS-MATRIX IST ',I5,/1H ,20X,'DIE IM PROGRAMM FESTGELEGTEN GRENZEN SIND:',/1H ,20X,'BANDBREITE = ',I5,', LAENGE DER GS-MATRIX = ',I5)";
// The large mode's size report: the mode and its solver instead of the limits, and after the
// factorization the memory it took. A count beyond five columns widens its field
// (IntegerOverflow::Widen).
inline constexpr CatalogueFormat F_SIZE_REPORT_UNBOUNDED =
    "(/1H0,20X,'DIE BANDBREITE DER STRUKTUR IST ',I5,/1H ,20X,'DIE LAENGE DER GS-MATRIX IST ',I5,/1H ,20X,'BERECHNUNG OHNE GRENZEN: DUENN BESETZTE CHOLESKY-ZERLEGUNG')";
inline constexpr CatalogueFormat F_SIZE_REPORT_UNBOUNDED_BAND =
    "(/1H0,20X,'DIE BANDBREITE DER STRUKTUR IST ',I5,/1H ,20X,'DIE LAENGE DER GS-MATRIX IST ',I5,/1H ,20X,'BERECHNUNG OHNE GRENZEN: CHOLESKY-ZERLEGUNG DES BANDES')";
inline constexpr CatalogueFormat F_FACTOR_MEMORY =
    "(1H ,20X,'SPEICHER DER ZERLEGUNG: ',I12,' KBYTE')";
inline constexpr CatalogueFormat F_TOO_LARGE =
    "(1H ,'IHRE STRUKTUR KANN NICHT BERECHNET WERDEN')";
inline constexpr CatalogueFormat F_LOAD_CASE_BANNER =
    "(1H0,25X,24(1H*)/1H ,25X,'*ERGEBNISSE LASTFALL ',I2,'*'/1H ,25X,24(1H*))";
// The closing console line of every stop: a line end, the text with the stop code, a line end.
inline constexpr CatalogueFormat F_STOP =
    "(/'Execution terminated : ',I1)";
// The last line of a report whose run was interrupted (SIGINT, SIGTERM), with the signal's number:
// what stands before it is not the whole report.
inline constexpr CatalogueFormat F_RUN_INTERRUPTED =
    "(1H0,'*** LAUF UNTERBROCHEN (SIGNAL ',I2,'): DER BERICHT IST UNVOLLSTAENDIG ***')";
inline constexpr CatalogueFormat F_WORD_EINGAB =
    "(1H ,'EINGAB')";
inline constexpr CatalogueFormat F_WORD_GESAMT =
    "(1H ,'GESAMT')";
inline constexpr CatalogueFormat F_WORD_RAND =
    "(1H ,'RAND')";
inline constexpr CatalogueFormat F_WORD_CHOLBA =
    "(1H ,'CHOLBA')";
inline constexpr CatalogueFormat F_WORD_BELA =
    "(1H ,'BELA')";
inline constexpr CatalogueFormat F_WORD_VORRUE =
    "(1H ,'VORRUE')";

// Structure file: records.
inline constexpr CatalogueFormat F_KEYWORD =
    "(A4)";
inline constexpr CatalogueFormat F_KOOR_RECORD =
    "(A1,I4,5X,3F10.0)";
inline constexpr CatalogueFormat F_ELEM_RECORD =
    "(A1,I4,5I5)";
inline constexpr CatalogueFormat F_REFE_RECORD =
    "(A1,I4,5X,7F10.0)";
inline constexpr CatalogueFormat F_RAND_RECORD =
    "(A1,I4,5X,3(A2,8X,F10.0))";
inline constexpr CatalogueFormat F_RAND_CONTINUATION =
    "(A1,9X,3(A2,8X,F10.0))";
inline constexpr CatalogueFormat F_BELA_RECORD =
    "(A1,I4,I5,6F10.0)";
// GELE: element, end, three slots (release name, stiffness); a space beam's slots 4 to 6 on a
// continuation record as in RAND.
inline constexpr CatalogueFormat F_GELE_RECORD =
    "(A1,I4,I5,3(A2,8X,F10.0))";
inline constexpr CatalogueFormat F_GELE_CONTINUATION =
    "(A1,9X,3(A2,8X,F10.0))";
// FEDE: node, three slots (degree-of-freedom name, spring stiffness), continued as in RAND.
inline constexpr CatalogueFormat F_FEDE_RECORD =
    "(A1,I4,5X,3(A2,8X,F10.0))";
inline constexpr CatalogueFormat F_FEDE_CONTINUATION =
    "(A1,9X,3(A2,8X,F10.0))";

// Structure file: echo.
inline constexpr CatalogueFormat F_KOOR_HEADING =
    "(1H0,25X,'KNOTENKOORDINATEN'/1H ,25X,17('=')/1H ,5X,'KNOTEN',9X,'X-KOORDINATE',9X,'Y-KOORDINATE')";
inline constexpr CatalogueFormat F_KOOR_HEADING_Z =
    "(1H+,62X,'Z-KOORDINATE')";
inline constexpr CatalogueFormat F_KOOR_ECHO =
    "(1H ,7X,I4,3(6X,F15.4))";
inline constexpr CatalogueFormat F_ELEM_HEADING =
    "(1H0,25X,'ANGABEN ZUR STRUKTUR'/1H ,25X,20('=')/1H ,5X,'ELEMENT',4X,'REFERENZ',2X,'KNOTENZAHL',3X,'KNOTEN'/)";
inline constexpr CatalogueFormat F_ELEM_ECHO =
    "(1H ,3(8X,I4),3(4X,I4))";
inline constexpr CatalogueFormat F_REFE_HEADING =
    "(1H0,25X,'REFERENZEN'/1H ,25X,10('=')/1H ,3X,'NR.',4X,'REF. 1',4X,'REF. 2',4X,'REF. 3',4X,'REF. 4',4X,'REF. 5',4X,'REF. 6',4X,'REF. 7'/)";
inline constexpr CatalogueFormat F_REFE_ECHO =
    "(1H ,2X,I4,7(1X,F9.2))";
inline constexpr CatalogueFormat F_RAND_HEADING =
    "(1H0,25X,'RANDBEDINGUNGEN'/1H ,25X,15('=')/1H ,'KNOTEN',5X,'AUFGEZWUNGENGE VERSCHIEBUNGEN'/)";
inline constexpr CatalogueFormat F_RAND_ECHO =
    "(1H ,I4,2X,6(1X,A2,'=',E8.2))";
inline constexpr CatalogueFormat F_BELA_HEADING =
    "(1H0,25X,'BELASTUNGEN'/1H ,25X,11('=')/1H ,'KNOTEN',1X,'LASTFALL',6(2X,A2,'-KOMP.'))";
inline constexpr CatalogueFormat F_BELA_ECHO =
    "(1H ,I4,1X,I4,6(1X,E10.3))";
inline constexpr CatalogueFormat F_GELE_HEADING =
    "(1H0,25X,'ENDGELENKE UND TEILEINSPANNUNGEN'/1H ,25X,32('=')/1H ,'ELEMENT',2X,'ENDE',4X,'FREIGABEN MIT FEDERSTEIFIGKEIT (0 = GELENK)'/)";
inline constexpr CatalogueFormat F_GELE_ECHO =
    "(1H ,I5,4X,I3,2X,6(1X,A2,'=',E8.2))";
inline constexpr CatalogueFormat F_FEDE_HEADING =
    "(1H0,25X,'FEDERLAGER'/1H ,25X,10('=')/1H ,'KNOTEN',5X,'FEDERSTEIFIGKEITEN'/)";
inline constexpr CatalogueFormat F_FEDE_ECHO =
    "(1H ,I4,2X,6(1X,A2,'=',E8.2))";

// Structure file: messages.
inline constexpr CatalogueFormat F_END_MISSING =
    "(1H0,'WARNUNG: ENDE-PARAMETER'/' IN STRUKTURDATEI FEHLT')";
inline constexpr CatalogueFormat F_BLOCK_MISSING =
    "(1H0,'DATENBLOCKNAME ODER KOMPLETTER ','DATENBLOCK FEHLT')";
inline constexpr CatalogueFormat F_READ_ERROR =
    "(1H0,'EINLESEFEHLER IN ZEILE',I5/' MOEGLICHER FEHLER: STERN FEHLT'/1H ,13X,'ODER: FALSCHER ZAHLTYP'/1H ,13X,'ODER: ZAHL NICHT IM EINGABEFELD'/)";
// The large mode's line numbers above 99,999, which I5 would print as asterisks.
inline constexpr CatalogueFormat F_READ_ERROR_WIDE =
    "(1H0,'EINLESEFEHLER IN ZEILE',I9/' MOEGLICHER FEHLER: STERN FEHLT'/1H ,13X,'ODER: FALSCHER ZAHLTYP'/1H ,13X,'ODER: ZAHL NICHT IM EINGABEFELD'/)";
// A tab in a line of the structure file (free-field records excepted): refused like a field
// that cannot be read, since it would count as one column and shift every field after it.
inline constexpr CatalogueFormat F_TAB_IN_LINE =
    "(1H0,'TABULATOR IN ZEILE',I5,', SPALTE',I5/' BITTE LEERZEICHEN STATT TABULATOREN VERWENDEN')";
inline constexpr CatalogueFormat F_TAB_IN_LINE_WIDE =
    "(1H0,'TABULATOR IN ZEILE',I9,', SPALTE',I5/' BITTE LEERZEICHEN STATT TABULATOREN VERWENDEN')";
// One field of a free-field record (a block announced with FREI), converted as the widest I or
// F field there is, left-justified: the same conversion as the fixed columns'.
inline constexpr CatalogueFormat F_FREE_INTEGER =
    "(I255)";
inline constexpr CatalogueFormat F_FREE_REAL =
    "(F255.0)";
inline constexpr CatalogueFormat F_XKN_TOO_SMALL =
    "(1H0,'FELD XKN DER KNOTENKOORDINATEN ZU KLEIN, '/' AENDERN SIE LAX UND DIE DIMENSION VON XKN')";
inline constexpr CatalogueFormat F_NODE_NUMBERING =
    "(1H0,'FEHLER: KNOTENNUMMER IN KOOR FEHLT,'/' IST DOPPELT ODER ES WURDEN NICHT '/' FORTLAUFENDE KNOTENNUMMERN VERWENDET')";
inline constexpr CatalogueFormat F_ELEMENT_NUMBERING =
    "(1H0,'FEHLER: ELEMENTNUMMER IN ELEM FEHLT, '/' IST DOPPELT VORHANDEN ODER ES WURDEN NICHT FORT-'/' LAUFENDE ELEMENTNUMMERN VERWENDET')";
inline constexpr CatalogueFormat F_TOO_MANY_REFS =
    "(1H0,'MEHR ALS 20 VERSCHIEDENE REFERENZEN'///)";
inline constexpr CatalogueFormat F_TYPE_NOT_DECLARED =
    "(1H0,'FEHLER: ELEMENTTYP',E17.10,'STIMMT NICHT'/' MIT DEN IN DER BEFEHLSDATEI ANGEGEBENEN ELEMENTTYPEN'/' UEBEREIN')";
inline constexpr CatalogueFormat F_TOO_MANY_RAND =
    "(1H0,'FEHLER: MEHR ALS 50 RANDBEDINGUNGEN')";
inline constexpr CatalogueFormat F_RAND_NAME_WRONG =
    "(1H0,'FALSCHER NAME FUER EINE RANDBEDINGUNG '/' BZW. NAME NICHT LINKSBUENDIG EINGETRAGEN')";
inline constexpr CatalogueFormat F_TOO_MANY_LOADS =
    "(1H0,'FEHLER: BELASTUNGEN AN MEHR ALS 70 '/' VERSCHIEDENEN KNOTEN'//)";

// Assembly and solution.
inline constexpr CatalogueFormat F_NODE_MISSING =
    "(1H0,'ENDE DES FELDES XKN GEFUNDEN '/' MOEGLICHER FEHLER: KNOTEN ',I5,' FEHLT')";
inline constexpr CatalogueFormat F_TYPE_UNSUPPORTED =
    "(1H0,'ELEMENTTYP ',F5.2,' NICHT VORHANDEN')";
inline constexpr CatalogueFormat F_RAND_NODE_WRONG =
    "(1H0,'MOEGLICHER FEHLER: KNOTENNUMMER',I5,/' FUER RANDBEDINGUNG FALSCH')";
inline constexpr CatalogueFormat F_CHOLESKY =
    "(1H0,'GLEICH.-SYSTEM MIT CHOLESKY NICHT LOESBAR, '/' DA IN DER ZEILE ',I5,' DAS DIAGONALELEMENT'/' DER RECHTSMATRIX R NEGATIV IST.'/' MOEGL. FEHLER: GS-MATRIX SINGULAER, DA ZU'/' WENIGE RANDBEDINGUNGEN '/' ODER BEI ZU GROSSER STRUKTUR SINGULARITAET'/' WEGEN RUNDUNGSFEHLERN')";
// A pivot that is positive but only the rounding remainder of a zero: the structure can move.
inline constexpr CatalogueFormat F_PIVOT_VANISHES =
    "(1H0,'STRUKTUR VERSCHIEBLICH: GLEICH.-SYSTEM SINGULAER, '/' DA IN DER ZEILE ',I5,' DAS DIAGONALELEMENT'/' DER RECHTSMATRIX R VERSCHWINDET (NUR RUNDUNGSREST).'/' MOEGL. FEHLER: ZU WENIGE RANDBEDINGUNGEN, EIN KNOTEN'/' OHNE ELEMENT, EIN TEIL DER STRUKTUR OHNE LAGER'/' ODER EIN FREI DREHBARES GELENK')";
// After a load case's results: its loads and support reactions do not balance.
// After a solve: a displacement of the load case is no finite number (loads, springs or
// settlements beyond the range of the numbers); the load case's results are not printed.
inline constexpr CatalogueFormat F_RESULTS_NOT_FINITE =
    "(1H0,'VERSCHIEBUNGEN DES LASTFALLS',I5,' AUSSERHALB DES ZAHLENBEREICHS,'/' ZUERST IN DER ZEILE',I10/' MOEGL. FEHLER: LASTEN, ELEMENTLASTEN, FEDERN ODER'/' SETZUNGEN UM VIELE ZEHNERPOTENZEN ZU GROSS')";
inline constexpr CatalogueFormat F_NOT_IN_EQUILIBRIUM =
    "(1H0,'WARNUNG: LASTFALL',I5,' NICHT IM GLEICHGEWICHT:'/' REST VON LASTEN UND AUFLAGERREAKTIONEN',E11.3,' DER LASTEN'/' ERGEBNIS PRUEFEN')";

// Results.
inline constexpr CatalogueFormat F_DISPLACEMENT_HEADING =
    "(1H0,25X,'VERSCHIEBUNGEN DER STRUKTUR'/1H ,25X,27('=')/1H0,'KNOTEN',20X,'VERSCHIEBUNGEN')";
inline constexpr CatalogueFormat F_DISPLACEMENT_NAMES =
    "(1H0,14X,6(A2,10X))";
inline constexpr CatalogueFormat F_DISPLACEMENT_LINE =
    "(1H ,I5,3X,6(E11.5,1X))";
inline constexpr CatalogueFormat F_P_RECORD =
    "(I5,3X,3(E12.4))";
// The extreme values closing a table of a load case under --bericht=extremwerte: per value's
// name the largest and the smallest, each with its node or element (the first where several
// are equal).
inline constexpr CatalogueFormat F_EXTREMES_HEADING =
    "(1H0,' EXTREMWERTE',12X,'GROESSTER WERT',18X,'KLEINSTER WERT')";
inline constexpr CatalogueFormat F_EXTREME_AT_NODE =
    "(1H ,3X,A8,4X,E11.5,' KNOTEN  ',I5,6X,E11.5,' KNOTEN  ',I5)";
inline constexpr CatalogueFormat F_EXTREME_AT_ELEMENT =
    "(1H ,3X,A8,4X,E11.5,' ELEMENT ',I5,6X,E11.5,' ELEMENT ',I5)";
inline constexpr CatalogueFormat F_ELEMENT_RESULTS_HEADING =
    "(1H0,25X,'KRAEFTE,SPANNUNGEN UND MOMENTE'/,1H ,25X,30('=')/1H ,' ELEMENT ')";
inline constexpr CatalogueFormat F_TRIANGLE_STRESS =
    "(1H ,I5,4X,'SIGMAXX= ',F7.2,'  SIGMAYY= ',F7.2,'  TAUXY= ',F7.2,'  SIGV= ',F7.2)";
inline constexpr CatalogueFormat F_TRUSS_FORCE =
    "(1H ,I5,9X,'F = ',F12.3,'  SIGMA = ',F12.3)";
inline constexpr CatalogueFormat F_BEAM2_FORCES =
    "(1H ,3X,I5,2(3X,I5,3X,'FLAENGS= ',E11.5,3X,'FQUER= ',E11.5,3X,'MBZ=  ',E11.5/9X))";
inline constexpr CatalogueFormat F_BEAM3_HEADING =
    "(26X,'LOKALE KRAEFTE,MOMENTE UND VERDREHUNGEN'//)";
inline constexpr CatalogueFormat F_BEAM3_FORCES =
    "(1H ,I5,2(3X,I5,3X,'FLAENGS= ',E11.5,2X,'FQUERY = ',E11.5,2X,'FQUERZ = ',E11.5/17X,'MTORS  = ',E11.5,2X,'MBY    = ',E11.5,2X,'MBZ    = ',E11.5/17X,'WX     = ',E11.5,2X,'WY     = ',E11.5,2X,'WZ     = ',E11.5//6X))";
inline constexpr CatalogueFormat F_REACTION_HEADING =
    "(1H0,25X,'AUFLAGERREAKTIONEN'/1H ,25X,18('=')/1H ,'KNOTEN')";
inline constexpr CatalogueFormat F_REACTION_LABEL =
    "(1H ,10X,A2,'-KOMPONENTE: ')";
inline constexpr CatalogueFormat F_REACTION_VALUE =
    "(1H+,I5,20X,E12.3)";
// After the rigid supports' reactions the springs' forces, each marked as a spring.
inline constexpr CatalogueFormat F_SPRING_REACTION_LABEL =
    "(1H ,10X,A2,'-FEDER:      ')";

// ---------------------------------------------------------------------------------------------
// Structure file: input faults that would otherwise put values outside the tables.
// A KOOR node number below 1.
inline constexpr CatalogueFormat F_NODE_BELOW_ONE =
    "(1H0,'FEHLER: KNOTENNUMMER',I5,' IN KOOR KLEINER ALS 1')";
// An ELEM record whose node count, after the default, is outside 1..3.
inline constexpr CatalogueFormat F_ELEMENT_NODE_COUNT =
    "(1H0,'FEHLER: ELEMENT',I5,' HAT',I5,' KNOTEN (ERLAUBT 1 BIS 3)')";
// An ELEM record whose reference number, after the default, is outside 1..20.
inline constexpr CatalogueFormat F_ELEMENT_REFERENCE =
    "(1H0,'FEHLER: ELEMENT',I5,' REFERENZNUMMER',I5,' NICHT ZWISCHEN 1 UND 20')";
// The same in the large mode, whose reference numbers have no upper bound.
inline constexpr CatalogueFormat F_ELEMENT_REFERENCE_BELOW_ONE =
    "(1H0,'FEHLER: ELEMENT',I5,' REFERENZNUMMER',I5,' KLEINER ALS 1')";
// An ELEM record with a node number below 1 among its first NKE nodes.
inline constexpr CatalogueFormat F_ELEMENT_NODE_BELOW_ONE =
    "(1H0,'FEHLER: ELEMENT',I5,' KNOTENNUMMER',I5,' KLEINER ALS 1')";
// A REFE record whose reference number is outside 1..20.
inline constexpr CatalogueFormat F_REFERENCE_NUMBER =
    "(1H0,'FEHLER: REFERENZNUMMER',I5,' NICHT ZWISCHEN 1 UND 20')";
// The same in the large mode, whose reference numbers have no upper bound.
inline constexpr CatalogueFormat F_REFERENCE_NUMBER_BELOW_ONE =
    "(1H0,'FEHLER: REFERENZNUMMER',I5,' KLEINER ALS 1')";
// The large mode's tables reach FAR_BEYOND_THE_RECORDS rows beyond the records of a block: a
// number beyond that, in KOOR, in REFE and as the reference of an ELEM record.
inline constexpr CatalogueFormat F_NODE_FAR_BEYOND_RECORDS =
    "(1H0,'FEHLER: KNOTENNUMMER',I9,' IN KOOR UM MEHR ALS',I8,' GROESSER ALS DIE ZAHL DER ',"
    "'ZEILEN VON KOOR')";
inline constexpr CatalogueFormat F_REFERENCE_FAR_BEYOND_RECORDS =
    "(1H0,'FEHLER: REFERENZNUMMER',I9,' UM MEHR ALS',I8,' GROESSER ALS DIE ZAHL DER ZEILEN ',"
    "'VON REFE')";
inline constexpr CatalogueFormat F_ELEMENT_REFERENCE_FAR_BEYOND_RECORDS =
    "(1H0,'FEHLER: ELEMENT',I5,' REFERENZNUMMER',I9,' UM MEHR ALS',I8,' GROESSER ALS DIE ',"
    "'ZAHL DER ZEILEN VON REFE')";
// A BELA record of the large mode whose load case would make the run compute more load cases,
// from the first load record's on, than Limits::load_cases allows: its load case, its line.
inline constexpr CatalogueFormat F_LOAD_CASES_BEYOND_BOUND =
    "(1H0,'FEHLER: LASTFALL',I9,' IN ZEILE',I9,' GIBT MEHR ALS',I10,' LASTFAELLE IM LAUF ',"
    "'(OPTION --lastfaelle)')";
// A BELA record whose node lies outside 1..NKN, reported after the whole input.
inline constexpr CatalogueFormat F_LOAD_NODE_MISSING =
    "(1H0,'FEHLER: BELASTUNG AN KNOTEN',I5,' - KNOTEN NICHT VORHANDEN')";

// The size report's count of the releases and springs, only for a structure file that has them.
inline constexpr CatalogueFormat F_SIZE_REPORT_RELEASES =
    "(1H ,20X,'FREIGEGEBENE ELEMENTENDEN = ',I5,', FEDERLAGER = ',I5)";

// ---------------------------------------------------------------------------------------------
// Assembly: elements whose stiffness cannot be formed.
// An element whose node count does not match its kind (2 for bars and beams, 3 for triangles).
inline constexpr CatalogueFormat F_ELEMENT_NODES_WRONG =
    "(1H0,'FEHLER: ELEMENT',I5,' HAT',I5,' KNOTEN, ERWARTET',I5)";
// An element whose length, area or section value makes its stiffness undefined.
inline constexpr CatalogueFormat F_ELEMENT_DEGENERATE =
    "(1H0,'FEHLER: ELEMENT',I5,' NICHT BERECHENBAR (LAENGE, FLAECHE ODER QUERSCHNITTSWERT NULL)')";
// Every entry, for the test that parses the whole catalogue; another test reads this header and
// holds the list to the constants declared above, so that none is left out.
inline constexpr std::string_view ALL_FORMATS[] = {
    F_DRU_RECORD,
    F_TYP_RECORD,
    F_DRU_WRONG,
    F_TYP_WRONG,
    F_COMMANDS_MISSING,
    F_TAB_IN_COMMANDS,
    F_TYP_NDIM_WRONG,
    F_TYP_NFG_WRONG,
    F_TYP_NTYP_WRONG,
    F_SIZE_REPORT,
    F_SIZE_REPORT_UNBOUNDED,
    F_SIZE_REPORT_UNBOUNDED_BAND,
    F_FACTOR_MEMORY,
    F_TOO_LARGE,
    F_LOAD_CASE_BANNER,
    F_STOP,
    F_RUN_INTERRUPTED,
    F_WORD_EINGAB,
    F_WORD_GESAMT,
    F_WORD_RAND,
    F_WORD_CHOLBA,
    F_WORD_BELA,
    F_WORD_VORRUE,
    F_KEYWORD,
    F_KOOR_RECORD,
    F_ELEM_RECORD,
    F_REFE_RECORD,
    F_RAND_RECORD,
    F_RAND_CONTINUATION,
    F_BELA_RECORD,
    F_GELE_RECORD,
    F_GELE_CONTINUATION,
    F_FEDE_RECORD,
    F_FEDE_CONTINUATION,
    F_KOOR_HEADING,
    F_KOOR_HEADING_Z,
    F_KOOR_ECHO,
    F_ELEM_HEADING,
    F_ELEM_ECHO,
    F_REFE_HEADING,
    F_REFE_ECHO,
    F_RAND_HEADING,
    F_RAND_ECHO,
    F_BELA_HEADING,
    F_BELA_ECHO,
    F_GELE_HEADING,
    F_GELE_ECHO,
    F_FEDE_HEADING,
    F_FEDE_ECHO,
    F_END_MISSING,
    F_BLOCK_MISSING,
    F_READ_ERROR,
    F_READ_ERROR_WIDE,
    F_TAB_IN_LINE,
    F_TAB_IN_LINE_WIDE,
    F_FREE_INTEGER,
    F_FREE_REAL,
    F_XKN_TOO_SMALL,
    F_NODE_NUMBERING,
    F_ELEMENT_NUMBERING,
    F_TOO_MANY_REFS,
    F_TYPE_NOT_DECLARED,
    F_TOO_MANY_RAND,
    F_RAND_NAME_WRONG,
    F_TOO_MANY_LOADS,
    F_NODE_MISSING,
    F_TYPE_UNSUPPORTED,
    F_RAND_NODE_WRONG,
    F_CHOLESKY,
    F_PIVOT_VANISHES,
    F_RESULTS_NOT_FINITE,
    F_NOT_IN_EQUILIBRIUM,
    F_DISPLACEMENT_HEADING,
    F_DISPLACEMENT_NAMES,
    F_DISPLACEMENT_LINE,
    F_P_RECORD,
    F_EXTREMES_HEADING,
    F_EXTREME_AT_NODE,
    F_EXTREME_AT_ELEMENT,
    F_ELEMENT_RESULTS_HEADING,
    F_TRIANGLE_STRESS,
    F_TRUSS_FORCE,
    F_BEAM2_FORCES,
    F_BEAM3_HEADING,
    F_BEAM3_FORCES,
    F_REACTION_HEADING,
    F_REACTION_LABEL,
    F_REACTION_VALUE,
    F_SPRING_REACTION_LABEL,
    F_NODE_BELOW_ONE,
    F_ELEMENT_NODE_COUNT,
    F_ELEMENT_REFERENCE,
    F_ELEMENT_REFERENCE_BELOW_ONE,
    F_ELEMENT_NODE_BELOW_ONE,
    F_REFERENCE_NUMBER,
    F_REFERENCE_NUMBER_BELOW_ONE,
    F_NODE_FAR_BEYOND_RECORDS,
    F_REFERENCE_FAR_BEYOND_RECORDS,
    F_ELEMENT_REFERENCE_FAR_BEYOND_RECORDS,
    F_LOAD_CASES_BEYOND_BOUND,
    F_LOAD_NODE_MISSING,
    F_SIZE_REPORT_RELEASES,
    F_GELE_END_WRONG,
    F_GELE_NAME_WRONG_PLANE,
    F_GELE_NAME_WRONG_SPACE,
    F_GELE_NAME_TWICE,
    F_GELE_STIFFNESS_NEGATIVE,
    F_GELE_ELEMENT_MISSING,
    F_GELE_NOT_BEAM,
    F_GELE_END_TWICE,
    F_FEDE_NAME_WRONG,
    F_FEDE_NAME_TWICE,
    F_FEDE_STIFFNESS_NOT_POSITIVE,
    F_FEDE_NODE_MISSING,
    F_FEDE_NODE_TWICE,
    F_FEDE_ALSO_RIGID,
    F_ELEMENT_NODES_WRONG,
    F_ELEMENT_DEGENERATE,
    F_RELEASE_MECHANISM,
    F_RELEASE_RELATIVE,
    // formats_plane.hpp
    F_ELEM_CONTINUATION, F_ELEM_ECHO_LONG, F_PLANE_STRESS_CENTRE, F_PLANE_STRESS_CORNER,
    F_ELEMENT_CONTINUED_NODE_COUNT, F_ELEMENT_CONTINUATION_HEAD, F_ELEMENT_NODE_COUNT_FREE,
    F_ELEMENT_DISTORTED,
    // formats_loads.hpp
    F_STLA_RECORD, F_STLA_HEADING, F_STLA_ECHO,
    F_SIZE_REPORT_ELEMENT_LOADS, F_STLA_TOO_FEW_FIELDS, F_STLA_KIND_WRONG,
    F_STLA_ELEMENT_MISSING, F_STLA_LOAD_CASE_OUTSIDE, F_STLA_BAR_KIND,
    F_STLA_NO_LOADS, F_STLA_DIRECTION_PLANE_FORCE, F_STLA_DIRECTION_PLANE_MOMENT,
    F_STLA_DIRECTION_SPACE, F_STLA_DIRECTION_PLANE_TEMPERATURE, F_STLA_DIRECTION_SPACE_TEMPERATURE,
    F_STLA_POSITION_OUTSIDE, F_STLA_POSITIONS_REVERSED, F_STLA_DEPTH_WRONG,
    F_SPAN_MOMENTS_PLANE, F_SPAN_MOMENTS_SPACE,
    F_EIGE_RECORD, F_EIGE_HEADING, F_EIGE_ECHO,
    F_VERS_RECORD, F_VERS_CONTINUATION, F_VERS_HEADING,
    F_VERS_ECHO, F_EIGE_TOO_FEW_FIELDS, F_EIGE_LOAD_CASE_OUTSIDE,
    F_EIGE_REFERENCE_MISSING, F_EIGE_GAMMA_NEGATIVE, F_EIGE_DIRECTION_WRONG,
    F_VERS_LOAD_CASE_OUTSIDE, F_VERS_NODE_MISSING, F_VERS_NAME_WRONG,
    F_VERS_NOT_SUPPORTED,
    // formats_shear.hpp
    F_REFE_CONTINUATION, F_REFE_SHEAR_ECHO_PLANE, F_REFE_SHEAR_ECHO_SPACE,
    F_REFE_CONTINUATION_HEAD, F_REFE_SHEAR_NOT_BEAM, F_REFE_SHEAR_AREA_NEGATIVE,
    F_REFE_SHEAR_NU_WRONG, F_SIZE_REPORT_SHEAR,
    // formats_petsc.hpp
    F_SIZE_REPORT_PETSC, F_PETSC_METHOD, F_PETSC_SOLVE, F_SOLVE_NOT_CONVERGED,
};
// clang-format on
