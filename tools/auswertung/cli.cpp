// The command line of tragwerk-auswertung: reads the export, combines, checks, writes.
// Stops   a wrong call, a malformed combination or an unknown load case: message and hint,
//         status 2; a file that cannot be read or written, or a CSV output that is one of the
//         export's files: message naming the file, status 2; a table that is not whole or not
//         what the program writes: message naming the file and the line, status 1. A residual above the tolerance:
//         the tables are written all the same, one line per case on standard error, status 1.
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>

#include "auswertung/auswertung.hpp"
#include "common/arguments.hpp"
#include "common/files.hpp"
#include "common/prologue.hpp"
#include "export/export.hpp"

namespace auswertung {

namespace {

// Statuses 1 and 2 each cover several outcomes: an unbalanced case and a damaged table both end
// with 1, so a caller can tell them apart only by the message on standard error.
constexpr int SUCCESS = 0;
constexpr int NOT_IN_EQUILIBRIUM = 1;
constexpr int NOT_WHOLE = 1;  // a table that is cut off or not what the program writes
constexpr int FAULT = 2;
constexpr std::string_view NAME = "tragwerk-auswertung";
// The help text spells this value out by hand as 1e-9, so the two have to change together.
constexpr double DEFAULT_TOLERANCE = 1e-9;

constexpr std::string_view HELP =
    R"(Aufruf: tragwerk-auswertung [OPTION]... STAMM [BEFEHLSDATEI STRUKTURDATEI]

Wertet den CSV-Export von tragwerk (tragwerk --csv STAMM) aus: die Dateien
STAMM-knoten.csv, STAMM-lasten.csv, STAMM-verschiebungen.csv,
STAMM-elemente.csv und STAMM-reaktionen.csv.

