// The command line of tragwerk-plot: arguments, reading the deck and file P, drawing.
// Stops   a wrong call or a picture that would overwrite an input: message and hint on standard
//         error, status 2; a file that cannot be read or written: one line naming it, status 2;
//         a deck with input faults (the reader's messages first), a faulty file P: message,
//         status 1. The picture is written only when all is read.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "common/arguments.hpp"
#include "common/deck_reader.hpp"
#include "common/files.hpp"
#include "common/prologue.hpp"
#include "plot/export_load_case.hpp"
#include "plot/diagram_quantity.hpp"
#include "plot/plot.hpp"

namespace plot {

namespace {

using tools::SUCCESS;
// Short names for the exit statuses run returns. A faulty deck, file P or export ends with FAULT,
// a wrong call with USAGE_FAULT; the split decides what a calling script sees, so each return
// below has to pick the right one.
constexpr int FAULT = tools::INPUT_FAULT;
constexpr int USAGE_FAULT = tools::CALL_FAULT;
using tools::FILE_FAULT;

constexpr std::string_view NAME = "tragwerk-plot";

// Printed as it stands, since it is a raw string: line breaks and blanks count. Option names,
// ranges and rules given here are repeated by hand in set_value and parse_arguments, so a change
// in one place needs the same change in the other.
constexpr std::string_view HELP =
    R"(Aufruf: tragwerk-plot [OPTION]... BEFEHLSDATEI STRUKTURDATEI BILDDATEI

Zeichnet die Struktur einer Eingabe von tragwerk, damit Eingabefehler ins Auge
fallen: die Elemente mit Knoten- und Elementnummern, die Lager an ihren
gehaltenen Freiheitsgraden und die Lasten eines Lastfalls; mit --p auch die
verformte Lage. Die Eingabe liest der Leser von tragwerk selbst; seine
Meldungen erscheinen auf der Standardfehlerausgabe.

BILDDATEI endet auf .svg, .png oder .pdf; die Endung bestimmt das Format.

Optionen:
  --p DATEI         Verschiebungen aus der Datei P eines Laufs von tragwerk:
                    die verformte Lage gestrichelt über der unverformten
  --lastfall N      der Lastfall für Lasten und Verschiebungen (Vorgabe: der
                    erste gerechnete Lastfall); mit --ergebnisse auch einer,
                    den nur der Export hat: eine Kombination, die
                    tragwerk-auswertung --export geschrieben hat (ohne Lasten)
  --skalierung X    die Verschiebungen X-fach vergrößert zeichnen (Vorgabe:
                    die größte Verschiebung als etwa ein Zehntel der Größe
                    der Struktur); braucht --p
  --spannung        die Dreiecke nach ihrer Vergleichsspannung färben, mit
                    Farbskala; braucht --p. Die Elemente mit 4, 6 und 8
                    Knoten in 10 Stufen, aus den Knotenwerten (über die
                    Elemente am Knoten gemittelt)
  --ergebnisse STAMM
                    Verschiebungen und Verdrehungen aus dem CSV-Export von
                    tragwerk (tragwerk --csv STAMM) statt aus der Datei P:
                    Balken als Biegelinie (kubisch aus den Endverschiebungen
                    und -verdrehungen)
  --schnittgroesse N|Q|M
                    Normalkraft, Querkraft oder Biegemoment als Zustandslinie
                    längs der Stäbe und Balken, aus den Werten an den
                    Elementenden (unter Stablasten durch die Stellen des
                    Exports); braucht --ergebnisse. N: Zug positiv;
                    Q = dM/dx; M auf der gezogenen Seite (positiv, wenn die
                    Faser auf der Seite der lokalen -y-Achse gezogen wird;
                    lokale y-Achse: Stabachse um +90° gedreht). Räumlich auch
                    QY (= Q), QZ, MT, MY und MZ (= M), jede in der Ebene des
                    Stabes aus seiner x-Achse und seiner lokalen y-Achse (N Q
                    MT M) oder z-Achse (QZ MY). Ohne verformte Lage gezeichnet
  --spannung=GROESSE
                    die Dreiecke nach SIGMAXX, SIGMAYY, TAUXY oder SIGV aus dem
                    Export färben, die Elemente mit 4, 6 und 8 Knoten aus den
                    Verschiebungen des Exports; braucht --ergebnisse
  --ohne-verformung keine verformte Lage zeichnen; die Verschiebungen (--p,
                    --ergebnisse) färben dann nur die Dreiecke
  --ohne-nummern    keine Knoten- und Elementnummern (über 60 Knoten wird
                    ohnehin nur jede k-te gezeichnet, damit die Farben
                    sichtbar bleiben)
  --aufloesung DPI  Bildpunkte je Zoll eines PNG-Bildes (Vorgabe 108)
  --ansicht AZ,EL   Blickrichtung auf räumliche Strukturen in Grad: Azimut um
                    die Z-Achse und Höhe über der X-Y-Ebene (Vorgabe: 30,20;
                    0,0 ist die Ansicht von vorn, 0,90 die Draufsicht)
  --ohne-grenzen    die Eingabe lesen wie tragwerk --ohne-grenzen: ohne die
                    Grenzen, mit Freiformat-Sätzen (KOOR FREI usw.)
  -h, --help        diese Hilfe zeigen und beenden
  --version         die Version zeigen und beenden

Lager: ein Dreieck je gehaltener Verschiebung, in deren Richtung; ein Quadrat
für gehaltene Verdrehungen. Lasten: ein Pfeil je Kraftkomponente, seine Länge
nach dem Betrag; Momente als Bogen (eben) oder Doppelpfeil (räumlich).

Beispiele:
  tragwerk-plot rahmen.bef rahmen.str rahmen.png
  printf 'rahmen.bef\nrahmen.str\n' | tragwerk     (schreibt die Datei P)
  tragwerk-plot --p P --lastfall 2 rahmen.bef rahmen.str rahmen-lf2.pdf
  tragwerk-plot --ergebnisse rahmen --schnittgroesse M rahmen.bef rahmen.str m.png

Die Eingabedateien müssen gewöhnliche Dateien von höchstens 256 MiB sein; die
Bilddatei darf keine von ihnen sein.

Rückgabewert: 0 bei Erfolg, 1 bei Fehlern in der Eingabe, in der Datei P oder
im Export,
2 bei falschem Aufruf oder wenn eine Datei nicht gelesen oder geschrieben
werden kann.
)";

constexpr tools::Tool TOOL{NAME, HELP};

// Takes the text only if the number uses up all of it: for "12x" from_chars stops before the x, so
// r.ptr is not the end and the answer is false. Leading blanks and a plus sign are refused as
// well, and a number too large for int comes back as an error in r.ec.
bool whole_int(const std::string& s, int& v) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// As whole_int, for a finite real number. strtod by itself would skip leading white space, hence
// the test of the first character, and would stop quietly at a trailing letter, hence the
// comparison of end.
bool whole_real(std::string s, double& v) {
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old value would
  // make a good number look bad. 1e999 is refused through errno; "inf" and "nan" are parsed
  // without an error and fall to isfinite.
  errno = 0;
  v = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && errno == 0 && std::isfinite(v);
}

std::string value_fault(const std::string& option, const std::string& value,
                        const std::string& wanted) {
  return "Option " + option + ": \"" + value + "\" ist " + wanted;
}

// Checks one option's value and stores it in call; returns the message of the fault, or an empty
// string when the value is taken. Every branch tests before it assigns, so a refused value leaves
// call as it was. The optional fields double as the record of what was already given: a second use
// finds its field filled and is a fault, not a silent override.
std::string set_value(const std::string& option, const std::string& value, Call& call) {
  if (option == "--p") {
    if (call.p_file) return "Option --p ist mehrfach angegeben";
    call.p_file = value;
  } else if (option == "--lastfall") {
    int n = 0;
    if (!whole_int(value, n)) return value_fault(option, value, "keine ganze Zahl");
    if (call.load_case) return "Option --lastfall ist mehrfach angegeben";
    call.load_case = n;
  } else if (option == "--skalierung") {
    // A decimal comma is taken as well: 2,5 is 2.5.
    std::string v = value;
    // Every comma is replaced, not just one, so a number with a thousands separator fails: 1.000,5
    // becomes 1.000.5, where whole_real finds text left over after the second point.
    for (char& c : v)
      if (c == ',') c = '.';
    double x = 0.0;
    if (!whole_real(v, x) || !(x > 0.0)) return value_fault(option, value, "keine positive Zahl");
    if (call.scale) return "Option --skalierung ist mehrfach angegeben";
    call.scale = x;
  } else if (option == "--ergebnisse") {
    if (call.results) return "Option --ergebnisse ist mehrfach angegeben";
    call.results = value;
  } else if (option == "--schnittgroesse") {
    // Only names known to diagram_quantity get into call.diagram. space_only relies on this when
    // it dereferences the lookup without a test for null.
    if (diagram_quantity(value) == nullptr)
      return value_fault(option, value,
                         "keine Schnittgröße (N, Q oder M; räumlich auch QY, QZ, MT, MY, MZ)");
    if (call.diagram) return "Option --schnittgroesse ist mehrfach angegeben";
    call.diagram = value;
  } else if (option == "--spannung") {
    if (value != "SIGMAXX" && value != "SIGMAYY" && value != "TAUXY" && value != "SIGV")
      return value_fault(option, value, "keine Spannung (SIGMAXX, SIGMAYY, TAUXY oder SIGV)");
    // Looks at stress_component, not at stress: the bare --spannung sets only stress, so it may
    // stand beside one --spannung=GROESSE, while two named components are a fault.
    if (call.stress_component) return "Option --spannung ist mehrfach angegeben";
    call.stress = true;
    call.stress_component = value;
  } else if (option == "--aufloesung") {
    double x = 0.0;
    if (!whole_real(value, x) || !(x >= 10.0 && x <= 2400.0))
      return value_fault(option, value, "keine Auflösung zwischen 10 und 2400 DPI");
    if (call.dpi) return "Option --aufloesung ist mehrfach angegeben";
    call.dpi = x;
  } else {
    // The last branch serves --ansicht, so an option newly given a value in parse_arguments needs
    // its own branch above, or it would be read as a view. The first comma separates the angles
    // and cannot be a decimal comma: 30,20 gives azimuth 30 and elevation 20, while 30,5,20 leaves
    // "5,20" for the elevation and is refused. The azimuth may be any finite number; only the
    // elevation has limits.
    const std::size_t comma = value.find(',');
    double az = 0.0, el = 0.0;
    if (comma == std::string::npos || !whole_real(value.substr(0, comma), az) ||
        !whole_real(value.substr(comma + 1), el))
      return value_fault(option, value, "nicht von der Form AZ,EL (zum Beispiel 30,20)");
    if (el < -90.0 || el > 90.0)
      return value_fault(option, value,
                         "keine Ansicht: die Höhe EL liegt zwischen -90 und 90 Grad");
    if (call.view) return "Option --ansicht ist mehrfach angegeben";
    call.view = std::array<double, 2>{az, el};
  }
  return {};
}

// Reads file P whole, then hands its text to read_translations with the node count, dimension and
// load-case range of the structure. Needs call.p_file to be set. A file that cannot be read leaves
// as FileFault, which run turns into status 2.
Translations translations_of(const Call& call, const Structure& s, int LF) {
  const std::string& name = *call.p_file;
  std::string text;
  if (const std::string fault = tools::read_whole_file("Datei P", name, text); !fault.empty())
    throw tools::FileFault(fault);
  std::istringstream in(text);
  return read_translations(in, name, static_cast<int>(s.nodes.size()), s.NDIM, LF, s.LF1, s.LFMAX);
}

// A picture that would overwrite an input.
std::string check_output(const Call& call) {
  // The export's files are not named in the call, so their names are built from the stem as the
  // user gave it: the stem "rahmen" adds rahmen-knoten.csv, rahmen-lasten.csv and so on. An export
  // file that gets read but is not in this list would not be protected from being overwritten.
  std::vector<std::string> inputs{call.command_file, call.structure_file};
  if (call.p_file) inputs.push_back(*call.p_file);
  if (call.results)
    for (const char* suffix : {"-knoten.csv", "-lasten.csv", "-verschiebungen.csv", "-elemente.csv",
                               "-reaktionen.csv", "-schnittgroessen.csv"})
      inputs.push_back(*call.results + suffix);
  for (const std::string& input : inputs)
    if (tools::same_file(call.output_file, input))
      return "Bilddatei \"" + call.output_file + "\" ist die Eingabedatei \"" + input +
             "\"; tragwerk-plot überschreibt keine Eingabe";
  return {};
}

// The second half of the message about an unknown load case. With LF1 = 1 and LFMAX = 3 it names
// the load cases 1 to 3; with both equal it uses the singular.
std::string load_cases_of(const Structure& s) {
  return s.LF1 == s.LFMAX ? "die Struktur hat nur den Lastfall " + std::to_string(s.LF1)
                          : "die Struktur hat die Lastfälle " + std::to_string(s.LF1) + " bis " +
                                std::to_string(s.LFMAX);
}

// A section force only space beams have, asked of a plane structure.
std::string space_only(const Call& call, const Structure& s) {
  // Empty when there is nothing to object to: no diagram asked for, a structure in space, or a
  // quantity with an entry in its plane field. It can only be asked once the deck is read, as NDIM
  // comes from there, which is why parse_arguments does not do it.
  if (!call.diagram || s.NDIM == 3 || !diagram_quantity(*call.diagram)->plane.empty()) return {};
  return "--schnittgroesse " + *call.diagram +
         " gibt es nur bei räumlichen Balken; eben: N, Q oder M";
}

}  // namespace

