// stop_for_outcome: the one place where a failed phase becomes the end of the run, for every
// solver alike: the message of the catalogue for the fault on the report, then STOP with the
// reason of the fault.
// Reads   the outcome; NFG and FGNAME for the node and degree of freedom of an equation.
// Writes  one message on the report (unit 6).
// Stops   always (an outcome without a fault is a mistake of the caller).
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "driver/stop.hpp"
#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"

namespace {

// The node and degree of freedom of equation q, for the line on standard error.
std::string node_and_freedom(int q) {
  if (M.NFG < 1) return "Gleichung " + std::to_string(q);  // no degrees of freedom declared
  const int n = (q - 1) / M.NFG + 1;
  const int k = (q - 1) % M.NFG + 1;
  return "Gleichung " + std::to_string(q) + ": Knoten " + std::to_string(n) + ", Freiheitsgrad " +
         std::string(M.FGNAME(k).c, 2);
}

// A relative residual as the line on standard error gives it: 1.23e-05; one that is no number
// (an iteration on loads beyond the range of the numbers) in words.
std::string residual_text(double r) {
  if (std::isnan(r)) return "keine Zahl";
  char text[32];
  std::snprintf(text, sizeof text, "%.2e", r);
  return text;
}

}  // namespace

void stop_for_outcome(const Outcome& o) {
  switch (o.fault) {
    case Fault::None: break;
    case Fault::NodeMissing:
      WRITE(UNIT_REPORT, F_NODE_MISSING, {o.index});
      STOP(RunEnd::AssemblyRefused);
    case Fault::TypeUnsupported:
      WRITE(UNIT_REPORT, F_TYPE_UNSUPPORTED, {o.code});
      STOP(RunEnd::AssemblyRefused);
    case Fault::NodeCountWrong:
      WRITE(UNIT_REPORT, F_ELEMENT_NODES_WRONG, {o.index, o.count, o.expected});
      STOP(RunEnd::AssemblyRefused);
    case Fault::ElementDegenerate:
      WRITE(UNIT_REPORT, F_ELEMENT_DEGENERATE, {o.index});
      STOP(RunEnd::AssemblyRefused);
    case Fault::ReleaseMechanism:
      WRITE(UNIT_REPORT, F_RELEASE_MECHANISM, {o.index});
      STOP(RunEnd::AssemblyRefused);
    case Fault::ElementDistorted:
      WRITE(UNIT_REPORT, F_ELEMENT_DISTORTED, {o.index});
      STOP(RunEnd::AssemblyRefused);
    case Fault::SupportNodeWrong:
      WRITE(UNIT_REPORT, F_RAND_NODE_WRONG, {o.index});
      STOP(RunEnd::SupportsWrong);
    // Every solver names the row at which a factorization in the deck's own order stops.
    case Fault::PivotNotPositive:
      WRITE(UNIT_REPORT, F_CHOLESKY, {o.index});
      STOP(RunEnd::Singular, node_and_freedom(o.index));
    case Fault::PivotVanishes:
      WRITE(UNIT_REPORT, F_PIVOT_VANISHES, {o.index});
      STOP(RunEnd::Singular, node_and_freedom(o.index));
    case Fault::SolveNotConverged:
      WRITE(UNIT_REPORT, F_SOLVE_NOT_CONVERGED, {o.index, o.count, o.code});
      STOP(RunEnd::NotConverged, "Lastfall " + std::to_string(o.index) + ", " +
                                     std::to_string(o.count) + " Iterationen, Residuum " +
                                     residual_text(o.code));
    case Fault::ResultsNotFinite:
      WRITE(UNIT_REPORT, F_RESULTS_NOT_FINITE, {o.index, o.count});
      STOP(RunEnd::NotFinite,
           "Lastfall " + std::to_string(o.index) + ", " + node_and_freedom(o.count));
    case Fault::ResultTypeMissing:
      WRITE(UNIT_REPORT, F_TYPE_UNSUPPORTED, {o.code});
      STOP(RunEnd::ElementTypeMissing);
  }
  throw std::logic_error("a run stopped for a phase that did not fail");
}