  - Kombinationen von Lastfällen durch Überlagerung: Lasten, Verschiebungen,
    Elementergebnisse und Auflagerreaktionen mit ihren Faktoren summiert; die
    Vergleichsspannung SIGV eines Scheibenelements wird aus den
    überlagerten Spannungen neu gebildet.
    Eine Kombination zeigt ihre Verschiebungen, Schnittgrößen und
    Auflagerreaktionen. Vervielfacht sie eine Verschiebung, die RAND für
    jeden Lastfall vorgibt (Faktorsumme nicht 1), warnt eine Zeile auf der
    Standardfehlerausgabe; eine Setzung gehört als Lastfall in VERS.
  - Umhüllende: für jede Schnittgröße und jede Auflagerreaktion Maximum
    und Minimum mit dem maßgebenden Fall, über die Kombinationen, wenn welche
    angegeben sind, sonst über die Lastfälle. Schnittgrößen mit den
    Vorzeichen von tragwerk-plot, an jedem Stabende: N Zug positiv; M am
    ersten Knoten -MBZ, am zweiten MBZ; Q = dM/dx (FQUER, am zweiten Ende
    -FQUER); räumlich N, QY, QZ, MT, MY, MZ ebenso (QZ = dMY/dx).
  - Werte im Rundungsrauschen erscheinen als 0: höchstens 1e-9 des größten
    Werts ihrer Art im selben Fall (Kräfte, Momente, Verschiebungen,
    Verdrehungen, Spannungen; Kräfte und Momente über die Größe der
    Struktur aneinander gemessen).
  - Gleichgewicht je Lastfall und Kombination: Summe der Lasten und
    Auflagerreaktionen, Kräfte und Momente um den Ursprung (aus den
    Knotenkoordinaten, bei Rahmen auch die Knotenmomente). Der Rest wird
    bezogen auf die Summe der Beträge aller Kräfte (Momente: aller Momente
    plus größter Abstand vom Ursprung mal Summe der Kräfte).

Lasten auf Elementen (STLA, EIGE) kommen als ihre Ersatzlasten an den Knoten
in das Gleichgewicht und in die Kombinationen: aus STAMM-ersatzlasten.csv,
die der Export einer Struktur mit solchen Lasten hat, oder aus der Eingabe,
wenn sie mit angegeben wird (BEFEHLSDATEI STRUKTURDATEI, aus der der Export
gerechnet wurde; dann auch, welche Verschiebungen RAND vorgibt). Der Export
muss zur Eingabe gehören (Knoten, Freiheitsgrade, Lastfälle und Knotenlasten
gleich).

Die Tabellen gehen als Text auf die Standardausgabe.

Optionen:
  --kombination "K1 = 1.35*LF1 + 1.5*LF2"
                   eine Kombination (mehrfach möglich): ein Name, "=", dann
                   Summanden [Faktor*]LF<n>, durch + oder - verbunden
  --toleranz WERT  größter zulässiger relativer Rest (Vorgabe 1e-9)
  --csv DATEI      die Ergebnisse zusätzlich als CSV in DATEI schreiben:
                   TABELLE,FALL,ELEMENT,ART,KNOTEN,GROESSE,WERT
  --ohne-grenzen   die Eingabe lesen wie tragwerk --ohne-grenzen (Freiformat)
  --export STAMM   die Kombinationen als eigenen CSV-Export STAMM-knoten.csv
                   ... STAMM-ersatzlasten.csv (und -schnittgroessen.csv) schreiben,
                   wie tragwerk --csv: die i-te Kombination als Lastfall n+i
                   (n der höchste Lastfall des gelesenen Exports), so dass
                   tragwerk-plot --ergebnisse STAMM --lastfall n+i sie zeichnet
  --endkraefte     die Umhüllende und die Kombinationen mit den Endkräften des
                   Exports (FLAENGS, FQUER, MBZ ...) statt der Schnittgrößen
  -h, --help       diese Hilfe zeigen und beenden
  --version        die Version zeigen und beenden

Beispiele:
  tragwerk-auswertung --kombination "G1 = 1.35*LF1 + 1.5*LF2" rahmen
  tragwerk-auswertung stockwerk stockwerk.bef stockwerk.str
  tragwerk-auswertung rahmen --kombination "K = 1.35*LF1 + 1.5*LF2" --export k

Rückgabewert: 0 bei Erfolg, 1 wenn ein Fall nicht im Gleichgewicht ist (Rest
über der Toleranz) oder eine Tabelle des Exports unvollständig oder fehlerhaft
ist, 2 bei falschem Aufruf, falscher Kombination oder wenn eine Datei nicht
gelesen oder geschrieben werden kann.
)";

constexpr tools::Tool TOOL{NAME, HELP};

// Filled by parse() and only read afterwards. The stem can be empty only when help or version was
// asked for, which is why run() lets prologue() end those calls before the stem is used.
struct Call {
  std::string stem;
  // Set only when three names were given; its presence decides whether run() reads the input deck.
  std::optional<DeckFiles> deck;
  std::vector<std::string> combinations;
  double tolerance = DEFAULT_TOLERANCE;
  // Needed to detect a repeated option, because the default tolerance is itself a valid value; the
  // two file options use a non-empty string as that mark instead.
  bool tolerance_given = false;
  std::string csv_file;
  std::string export_stem;
  bool end_forces = false;
  bool help = false, version = false;
};

// Returns the first fault, or an empty string when the call is usable. After a fault the call may
// be half filled, so nothing but help and version should be read from it.
std::string parse(const std::vector<std::string>& args, Call& call) {
  // Options in the first list are plain switches, those in the second carry a value that the loop
  // reads from a.value. A new option needs an entry here and a branch of its own below.
  const tools::Arguments scanned = tools::scan_arguments(args, {"--ohne-grenzen", "--endkraefte"},
                                                         {{"--kombination", "eine Kombination"},
                                                          {"--toleranz", "einen Wert"},
                                                          {"--csv", "einen Dateinamen"},
                                                          {"--export", "einen Stamm"}});
  call.help = scanned.help;
  call.version = scanned.version;
  std::vector<std::string> names;
  bool large = false;
  // Names and options may be mixed in any order, so names are only collected here and judged by
  // their count after the loop.
  for (const tools::Argument& a : scanned.given) {
    if (a.option.empty()) {
      names.push_back(a.value);
    } else if (a.option == "--ohne-grenzen") {
      large = true;
    } else if (a.option == "--endkraefte") {
      call.end_forces = true;
    } else if (a.option == "--kombination") {
      // Kept as raw text: it can be parsed and combined only once the export is read, so a
      // malformed combination is reported after any fault in the tables.
      call.combinations.push_back(a.value);
    } else if (a.option == "--toleranz") {
      if (call.tolerance_given) return "Option --toleranz ist mehrfach angegeben";
      call.tolerance_given = true;
      char* end = nullptr;
      // strtod sets errno only on failure and never clears it, so an old ERANGE would otherwise
      // reject a good value.
      errno = 0;
      call.tolerance = std::strtod(a.value.c_str(), &end);
      // The end pointer must reach the end of the text, so 1e-9x is refused; ERANGE catches 1e999,
      // isfinite catches a literal inf or nan, and an empty value yields 0 and fails the last
      // test.
      if (end != a.value.c_str() + a.value.size() || errno == ERANGE ||
          !std::isfinite(call.tolerance) || call.tolerance <= 0.0)
        return "Toleranz \"" + a.value + "\" ist keine positive Zahl";
    } else if (a.option == "--export") {
      if (!call.export_stem.empty()) return "Option --export ist mehrfach angegeben";
      call.export_stem = a.value;
    } else {
      // The last branch takes whatever the earlier ones left, which is --csv; an option added to
      // the scan without its own branch would end up here as a file name.
      if (!call.csv_file.empty()) return "Option --csv ist mehrfach angegeben";
      call.csv_file = a.value;
    }
  }
  // Checked after the loop, so a repeated option or a bad tolerance among the scanned arguments is
  // reported ahead of the scanner's own fault.
  if (!scanned.fault.empty()) return scanned.fault;
  if (names.size() == 2)
    return "zum Stamm \"" + names[0] + "\" die Befehlsdatei und die Strukturdatei angeben, nur \"" +
           names[1] + "\" angegeben";
  if (names.size() > 3)
    return "nur ein Stamm mit seiner Eingabe möglich, " + std::to_string(names.size()) +
           " Namen angegeben";
  if (!names.empty()) call.stem = names[0];
  // The limit switch enters the deck only here, after all arguments are seen, so it may stand
  // before or after the names.
  if (names.size() == 3) call.deck = DeckFiles{names[1], names[2], large};
  if (large && !call.deck) return "--ohne-grenzen gilt nur mit BEFEHLSDATEI STRUKTURDATEI";
  if (call.stem.empty() && !call.help && !call.version) return "der Stamm des Exports fehlt";
  return {};
}

// The files to write: none of them a file of the export read, nor one another.
std::string check_outputs(const Call& call) {
  std::vector<std::string> outputs;
  if (!call.csv_file.empty()) outputs.push_back(call.csv_file);
  if (!call.export_stem.empty()) {
    // Without a combination the export would hold the nodes and otherwise only table headers, with
    // no load case to draw.
    if (call.combinations.empty()) return "--export braucht mindestens eine --kombination";
    for (const char* suffix : EXPORT_SUFFIXES) outputs.push_back(call.export_stem + suffix);
  }
  // Each output is compared with the tables of the export read and then with the outputs before
  // it. With --csv k-lasten.csv --export k the list starts k-lasten.csv, k-knoten.csv,
  // k-lasten.csv, so i = 2 meets j = 0 and the call is refused.
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    // Every table the program may have written, also those this tool does not read.
    for (const char* suffix : CSV_TABLE_SUFFIXES)
      if (tools::same_file(outputs[i], call.stem + suffix))
        return "Ausgabedatei \"" + outputs[i] + "\" ist eine Datei des Exports; " +
               std::string(NAME) + " überschreibt keine Eingabe";
    for (std::size_t j = 0; j < i; ++j)
      if (tools::same_file(outputs[i], outputs[j]))
        return "Ausgabedatei \"" + outputs[i] + "\" ist zweimal angegeben";
  }
  return {};
}

