// system_error_text: the table from a system error number to the program's German words.
#include "units/system_error_text.hpp"

#include <cerrno>

// Maps an errno value to a German phrase through one switch, without touching errno itself. Each
// path returns a non-empty text, and output_name_fault depends on that: it passes the result on as
// its cause, where an empty string means the name can be used.
std::string system_error_text(int error_number) {
  switch (error_number) {
    case 0: return "Ursache unbekannt";  // a short write that set no cause
    case ENOENT: return "besteht nicht";
    case EEXIST: return "besteht schon";
    case EACCES:
    case EPERM: return "keine Zugriffsberechtigung";
    case EISDIR: return "ist ein Verzeichnis, keine Datei";
    case ENOTDIR: return "ein Teil des Pfades ist kein Verzeichnis";
    case ENAMETOOLONG: return "Name zu lang";
    case ELOOP: return "zu viele symbolische Verweise im Pfad";
    case ENOSPC: return "Datentraeger voll";
#if defined(EDQUOT)
    case EDQUOT: return "Speicherkontingent erschoepft";
#endif
    case EFBIG: return "Datei zu gross (Groessengrenze fuer Dateien erreicht)";
    case EROFS: return "Dateisystem nur lesbar";
    case EIO: return "Ein-/Ausgabefehler des Datentraegers";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case ENOMEM: return "Arbeitsspeicher erschoepft";
    case EBUSY:
    case ETXTBSY: return "Datei ist belegt";
#if EWOULDBLOCK != EAGAIN
    // Where both constants have the same value, a second label would be a duplicate case and not
    // compile, hence the condition around it.
    case EWOULDBLOCK:
#endif
    case EAGAIN: return "Datei wird von einem anderen Lauf benutzt";
    case EINTR: return "durch ein Signal unterbrochen";
    case ESPIPE: return "Datei ist nicht positionierbar";
    case ENXIO:
    case ENODEV: return "Geraet nicht vorhanden";
    case EBADF: return "Datei ist nicht geoeffnet";
    case EINVAL: return "ungueltiger Zugriff";
    // The number is kept so the cause can still be looked up: 9999 gives "Systemfehler 9999".
    default: return "Systemfehler " + std::to_string(error_number);
  }
}

std::string file_exists_text(const std::string& name) {
  // The quotes around the name are what shorten_names searches for: it cuts a 300-byte ASCII name
  // to its first 120 and last 80 bytes, with 100 left out.
  return "die Datei \"" + name +
         "\" besteht schon, vermutlich von einem frueheren Lauf uebrig; sie wird nicht "
         "ueberschrieben: bitte entfernen oder umbenennen, oder mit \"tragwerk --ueberschreiben\" neu "
         "starten";
}
