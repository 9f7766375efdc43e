// The command line of tragwerk-gmsh: the call, the mesh and the mapping read, the deck built,
// checked by the program's own reader, and written.
// Stops   a wrong call, or an output that would overwrite an input or an existing deck without
//         --ueberschreiben, a file that cannot be read or written: message on standard error,
//         status 2; a malformed mesh, a missing reference, a mesh beyond the program's limits:
//         message, status 1. Nothing is written before the deck is complete.
#include <filesystem>
#include <optional>
#include <ostream>

#include "common/arguments.hpp"
#include "common/deck_reader.hpp"
#include "common/files.hpp"
#include "common/prologue.hpp"
#include "model/model.hpp"
#include "gmsh/import.hpp"
#include "nummer/ordering.hpp"

namespace gmshimport {

namespace {

namespace fs = std::filesystem;

using tools::SUCCESS;
// The local name under which run returns the shared input fault status: for a mesh, reference or
// self-weight that is refused, and for a finished deck that the reader refuses.
constexpr int MESH_FAULT = tools::INPUT_FAULT;
using tools::FILE_FAULT;

// Stands in front of the lines run writes to err itself, the warnings and the refused deck; TOOL
// hands the same name to the tools helpers, so both kinds of message begin alike.
constexpr std::string_view NAME = "tragwerk-gmsh";

// The raw string ends at the first closing parenthesis directly followed by a double quote, so the
// text must not contain that pair. The limits in it are plain text: limit_text prints
// LEGACY_LIMITS at run time, so a changed limit has to be changed here as well.
constexpr std::string_view HELP =
    R"(Aufruf: tragwerk-gmsh NETZ.msh NAME [OPTION]...

Macht aus einem Gmsh-Netz (ASCII, Format 2.2 oder 4.1) die Befehlsdatei
NAME.bef und die Strukturdatei NAME.str für tragwerk. Knoten, Linien mit 2
Knoten, Dreiecke mit 3 und 6 Knoten und Vierecke mit 4 und 8 Knoten werden
übernommen, Vierecke mit 9 Knoten als solche mit 8 (ohne Mittelknoten); die
Knoten werden so nummeriert, dass die Bandbreite klein wird (wie
tragwerk-nummer). Mit --ohne-grenzen und
mehr als 500 Gleichungen bleiben sie in der Reihenfolge des Netzes:
tragwerk --ohne-grenzen löst eine solche Struktur mit CHOLMOD, das die
Gleichungen selbst ordnet, und die Suche wäre bei großen Netzen der längste
Schritt der Umwandlung; --umnummerieren nummeriert auch dann um.

Was eine physikalische Gruppe bedeutet, sagt ihr Name (Groß- und
Kleinschreibung gleich, Wörter durch Leerzeichen getrennt):
  LAGER UX UY           hält an allen Knoten der Gruppe UX und UY fest;
  LAGER UY=-0.01        schreibt die Verschiebung UY = -0.01 vor;
  LAST 1 UY -10         Lastfall 1: jeder Knoten der Gruppe bekommt UY = -10;
  LASTSUMME 1 UY -10    Lastfall 1: die Summe -10 wird auf die Knoten verteilt,
                        nach Länge (Linien mit 2 oder 3 Knoten), Fläche
                        (Dreiecke mit 3, Vierecke mit 4 Knoten) oder
                        gleichmäßig (Punkte);
  jeder andere Name     eine Elementgruppe: ihre Flächen oder Linien werden
                        Elemente mit einer eigenen Referenz; eine Punktgruppe
                        mit anderem Namen ist ein Merkpunkt: die neue Nummer
                        seines Knotens wird gemeldet und als Kommentar in die
                        Strukturdatei geschrieben.
Freiheitsgrade: UX UY (Dreiecke, Stäbe in der Ebene), UX UY RZ (ebene
Balken), UX UY UZ (räumliche Stäbe), UX UY UZ RX RY RZ (räumliche Balken).
Mehrere Lastgruppen auf einem Knoten addieren sich.

Die Referenz einer Elementgruppe, auf der Befehlszeile oder in einer
Zuordnungsdatei (eine Zeile je Gruppe, # beginnt einen Kommentar):
  GRUPPE = TYP WERT2 ... WERT7      Werte durch Kommas oder Leerzeichen
  TYP 1 Scheibe: Dicke, E-Modul, Querdehnzahl (jedes Flächenelement
                 bekommt den Typ seiner Art: 1 und 2 Dreiecke mit 3 und 6,
                 3 und 5 Vierecke mit 4 und 8 Knoten; 2, 3, 5 gehen auch)
  TYP 4 Stab:    E-Modul, Fläche
  TYP 9 Balken:  eben E-Modul, Fläche, Trägheitsmoment; räumlich E-Modul,
                 Fläche, Querdehnzahl, Iz, Iy, Torsionsträgheitsmoment
Eine Gruppe ohne Namen heißt nach ihrer Nummer; "*" gilt für jede Gruppe
ohne eigene Zeile und für ein Netz ganz ohne physikalische Gruppen.

Optionen:
  --zuordnung DATEI       die Referenzen aus DATEI
  --referenz "G=TYP,..."  eine Referenz (mehrfach möglich; gilt vor der
                          Zuordnungsdatei)
  --ndim 2|3              Koordinaten je Knoten (Vorgabe: 3, wenn ein Knoten
                          nicht bei z = 0 liegt, sonst 2)
  --druck KENNUNGEN       die sechs Kennungen des *DRU-Satzes (Vorgabe
                          NJJJJJ: rechnen, Echo, Verschiebungen, Kräfte,
                          Reaktionen, Datei P)
  --titel TEXT            die Titelzeile der Strukturdatei
  --eigengewicht "LF,WICHTE,GX,GY[,GZ]"
                          das Eigengewicht aller Elemente im Lastfall LF
                          (EIGE): Wichte (Gewicht je Volumen), Richtung der
                          Schwerkraft; mehrfach möglich, ein Lastfall je
                          Angabe
  --ohne-grenzen          für tragwerk --ohne-grenzen: keine Grenzen außer
                          höchstens 99999999 Knoten und Elementen; Blöcke mit
                          Nummern über 9999 in Freiformat-Sätzen (KOOR FREI)
  --umnummerieren         mit --ohne-grenzen auch über 500 Gleichungen nach
                          kleiner Bandbreite nummerieren (für tragwerk
                          --loeser=band); ohne --ohne-grenzen wird immer
                          umnummeriert
  --ueberschreiben        vorhandene NAME.bef und NAME.str ersetzen
  -h, --help              diese Hilfe zeigen und beenden
  --version               die Version zeigen und beenden

Grenzen von tragwerk, nach der Umnummerierung geprüft: 500 Gleichungen,
Bandbreite 110, 500 Koordinatenwerte, 20 Referenzen, 50 gelagerte Knoten,
70 Lastsätze. Ein Netz darüber wird abgewiesen, außer mit --ohne-grenzen.

Die Netz- und die Zuordnungsdatei müssen gewöhnliche Dateien von höchstens
256 MiB sein; die Ausgabe darf keine von ihnen sein.

Rückgabewert: 0 bei Erfolg, 1 bei einem Fehler im Netz oder in den Referenzen,
2 bei falschem Aufruf oder wenn eine Datei nicht gelesen oder geschrieben
werden kann.
)";

constexpr tools::Tool TOOL{NAME, HELP};

// What parse collects from the arguments. After a fault it is only partly filled, so run checks
// the number of files before it indexes them.
struct Call {
  // The second entry is a base name: "netz" leads to netz.bef and netz.str.
  std::vector<std::string> files;  // mesh, output name
  // Without a value no mapping file was named; parse also uses this to notice a second
  // --zuordnung.
  std::optional<std::string> mapping;
  // Raw texts in the order given. run parses them after the mapping file, which lets them replace
  // its entries.
  std::vector<std::string> references;
  // Raw texts as well; their parser runs inside the try block of run, so a std::runtime_error from
  // it gives MESH_FAULT, not the status of a wrong call.
  std::vector<std::string> self_weights;
  // An option that is not given keeps the default of ImportOptions; ndim 0 lets import_mesh choose
  // 2 or 3 from the z coordinates.
  ImportOptions options;
  // Lifts only the refusal of existing files; an output that is also an input stays refused.
  bool overwrite = false;
  bool help = false;
  bool version = false;
};

// Fills call and returns the first fault found, or an empty string. The loop checks single values;
// the number of files is checked after it, because files may stand anywhere between the options.
std::string parse(const std::vector<std::string>& args, Call& call) {
  // An empty value is checked here: a title may be empty, a reference is refused by its parser.
  const tools::Arguments scanned =
      tools::scan_arguments(args, {"--ueberschreiben", "--ohne-grenzen", "--umnummerieren"},
                            {{"--zuordnung", "einen Wert", false},
                             {"--referenz", "einen Wert", false},
                             {"--ndim", "einen Wert", false},
                             {"--druck", "einen Wert", false},
                             {"--titel", "einen Wert", false},
                             {"--eigengewicht", "einen Wert", false}});
  // Copied before any return below, so that run sees a request for help or the version even when
  // the rest of the call is faulty.
  call.help = scanned.help;
  call.version = scanned.version;
  // The stored values cannot show whether an option was given: --titel with an empty text is
  // allowed and must still count as the first title.
  bool ndim_given = false, flags_given = false, title_given = false;
  for (const tools::Argument& a : scanned.given) {
    const std::string& option = a.option;
    const std::string& value = a.value;
    // An argument without an option name is a file; its place among the files decides whether it
    // is the mesh or the output name.
    if (option.empty()) {
      call.files.push_back(value);
    } else if (option == "--ueberschreiben") {
      // Setting a switch twice has no further effect, so the three switches need no check for
      // repetition.
      call.overwrite = true;
    } else if (option == "--ohne-grenzen") {
      call.options.large = true;
    } else if (option == "--umnummerieren") {
      call.options.renumber = true;
    } else if (option == "--zuordnung") {
      if (call.mapping) return "Option --zuordnung ist mehrfach angegeben";
      if (value.empty()) return "Option --zuordnung braucht einen Dateinamen";
      call.mapping = value;
    } else if (option == "--referenz") {
      call.references.push_back(value);
    } else if (option == "--eigengewicht") {
      call.self_weights.push_back(value);
    } else if (option == "--ndim") {
      if (ndim_given) return "Option --ndim ist mehrfach angegeben";
      // The text itself is compared, so "3.0" and "03" are refused too.
      if (value != "2" && value != "3") return "--ndim " + value + ": 2 oder 3 erwartet";
      // The check above leaves one digit: '3' - '0' gives 3.
      call.options.ndim = value[0] - '0';
      ndim_given = true;
    } else if (option == "--druck") {
      if (flags_given) return "Option --druck ist mehrfach angegeben";
      // "NJJJJJ" passes; "NJJJJ" fails by its length and "njjjjj" by its letters, since small
      // letters are not accepted.
      if (value.size() != 6 || value.find_first_not_of("JNT") != std::string::npos)
        return "--druck " + value + ": sechs Kennungen aus J, N und T erwartet, z. B. NJJJJJ";
      call.options.flags = value;
      flags_given = true;
    } else {
      // This branch takes every option not named above, which is --titel as the list stands. A new
      // option with a value needs its own branch, or its value would become the title.
      if (title_given) return "Option --titel ist mehrfach angegeben";
      // A line break would turn the single title line of the structure file into several.
      if (value.find_first_of("\r\n") != std::string::npos) return "--titel: eine Zeile erwartet";
      call.options.title = value;
      title_given = true;
    }
  }
  // Asked after the loop, so a bad value found there is reported ahead of the scanner's own fault.
  if (!scanned.fault.empty()) return scanned.fault;
  // Help and version need no files, so the count below must not refuse them.
  if (call.help || call.version) return {};
  if (call.files.size() != 2)
    return "zwei Angaben erwartet (Netzdatei und Name der Ausgabe), " +
           std::to_string(call.files.size()) + " angegeben";
  // An empty name would pass the count and produce files called just ".bef" and ".str".
  if (call.files[1].empty()) return "der Name der Ausgabe ist leer";
  return {};
}

// The deck read back by the program's reader: it must read without a message and give the
// sizes the import wrote. Returns the fault, empty when the reader agrees.
std::string check_with_reader(const ImportedDeck& deck, bool large) {
  // Reads the texts from memory, before anything is on disk. The mode has to match the flag the
  // deck was built with, because the large mode uses free-format records and has other limits.
  const tools::DeckRead read = tools::read_deck_texts(
      deck.commands, deck.structure, "die erzeugte Befehlsdatei", "die erzeugte Strukturdatei",
      large ? DeckMode::Large : DeckMode::Legacy);
  // Any message counts as a fault, even when the reader reports success.
  if (!read.ok || !read.messages.empty()) return "der Leser von tragwerk meldet:\n" + read.messages;
  // Each row holds the size read, then the size expected. NRB and NBEL are compared with the
  // record counts, which are at least 1: a deck without supports has NRB 0 but NRB_records 1.
  const std::pair<const char*, std::pair<int, int>> sizes[] = {
      {"NKN", {read.NKN, deck.NKN}},
      {"NEL", {read.NEL, deck.NEL}},
      {"NBAND", {read.NBAND, deck.NBAND}},
      {"NRB", {read.NRB, deck.NRB_records}},
      {"NBEL", {read.NBEL, deck.NBEL_records}}};
  // Collects all differences instead of stopping at the first, for example "NKN 12 statt 13, NBAND
  // 8 statt 10".
  std::string differ;
  for (const auto& [name, values] : sizes)
    if (values.first != values.second)
      differ += std::string(differ.empty() ? "" : ", ") + name + " " +
                std::to_string(values.first) + " statt " + std::to_string(values.second);
  return differ.empty() ? differ : "der Leser von tragwerk liest andere Größen (" + differ + ")";
}

// The legacy limit beside a size, or the large mode's word for having none.
std::string limit_text(bool large, int limit) {
  return large ? " (ohne Grenze)" : " (Grenze " + std::to_string(limit) + ")";
}

}  // namespace

// Runs in stages: arguments, outputs, inputs, deck, reader check, writing, report. A stage that
// fails ends the run with its status, and the files are written only after all checks have passed.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Call call;
  // The same string carries the fault through all stages; empty means go on.
  std::string fault = parse(args, call);
  // This runs before a fault of parse is reported, so files may hold fewer than two entries; the
  // size test prevents an access beyond the end.
  const std::string bef = call.files.size() == 2 ? call.files[1] + ".bef" : "";
  const std::string str = call.files.size() == 2 ? call.files[1] + ".str" : "";
  // Skipped for a faulty call, so that the message of parse is not replaced by one about the
  // outputs.
  if (fault.empty() && !call.help && !call.version) {
    for (const std::string& target : {bef, str}) {
      // Tested ahead of the existing file and regardless of --ueberschreiben: with the mesh a.bef
      // and the name a, writing the commands would destroy the mesh.
      if (tools::same_file(target, call.files[0]) ||
          (call.mapping && tools::same_file(target, *call.mapping)))
        fault = "die Ausgabe \"" + target + "\" ist eine Eingabedatei";
      else if (std::error_code ec;  // a link or special file: refused below as such
               !call.overwrite && fs::is_regular_file(fs::symlink_status(target, ec)))
        fault = "\"" + target + "\" gibt es schon; --ueberschreiben ersetzt sie";
      // Keeps the message about the first refused output.
      if (!fault.empty()) break;
    }
  }
  // Wrong calls and refused outputs take the same way out here as help and version; without a
  // status the run goes on.
  if (const auto status = tools::prologue(TOOL, fault, call.help, call.version, out, err))
    return *status;
  // Both outputs checked before either is written: never a link, a FIFO or a folder.
  for (const std::string& target : {bef, str})
    if (fault = tools::output_fault("", target); !fault.empty())
      return tools::fault_line(TOOL, err, fault, FILE_FAULT);