// Parses and computes the combinations; the message of the first fault.
std::string combinations(const Call& call, const Results& results, Evaluation& e) {
  for (const std::string& text : call.combinations) {
    Combination c;
    if (std::string f = parse_combination(text, c); !f.empty()) return f;
    // Names are compared exactly, so K1 and k1 count as two combinations.
    for (const Case& earlier : e.combinations)
      if (earlier.name == c.name) return "Kombination " + c.name + " ist mehrfach angegeben";
    Case combined;
    // combine() refuses a load case the export lacks, so the call after it sees only combinations
    // whose terms all exist.
    if (std::string f = combine(results, c, combined); !f.empty()) return f;
    // One entry is added per combination even when the warning is empty, which keeps warnings,
    // definitions and combinations at the same index; run() skips the empty ones when printing.
    e.warnings.push_back(multiplied_prescribed(results, c));
    e.definitions.push_back(text);
    e.combinations.push_back(std::move(combined));
  }
  return {};
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Call call;
  std::string fault = parse(args, call);
  // Skipped for help and version, where the stem may be empty and there is nothing to compare the
  // outputs with.
  if (fault.empty() && !call.help && !call.version) fault = check_outputs(call);
  if (const auto status = tools::prologue(TOOL, fault, call.help, call.version, out, err))
    return *status;
  // The outputs checked before anything is read: never a link, a FIFO or a folder.
  std::vector<std::string> outputs;
  // The same list as in check_outputs(); an output added to one has to be added to the other.
  if (!call.csv_file.empty()) outputs.push_back(call.csv_file);
  if (!call.export_stem.empty())
    for (const char* suffix : EXPORT_SUFFIXES) outputs.push_back(call.export_stem + suffix);
  for (const std::string& name : outputs)
    if (fault = tools::output_fault("Ausgabedatei", name); !fault.empty())
      return tools::fault_line(TOOL, err, fault, tools::FILE_FAULT);

  Results results;
  bool unreadable = false;
  std::string read = read_results(call.stem, results, &unreadable);
  // Read only when the main tables came through, so that the first fault is the one reported.
  if (read.empty()) read = read_stations(call.stem, results);  // only the combinations need them
  if (std::string f = read; !f.empty()) {
    err << NAME << ": " << f << "\n";
    return unreadable ? FAULT : NOT_WHOLE;
  }
  if (call.deck) {
    std::string messages;
    std::string f;
    try {
      // Fails in two ways: a FileFault exception for a file, ending with the file status, or a
      // returned text, ending with status 1 and preceded by the collected messages.
      f = read_deck_loads(*call.deck, results, messages);
    } catch (const tools::FileFault& fault) {
      return tools::fault_line(TOOL, err, fault.what(), tools::FILE_FAULT);
    }
    if (!f.empty()) {
      // Messages made only of blanks and newlines are dropped. Finding another character also
      // proves the string is not empty, which back() requires.
      if (messages.find_first_not_of(" \n") != std::string::npos)
        err << messages << (messages.back() == '\n' ? "" : "\n");
      return tools::fault_line(TOOL, err, f, NOT_WHOLE);
    }
  }
  // Stands before combinations(), which hands these results to multiplied_prescribed().
  if (!results.with_deck) prescribed_from_export(results);
  Evaluation e;
  e.end_forces = call.end_forces;
  e.export_stem = call.export_stem;
  if (std::string f = combinations(call, results, e); !f.empty())
    return tools::wrong_call(TOOL, err, f);
  // Needs the complete list of combinations, since the equilibrium entries read below cover the
  // load cases and the combinations.
  evaluate(results, e);
  for (const std::string& w : e.warnings)
    if (!w.empty()) err << NAME << ": Warnung: " << w << "\n";

  // Files come before the text report, so a failed write ends the run with nothing on standard
  // output; a CSV file already written stays when the export after it fails.
  if (!call.csv_file.empty()) {
    if (std::string f =
            tools::write_whole_file("Ausgabedatei", call.csv_file, csv_report(results, e));
        !f.empty()) {
      err << NAME << ": " << f << "\n";
      return FAULT;
    }
  }
  if (!call.export_stem.empty()) {
    if (std::string f = write_combination_export(call.export_stem, results, e); !f.empty()) {
      err << NAME << ": " << f << "\n";
      return FAULT;
    }
  }
  out << text_report(results, e, call.tolerance);
  // Output may still sit in a buffer; without the flush a write error such as a full disk could
  // surface only after the status was decided.
  out.flush();
  if (!out) {
    err << NAME << ": Schreibfehler auf der Standardausgabe\n";
    return FAULT;
  }

  int status = SUCCESS;
  // Entries run through the load cases first, then the combinations: with two load cases, i = 2 is
  // combination 0.
  for (std::size_t i = 0; i < e.equilibrium.size(); ++i) {
    // Written as a negated <= so that a NaN residual, for which every comparison is false, counts
    // as out of equilibrium.
    if (!(e.equilibrium[i].relative <= call.tolerance)) {
      const std::string& name = i < results.cases.size()
                                    ? results.cases[i].name
                                    : e.combinations[i - results.cases.size()].name;
      char rest[32];
      std::snprintf(rest, sizeof rest, "%.3g", e.equilibrium[i].relative);
      // The hint about loads on elements appears only when neither the deck nor the export
      // supplied their equivalent loads, as those missing loads can then explain the residual.
      err << NAME << ": " << name << " nicht im Gleichgewicht: Rest " << rest
          << " der Lasten (Toleranz " << call.tolerance << ")"
          << (call.deck || results.equivalent_loads
                  ? ""
                  : "; Lasten auf Elementen zählen nur mit BEFEHLSDATEI STRUKTURDATEI")
          << "\n";
      // The loop goes on, so every case above the tolerance gets its line.
      status = NOT_IN_EQUILIBRIUM;
    }
  }
  return status;
}

}  // namespace auswertung
