// STOP: every file closed with its errors checked, then the closing console line, then the end
// with the status of the run's outcome.
#include "driver/stop.hpp"

#include <string>
#include <utility>

#include "driver/driver.hpp"
#include "driver/progress.hpp"
#include "format/formats.hpp"
#include "units/units.hpp"

std::string_view reason_of(RunEnd end) {
  switch (end) {
    case RunEnd::Complete: return {};
    case RunEnd::CommandFileFaulty:
      return "kein Ergebnis: die Befehlsdatei ist fehlerhaft, siehe LPT1";
    case RunEnd::InputErrors: return "kein Ergebnis: die Eingabe hat Fehler, siehe LPT1";
    case RunEnd::TooLarge:
      return "kein Ergebnis: die Struktur ueberschreitet die Grenzen des Programms, siehe LPT1";
    case RunEnd::AssemblyRefused:
      return "kein Ergebnis: ein Element ist nicht berechenbar, siehe LPT1";
    case RunEnd::SupportsWrong:
      return "kein Ergebnis: eine Randbedingung ist nicht anwendbar, siehe LPT1";
    case RunEnd::Singular:
      return "kein Ergebnis: das Gleichungssystem ist singulaer (Struktur verschieblich?), "
             "siehe LPT1";
    case RunEnd::NotInEquilibrium:
      return "Ergebnis pruefen: Lasten und Auflagerreaktionen nicht im Gleichgewicht, siehe LPT1";
    case RunEnd::ElementTypeMissing:
      return "Ergebnisse unvollstaendig: ein Elementtyp ist nicht vorhanden, siehe LPT1";
  }
  return "kein Ergebnis, siehe LPT1";
}

namespace {

[[noreturn]] void end_run(std::string reason) {
  end_progress();
  // The report and P are complete on disk before the closing line says the run has ended.
  close_files();
  // The console line ends the run as the program has always ended it.
  if (!is_connected(UNIT_CONSOLE)) OPEN(UNIT_CONSOLE, "CON");
  WRITE(UNIT_CONSOLE, F_STOP, {0});
  close_all_units();
  const int status = reason.empty() ? 0 : 1;
  throw ProgramStop{status, std::move(reason)};
}

}  // namespace

void STOP(RunEnd end) { end_run(std::string(reason_of(end))); }

void STOP(RunEnd end, std::string_view detail) {
  end_run(std::string(reason_of(end)) + " (" + std::string(detail) + ")");
}
