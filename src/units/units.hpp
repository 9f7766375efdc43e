// The units: numbered connections to the console, the input files, the report and the work files.
//   1 console (standard input and output)   5 command file    6 report, file LPT1
//  50 structure file   52 E element file   70 G band rows   80 R reaction rows   99 P displacements
// Only regular files are connected; an input file is read whole, up to 256 MiB (in the large mode
// a regular file of any size).
// Every failure of a file operation, and of the formatting layer outside a read-error branch, ends
// the run through file_failure(): one line on standard error, every file left as it is.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "format/format.hpp"

// Unknown: an existing file to read, or a file created or emptied at its first WRITE.
// New: a file created at the open, which must not exist. Replace: an output file claimed at the
// open for this process alone (a second process's open of it fails), emptied at its first
// WRITE, removed at the close when the open created it and nothing was written.
enum class OpenStatus { Unknown, New, Replace };
enum class Access { Sequential, Direct };
enum class Form { Formatted, Unformatted };
enum class CloseStatus { Keep, Delete };

// Connects a unit. Opening a unit already connected to a file of the same name changes nothing.
// Status New fails when the file exists. Direct access needs the record length in bytes.
void OPEN(int unit, std::string_view name, OpenStatus status = OpenStatus::Unknown,
          Access access = Access::Sequential, Form form = Form::Formatted, int record_length = 0);
void CLOSE(int unit, CloseStatus status = CloseStatus::Keep);
// Connects a formatted output unit to a text of the caller's instead of a file: its records
// arrive there as they would in the file (in pieces; whole at the close), and the text keeps
// them after the close, also after a failure. name stands for the file in messages.
void OPEN_TEXT_OUTPUT(int unit, std::string_view name, std::string* text);
// Connects a unit to an anonymous file of this process, seen in no folder and gone with its
// close: a work file for a reading in-process. name stands for the file in messages.
void OPEN_ANONYMOUS(int unit, std::string_view name, Form form);
void REWIND(int unit);
bool is_connected(int unit);
// Whether the unit is connected and, for a claimed output (status replace), written to already.
bool has_written(int unit);

// Formatted records. READ returns End at end of file and Error for a field that cannot be
// converted; the caller decides what either means.
ReadResult READ(int unit, const FormatText& fmt, std::initializer_list<InItem> items);
ReadResult READ(int unit, const FormatText& fmt, std::span<const InItem> items);
void WRITE(int unit, const FormatText& fmt, std::initializer_list<OutItem> items = {});
void WRITE(int unit, const FormatText& fmt, std::span<const OutItem> items);
// The next record of a formatted unit, whole; nothing at the end of the file.
std::optional<std::string> READ_LINE(int unit);
// The whole text of a formatted input file unit, read now if no READ has read it yet (as that
// READ would, with its checks and failures), so that a first look at a file costs no second
// reading; the unit's READs go on where they stand. Valid until the unit's CLOSE.
std::string_view input_text(int unit);
// The record a formatted READ or READ_LINE took last from a file unit, as it stands in the file
// (without its line end), so that the reader can look at the columns it did not convert; empty
// before the first and for the console. Valid until the unit's next transfer or its CLOSE.
std::string_view last_record(int unit);
// List-directed write of one character constant: a record of a blank and the text.
void WRITE_TEXT(int unit, std::string_view text);

// Unformatted sequential records of 32-bit integers or 64-bit reals.
void WRITE_UNF(int unit, std::span<const std::int32_t> values);
void WRITE_UNF(int unit, std::span<const double> values);
// Reads the next record into values; a record shorter than values, or the end of the file,
// ends the run. Returns the number of values the record holds (it may hold more than read).
int READ_UNF(int unit, std::span<std::int32_t> values, int at_least);
void READ_UNF(int unit, std::span<double> values);
// The next record of 32-bit integers where it stands in the piece read ahead, taken with the
// checks and failures of READ_UNF (at least at_least values, at_least >= 1): the bytes of its
// values, valid until the next transfer of the unit. Empty, and nothing taken, while the piece
// does not hold the whole record: READ_UNF then reads it.
std::span<const char> integer_record_in_memory(int unit, int at_least);
// Writes the end-of-file mark: nothing after the current position remains.
void ENDFILE(int unit);

// Direct-access records of the unit's fixed length. A record inside the file that was never
// written reads as zeros; read_direct returns false for a record that lies outside the file
// (record < 1 or beyond its end), so that a caller can branch on it.
void WRITE_DIRECT(int unit, int record, const double* values);
bool read_direct(int unit, int record, double* values);
void READ_DIRECT(int unit, int record, double* values);  // ends the run when the record is missing
// Records first .. first+count-1 one after the other, a whole number of reals each: where they
// stand while the file is held whole in memory, otherwise copied from the file into the unit's
// own buffer. Ends the run when one of them is missing. Valid until the next transfer of the
// unit or its CLOSE.
const double* direct_records(int unit, int first, int count);
// Record `record`, a whole number of reals, to be changed in place: where it stands in the
// file's image or in the unit's block that holds it (read from the file, zeros where the file
// holds nothing); from now on the file holds it as changed. Valid until the next transfer of
// the unit or its CLOSE.
double* direct_record_to_write(int unit, int record);
// Extends the file with zero records so that it holds at least the given number of records.
void extend_direct(int unit, int records);

