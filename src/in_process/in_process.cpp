// read_deck_texts, read_deck_files: the reader of a run, called in-process.
// Reads   the two texts, each through a line source of its own; afterwards file E for the
//         element list.
// Writes  the model M (reset first: legacy limits, or the large mode's sized by the deck) as
//         EINGAB fills it; the report into a text, E into an anonymous file of the process.
// Holds   no folder is touched and the console is neither read nor written: the dialog and the
//         files of a run stay with the run driver, and the unit table is forgotten again.
// Stops   never: a stop of the reader or a failure of its lines comes back as the status.
#include "in_process/in_process.hpp"

#include <algorithm>
#include <climits>
#include <sstream>
#include <utility>

#include "driver/driver.hpp"
#include "format/formats.hpp"
#include "input/input.hpp"
#include "model/model.hpp"
#include "units/line_source.hpp"
#include "units/program_stop.hpp"
#include "units/units.hpp"

namespace fs = std::filesystem;

namespace {

// The records of the optional blocks, by their block: GELE's and VERS's records have one FORMAT,
// FEDE's is RAND's, and RAND, GELE, FEDE and VERS continue alike.
StructureLine optional_kind(std::string_view block, std::string_view fmt) {
  if (block == "GELE" && fmt == F_GELE_RECORD) return StructureLine::Gele;
  if (block == "GELE" && fmt == F_GELE_CONTINUATION) return StructureLine::GeleContinuation;
  if (block == "FEDE" && fmt == F_FEDE_RECORD) return StructureLine::Fede;
  if (block == "FEDE" && fmt == F_FEDE_CONTINUATION) return StructureLine::FedeContinuation;
  if (block == "VERS" && fmt == F_VERS_RECORD) return StructureLine::Vers;
  if (block == "VERS" && fmt == F_VERS_CONTINUATION) return StructureLine::VersContinuation;
  if (block == "STLA" && fmt == F_STLA_RECORD) return StructureLine::Stla;
  if (block == "EIGE" && fmt == F_EIGE_RECORD) return StructureLine::Eige;
  return StructureLine::Skipped;
}

// The kind of a line from the FORMAT the reader took it with, in the block its last keyword
// opened; the dispatcher reads every line between blocks as a keyword, and only its words open a
// block or end the input.
StructureLine kind_of(std::string_view block, std::string_view fmt, std::string_view line) {
  if (const StructureLine k = optional_kind(block, fmt); k != StructureLine::Skipped) return k;
  if (fmt == F_KOOR_RECORD) return StructureLine::Koor;
  if (fmt == F_ELEM_RECORD) return StructureLine::Elem;
  if (fmt == F_ELEM_CONTINUATION) return StructureLine::ElemContinuation;
  if (fmt == F_REFE_RECORD) return StructureLine::Refe;
  if (fmt == F_REFE_CONTINUATION) return StructureLine::RefeContinuation;
  if (fmt == F_RAND_RECORD) return StructureLine::Rand;
  if (fmt == F_RAND_CONTINUATION) return StructureLine::RandContinuation;
  if (fmt == F_BELA_RECORD) return StructureLine::Bela;
  const std::string_view word = line.substr(0, 4);
  for (std::string_view keyword :
       {"KOOR", "ELEM", "REFE", "RAND", "BELA", "GELE", "FEDE", "VERS", "STLA", "EIGE", "ENDE"})
    if (word == keyword) return StructureLine::Keyword;
  return StructureLine::Skipped;
}

// The lines of a text, without their ends (LF or CR LF).
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t nl = text.find('\n', start);
    const std::size_t stop = nl == std::string_view::npos ? text.size() : nl;
    std::string_view line = text.substr(start, stop - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = stop + 1;
  }
  return lines;
}

// The file layer's line of a failure, without the program's name (the caller puts its own).
std::string failure_line(std::string line) {
  while (!line.empty() && line.back() == '\n') line.pop_back();
  // The reader's hints and warnings come before the failure's own line, the last one.
  if (const std::size_t end = line.rfind('\n'); end != std::string::npos) line.erase(0, end + 1);
  if (line.empty()) return "der Leser bricht mit einem Dateifehler ab";
  const std::string_view program = "tragwerk: ";
  if (line.starts_with(program)) line.erase(0, program.size());
  return line;
}

