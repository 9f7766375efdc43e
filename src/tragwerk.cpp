// tragwerk: linear-static analysis of trusses, plane triangles and beams.
// The command line: options, then at most two names, the command file and the structure file;
// a name not given is asked for on the console, as the dialog always did. The options are a
// table: a new option is one entry with its help line and what it sets in the call.
#include <algorithm>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "driver/ask_file_name.hpp"
#include "driver/driver.hpp"
#include "driver/option_scan.hpp"
#include "driver/option_value.hpp"
#include "driver/stop.hpp"
#include "driver/progress.hpp"
#include "export/export.hpp"
#include "units/units.hpp"
#ifdef TRAGWERK_LARGE_MODE
#include "sparse/large_mode/cholmod_solver.hpp"
#include "sparse/thread_choice.hpp"
#endif
#ifdef TRAGWERK_PETSC
#include "sparse/petsc/petsc_solver.hpp"
#endif

namespace {

// The project's version, set by the build.
constexpr std::string_view VERSION = "tragwerk " TRAGWERK_VERSION;

// What the command line asks for.
struct Call {
  bool help = false;
  bool version = false;
  bool unbounded = false;    // --ohne-grenzen: the large mode
  bool phase_times = false;  // --zeiten: the large mode's phase times on standard error
  LargeSolver solver = LargeSolver::BySize;  // --loeser: the large mode's solver
  bool solver_named = false;
  std::string petsc_options;  // --petsc-optionen: PETSc's own options for --loeser=petsc
  bool petsc_options_given = false;
  int load_cases = 0;              // --lastfaelle: the large mode's bound on a run's load cases
  int threads = 0;                 // --faeden, --threads: CHOLMOD's threads; 0 chosen by size
  std::string threads_option;      // the name it was given by, for the message
  std::vector<std::string> names;  // command file, structure file
  ExportRequest exports;           // --csv, --vtk, --ueberschreiben
  ReportSelection report;          // --bericht, --bericht-knoten, --bericht-elemente
  std::string fault;               // a wrong call: the message; empty when the call is right
};

// Whether this program was built with the PETSc solver.
constexpr bool petsc_available() {
#ifdef TRAGWERK_PETSC
  return true;
#else
  return false;
#endif
}

struct Option {
  std::string_view name;   // "--vtk"
  std::string_view value;  // the value's name in the help ("STAMM"); empty for a flag
  std::string_view help;
  void (*apply)(Call& call, const std::string& value);
};

// The file-name stem of an export; an empty one names no file.
void export_stem(Call& call, std::string_view option, const std::string& value, std::string& stem) {
  if (value.empty())
    call.fault = "die Option " + std::string(option) + " braucht STAMM, einen Namen";
  else if (const std::string fault = stem_fault(option, value); !fault.empty()) call.fault = fault;
  else stem = value;
}

// A whole number of digits only, 1 to 2147483647; 0 for anything else.
int whole_number(const std::string& text) {
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9' || value > 2147483647LL) return 0;
    value = value * 10 + (c - '0');
  }
  return value <= 2147483647LL ? static_cast<int>(value) : 0;
}

// A list of numbers "3,7,10-20" (1 to 99999999, ranges from-to, at most 10^7 numbers) into
// numbers, ascending and each once; the fault in words when the text is no such list.
std::string number_list(std::string_view option, const std::string& text,
                        std::vector<int>& numbers) {
  std::string fault = "die Option " + std::string(option) +
                      " nimmt Nummern ab 1 wie 3,7,10-20, nicht \"" + text + "\"";
  numbers.clear();
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find(',', at), text.size());
    const std::string item = text.substr(at, end - at);
    const std::size_t dash = item.find('-');
    const int from = whole_number(item.substr(0, dash));
    const int to = dash == std::string::npos ? from : whole_number(item.substr(dash + 1));
    if (from < 1 || to < from || to > 99999999) return fault;
    // The list is kept number by number: a bound keeps a slip of the finger from taking gigabytes.
    if (numbers.size() + static_cast<std::size_t>(to - from) >= 10000000)
      return "die Option " + std::string(option) + " nimmt hoechstens 10000000 Nummern";
    for (int n = from; n <= to; ++n) numbers.push_back(n);
    at = end + 1;
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return {};
}

// The threads of CHOLMOD and its BLAS, at most the processors the process may use.
void thread_count(Call& call, std::string_view option, const std::string& value) {
  call.threads = whole_number(value);
  call.threads_option = option;
  if (call.threads < 1)
    call.fault = "die Option " + std::string(option) + " nimmt eine ganze Zahl ab 1, nicht \"" +
                 value + "\"";
}

