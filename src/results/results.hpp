// Result output: displacements and file P, element results, support reactions.
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

#include "elements/elements.hpp"
#include "model/model.hpp"
#include "model/outcome.hpp"
#include "units/unit_numbers.hpp"

// The values of one element's result lines, unrounded, in the order the line prints them: what
// the export files take. A beam's values are those of its first end, then of its second.
struct ElementResult {
  int IEL = 0;
  ElementKind kind = ElementKind::Unsupported;
  std::array<int, 3> nodes;  // the element's nodes; node_count of them, then zeros
  int node_count = 0;
  std::array<double, 18> values;  // value_count of them, then zeros
  int value_count = 0;

  ElementResult() : nodes{}, values{} {}
  // The arrays left to their maker, element_result, which fills them whole: a record is made for
  // every element of every load case, and zeroing it first takes a slow block store.
  struct Unfilled {};
  explicit ElementResult(Unfilled) {}  // NOLINT: element_result sets every member
};
// The report's names of the values of an element kind: for a beam those of one end.
std::span<const std::string_view> element_value_names(ElementKind kind);
// The record of element IEL of the kind, its first node_count nodes from KNE, the values given.
ElementResult element_result(int IEL, ElementKind kind, const ElementNodes& KNE, int node_count,
                             std::initializer_list<double> values);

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

// One element's results, printed as its result lines when print; p is the element's position
// in file E.
ElementResult SPA1(int IEL, const ElementNodes& KNE, const ElementCoordinates& XE, double E,
                   double nu, bool print = true);
ElementResult SPA4(int IEL, const ElementNodes& KNE, const ElementCoordinates& XE, double E,
                   double A, bool print = true);
ElementResult SPA92(int IEL, const ElementNodes& KNE, const ElementCoordinates& XE, double E,
                    double A, double I, bool print = true);
ElementResult SPA93(int IEL, const ElementNodes& KNE, const ElementCoordinates& XE, int p, double E,
                    double A, double nu, double Iz, double Iy, double J, bool print = true);
