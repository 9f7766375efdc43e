// The command line of tragwerk-nummer: the call, the deck read by the program's reader, the
// renumbered structure file and the table written.
// Stops   a wrong call, an output that would overwrite an input, a file that cannot be read or
//         written: message on standard error, status 2; input faults (the reader's own
//         messages), a deck that cannot be renumbered: message, status 1. Nothing is written
//         before the deck has been read and renumbered whole.
#include <optional>
#include <ostream>
#include <stdexcept>

#include "common/arguments.hpp"
#include "common/files.hpp"
#include "common/prologue.hpp"
#include "model/model.hpp"
#include "nummer/renumber.hpp"

namespace nummer {

namespace {

using tools::SUCCESS;
// A deck that was read but has faults, or cannot be renumbered, ends with this status; file
// trouble ends with FILE_FAULT.
constexpr int DECK_FAULT = tools::INPUT_FAULT;
using tools::FILE_FAULT;

constexpr std::string_view NAME = "tragwerk-nummer";

constexpr std::string_view HELP =
    R"(Aufruf: tragwerk-nummer BEFEHLSDATEI STRUKTURDATEI AUSGABE [--tabelle DATEI] [--ohne-grenzen]

Nummeriert die Knoten einer Struktur so um, dass die Bandbreite der
GS-MATRIX klein wird, und schreibt die Strukturdatei mit den neuen Nummern
nach AUSGABE. Die Bandbreite ist NBAND = (D + 1) * NFG, D die größte
Differenz zweier Knotennummern in einem Element; tragwerk rechnet nur bis
NBAND = 110 und 500 Gleichungen, und die Rechenarbeit wächst mit
NGL * NBAND² / 2.

Gesucht wird mit dem umgekehrten Cuthill-McKee-Verfahren, von einem
pseudoperipheren Knoten und weiteren Startknoten aus; die Nummerierung mit
der kleinsten Bandbreite wird genommen. Die Datei wird mit dem Leser von
tragwerk gelesen: hat sie Eingabefehler, erscheinen seine Meldungen und es
wird nichts geschrieben.

In AUSGABE sind nur die Knotennummern ersetzt, rechtsbündig in ihren
Spalten: KOOR Spalten 2-5 (die Sätze stehen nach den neuen Nummern
geordnet, der Stern bleibt auf dem letzten Satz), ELEM Spalten 16-20,
21-25, 26-30 der benutzten Knoten (und ihr Folgesatz), RAND, FEDE und
VERS Spalten 2-5 des ersten Satzes jedes Eintrags, BELA Spalten 2-5. Die
Elemente behalten ihre Nummern und die Reihenfolge ihrer Knoten, so dass
GELE, STLA und EIGE gelten, wie sie stehen. Alle anderen Zeichen, Titel
und Kommentarzeilen bleiben, wie sie sind. Lässt sich die Bandbreite nicht
verkleinern, wird die Datei unverändert geschrieben.

Die Tabelle der alten und neuen Knotennummern geht auf die
Standardausgabe, nach den Bandbreiten vorher und nachher.

Optionen:
  --tabelle DATEI   die Tabelle in DATEI schreiben statt auf die
                    Standardausgabe
  --ohne-grenzen    die Datei lesen wie tragwerk --ohne-grenzen: ohne die
                    Grenzen, mit Freiformat-Sätzen (KOOR FREI usw.); in
                    ihnen wird das Knotennummer-Feld ersetzt. Eine neue
                    Nummer über 9999 in einem Block fester Spalten wird
                    abgewiesen
  -h, --help        diese Hilfe zeigen und beenden
  --version         die Version zeigen und beenden

AUSGABE darf keine der Eingabedateien sein.

Die Eingabedateien müssen gewöhnliche Dateien von höchstens 256 MiB sein.

Rückgabewert: 0 bei Erfolg, 1 bei Eingabefehlern oder einer Struktur, die sich
nicht umnummerieren lässt, 2 bei falschem Aufruf oder wenn eine Datei nicht
gelesen oder geschrieben werden kann.
)";

constexpr tools::Tool TOOL{NAME, HELP};

// The positions in files are fixed: 0 command file, 1 structure file, 2 output. They may be
// indexed only after parse has returned no fault and neither help nor version is set, since only
// then is the count known to be three.
struct Call {
  std::vector<std::string> files;  // command file, structure file, output
  std::optional<std::string> table;
  bool large = false;  // --ohne-grenzen
  bool help = false;
  bool version = false;
};

// Fills call and returns the fault as a message, empty when there is none.
std::string parse(const std::vector<std::string>& args, Call& call) {
  const tools::Arguments scanned =
      tools::scan_arguments(args, {"--ohne-grenzen"}, {{"--tabelle", "einen Dateinamen"}});
  // Copied before any return, so that run sees help and version even when a fault is returned as
  // well.
  call.help = scanned.help;
  call.version = scanned.version;
  for (const tools::Argument& a : scanned.given) {
    // An argument without an option name is a file; the order given decides its role.
    if (a.option.empty()) {
      call.files.push_back(a.value);
      continue;
    }
    if (a.option == "--ohne-grenzen") {
      call.large = true;
      continue;
    }
    // Repeating --tabelle is a fault, while repeating --ohne-grenzen merely sets the same flag
    // again.
    if (call.table) return "Option --tabelle ist mehrfach angegeben";
    call.table = a.value;
  }
  if (!scanned.fault.empty()) return scanned.fault;
  // Help and version need no files, so the count below is not demanded of them.
  if (call.help || call.version) return {};
  if (call.files.size() != 3)
    return "drei Dateien erwartet (Befehlsdatei, Strukturdatei, Ausgabe), " +
           std::to_string(call.files.size()) + " angegeben";
  return {};
}

// An output that would overwrite an input, or the other output.
std::string check_outputs(const Call& call) {
  const std::string& out = call.files[2];
  // Only the two inputs are compared here; index 2 is the output itself.
  for (std::size_t i = 0; i < 2; ++i)
    if (tools::same_file(out, call.files[i]))
      return "Ausgabe \"" + out + "\" ist die Eingabedatei \"" + call.files[i] +
             "\"; tragwerk-nummer überschreibt keine Eingabe";
  if (call.table) {
    // This loop covers all three files, the output included: the table is written after the
    // structure and would otherwise replace it.
    for (const std::string& f : call.files)
      if (tools::same_file(*call.table, f))
        return "Tabelle \"" + *call.table + "\" ist die Datei \"" + f + "\"";
  }
  return {};
}

}  // namespace

