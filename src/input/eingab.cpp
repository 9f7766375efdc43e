// EINGAB: the structure input. Runs the blocks of the structure file as their keyword lines
// come, checks that every block was there and that every load acts on a node of KOOR.
// Reads   NDIM, NFG, NTYP, ETYP, FGNAME, the limits; the lines of the structure file from the
//         source handed over (the run driver's unit 50, or a text) up to ENDE.
// Writes  through the blocks: NKN, NGL, XKN, NEL, NBAND, REF, NREF, RBKN, RBNAME, RBWERT, NRB,
//         BLKN, BLLF, BLWERT, GELE, FEDE, STLA, EIGE, VERS and file E (unit 52, connected by the
//         caller); the echo when asked for (flag 2 not "N"); every message on the report whatever the echo.
// Holds   lines between blocks that hold no keyword are skipped; NZEILE counts every line read.
//         A tab in any line read is refused (refuse_tab), the block still read.
//         GELE, FEDE, STLA, EIGE and VERS are the blocks a structure file may leave out.
//         A keyword line is known by its columns 1-4; the rest is a comment, except that in the
//         large mode (extended) "FREI" after the keyword announces free-field records for the
//         block (reader_state.hpp). Without extended the keyword line is read as "(A4)" and
//         FREI stays a comment: the first free-field record is then a read error.
// Returns IFEHL, the load-case range, NBEL and IVORG.
// Stops   never for an input fault: IFEHL = 1 tells the run driver. End of file inside a block
//         ends the run through the source.
#include <cassert>
#include <optional>
#include <string>
#include <string_view>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/line_source.hpp"
#include "units/units.hpp"
#include "input/input.hpp"
#include "input/input_notes.hpp"
#include "input/reader_state.hpp"

namespace {

// Loads on nodes that KOOR did not give; known only once every block has been read.
void check_load_nodes(ReaderState& S) {
  for (int i = 1; i <= S.loads_stored; ++i) {
    if (M.BLKN(i) < 1 || M.BLKN(i) > M.NKN) {
      WRITE(UNIT_REPORT, F_LOAD_NODE_MISSING, {M.BLKN(i)});
      S.IFEHL = 1;
    }
  }
}

// The keyword line of the large mode, read whole: its keyword and whether it announces FREI.
bool read_keyword_line(LineSource& lines, char (&keyword)[4], bool& free_records) {
  const std::optional<std::string> line = lines.read_line(F_KEYWORD);
  if (!line) return false;
  for (std::size_t k = 0; k < 4; ++k) keyword[k] = k < line->size() ? (*line)[k] : ' ';
  free_records = announces_free_records(*line);
  return true;
}

}  // namespace

StructureInput EINGAB(LineSource& lines, bool echo, bool extended) {
  assert(M.NDIM == 2 || M.NDIM == 3);
  assert(1 <= M.NFG && M.NFG <= MAX_FG);
  assert(M.NTYP == 1 || M.NTYP == 2);

  ReaderState S;
  S.lines = &lines;
  S.echo = echo;
  S.extended = extended;

  // Dispatcher: a keyword line runs its block, ENDE ends the input, anything else is skipped.
  bool end_line = false;
  while (!end_line) {
    char keyword[4];
    const bool read = S.extended ? read_keyword_line(lines, keyword, S.free_records)
                                 : lines.read(F_KEYWORD, {InItem(keyword, 4)}) != ReadResult::End;
    if (!read) {
      WRITE(UNIT_REPORT, F_END_MISSING);
      break;
    }
    ++S.NZEILE;
    refuse_tab(S, lines.last_line());
    const std::string_view word(keyword, 4);
    if (word == "KOOR") KOOR(S);
    else if (word == "ELEM") ELEM(S);
    else if (word == "REFE") REFE(S);
    else if (word == "RAND") RAND(S);
    else if (word == "BELA") BELA(S);
    else if (word == "GELE") GELE(S);
    else if (word == "FEDE") FEDE(S);
    else if (word == "STLA") STLA(S);
    else if (word == "EIGE") EIGE(S);
    else if (word == "VERS") VERS(S);
    else if (word == "ENDE") end_line = true;
    else note_skipped_line(S, lines.last_line());
  }

  // Completeness, then the loads against the nodes.
  if (!(S.koor_started && S.elem_started && S.refe_started && S.rand_started && S.bela_started)) {
    WRITE(UNIT_REPORT, F_BLOCK_MISSING);
    S.IFEHL = 1;
    hint_missing_blocks(S);
  }
  check_load_nodes(S);
  check_releases(S);
  check_springs(S);
  check_element_loads(S);
  check_self_weight(S);
  check_settlements(S);
  order_element_loads();

  return {.IFEHL = S.IFEHL, .LFMAX = S.LFMAX, .NBEL = S.NBEL, .IVORG = S.IVORG, .LF1 = S.LF1};
}