  // The mesh, the references and the deck.
  ImportedDeck deck;
  // Copies for the report at the end, because the mesh itself lives only inside the try block.
  std::string mesh_version;
  std::size_t mesh_nodes = 0, mesh_elements = 0;
  try {
    std::string text;
    // Thrown, not returned, so that both input files share the handler that gives FILE_FAULT.
    if (fault = tools::read_whole_file("Netzdatei", call.files[0], text); !fault.empty())
      throw tools::FileFault(fault);
    const Mesh mesh = read_msh(text, call.files[0]);
    mesh_version = mesh.version;
    mesh_nodes = mesh.nodes.size();
    mesh_elements = mesh.elements.size();
    if (call.mapping) {
      std::string mapping;
      if (fault = tools::read_whole_file("Zuordnungsdatei", *call.mapping, mapping); !fault.empty())
        throw tools::FileFault(fault);
      // Replaces the whole table of references, so it has to come before the loop over --referenz,
      // whose entries would otherwise be lost.
      call.options.references = parse_mapping(mapping, *call.mapping);
    }
    for (const std::string& r : call.references) {
      auto [name, entry] = parse_reference(r, "--referenz \"" + r + "\"");
      // Assignment by group name: the command line overrides the mapping file, and of two
      // --referenz for one group the later one holds.
      call.options.references[name] = entry;
    }
    // Two self-weights for one load case are both stored here; import_mesh refuses the second.
    for (const std::string& w : call.self_weights)
      call.options.self_weights.push_back(parse_self_weight(w, "--eigengewicht \"" + w + "\""));
    deck = import_mesh(mesh, call.options);
    // Returned as text, not thrown, and reported below with its own wording; the deck is still
    // only in memory.
    fault = check_with_reader(deck, call.options.large);
  } catch (const tools::FileFault& e) {
    // Stands before the more general handler, so that a file fault keeps its own status even if it
    // matches both.
    return tools::fault_line(TOOL, err, e.what(), FILE_FAULT);
  } catch (const std::runtime_error& e) {  // the mesh, a reference, the deck
    // Takes faults of the input; an exception of another kind, such as std::bad_alloc, leaves run.
    return tools::fault_line(TOOL, err, e.what(), MESH_FAULT);
  }
  if (!fault.empty()) {
    // The fault may span several lines, since the reader's messages follow after a line break.
    err << NAME << ": die erzeugte Eingabe ist fehlerhaft, nichts geschrieben: " << fault << "\n";
    return MESH_FAULT;
  }
  for (const std::string& target : {bef, str}) {
    // The two names differ in their extension, so comparing them is enough to pick the matching
    // text.
    const std::string& data = target == bef ? deck.commands : deck.structure;
    if (fault = tools::write_whole_file("", target, data); !fault.empty()) {
      return tools::fault_line(TOOL, err, fault, FILE_FAULT);
    }
  }