// Each step leaves its message in fault, and an empty string means go on. The order is call,
// outputs, inputs, renumbering, files, report; the later steps rely on the earlier ones having
// passed.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Call call;
  std::string fault = parse(args, call);
  // check_outputs reads call.files[2], so it must not run after a failed parse or for help and
  // version, where fewer files may be present.
  if (fault.empty() && !call.help && !call.version) fault = check_outputs(call);
  // A returned status ends the run here; without one the call is complete and the work begins.
  if (const auto status = tools::prologue(TOOL, fault, call.help, call.version, out, err))
    return *status;
  // Both outputs checked before anything is written: never a link, a FIFO or a folder.
  if (fault = tools::output_fault("Ausgabe", call.files[2]); fault.empty() && call.table)
    fault = tools::output_fault("Tabelle", *call.table);
  if (!fault.empty()) return tools::fault_line(TOOL, err, fault, FILE_FAULT);

  // The deck, through the program's reader; its messages as it printed them.
  std::string structure;
  std::string commands;
  // The second file is read only if the first succeeded, so a fault of the command file is not
  // overwritten by the result for the structure file.
  if (fault = tools::read_whole_file("Befehlsdatei", call.files[0], commands); fault.empty())
    fault = tools::read_whole_file("Strukturdatei", call.files[1], structure);
  if (!fault.empty()) return tools::fault_line(TOOL, err, fault, FILE_FAULT);
  tools::DeckRead read;
  try {
    // The reader gets the texts already in memory, and renumber below receives the same structure
    // text. Both thus work on identical bytes, even if the file changes on disk in the meantime.
    read = tools::read_deck_texts(commands, structure, call.files[0], call.files[1],
                                  call.large ? DeckMode::Large : DeckMode::Legacy);
  } catch (const tools::FileFault& e) { return tools::fault_line(TOOL, err, e.what(), FILE_FAULT); }
  // Passed on before read.ok is tested, so messages about an accepted deck reach the user too.
  err << read.messages;
  if (!read.ok) {
    return tools::fault_line(
        TOOL, err, "die Eingabe hat Fehler (Meldungen von tragwerk oben); nichts geschrieben",
        DECK_FAULT);
  }

  // Declared outside the try block because the writing and the report below need it. Only
  // RenumberFault becomes a deck fault here; other exceptions leave run.
  Renumbering r;
  try {
    r = renumber(read, structure);
  } catch (const RenumberFault& e) { return tools::fault_line(TOOL, err, e.what(), DECK_FAULT); }

  // The files, then the report.
  if (fault = tools::write_whole_file("Ausgabe", call.files[2], r.structure); !fault.empty()) {
    // Returning here also keeps the table and the report from being written.
    return tools::fault_line(TOOL, err, fault, FILE_FAULT);
  }
  // Built once, for either destination: the file named by --tabelle or the end of the report.
  const std::string table = numbering_table(r.new_of_old);
  if (call.table) {
    if (fault = tools::write_whole_file("Tabelle", *call.table, table); !fault.empty()) {
      // The structure file is already written at this point and stays; only the report is left
      // out.
      return tools::fault_line(TOOL, err, fault, FILE_FAULT);
    }
  }
  // The report starts only after the files are written, so it does not name a file whose writing
  // failed.
  out << summary(r);
  if (r.reduced) {
    out << "Umnummerierte Strukturdatei: " << call.files[2] << "\n";
  } else {
    out << "Die Bandbreite lässt sich nicht verkleinern; die Strukturdatei ist unverändert nach "
        << call.files[2] << " geschrieben.\n";
  }
  const Limits& L = LEGACY_LIMITS;
  // A warning only, the status stays SUCCESS. Values equal to the limit pass: with NFG 2 and the
  // limit of 110 from the help text, D = 54 gives NBAND 110 and no warning, D = 55 gives 112 and
  // warns. With --ohne-grenzen these limits are not tested.
  if (!call.large && (r.NBAND_after > L.band || r.NGL > L.equations))
    out << "Achtung: mit NBAND " << r.NBAND_after << " (Grenze " << L.band << ") und NGL " << r.NGL
        << " (Grenze " << L.equations << ") rechnet tragwerk die Struktur nicht.\n";
  if (call.table) {
    out << "Tabelle der Knotennummern: " << *call.table << "\n";
  } else {
    out << "\nKnotennummern alt und neu:\n" << table;
  }
  // Flushed before the stream is tested, so that a failure on buffered output, such as a full
  // disk, still shows in the status.
  out.flush();
  return out ? SUCCESS : FILE_FAULT;
}

}  // namespace nummer