// A line of the program's own on standard error beside a run that goes on, a hint or a warning:
// "tragwerk: " and the text, where file_failure writes its line.
void note_on_error_stream(std::string_view text);
// The name of the file a unit is connected to, as the file layer opened it; empty when none.
std::string connected_file_name(int unit);

// Ends the run because of a failure outside the program's own checks.
[[noreturn]] void file_failure(std::string_view operation, int unit, std::string_view cause);
// A message line with every overlong quoted name (and an overlong line) shortened in its middle,
// so that a name of any length leaves the cause readable; a short line is returned unchanged.
std::string shorten_names(std::string_view line);
// The same for a unit whose records come from elsewhere (a text read in-process): file names it.
[[noreturn]] void file_failure(std::string_view operation, int unit, std::string_view file,
                               std::string_view cause);
// The largest input file read: far beyond the legacy limits (a few thousand lines), and room for
// a structure of a few million lines; anything larger is no input of this program.
inline constexpr long long INPUT_BYTES_MAX = 256LL << 20;
// The bound on the input files of this process: at most `bytes` (INPUT_BYTES_MAX unless a test
// lowers it to show the bound on a small file), or, with regular_files_unbounded (the large
// mode, whose tables grow with the model), a regular file of any size: its text then takes
// what memory it needs. A file that is no regular file is refused either way.
struct InputBound {
  long long bytes = INPUT_BYTES_MAX;
  bool regular_files_unbounded = false;
};
void set_input_bound(const InputBound& bound);
InputBound input_bound();
// Reads a whole input file into text, or only checks it when text is null: a regular file
// within the input bound (a device, FIFO or socket is refused without waiting for it).
// Returns the cause of a failure in the program's words, empty when the file was read.
std::string read_input_file(const std::string& name, std::string* text);
// Ends the run, through file_failure, unless the name names a readable regular file within the
// size bound of input files; a name typed for an input file is checked before anything is written.
void check_input_file(std::string_view name);
// Ends the run, as an OPEN of status new would, when a file of the name exists (a symbolic
// link counts, a dangling one too) or the name cannot be an output (output_name_fault): the
// files a run will create are checked before it writes anything.
void check_absent(int unit, std::string_view name);
// The same check for a run that replaces what an earlier run left: a link, folder or special
// file at any of the names ends the run with every name as it was; otherwise the regular files of
// the names are removed.
void remove_earlier_files(std::span<const std::pair<int, std::string_view>> files);
// Why the name cannot be an output file, in the program's words; empty when it can: its folder
// absent, no folder or not writable, the name longer than the folder allows, or at the name a
// symbolic link (never followed), a folder, a device, FIFO or socket. A regular file is no
// fault: whether it may be replaced is the caller's rule.
std::string output_name_fault(const std::string& name);
// Opens the output file for writing with the open flags added (O_CREAT, O_EXCL, O_TRUNC...),
// never through a symbolic link and never waiting for a FIFO; only a regular file is kept.
// Returns the descriptor, or -1 with the cause in the program's words.
int open_output_file(const std::string& name, int flags, std::string& cause);

// Interrupts (SIGINT, SIGTERM): the handlers only note the signal; the run stops at its next
// check_interrupt() through the stop set here (none: the run goes on, as an in-process one).
using InterruptStop = void (*)(int signal_number);
void install_interrupt_handlers();
int interrupt_received();  // the signal noted, 0 while none
void set_interrupt_stop(InterruptStop stop);
// A safe point: calls the stop once when a signal was noted and a stop is set.
void check_interrupt();

// The console: standard input and output unless a test points it elsewhere.
void set_console(std::istream* in, std::ostream* out);
// The folder that relative file names resolve against; empty (the default) is the working
// folder. An in-process run keeps its files in a private folder without moving the process.
void set_file_folder(const std::string& folder);
// Where file_failure writes its line: standard error unless an in-process caller takes it.
void set_error_stream(std::ostream* err);
// Closes every unit but the console, keeping its file, with the errors of the last writes
// checked: a failure ends the run through file_failure.
void close_files();
// Closes every unit, keeping its file, without a word for any failure: the state after a
// failure already reported.
void close_all_units();
// Writes out what every unit has handed to its file so far, before a call whose failure may
// end the process at once (a loaded library's): the files then hold all but a pending record.
void flush_unit_streams() noexcept;
// Forgets every connection without touching files (tests run several runs in one process);
// the console, the error stream, the file folder and the input bound return to their defaults.
void reset_units();
