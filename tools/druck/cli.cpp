// The command line of tragwerk-druck: options, reading the report, writing text and PDF.
// Stops   a wrong call: message and hint on standard error, status 2; a file that cannot be
//         read or written, or an output that is the report: message naming the file and the
//         cause, status 2. Nothing is written before the report has been read whole.
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/arguments.hpp"
#include "common/files.hpp"
#include "common/prologue.hpp"

#include "druck/druck.hpp"
#include "units/units.hpp"

namespace druck {

namespace {

using tools::FILE_FAULT;
using tools::SUCCESS;

constexpr std::string_view NAME = "tragwerk-druck";
constexpr std::string_view DEFAULT_REPORT = "LPT1";
constexpr std::string_view STANDARD_STREAM = "-";

constexpr std::string_view HELP =
    R"(Aufruf: tragwerk-druck [OPTION]... [BERICHT]

Zeigt den Bericht von tragwerk so, wie der Drucker ihn druckt. tragwerk schreibt
den Bericht als Druckerdatenstrom in die Datei LPT1: Wagenrücklauf und
Zeilenvorschub vor jeder Zeile, Überdrucken nach einem alleinigen
Wagenrücklauf, Seitenvorschub für eine neue Seite. tragwerk-druck setzt daraus
die gedruckten Zeilen zusammen und schreibt sie als reinen Text mit
LF-Zeilenenden auf die Standardausgabe.

BERICHT ist die Berichtsdatei (Vorgabe: LPT1 im Arbeitsordner);
"-" liest den Bericht von der Standardeingabe.

Optionen:
  -o DATEI       den Text in DATEI schreiben statt auf die Standardausgabe
  --pdf DATEI    die Seiten als PDF in DATEI schreiben: A4 hoch, Courier 9 pt
                 (kleiner, wenn eine Zeile breiter als 89 Spalten ist),
                 66 Zeilen je Seite; "-" schreibt das PDF auf die
                 Standardausgabe. Ohne -o wird dann kein Text geschrieben.
  -h, --help     diese Hilfe zeigen und beenden
  --version      die Version zeigen und beenden

Überdruckte Zeilen werden zusammengeführt: ein späteres Zeichen ersetzt das
frühere an seiner Stelle, ein Leerzeichen löscht nichts. Eine neue Seite
beginnt im Text mit dem Seitenvorschubzeichen FF (^L) vor ihrer ersten Zeile.
Leerzeichen am Zeilenende entfallen. Andere Steuerzeichen und Bytes außerhalb
von ASCII erscheinen als "?".

Beispiele:
  tragwerk-druck | less              den Bericht am Bildschirm lesen
  tragwerk-druck --pdf bericht.pdf   den Bericht als PDF schreiben,
  lp bericht.pdf                     ... und drucken

Eine Eingabe muss eine gewöhnliche Datei von höchstens 256 MiB sein (ein Gerät,
eine FIFO oder ein Socket wird abgewiesen); die Standardeingabe ist ebenso
begrenzt. Eine Ausgabedatei darf nicht die Berichtsdatei sein.

Rückgabewert: 0 bei Erfolg, 2 bei falschem Aufruf oder wenn eine Datei nicht
gelesen oder geschrieben werden kann.
)";

constexpr tools::Tool TOOL{NAME, HELP};

struct Call {
  std::string report{DEFAULT_REPORT};
  bool report_given = false;
  std::optional<std::string> text_file;  // -o; standard output when absent and no PDF asked
  std::optional<std::string> pdf_file;   // --pdf
  bool help = false;
  bool version = false;
};

// Reads the options; returns the message of a wrong call, empty when the call is right.
std::string parse(const std::vector<std::string>& args, Call& call) {
  const tools::Arguments scanned =
      tools::scan_arguments(args, {}, {{"-o", "einen Dateinamen"}, {"--pdf", "einen Dateinamen"}});
  call.help = scanned.help;
  call.version = scanned.version;
  for (const tools::Argument& a : scanned.given) {
    if (a.option.empty()) {
      if (call.report_given)
        return "nur eine Berichtsdatei möglich, \"" + call.report + "\" und \"" + a.value +
               "\" angegeben";
      call.report = a.value;
      call.report_given = true;
      continue;
    }
    std::optional<std::string>& target = a.option == "-o" ? call.text_file : call.pdf_file;
    if (target) return "Option " + a.option + " ist mehrfach angegeben";
    target = a.value;
  }
  if (!scanned.fault.empty()) return scanned.fault;
  if (call.text_file == STANDARD_STREAM && call.pdf_file == STANDARD_STREAM)
    return "Text und PDF können nicht beide auf die Standardausgabe gehen";
  return {};
}

// Reads the whole report, bounded as every input is; returns the message of a failure, empty on
// success.
std::string read_report(const Call& call, std::istream& in, std::string& bytes) {
  if (call.report == STANDARD_STREAM) {
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
      bytes.append(buf, static_cast<std::size_t>(in.gcount()));
      if (static_cast<long long>(bytes.size()) > INPUT_BYTES_MAX)
        return "Standardeingabe: ist groesser als " + std::to_string(INPUT_BYTES_MAX >> 20) +
               " MiB, die Grenze fuer Eingabedateien";
    }
    if (in.bad()) return "Lesefehler auf der Standardeingabe";
    return {};
  }
  std::string message = tools::read_whole_file("Berichtsdatei", call.report, bytes);
  if (!message.empty() && !call.report_given && !std::filesystem::exists(call.report))
    message +=
        " (kein Bericht im Arbeitsordner: erst tragwerk laufen lassen oder die"
        " Berichtsdatei angeben)";
  return message;
}

