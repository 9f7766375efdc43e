// An independent solve for checking the band solver: the structure in the model assembled into
// a dense matrix from the element routines, the supported degrees of freedom removed (their
// prescribed displacements moved to the right-hand side), the rest solved by Gaussian
// elimination with partial pivoting.
#pragma once

#include <vector>

#include "model/load_case.hpp"
#include "model/model.hpp"

namespace testing_support {

// An end release of a reference element: the direction d (in the element's degrees of
// freedom, global axes) along which its end moves by a displacement of its own, delta, held to
// the node by a spring k (0: free). The solve takes delta as one more unknown: the element's
// matrix acts on the nodes' displacements plus d times delta, no condensation.
struct ReferenceRelease {
  std::vector<double> d;
  double k = 0.0;
};

// fixed_end: the forces the element's own loads put on its ends held fixed (global axes, its
// degrees of freedom node by node; empty: no loads). The solve takes them off the right-hand
// side of the nodes' equations and, along each release's d, of its delta's.
struct ReferenceElement {
  int IREF = 0;
  std::vector<int> nodes;
  std::vector<ReferenceRelease> releases{};  // none for most elements
  std::vector<double> fixed_end{};
};

// A spring support: stiffness k on degree of freedom dof of node.
struct ReferenceSpring {
  int node = 0;
  int dof = 0;
  double k = 0.0;
};

struct ReferenceReaction {
  int entry = 0;       // boundary-condition entry i
  int slot = 0;        // its slot j
  int node = 0;        // RBKN(i)
  int dof = 0;         // k, the degree of freedom the slot names
  double value = 0.0;  // row q of K times u, less the load at q
};

struct ReferenceSolution {
  bool singular = false;                     // the free part of K has no unique solution
  std::vector<double> u;                     // u[q-1]: displacement of equation q, q = 1..NGL
  std::vector<ReferenceReaction> reactions;  // one per constrained slot, in the order i, j, k
  std::vector<double> delta;  // the releases' deltas, element by element in their order
};

// Solves load case LF (load records 1..NBEL) of the structure in the model (NDIM, NFG, NKN,
// XKN, REF, RB*, BL*) with the given elements. An equation constrained by several slots takes
// the sum of their prescribed values, as the penalty terms add up. Uses M.XE and
// M.ElementStiffness as the element routines need them; changes nothing else.
ReferenceSolution dense_reference(const std::vector<ReferenceElement>& elements, int LF, int NBEL,
                                  const std::vector<ReferenceSpring>& springs = {});

// The same with the NEL elements read from file E (unit 52, rewound first).
ReferenceSolution dense_reference(int LF, int NBEL);

// The program's reactions after a substitution, one per record of file R (rewound first): the
// saved row times the displacements in RS, less the load BELA1 found on the slot (lc, the load
// case's record), as the reaction report forms them.
std::vector<double> program_reactions(const LoadCase& lc);

}  // namespace testing_support
