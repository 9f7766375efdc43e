// Result output: displacements and file P, element results, support reactions.
#pragma once

#include "elements/elements.hpp"
#include "model/load_case.hpp"
#include "model/model.hpp"
#include "model/outcome.hpp"
#include "format/format_text.hpp"
#include "model/report_selection.hpp"
#include "units/unit_numbers.hpp"

#include <string>
#include <string_view>
#include <vector>

// Told of the results of every load case as the reports compute them, whether printed or not;
// the export files listen. None in a plain run.
class ResultListener {
 public:
  virtual ~ResultListener() = default;
  // Before the run writes anything: ends the run when a file the listener will write exists.
  virtual void refuse_existing_files() = 0;
  // A load case is solved: its record with its loads and the displacements AUSVER prints.
  virtual void load_case_solved(const LoadCase& lc) = 0;
  virtual void element(const ElementResult& result) = 0;
  // A support reaction as AUFLAG prints it: node, degree of freedom k, value.
  virtual void reaction(int node, int k, double value) = 0;
  // After a released beam's element(): for each released force r (1..6: NX, QY, QZ, MX, MY, MZ)
  // of the end at node, its spring (0 full release) and the end's displacement relative to the
  // node along it. Nothing for a structure without releases.
  virtual void release(int IEL, int node, int r, double stiffness, double relative) {
    (void)IEL, (void)node, (void)r, (void)stiffness, (void)relative;
  }
  // After the reactions: a spring support's force on degree of freedom k of node (-k*u).
  virtual void spring(int node, int k, double value) { (void)node, (void)k, (void)value; }
  virtual void load_case_done(int LF) = 0;
  // The run is complete.
  virtual void run_done() = 0;
};

// The reports of the load case lc, solved (the banner names it); AUSVER also appends the
// translations to file P when write_p (every node, whatever is shown).
// Each prints the lines the selection shows (every line without one) and, when it asks for the
// extremes, the table's largest and smallest values after them.
void AUSVER(const LoadCase& lc, bool write_p, const ReportSelection& shown = WHOLE_REPORT);
// AUSSPA and AUFLAG print when print, and tell the listener when there is one. AUSSPA ends with
// the fault ResultTypeMissing at an element whose kind has no result routine; AUFLAG takes the
// solver's reactions of the load case, one per prescribed value of its record.
Outcome AUSSPA(const LoadCase& lc, bool print = true, ResultListener* listener = nullptr,
               const ReportSelection& shown = WHOLE_REPORT);
void AUFLAG(const LoadCase& lc, std::span<const double> reactions, bool print = true,
            ResultListener* listener = nullptr, const ReportSelection& shown = WHOLE_REPORT);

// The largest and smallest of each named value of a table (extreme_values.cpp).
class ExtremeValues {
 public:
  // The place of the values of this name; a new name is added after the others.
  int slot(std::string_view name);
  // A value of the slot at node or element number (a number from 1 on).
  void take(int slot, double value, int number);
  // The heading and a line per name in the FORMAT line (name, max, its number, min, its number).
  void print(const FormatText& line) const;

 private:
  struct Entry {
    std::string name;
    double max = 0.0;
    double min = 0.0;
    int max_at = 0;  // 0: no value yet
    int min_at = 0;
  };
  std::vector<Entry> entries_;
};

// The loads of a load case and its support reactions (one per constrained slot, in the order
// of lc.prescribed) out of balance: the largest sum of forces or of moments about the origin
// over the size of its terms; 0 for a load case in balance to the last bit.
double equilibrium_residual(const LoadCase& lc, std::span<const double> reactions);

// The force a spring of the given stiffness on degree of freedom k of node KN puts on the node
// in the solved load case: -stiffness * u, a support reaction like the rigid supports'.
inline double spring_force(double stiffness, const LoadCase& lc, int KN, int k) {
  return -(stiffness * lc.u(equation_of(KN, k)));
}
