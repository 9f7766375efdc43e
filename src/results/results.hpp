// Result output: displacements and file P, element results, support reactions.
#pragma once

#include "elements/elements.hpp"
#include "model/model.hpp"
#include "model/outcome.hpp"
#include "units/unit_numbers.hpp"

// Told of the results of every load case as the reports compute them, whether printed or not;
// the export files listen. None in a plain run.
class ResultListener {
 public:
  virtual ~ResultListener() = default;
  // Before the run writes anything: ends the run when a file the listener will write exists.
  virtual void refuse_existing_files() = 0;
  // Load case LF is solved: RS holds the displacements AUSVER prints; the first NBEL load
  // records are the BELA block.
  virtual void load_case_solved(int LF, int NBEL) = 0;
  virtual void element(const ElementResult& result) = 0;
  // A support reaction as AUFLAG prints it: node, degree of freedom k, value.
  virtual void reaction(int node, int k, double value) = 0;
  virtual void load_case_done(int LF) = 0;
  // The run is complete.
  virtual void run_done() = 0;
};

// The reports of the load case just solved (the banner names it); AUSVER also appends the
// translations to file P when write_p.
void AUSVER(bool write_p);
// AUSSPA and AUFLAG print when print, and tell the listener when there is one. AUSSPA ends with
// the fault ResultTypeMissing at an element whose kind has no result routine; AUFLAG takes the
// solver's reactions of the load case, one per constrained slot.
Outcome AUSSPA(bool print = true, ResultListener* listener = nullptr);
void AUFLAG(std::span<const double> reactions, bool print = true,
            ResultListener* listener = nullptr);