// Fills call from the arguments and returns the first fault found, or an empty string. It works in
// three steps: the scanner splits options from file names, the loop stores the values, and the
// checks after it compare options with each other. Those have to wait for the end of the loop
// because options may come in any order.
std::string parse_arguments(const std::vector<std::string>& args, Call& call) {
  // --spannung is in both lists because it has two forms: bare, arriving with an empty value, and
  // with a stress component, as in --spannung=SIGV, which goes through set_value.
  const tools::Arguments scanned = tools::scan_arguments(
      args, {"--spannung", "--ohne-grenzen", "--ohne-nummern", "--ohne-verformung"},
      {{"--p", "einen Wert"},
       {"--lastfall", "einen Wert"},
       {"--skalierung", "einen Wert"},
       {"--ansicht", "einen Wert"},
       {"--ergebnisse", "einen Wert"},
       {"--schnittgroesse", "einen Wert"},
       {"--aufloesung", "einen Wert"},
       {"--spannung", "einen Wert"}});
  std::vector<std::string> files;
  call.help = scanned.help;
  call.version = scanned.version;
  for (const tools::Argument& a : scanned.given) {
    if (a.option.empty()) {
      files.push_back(a.value);
    } else if (a.option == "--spannung" && a.value.empty()) {
      call.stress = true;
    } else if (a.option == "--ohne-grenzen") {
      call.large = true;
    } else if (a.option == "--ohne-nummern") {
      call.numbers = false;
    } else if (a.option == "--ohne-verformung") {
      call.deformed_shape = false;
    } else if (std::string fault = set_value(a.option, a.value, call); !fault.empty()) {
      return fault;
    }
  }
  // Reported only after the loop, so a bad value among the arguments the scanner did take is named
  // before the scanner's own fault.
  if (!scanned.fault.empty()) return scanned.fault;
  // Help and version need no file names, so the remaining checks are skipped. The file fields and
  // the format then stay unset, and run must not use them in this case.
  if (call.help || call.version) return {};
  if (files.size() != 3)
    return "drei Dateinamen erwartet (Befehlsdatei, Strukturdatei, Bilddatei), " +
           std::to_string(files.size()) + " angegeben";
  call.command_file = files[0];
  call.structure_file = files[1];
  call.output_file = files[2];
  const std::optional<Format> format = format_of(call.output_file);
  if (!format)
    return "Bilddatei \"" + call.output_file + "\": die Endung muss .svg, .png oder .pdf sein";
  call.format = *format;
  // From here on there is at most one source of displacements. run depends on it: it handles --p
  // and --ergebnisse one after the other, and the second would write over the first.
  if (call.p_file && call.results)
    return "--p und --ergebnisse schließen sich aus: die Verschiebungen kommen aus einer Quelle";
  // Stands before the general check on --spannung because a named component needs the export
  // itself: --spannung=TAUXY with --p would pass the next test, which is content with either
  // source.
  if (call.stress_component && !call.results)
    return "--spannung=" + *call.stress_component +
           " braucht --ergebnisse STAMM: die Spannungen kommen aus dem Export";
  if (call.stress && !call.p_file && !call.results)
    return "--spannung braucht --p DATEI: die Spannungen kommen aus den Verschiebungen";
  if (call.scale && !call.p_file && !call.results)
    return "--skalierung braucht --p DATEI: ohne Verschiebungen gibt es nichts zu vergrößern";
  if (call.diagram && !call.results)
    return "--schnittgroesse braucht --ergebnisse STAMM: die Schnittgrößen kommen aus dem Export";
  if (call.dpi && call.format != Format::Png) return "--aufloesung gilt nur für PNG-Bilder";
  return {};
}