// The tables of the large mode's reading: the legacy sizes at least, else what the structure
// file needs as the program's large mode measures it (a node at most three coordinates).
Limits large_reading_limits(const std::vector<std::string_view>& lines) {
  const InputNeeds need = measure_structure_lines(lines);
  Limits L = LEGACY_LIMITS;  // the reader does not touch the solver's tables
  L.coordinate_values = std::max(L.coordinate_values, 3 * std::min(need.nodes, INT_MAX / 3));
  L.references = std::max(L.references, need.references);
  L.boundary_entries = std::max(L.boundary_entries, need.boundary_entries);
  L.load_records = std::max(L.load_records, need.load_records);
  return L;
}

// The reader proper: the command file's records, then the structure file's; the elements from
// the element list ELEM keeps, as file E holds them.
void read_into(DeckReading& read, DeckMode mode, LineSource& commands, LineSource& structure) {
  RunFlags FLAGS;
  read_commands(commands, FLAGS);
  OPEN_ANONYMOUS(UNIT_E, "E", Form::Unformatted);
  const StructureInput input = EINGAB(structure, false, mode == DeckMode::Large);
  read.IFEHL = input.IFEHL;
  read.LFMAX = input.LFMAX;
  read.NBEL = input.NBEL;
  read.IVORG = input.IVORG;
  read.LF1 = input.LF1;
  if (read.IFEHL != 0) return;
  for (const ElementRecord& r : M.ELEMENTS) {
    DeckElement e;
    e.number = r.IEL;
    e.reference = r.IREF;
    for (int j = 1; j <= r.NKE; ++j) e.nodes.push_back(r.KNE(j));
    read.elements.push_back(e);
  }
}

}  // namespace

void fresh_in_process_run(std::istream& in, std::ostream& out, const Limits& limits) {
  reset_units();
  reset_model(limits);
  set_console(&in, &out);
}

DeckReading read_deck_texts(std::string_view commands, std::string_view structure,
                            std::string_view command_name, std::string_view structure_name,
                            DeckMode mode) {
  DeckReading read;
  const std::vector<std::string_view> lines = lines_of(structure);
  reset_units();
  reset_model(mode == DeckMode::Large ? large_reading_limits(lines) : LEGACY_LIMITS);
  std::ostringstream errors;
  set_error_stream(&errors);
  OPEN_TEXT_OUTPUT(UNIT_REPORT, "LPT1", &read.report);
  read.structure_lines.assign(lines.size(), StructureLine::Skipped);
  TextLines command_lines(commands, UNIT_COMMANDS, std::string(command_name));
  std::string_view block;  // the keyword of the block being read
  TextLines structure_lines(structure, UNIT_STRUCTURE, std::string(structure_name),
                            [&](std::string_view fmt, long long line) {
                              const auto at = static_cast<std::size_t>(line - 1);
                              if (line < 1 || at >= lines.size()) return;
                              const StructureLine kind = kind_of(block, fmt, lines[at]);
                              if (kind == StructureLine::Keyword) block = lines[at].substr(0, 4);
                              read.structure_lines[at] = kind;
                            });
  try {
    read_into(read, mode, command_lines, structure_lines);
    read.ok = read.IFEHL == 0;
    read.status = read.ok ? 0 : 1;
  } catch (const ProgramStop& stop) {
    read.ok = false;
    read.status = stop.status == 2 ? 2 : 1;
  }
  close_all_units();
  reset_units();
  if (read.status == 2) read.fault = failure_line(errors.str());
  read.NKN = M.NKN;
  read.NEL = M.NEL;
  read.NBAND = M.NBAND;
  read.NGL = M.NGL;
  read.NRB = M.NRB;
  return read;
}

DeckReading read_deck_files(const fs::path& command_file, const fs::path& structure_file,
                            DeckMode mode) {
  std::string commands, structure;
  // The large mode reads a regular file of any size, as the program's own does.
  const InputBound bound = input_bound();
  set_input_bound({.bytes = bound.bytes, .regular_files_unbounded = mode == DeckMode::Large});
  std::string fault = read_input_file(command_file.string(), &commands);
  if (!fault.empty()) {
    fault = "Befehlsdatei \"" + command_file.string() + "\": " + fault;
  } else if (fault = read_input_file(structure_file.string(), &structure); !fault.empty()) {
    fault = "Strukturdatei \"" + structure_file.string() + "\": " + fault;
  }
  set_input_bound(bound);
  if (!fault.empty()) {
    DeckReading read;
    read.status = 2;
    read.fault = fault;
    return read;
  }
  return read_deck_texts(commands, structure, command_file.string(), structure_file.string(), mode);
}
