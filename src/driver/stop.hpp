// STOP: the one end of a run. Closes every file with its last writes checked, writes the closing
// line on the console and ends the run: status 0 for a run that did what it was asked, status 1
// for a run that produced no result, with the reason. A failure of the file layer ends it with
// status 2.
#pragma once

#include <string_view>

#include "model/outcome.hpp"
#include "units/program_stop.hpp"

// Why a run ends.
enum class RunEnd {
  Complete,            // every phase ran, or a check-only run found no input error
  CommandFileFaulty,   // the command file's records are missing or wrong
  InputErrors,         // the structure input has errors
  TooLarge,            // the equation system exceeds the limits
  AssemblyRefused,     // GESAMT refused an element
  SupportsWrong,       // RAND1 found a boundary condition without its equation
  Singular,            // CHOLBA met a diagonal that is not positive
  ElementTypeMissing,  // AUSSPA met an element type without results
  NotInEquilibrium,    // every load case reported, but one's loads and reactions do not balance
  NotConverged,        // an iterative solver stopped short of its tolerance in a load case
  NotFinite,           // a load case's displacements are beyond the range of the numbers
};

// The reason for the line on standard error; empty for a complete run.
std::string_view reason_of(RunEnd end);

[[noreturn]] void STOP(RunEnd end);
// The same end, the line on standard error followed by the detail in parentheses (the node and
// degree of freedom of a failing equation).
[[noreturn]] void STOP(RunEnd end, std::string_view detail);
// The end of a run whose phase failed: the catalogue's message of the fault on the report, then
// STOP with its reason; a failing pivot's node and degree of freedom on standard error too.
[[noreturn]] void stop_for_outcome(const Outcome& outcome);
// The end of an interrupted run (SIGINT, SIGTERM; the file layer's stop once MAIN has set it):
// the report ends with the line that it is incomplete, the work files E, G, R and the P this run
// holds are deleted, the other files closed; no closing console line; status 128 + the signal's number
// with one line on standard error. An export in progress removes its temporaries as it unwinds.
[[noreturn]] void stop_interrupted(int signal_number);