constexpr Option OPTIONS[] = {
    {"--help", "", "diese Hilfe zeigen und enden",
     [](Call& c, const std::string&) { c.help = true; }},
    {"--version", "", "die Version zeigen und enden",
     [](Call& c, const std::string&) { c.version = true; }},
    {"--ohne-grenzen", "", "ohne die Grenzen des Programms rechnen (grosse Modelle mit CHOLMOD)",
     [](Call& c, const std::string&) { c.unbounded = true; }},
    {"--loeser", "LOESER", "mit --ohne-grenzen: band, cholmod oder petsc (sonst nach der Groesse)",
     [](Call& c, const std::string& v) {
       c.solver_named = true;
       if (v == "band") c.solver = LargeSolver::Band;
       else if (v == "cholmod") c.solver = LargeSolver::Sparse;
       else if (v == "petsc" && !petsc_available())
         c.fault = "die Option --loeser=petsc fehlt diesem Programm: ohne PETSc gebaut";
       else if (v == "petsc") c.solver = LargeSolver::Petsc;
       else c.fault = "die Option --loeser nimmt band, cholmod oder petsc, nicht \"" + v + "\"";
     }},
    {"--petsc-optionen", "TEXT", "mit --loeser=petsc: Optionen fuer PETSc (nach PETSC_OPTIONS)",
     [](Call& c, const std::string& v) {
       c.petsc_options = v;
       c.petsc_options_given = true;
     }},
    {"--lastfaelle", "N", "mit --ohne-grenzen: bis N Lastfaelle (sonst BELA-Zeilen + 1000)",
     [](Call& c, const std::string& v) {
       c.load_cases = whole_number(v);
       if (c.load_cases < 1)
         c.fault = "die Option --lastfaelle nimmt eine ganze Zahl ab 1, nicht \"" + v + "\"";
     }},
    {"--faeden", "N", "mit --ohne-grenzen: N Threads fuer CHOLMOD (sonst nach der Groesse)",
     [](Call& c, const std::string& v) { thread_count(c, "--faeden", v); }},
    {"--threads", "N", "wie --faeden",
     [](Call& c, const std::string& v) { thread_count(c, "--threads", v); }},
    {"--zeiten", "", "mit --ohne-grenzen: die Zeit jeder Phase am Ende auf stderr",
     [](Call& c, const std::string&) { c.phase_times = true; }},
    {"--bericht", "AUSWAHL", "extremwerte: je Tabelle nur die groessten und kleinsten Werte",
     [](Call& c, const std::string& v) {
       if (v == "extremwerte") c.report.extremes = true;
       else c.fault = "die Option --bericht nimmt extremwerte, nicht \"" + v + "\"";
     }},
    {"--bericht-knoten", "LISTE", "nur diese Knoten berichten (z. B. 1,5,100-120)",
     [](Call& c, const std::string& v) {
       c.report.nodes_listed = true;
       c.fault = number_list("--bericht-knoten", v, c.report.nodes);
     }},
    {"--bericht-elemente", "LISTE", "nur diese Elemente berichten (Export: alle Werte)",
     [](Call& c, const std::string& v) {
       c.report.elements_listed = true;
       c.fault = number_list("--bericht-elemente", v, c.report.elements);
     }},
    {"--csv", "STAMM", "die Ergebnisse voll genau nach STAMM-*.csv schreiben",
     [](Call& c, const std::string& v) { export_stem(c, "--csv", v, c.exports.csv_stem); }},
    {"--vtk", "STAMM", "die Ergebnisse fuer ParaView nach STAMM.pvd, STAMM-lf<N>.vtu",
     [](Call& c, const std::string& v) {
       if (!vtk_export_available())
         c.fault = "die Option --vtk fehlt diesem Programm: ohne tinyxml2 gebaut";
       else export_stem(c, "--vtk", v, c.exports.vtk_stem);
     }},
    {"--ueberschreiben", "", "LPT1, P, E, G, R und Exportdateien frueherer Laeufe ersetzen",
     [](Call& c, const std::string&) { c.exports.replace = true; }},
};

const Option* option_named(std::string_view name) {
  for (const Option& o : OPTIONS)
    if (o.name == name) return &o;
  return nullptr;
}

// The fault of the scan in the program's words.
std::string fault_text(const ScannedCall& scan) {
  switch (scan.fault) {
    case ScanFault::None: return {};
    case ScanFault::UnknownOption: return "unbekannte Option \"" + scan.argument + "\"";
    case ScanFault::ValueNotTaken: return "die Option " + scan.option + " nimmt keinen Wert";
    case ScanFault::MissingValue:
      return "die Option " + scan.option + " braucht " +
             std::string(option_named(scan.option)->value);
    case ScanFault::RefusedValue: return scan.message;
  }
  return {};
}