// Runs the command from the arguments to the written picture and returns the exit status. The
// cheap checks of the call come first, then deck, load case and displacements are read into a
// Structure and a Picture, and render comes last, so a fault on the way leaves before anything is
// drawn.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Call call;
  std::string fault = parse_arguments(args, call);
  // Only after a parse without fault are the file names filled in; for help and version they are
  // empty and there is nothing to compare.
  if (fault.empty() && !call.help && !call.version) fault = check_output(call);
  if (const auto status = tools::prologue(TOOL, fault, call.help, call.version, out, err))
    return *status;
  // The picture's file checked before anything is read: never a link, a FIFO or a folder.
  if (fault = tools::output_fault("Bilddatei", call.output_file); !fault.empty())
    return tools::fault_line(TOOL, err, fault, tools::FILE_FAULT);

  // What the helpers throw is turned into one message and a status by the handlers at the end, so
  // the steps inside need no checks of their own for those faults.
  try {
    // The deck, read by the program's own reader; its messages as it prints them.
    std::string commands, structure;
    // The structure file is read only if the command file could be, so the message names the first
    // file that failed. This fault is a new variable of the block and hides the outer one, which
    // is empty by now.
    std::string fault = tools::read_whole_file("Befehlsdatei", call.command_file, commands);
    if (fault.empty())
      fault = tools::read_whole_file("Strukturdatei", call.structure_file, structure);
    if (!fault.empty()) throw tools::FileFault(fault);
    const tools::DeckRead read =
        tools::read_deck_texts(commands, structure, call.command_file, call.structure_file,
                               call.large ? DeckMode::Large : DeckMode::Legacy);
    // Messages can come with a deck that was read well, so they are printed before ok is looked
    // at. Text of blanks and line ends alone is dropped; past this test the text is not empty,
    // which back() needs.
    if (read.messages.find_first_not_of(" \n") != std::string::npos) {
      err << read.messages;
      if (read.messages.back() != '\n') err << "\n";
    }
    if (!read.ok) {
      return tools::fault_line(
          TOOL, err, "die Eingabe hat Fehler (Meldungen oben), kein Bild geschrieben", FAULT);
    }
    Structure s = structure_from_model(read);
    s.structure_name = std::filesystem::path(call.structure_file).filename().string();
    s.command_name = std::filesystem::path(call.command_file).filename().string();
    s.comment = comment_line(structure);
    // Hints go to the error stream and do not stop the drawing or change the exit status.
    for (const std::string& hint : degenerate_elements(s))
      err << NAME << ": Hinweis: " << hint << "\n";

    if (const std::string wrong = space_only(call, s); !wrong.empty())
      return tools::fault_line(TOOL, err, wrong, USAGE_FAULT);

    // The load case: one the program computes.
    const int LF = call.load_case.value_or(s.LF1);
    // The export is searched only for a number above LFMAX. With load cases 1 to 3 in the
    // structure, --lastfall 5 is accepted if the export has a case 5; a number below LF1 is never
    // accepted this way.
    const bool only_exported =
        call.results && LF > s.LFMAX && export_has_load_case(*call.results, LF);  // a combination
    // Without any of the three options the load case is not tested, so a structure with an empty
    // range (LFMAX below LF1) can still be drawn.
    if ((call.load_case || call.p_file || call.results) && (LF < s.LF1 || LF > s.LFMAX) &&
        !only_exported) {
      err << NAME << ": Lastfall " << LF << " gibt es nicht: " << load_cases_of(s) << "\n";
      // A number the user typed is a wrong call. Without --lastfall LF is LF1, which lies outside
      // the range only if the deck's own range is empty, so the deck is at fault.
      return call.load_case ? USAGE_FAULT : FAULT;
    }

    Picture picture;
    picture.load_case = LF;
    if (call.view) {
      picture.view.azimuth = (*call.view)[0];
      picture.view.elevation = (*call.view)[1];
      if (s.NDIM != 3)
        err << NAME << ": Hinweis: --ansicht gilt nur für räumliche Strukturen; "
            << "eine ebene Struktur wird von vorn gezeichnet\n";
    }
    if (call.p_file) {
      picture.translations = translations_of(call, s, LF);
      picture.translations_name = std::filesystem::path(*call.p_file).filename().string();
    }
    if (call.results) {
      // The stress argument has three cases: nothing without --spannung, SIGV for the bare option,
      // otherwise the named component. The same default is repeated for picture.stress_component
      // below, and the two must agree or the picture would name a stress other than the one read.
      ExportedCase exported = read_export(
          *call.results, s, LF,
          call.stress ? std::optional<std::string>(call.stress_component.value_or("SIGV"))
                      : std::nullopt,
          call.diagram);
      // A diagram alone: the deformed shape over it would hide its lines.
      if (!call.diagram) {
        // Moved, not copied: exported is not used again after this block. With a diagram these
        // three fields of the picture keep their initial state.
        picture.translations = std::move(exported.translations);
        picture.rotations = std::move(exported.rotations);
        picture.released_ends = std::move(exported.released_ends);
      }
      picture.triangle_values = std::move(exported.triangle_values);
      picture.diagram = std::move(exported.diagram);
      picture.stations = std::move(exported.stations);
      picture.stress_component = call.stress_component.value_or("SIGV");
      picture.translations_name =
          std::filesystem::path(*call.results).filename().string() + "-verschiebungen.csv";
    }
    picture.numbers = call.numbers;
    picture.deformed_shape = call.deformed_shape;
    picture.scale = call.scale;
    picture.stress = call.stress;
    if (call.stress) {
      // Only a hint: the picture is still written, with nothing coloured.
      bool triangles = false;
      for (const Element& e : s.elements) triangles |= is_plane(e.shape);
      if (!triangles)
        err << NAME << ": Hinweis: die Struktur hat keine Dreiecke; --spannung färbt nichts\n";
    }

    // The resolution is turned from pixels per inch into pixels per point, at 72 points an inch:
    // 108 DPI gives 1.5, 216 DPI gives 3. parse_arguments lets --aufloesung through for PNG only,
    // so for the other formats the default is passed.
    render(build_scene(s, picture), call.format, call.output_file,
           call.dpi ? *call.dpi / 72.0 : PNG_PIXELS_PER_POINT);
    return SUCCESS;
  } catch (const tools::FileFault& e) {
    // The one handler with status 2. Handlers are tried from top to bottom, so the one for
    // std::exception has to stay last, or it would take the kinds derived from it and give them
    // status 1.
    return tools::fault_line(TOOL, err, e.what(), FILE_FAULT);
  } catch (const PlotError& e) {
    return tools::fault_line(TOOL, err, e.what(), FAULT);
  } catch (const std::exception& e) { return tools::fault_line(TOOL, err, e.what(), FAULT); }
}

}  // namespace plot
