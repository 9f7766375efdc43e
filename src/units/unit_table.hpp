// The unit table shared by the parts of the file layer; not for use outside src/units.
// Holds   one entry per unit number 0..99; a connected unit keeps its file name, its access and
//         form, and the open stream. Formatted output collects in the unit's own buffer
//         (pending); direct-access records are served from an image of the whole file in
//         memory, or from two blocks held in memory when the file is too large for that.
#pragma once

#include <array>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "units/system_error_text.hpp"
#include "units/units.hpp"

namespace units_detail {

constexpr int UNIT_COUNT = 100;
constexpr int REPORT = 6;

// Direct access: block k holds records k*B+1 .. k*B+B, B the records that fit half of a 32 KiB
// buffer. Two blocks are held, side by side in that buffer, each the file's content of its
// records with the writes since it was read (records past the end of the file read as zeros, as
// records never written do). A miss while the records are taken one after the other, up or down
// (the sweep of CHOLBA), reads the block and its neighbour in that direction in one transfer;
// any other miss replaces the block used longest ago. So a sweep costs one system call per
// buffer, and the two regions of the file that the rows of one element reach (GESAMT) stay in
// memory together. Runs of records (direct_records, the sweeps of VORRUE) go from the file into
// the unit's own run buffer in one transfer.
constexpr std::size_t DIRECT_BUFFER_BYTES = 1 << 15;
// A direct-access file up to this size (G of every structure within the legacy limits: at most
// 500 band rows of 880 bytes) is held whole in memory instead, its image: every record is a
// copy in memory, and the records written since the last store go to the file in one transfer
// when the file is stored (at its close, at the end of a run however it ends, before the file
// grows by extend_direct). A file that outgrows the image stores it and goes on with the blocks.
constexpr std::size_t DIRECT_IMAGE_BYTES = 1 << 19;

struct RecordBlock {
  long long first = 0;  // first record of the block; 0: the block holds nothing
  int count = 0;        // records held from first on
  int dirty_from = 0;   // records first+dirty_from .. first+dirty_to-1 are written, not yet stored
  int dirty_to = 0;
  unsigned long long used = 0;  // time of the last use
};

struct Unit {
  bool connected = false;
  std::string name;
  Access access = Access::Sequential;
  Form form = Form::Formatted;
  int record_length = 0;
  bool console = false;
  // Connected to no file of any folder (OPEN_TEXT_OUTPUT, OPEN_ANONYMOUS): the name is for the
  // messages only, and nothing of that name is ever opened, compared or removed.
  bool anonymous = false;
  std::string* text_sink = nullptr;  // formatted output handed to this text instead of a stream
  std::FILE* file = nullptr;         // open stream of a written or unformatted unit
  // Formatted output not yet handed to the stream: pending_size bytes of pending, which holds
  // pending_capacity.
  std::unique_ptr<char[]> pending;
  std::size_t pending_size = 0;
  std::size_t pending_capacity = 0;
  bool text_loaded = false;  // formatted input: the whole file, served line by line
  std::string text;
  std::size_t text_pos = 0;
  long long line_number = 0;
  std::string_view last_line;    // formatted input: the record taken last, where it stands in text
  long long direct_records = 0;  // records a direct-access file holds
  int block_records = 0;         // B: records of one block
  bool image_held = false;       // the file is held whole in image (doubles: records aligned)
  std::vector<double> image;     // the file's bytes, then zeros; capacity DIRECT_IMAGE_BYTES
  long long image_dirty_from = 0;  // records image_dirty_from .. image_dirty_to are written, not
  long long image_dirty_to = -1;   //   yet stored
  // Unformatted input read ahead of the records taken (READ_AHEAD_BYTES, pages touched only as
  // they are read): bytes ahead_at .. ahead_end come next in the file, the stream stands behind
  // them. ahead_from_start: the piece is the file from its first byte on, read since the last
  // write, so that a rewind only goes back to the piece's start. stream_at_start: the stream
  // stands at the first byte (a rewind), nothing read since.
  std::unique_ptr<char[]> ahead;
  std::size_t ahead_at = 0;
  std::size_t ahead_end = 0;
  bool ahead_from_start = false;
  bool stream_at_start = false;
  std::vector<double> direct_buffer;    // block 0, then block 1 (bytes, in reals for alignment)
  std::vector<double> run;              // the last run of records handed out from the file
  std::array<RecordBlock, 2> blocks{};  // what the two halves of direct_buffer hold
  unsigned long long clock = 0;         // counts block uses
  long long last_record = 0;            // the record transferred last
  long long stream_at = -1;             // the stream's position after its last transfer, -1 unknown
  bool stream_reading = false;          // that transfer was a read
  int claim_fd = -1;           // an output file of status replace, claimed, not yet written
  bool claim_created = false;  // the claim created that file: it goes when nothing is written
};
struct UnitTable {
  std::array<Unit, UNIT_COUNT> units{};
  std::istream* console_in = &std::cin;
  std::ostream* console_out = &std::cout;
  std::ostream* error_out = &std::cerr;  // the line of file_failure
  std::string folder;                    // relative names resolve here; empty: the working folder
  InputBound input_bound;                // how large an input file may be
  bool failing = false;
};

inline UnitTable& table() {
  static UnitTable t;
  return t;
}
// The name a file is opened under: a relative name resolved against the file folder, if set.
std::string in_file_folder(std::string_view name);
// Every record asks for its unit: both inline.
inline Unit& unit_ref(int unit) {
  if (unit < 0 || unit >= UNIT_COUNT) file_failure("Zugriff", unit, "unbekannte Einheit");
  return table().units[static_cast<std::size_t>(unit)];
}
inline Unit& connected_unit(int unit, std::string_view operation) {
  check_interrupt();  // every record transfer is a safe point
  Unit& u = unit_ref(unit);
  if (!u.connected) file_failure(operation, unit, "Einheit ist nicht verbunden");
  return u;
}
std::string errno_text();  // the cause of the last failed system call in the program's words

// Ends the run when the name names something other than a regular file (a folder, a device, a
// FIFO or a socket); a name that names nothing passes.
void refuse_special_file(int unit, const std::string& name);
// Ends the run when the name cannot be an output file (output_name_fault): a symbolic link at
// it (never followed), a folder, a special file, a folder that cannot be written.
void refuse_output_name(int unit, const std::string& name);

// file_failure for a file not connected to any unit.
[[noreturn]] void named_file_failure(std::string_view operation, const std::string& name,
                                     std::string_view cause);

// Hands the pending formatted output to the stream; false when the stream refuses it.
bool hand_over(Unit& u);
// Stores the written records of a direct-access unit (its image or its two blocks); false when
// the file refuses them.
bool store_blocks(Unit& u);
// At the open of a direct-access unit: the image of its file when the file is small enough,
// otherwise the two blocks.
void hold_direct_file(int unit, Unit& u);
// The stream of an unformatted work file; any other unit ends the run.
std::FILE* binary_stream(int unit, Unit& u, std::string_view operation);
// Sequential unformatted input is read ahead in pieces of this size: a record costs no call into
// the C library, and a work file no larger (E and R of every structure within the legacy limits)
// is read once and taken again from memory after each rewind until it is written. The stream is
// set back to the first byte not taken before anything else uses it.
constexpr std::size_t READ_AHEAD_BYTES = 1 << 16;
// Sets the stream of an unformatted unit back to the first byte its records have not taken.
void give_back_read_ahead(int unit, Unit& u);

}  // namespace units_detail