// The arguments by the scan of every program (driver/option_scan.hpp), each option applied in
// turn: the first fault, of the scan or of an option's value, is the call's.
Call scan(const std::vector<std::string>& args) {
  std::vector<KnownOption> known;
  for (const Option& o : OPTIONS)
    known.push_back({o.name, o.value.empty() ? OptionValue::None : OptionValue::Required});
  const ScannedCall scanned = scan_options(args, known);
  Call call;
  for (const ScannedArgument& a : scanned.given) {
    if (a.option.empty()) call.names.push_back(a.value);
    else option_named(a.option)->apply(call, a.value);
    if (!call.fault.empty()) return call;
  }
  call.fault = fault_text(scanned);
  if (call.fault.empty() && call.names.size() > 2)
    call.fault = "zu viele Dateinamen: hoechstens BEFEHLSDATEI und STRUKTURDATEI";
  if (call.fault.empty() && call.phase_times && !call.unbounded)
    call.fault = "die Option --zeiten gilt nur mit --ohne-grenzen";
  if (call.fault.empty() && call.solver_named && !call.unbounded)
    call.fault = "die Option --loeser gilt nur mit --ohne-grenzen";
  if (call.fault.empty() && call.petsc_options_given && call.solver != LargeSolver::Petsc)
    call.fault = "die Option --petsc-optionen gilt nur mit --loeser=petsc";
  if (call.fault.empty() && call.load_cases > 0 && !call.unbounded)
    call.fault = "die Option --lastfaelle gilt nur mit --ohne-grenzen";
  if (call.fault.empty() && call.threads > 0 && !call.unbounded)
    call.fault = "die Option " + call.threads_option + " gilt nur mit --ohne-grenzen";
  return call;
}

void print_help(std::ostream& out) {
  out << "Aufruf: tragwerk [OPTION]... [BEFEHLSDATEI [STRUKTURDATEI]]\n"
         "Lineare Statik von Fachwerken, Scheiben und Balken. Der Bericht geht nach LPT1, die\n"
         "Verschiebungen nach P, beide im aktuellen Verzeichnis. Ein nicht genannter Dateiname\n"
         "wird auf der Konsole erfragt.\n\n"
         "Optionen:\n";
  for (const Option& o : OPTIONS) {
    std::string left = std::string(o.name);
    if (!o.value.empty()) left += " " + std::string(o.value);
    // A name too long for its column puts the text on the next line, as GNU's tools do.
    constexpr std::size_t column = 20;
    if (left.size() + 2 <= column)
      out << "  " << left << std::string(column - left.size(), ' ') << o.help << "\n";
    else out << "  " << left << "\n" << std::string(column + 2, ' ') << o.help << "\n";
  }
  out << "\nEndestatus: 0 Ergebnis vollstaendig (oder Pruefung ohne Fehler), 1 kein Ergebnis\n"
         "(Fehler in der Eingabe oder Berechnung, siehe LPT1), 2 falscher Aufruf oder Fehler\n"
         "beim Zugriff auf eine Datei, 130/143 durch SIGINT/SIGTERM unterbrochen.\n";
}

// An exception that escapes the run: one line, the files left as they are.
int unexpected_end(std::string_view cause) {
  stop_progress();
  std::cerr << "tragwerk: Abbruch: " << cause << "\n";
  try {
    close_all_units();
  } catch (...) {}
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Call call = scan(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!call.fault.empty()) {
      std::cerr << shorten_names("tragwerk: " + call.fault) << " (Hilfe: tragwerk --help)\n";
      return 2;
    }
    if (call.help) {
      print_help(std::cout);
      return std::cout.flush() ? 0 : 2;
    }
    if (call.version) {
      std::cout << VERSION << "\n";
      return std::cout.flush() ? 0 : 2;
    }
#ifdef TRAGWERK_PETSC
    // Under mpirun only process 0 reads, writes and prints; the others serve its solves.
    if (call.unbounded && call.solver == LargeSolver::Petsc && served_as_petsc_helper()) return 0;
#endif
    RunMode mode;
    if (call.unbounded) {
#ifdef TRAGWERK_LARGE_MODE
      mode.unbounded = cholmod_solver;
#ifdef TRAGWERK_PETSC
      if (call.solver == LargeSolver::Petsc) {
        mode.unbounded = petsc_solver;
        set_petsc_options(call.petsc_options);
      }
#endif
      mode.solver = call.solver;
      mode.load_cases = call.load_cases;
      sparse::request_threads(call.threads);
#else
      std::cerr << "tragwerk: --ohne-grenzen ist nicht verfuegbar: ohne den Loeser CHOLMOD "
                   "gebaut\n";
      return 2;
#endif
    }
    mode.report = call.report;
    if (call.phase_times) time_phases();
    give_file_names(call.names);
    const ExportRequest& exports = call.exports;
    std::unique_ptr<ResultListener> exporter;
    if (!exports.csv_stem.empty() || !exports.vtk_stem.empty()) exporter = make_exporter(exports);
    mode.listener = exporter.get();
    mode.replace = exports.replace;
    mode.interruptible = true;
    install_interrupt_handlers();
    MAIN(mode);
  } catch (const ProgramStop& stop) {
    stop_progress();
    if (!stop.reason.empty())
      std::cerr << shorten_names("tragwerk: " + std::string(stop.reason)) << "\n";
    if (stop.status == 0) print_phase_times();  // a failed run keeps its one line
    return stop.status;
  } catch (const std::bad_alloc&) {
    return unexpected_end("Arbeitsspeicher erschoepft");
  } catch (...) { return unexpected_end("unerwarteter Programmfehler"); }
}