  // What was written.
  for (const std::string& w : deck.warnings) err << NAME << ": Warnung: " << w << "\n";
  // The first line counts the mesh as read, the later ones the deck. NKN can be smaller, because
  // only nodes of element groups are numbered. NRB and NBEL are the real counts here, not the
  // record counts that are at least 1. When the mesh order was kept, NBAND is already its band
  // width, so no second value is shown for comparison.
  out << "Gmsh-Netz " << call.files[0] << " (Format " << mesh_version << "): " << mesh_nodes
      << " Knoten, " << mesh_elements << " Elemente\n"
      << "Geschrieben: " << bef << " und " << str << "\n"
      << "  Knoten NKN " << deck.NKN << ", Elemente NEL " << deck.NEL << " (" << deck.triangles
      << " Dreiecke, "
      << (deck.higher_plane_elements > 0 ? std::to_string(deck.higher_plane_elements) +
                                               " Dreiecke mit 6 oder Vierecke mit 4 oder 8 Knoten, "
                                         : std::string())
      << deck.two_node_elements << " Stäbe oder Balken), Referenzen " << deck.NREF << "\n"
      << "  NDIM " << deck.NDIM << ", NFG " << deck.NFG << ", Gleichungen NGL " << deck.NGL
      << limit_text(call.options.large, LEGACY_LIMITS.equations) << "\n"
      << "  Bandbreite NBAND " << deck.NBAND << " ("
      << (deck.mesh_order
              ? "in der Reihenfolge des Netzes, nicht umnummeriert: CHOLMOD ordnet selbst"
              : (call.options.large ? "" : "Grenze " + std::to_string(LEGACY_LIMITS.band) + "; ") +
                    "in der Reihenfolge des Netzes " + std::to_string(deck.NBAND_unordered))
      << "), NGL·NBAND²/2 = " << nummer::band_work(deck.NGL, deck.NBAND) << "\n"
      << "  gelagerte Knoten " << deck.NRB << ", Lastsätze " << deck.NBEL << ", Lastfälle "
      << deck.load_cases << "\n";
  // GZ is printed for plane structures too; import_mesh accepts only zero for it there.
  for (const SelfWeightOption& w : call.options.self_weights)
    out << "  Eigengewicht in Lastfall " << w.load_case << ": Wichte " << w.gamma << ", Richtung ("
        << w.g[0] << ", " << w.g[1] << ", " << w.g[2] << ")\n";
  if (deck.centres_dropped > 0)
    out << "  " << deck.centres_dropped
        << " Vierecke mit 9 Knoten als Vierecke mit 8 Knoten übernommen (ohne Mittelknoten)\n";
  // One line for each marked name, with all its node numbers, as a group may hold several points.
  for (const auto& [name, numbers] : deck.marked) {
    out << "  Merkpunkt \"" << name << "\": Knoten";
    for (int n : numbers) out << " " << n;
    out << "\n";
  }
  // Flushed before the test, so that a failure of buffered output, for example on a full disk,
  // shows in the state of the stream.
  out.flush();
  // The deck is already written at this point; the status reports that its summary could not be
  // delivered.
  return out ? SUCCESS : FILE_FAULT;
}

}  // namespace gmshimport
