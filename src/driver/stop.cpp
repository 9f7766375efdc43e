// STOP: every file closed with its errors checked, then the closing console line, then the end
// with the status of the run's outcome.
#include "driver/stop.hpp"

#include <csignal>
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
    case RunEnd::NotConverged:
      return "kein Ergebnis: das Gleichungssystem wurde nicht geloest (nicht konvergiert), "
             "siehe LPT1";
    case RunEnd::NotFinite:
      return "kein Ergebnis: Verschiebungen ausserhalb des Zahlenbereichs, siehe LPT1";
    case RunEnd::NotInEquilibrium:
      return "Ergebnis pruefen: Lasten und Auflagerreaktionen nicht im Gleichgewicht, siehe LPT1";
    case RunEnd::ElementTypeMissing:
      return "Ergebnisse unvollstaendig: ein Elementtyp ist nicht vorhanden, siehe LPT1";
  }
  return "kein Ergebnis, siehe LPT1";
}

namespace {

[[noreturn]] void end_run(std::string reason) {
  set_interrupt_stop(nullptr);  // a signal now finds the run ending anyway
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

void stop_interrupted(int signal_number) {
  set_interrupt_stop(nullptr);
  end_progress();
  // What is on the report stays; its last line says it is not the whole report. A report not
  // begun yet is still the earlier run's: it stays as it was.
  if (has_written(UNIT_REPORT)) WRITE(UNIT_REPORT, F_RUN_INTERRUPTED, {signal_number});
  // The work files of this run and its P, cut off as the report is and in the way of the next
  // run: connected units only, which this run created (an earlier run's file of the name stops
  // the run before it connects its own).
  for (const int unit : {UNIT_E, UNIT_G, UNIT_R, UNIT_P})
    if (is_connected(unit)) CLOSE(unit, CloseStatus::Delete);
  close_files();
  close_all_units();
  const char* name = signal_number == SIGINT ? "SIGINT" : "SIGTERM";
  throw ProgramStop{128 + signal_number, std::string("Abbruch: der Lauf wurde unterbrochen (") +
                                             name + "), LPT1 ist unvollstaendig"};
}
