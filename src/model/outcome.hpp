// How a phase of the analysis ended: done, or why it could not go on and where (the failing row,
// node or element, as LAPACK's INFO names its row). A phase only says so; the run driver writes
// the message of the catalogue and stops the run, the same way for every solver.
#pragma once

// Why a phase could not go on. A new reason needs its message and stop in the driver's
// stop_for_outcome, and nothing else.
enum class Fault {
  None,
  NodeMissing,        // index: a node of an element that is not a node of the structure
  TypeUnsupported,    // code: a reference's type code that no element provides for
  NodeCountWrong,     // index: the element number; count: its nodes; expected: the kind's
  ElementDegenerate,  // index: the element number; its stiffness is undefined
  ElementDistorted,   // index: the element number; its shape is distorted
  SupportNodeWrong,   // index: a support's node that is not a node of the structure
  PivotNotPositive,   // index: the equation (row) whose diagonal is not positive
  PivotVanishes,      // index: the equation (row) whose pivot vanishes beside its diagonal
  ResultTypeMissing,  // code: a type code without a result routine (element results)
  ReleaseMechanism,   // index: the element number; its full releases leave a direction of an
                      // end without stiffness (NX at both ends, MZ and QY of one end, ...)
  SolveNotConverged,  // index: the load case; count: the iterations; code: the relative
                      // residual an iterative method stopped at short of its tolerance
  ResultsNotFinite,   // index: the load case; count: the first equation whose displacement is
                      // no finite number
};

struct Outcome {
  Fault fault = Fault::None;
  int index = 0;
  int count = 0;
  int expected = 0;
  double code = 0.0;

  bool ok() const { return fault == Fault::None; }
};