// An output that is the report itself (also when the report comes on standard input), or the
// other output: it would be cut before it is read.
std::string check_outputs(const Call& call) {
  for (const std::optional<std::string>& output : {call.text_file, call.pdf_file}) {
    if (!output || *output == STANDARD_STREAM) continue;
    const bool is_report = call.report == STANDARD_STREAM ? tools::is_standard_input(*output)
                                                          : tools::same_file(*output, call.report);
    if (is_report)
      return "Ausgabedatei \"" + *output +
             "\" ist die Berichtsdatei; tragwerk-druck überschreibt "
             "keine Eingabe";
  }
  if (call.text_file && call.pdf_file && *call.text_file != STANDARD_STREAM &&
      tools::same_file(*call.text_file, *call.pdf_file))
    return "Text und PDF können nicht in dieselbe Datei \"" + *call.pdf_file + "\" gehen";
  return {};
}

// Writes data to the named file or, for "-", to out; returns the message of a failure.
std::string write_output(const std::string& name, const std::string& data, std::ostream& out) {
  if (name == STANDARD_STREAM) {
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.flush();
    if (!out) return "Schreibfehler auf der Standardausgabe";
    return {};
  }
  return tools::write_whole_file("Ausgabedatei", name, data);
}

}  // namespace

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
  Call call;
  std::string fault = parse(args, call);
  if (fault.empty() && !call.help && !call.version) fault = check_outputs(call);
  if (const auto status = tools::prologue(TOOL, fault, call.help, call.version, out, err))
    return *status;
  // The outputs checked before anything is read: never a link, a FIFO or a folder.
  for (const std::optional<std::string>& output : {call.text_file, call.pdf_file})
    if (output && *output != STANDARD_STREAM)
      if (const std::string f = tools::output_fault("Ausgabedatei", *output); !f.empty())
        return tools::fault_line(TOOL, err, f, tools::FILE_FAULT);

  std::string bytes;
  if (const std::string fault = read_report(call, in, bytes); !fault.empty())
    return tools::fault_line(TOOL, err, fault, FILE_FAULT);
  const Report pages = print(bytes);

  // Text unless only a PDF is asked for.
  if (call.text_file || !call.pdf_file) {
    const std::string name = call.text_file.value_or(std::string(STANDARD_STREAM));
    if (const std::string fault = write_output(name, plain_text(pages), out); !fault.empty())
      return tools::fault_line(TOOL, err, fault, FILE_FAULT);
  }
  if (call.pdf_file) {
    if (const std::string fault = write_output(*call.pdf_file, pdf(pages), out); !fault.empty())
      return tools::fault_line(TOOL, err, fault, FILE_FAULT);
  }
  return SUCCESS;
}

}  // namespace druck
