// The run driver and the start of a run.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "input/input.hpp"
#include "model/model.hpp"
#include "model/report_selection.hpp"
#include "units/unit_numbers.hpp"

// Asks for a file name on the console and returns it without trailing blanks.
std::string ask_file_name(std::string_view prompt);

class LineSource;

// Asks for the command file, connects the report and reads the run flags and the problem type.
void read_command_file(RunFlags& FLAGS, bool replace = false);
// Reads the run flags and the problem type from the command file's lines; the report is
// connected already.
void read_commands(LineSource& lines, RunFlags& FLAGS);
// Asks for the structure file, connects it and a new file E, and reads it (EINGAB); the
// structure file is closed again, E stays connected for the phases.
StructureInput read_structure_file(bool echo, bool extended = false);

// The six run flags of the *DRU record, decoded once. Flag 5 means two things: "J" prints the
// reactions, and anything but "N" keeps the rows they are computed from on file R.
struct RunOptions {
  bool check_only = false;             // flag 1 "T": stop after the size report
  bool echo_input = true;              // flag 2 not "N": echo the structure file
  bool print_displacements = false;    // flag 3 "J"
  bool print_element_results = false;  // flag 4 "J"
  bool print_reactions = false;        // flag 5 "J"
  bool keep_reaction_rows = true;      // flag 5 not "N": RAND1 writes file R
  bool write_p = true;                 // flag 6 not "N": the translations on file P
};
RunOptions decode_run_flags(const RunFlags& FLAGS);

class ResultListener;
class EquationSolver;

// The large mode's sparse equation solver, made for a run that needs it. It lives with the
// sparse library, which the legacy program does without; the caller of MAIN hands its maker
// over. Everything else of the run is the same for every solver.
using SolverMaker = std::unique_ptr<EquationSolver> (*)();

// The solver of the large mode. By size: the band solver for a structure within the legacy
// limits of equations and band width (the legacy mode's arithmetic, report and work files), the
// sparse solver beyond them. Petsc: the sparse solver is PETSc's (its own size report).
enum class LargeSolver { BySize, Band, Sparse, Petsc };

// How a run goes: the legacy limits and the band solver, or (unbounded set) the large mode, its
// tables sized from the structure file and its equations solved by the band solver or by the
// sparse solver that unbounded makes.
struct RunMode {
  SolverMaker unbounded = nullptr;
  LargeSolver solver = LargeSolver::BySize;
  ResultListener* listener = nullptr;  // told every load case's results (the export files)
  int load_cases = 0;          // the large mode's bound on the load cases of a run; 0: its own
  bool replace = false;        // --ueberschreiben: an earlier run's P and work files give way
  ReportSelection report;      // what the load cases' tables print (--bericht...)
  bool interruptible = false;  // SIGINT, SIGTERM stop the run (stop_interrupted)
};

// The large mode's first look at the structure file: upper bounds of what its blocks bring,
// from its lines (without their line ends) or from its whole text.
InputNeeds measure_structure_lines(std::span<const std::string_view> lines);
InputNeeds measure_structure_text(std::string_view text);

// Runs one analysis from the console dialog to the stop; never returns normally.
[[noreturn]] void MAIN(const RunMode& mode = {});
